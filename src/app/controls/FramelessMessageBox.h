#pragma once

#include "app/controls/FramelessMessageBoxButton.h"
#include "utils/widgets/KTBaseDialog.h"

#include <QPointer>

class QHBoxLayout;
class QLabel;
class QTextEdit;
class QVBoxLayout;

/// The program's large message box. A factory makes it; the caller owns it, adds its buttons and runs it.
/// GUI thread only.
class FramelessMessageBox : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    /// The footer's right row is centred for Qt::AlignCenter and lies at the right edge otherwise.
    static FramelessMessageBox* create(QWidget* parent, const QString& iconPath, const QString& title,
                                       Qt::Alignment buttonsAlignment);

    /// The texts and the items are plain text. The styles are style sheets for the two labels.
    static FramelessMessageBox* createWarning(QWidget* parent, const QString& title, const QString& text,
                                              const QString& textStyle, const QString& additionalText = {},
                                              const QString& additionalStyle = {}, const QStringList& items = {},
                                              Qt::Alignment alignment = Qt::AlignCenter);

    /// Null when the user has asked not to see it again. Without a key there is no check box.
    /// The text may hold markup, so a caller escapes what comes from outside.
    static FramelessMessageBox* createInfoWithDontShowAgain(QWidget* parent, const QString& title, const QString& text,
                                                            Qt::Alignment buttonsAlignment, Qt::Alignment textAlignment,
                                                            const QString& settingsKey = {});

    /// The right row grows to the left. Null for a button without a role.
    FramelessMessageBoxButton* addButton(const FramelessMessageBoxButtonInfo& info);

    /// Null when the box was closed without a button.
    FramelessMessageBoxButton* clickedButton() const { return m_clickedButton; }

    /// Replaces the picture beside the title.
    void setMark(const QString& iconPath);

    /// A plain text of any length, centred, which scrolls within the box where it does not fit; `style` is a style
    /// sheet for it.
    QTextEdit* addScrollingText(const QString& objectName, const QString& text, const QString& style);

    /// Takes further widgets below the texts.
    QVBoxLayout* messageLayout() const { return m_messageLayout; }
    void setMessageContentsMargins(const QMargins& margins);

public slots:
    void forceClose() { accept(); }

signals:
    /// At the first show only.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FramelessMessageBox(QWidget* parent, const QString& iconPath, const QString& title);

    QLabel* addLabel(const QString& objectName, const QString& text, Qt::Alignment alignment);
    void addWarningLabel(const QString& objectName, const QString& text, const QString& style, Qt::Alignment alignment);
    void addItemList(const QStringList& items);
    void addDontShowAgainCheckBox(const QString& settingsKey);
    void placeInHeader(QPushButton* button, bool right);
    void placeInFooter(QPushButton* button, bool right);

    QHBoxLayout* m_headerLayout;
    QVBoxLayout* m_messageLayout;
    QHBoxLayout* m_leftButtons;
    QHBoxLayout* m_rightButtons;
    QPointer<FramelessMessageBoxButton> m_clickedButton;
};
