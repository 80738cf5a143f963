#pragma once

#include <QStackedWidget>

class ErrorCollection;
class QPushButton;

enum class ProgressState { Idle = 0, Running = 1, Paused = 2, Finished = 3 };

/// Pause, resume and cancel buttons during a run, and a done or alert mark after it. It only reports the clicks.
/// GUI thread only.
class ProgressControls : public QStackedWidget
{
    Q_OBJECT

public:
    enum PauseResumeStatus { PauseShown = 0, ResumeShown = 1 };

    explicit ProgressControls(QWidget* parent = nullptr);

    void setState(ProgressState state, const ErrorCollection& errors);
    void setPauseResumeButtonsVisibility(PauseResumeStatus status);

    /// Takes the untranslated text, which is looked up in this class's context.
    void setCancelText(const QString& sourceText);
    /// Translates the cancel text again and fits the button to it.
    void updateCancelButton();
    void adjustCancelButtonSize();
    /// Where its bar is short of room, the cancel button shows its icon alone, with its text as a tool tip.
    void setCancelTextShown(bool shown);
    /// What the cancel text adds to the button's width, shown or not.
    int cancelTextRoom() const { return m_cancelTextRoom; }

    /// Leaves only the cancel button, in every state.
    void hidePauseResumeButtons();

signals:
    void cancelClicked();
    void pauseClicked();
    void resumeClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    QPushButton* addButton(const QString& objectName, void (ProgressControls::*clicked)());
    QWidget* addPage(const QString& objectName);
    QWidget* addMarkPage(const QString& objectName, const QString& markName, const QString& iconPath);
    void retranslate();

    QWidget* m_buttonsPage;
    QWidget* m_donePage;
    QWidget* m_idlePage;
    QWidget* m_errorPage;
    QPushButton* m_pauseButton;
    QPushButton* m_resumeButton;
    QPushButton* m_cancelButton;
    QString m_cancelText;
    bool m_cancelTextShown = true;
    int m_cancelTextRoom = 0;
    bool m_pausable = true;
};
