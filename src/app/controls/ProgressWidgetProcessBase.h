#pragma once

#include "app/controls/ErrorCollection.h"
#include "app/controls/ProgressControls.h"
#include "app/controls/RemainingTimer.h"

#include <QMultiHash>
#include <QTimer>
#include <QWidget>

#include <memory>

class HelpToolTip;
class ProgressErrorCounter;
class ProgressLine;
class QLabel;
class QSvgWidget;

/// Shows a processing run: status line, gliding bar, remaining time, error link and controls. Subclasses lay these out.
///
/// It only displays. The owner acts on the clicks and then sets the new state. A run is start() and Running, values,
/// then finish() and Finished; each pair in either order. GUI thread only.
class ProgressWidgetProcessBase : public QWidget
{
    Q_OBJECT

public:
    using State = ProgressState;

    ~ProgressWidgetProcessBase() override;

    /// Takes the duration estimated beforehand, or 0.
    void start(double estimatedSeconds);
    void setState(State state);
    /// Stop and restart the clock and the animation, as setState() does, but leave the colours and the controls.
    void pause();
    void resume();
    void startAnimation();
    /// The progress is that of the whole run, in percent. `processed` counts the items done, `failed` those given up,
    /// which the status line passes over while the run goes on and leaves out of the count at its end.
    void setValues(qint64 processed, qint64 total, double progress, qint64 failed = 0);
    virtual void finish();
    /// Clears the counts and the bar, but not the errors. Does nothing while a run is going.
    virtual void reset();

    /// The words that the status line, such as "Processing 4 of 10", begins with. Without them it is empty.
    void setOperationTexts(const QString& inProgress, const QString& done);
    /// For the owner to call when the language has changed.
    virtual void retranslate();
    void updateStatusText();

    /// Takes over a tool tip anchored on helpWidget(), or null.
    void setHelpToolTip(HelpToolTip* toolTip);
    QSvgWidget* helpWidget() const { return m_helpWidget; }

    /// Whether the status line and the remaining time may ask for less room than their texts need, for an owner that
    /// is short of room: the status keeps its counts. Either is cut with an ellipsis, and whole in its tool tip,
    /// whenever it is given less.
    virtual void setTextsMayGiveWay(bool may);
    bool textsMayGiveWay() const { return m_textsMayGiveWay; }
    /// How much less room the texts ask for where they give way.
    virtual int roomTextsGiveUp() const;

    void setRunningColors(const QColor& first, const QColor& second, const QColor& third);
    void setPausedColors(const QColor& first, const QColor& second, const QColor& third);
    void setLineBackgroundColor(const QColor& color);

    qint64 total() const { return m_total; }
    qint64 processed() const { return m_processed; }
    /// The items done and those given up.
    qint64 handled() const { return m_processed + m_failed; }
    const ErrorCollection& errors() const;
    bool hasErrors() const { return !errors().isEmpty(); }
    /// Whether the error list has been shown since its last error came.
    bool errorPopupShown() const { return m_errorPopupShown; }

public slots:
    /// The errors count images: each reason is recorded once for a photo, whichever of its outputs it cost.
    void onImageError(const QString& sourcePath, ImageSaveResult error);
    void onErrorPopupShown();

signals:
    void cancelClicked();
    void pauseClicked();
    void resumeClicked();
    void errorPopupIsShown();
    void remainingTimeChanged(uint remainingSecs);

protected:
    explicit ProgressWidgetProcessBase(QWidget* parent);

    ProgressControls* progressControls() const { return m_controls; }
    ProgressLine* progressLine() const { return m_line; }
    ProgressErrorCounter* errorCounter() const { return m_errorCounter; }
    QLabel* remainingTimeLabel() const { return m_remainingTimeLabel; }
    QLabel* progressLabel() const { return m_statusLabel; }
    /// The room that the status line and the remaining time ask for where they give way.
    int leastTextsWidth() const;

private:
    void startClock();
    void stopClock();
    void hideRemainingTime();
    void glideTo(double progress);
    void updateProgress();
    qint64 measureRemainingTime();
    void updateRemainingTime();
    void updateHelpIconVisibility();
    QString statusText() const;

    QLabel* m_statusLabel;
    QLabel* m_remainingTimeLabel;
    bool m_textsMayGiveWay = false;
    QSvgWidget* m_helpWidget;
    ProgressErrorCounter* m_errorCounter;
    ProgressLine* m_line;
    ProgressControls* m_controls;
    std::unique_ptr<HelpToolTip> m_helpToolTip;

    QString m_inProgressWord;
    QString m_doneWord;

    qint64 m_total = 0;
    qint64 m_processed = 0;
    qint64 m_failed = 0;
    double m_targetProgress = 0;
    bool m_paused = false;
    bool m_finished = false;
    bool m_errorPopupShown = false;
    QMultiHash<QString, ImageSaveResult> m_errorsBySource;

    CRemainingTimer m_estimator;
    /// What was expected to remain when the estimator's clock started. All three are milliseconds.
    qint64 m_estimatedDuration = 0;
    qint64 m_firstProgressMoment = 0;
    qint64 m_remaining = 0;

    QTimer m_animationTimer;
    QTimer m_glideTimer;
    QTimer m_remainingTimeTimer;
};
