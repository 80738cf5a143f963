/*
 * Turns the counts and percentages of a run into a status line, a smoothly moving bar and a
 * remaining time. While there are items, setValues() and finish() only set a target, toward which
 * a timer moves the bar; the remaining time is measured from the progress the bar shows, not from
 * that target. The estimator's clock tells whether a run is going: startClock() leaves a started
 * clock alone, and reset() does nothing until stopClock() has been called. A pause keeps the last
 * remaining time, from which the next start of the clock counts down.
 */
#include "app/controls/ProgressWidgetProcessBase.h"

#include "app/controls/HelpToolTip.h"
#include "app/controls/ProgressErrorCounter.h"
#include "app/controls/ProgressLine.h"
#include "resources/Palette.h"
#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QSvgWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

constexpr auto kAnimationInterval = 50ms;
constexpr auto kGlideInterval = 10ms;
constexpr auto kRemainingTimeInterval = 500ms;
// In percent for each tick of the glide timer. At 10 ms a tick, a jump from 0 to 100 takes 34
// ticks, about a third of a second.
constexpr double kGlideStep = 3;

/// A text of the progress that is cut with an ellipsis, rather than clipped, where it is given less room than it needs.
/// When it may give way it asks for no room, or, cut at its start, for the room of all but its first word: the counts
/// of a status line such as "Optimizing 4 of 10".
class GivingWayLabel : public QLabel
{
public:
    GivingWayLabel(const QString& objectName, Qt::TextElideMode mode, QWidget* parent)
        : QLabel(parent)
        , m_mode(mode)
    {
        setObjectName(objectName);
    }

    void setMayGiveWay(bool may)
    {
        // The minimum size hint depends on this flag, so the layout has to ask for it again, but
        // only after a real change.
        if (std::exchange(m_mayGiveWay, may) != may)
            updateGeometry();
    }

    // Asks QLabel directly, because the override below returns the reduced width while the label
    // gives way. A hidden label takes no room.
    int wholeWidth() const { return isHidden() ? 0 : QLabel::minimumSizeHint().width(); }

    int leastWidth() const
    {
        // "Optimizing 4 of 10" leaves "…4 of 10". A text of one word or none leaves the bare
        // ellipsis, one character, and the label then asks for no width, as it does when cut at
        // its end.
        const QString tail = m_mode == Qt::ElideLeft ? QChar(0x2026) + text().section(' ', 1) : QString();
        if (isHidden() || tail.size() < 2)
            return 0;
        const QMargins margins = contentsMargins();
        // A first word narrower than the ellipsis would make the tail wider than the whole text.
        // The cap keeps the difference that roomTextsGiveUp() adds up from going below zero.
        return std::min(fontMetrics().horizontalAdvance(tail) + margins.left() + margins.right(), wholeWidth());
    }

    QSize minimumSizeHint() const override
    {
        const QSize whole = QLabel::minimumSizeHint();
        return m_mayGiveWay ? QSize(leastWidth(), whole.height()) : whole;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), m_mode, room.width());
        // Whether the text is cut depends on the width at hand, so the tool tip is settled at each
        // paint: the whole text when it is cut, none otherwise.
        setToolTip(shown == text() ? QString() : text());
        if (shown == text())
            return QLabel::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(room, int(alignment()) | Qt::TextSingleLine, shown);
    }

private:
    const Qt::TextElideMode m_mode;
    bool m_mayGiveWay = false;
};

} // namespace

ProgressWidgetProcessBase::ProgressWidgetProcessBase(QWidget* parent)
    : QWidget(parent)
    // The counts at the end of the status say more than its first word.
    , m_statusLabel(new GivingWayLabel("lbProgressLabel", Qt::ElideLeft, this))
    , m_remainingTimeLabel(new GivingWayLabel("lbRemainingTime", Qt::ElideRight, this))
    , m_helpWidget(createSvgWidget("wHelpWidget", {}, this, {16, 16}))
    , m_errorCounter(createNamed<ProgressErrorCounter>("errorCounter", this))
    , m_line(createNamed<ProgressLine>("progressWidget", this))
    , m_controls(createNamed<ProgressControls>("swCancelWidgetContainer", this))
{
    using Self = ProgressWidgetProcessBase;

    m_helpWidget->hide();
    setRunningColors(Palette::accent, Palette::accent, Palette::accent);
    setPausedColors(Palette::divider, Palette::divider, Palette::divider);

    connect(m_controls, &ProgressControls::cancelClicked, this, &Self::cancelClicked);
    connect(m_controls, &ProgressControls::pauseClicked, this, &Self::pauseClicked);
    connect(m_controls, &ProgressControls::resumeClicked, this, &Self::resumeClicked);
    connect(m_errorCounter, &ProgressErrorCounter::errorPopupIsShown, this, &Self::onErrorPopupShown);

    m_animationTimer.setInterval(kAnimationInterval);
    m_glideTimer.setInterval(kGlideInterval);
    m_remainingTimeTimer.setInterval(kRemainingTimeInterval);
    connect(&m_animationTimer, &QTimer::timeout, m_line, &ProgressLine::advanceAnimation);
    connect(&m_glideTimer, &QTimer::timeout, this, &Self::updateProgress);
    connect(&m_remainingTimeTimer, &QTimer::timeout, this, &Self::updateRemainingTime);
}

// Defined here, where HelpToolTip is a complete type: the header only declares it, and the
// unique_ptr member needs the full class to delete it.
ProgressWidgetProcessBase::~ProgressWidgetProcessBase() = default;

void ProgressWidgetProcessBase::setTextsMayGiveWay(bool may)
{
    m_textsMayGiveWay = may;
    // The header knows both labels only as QLabel, since their class is local to this source. The
    // constructor creates both as GivingWayLabel, and the casts here and below rely on that.
    for (QLabel* label : {m_statusLabel, m_remainingTimeLabel})
        static_cast<GivingWayLabel*>(label)->setMayGiveWay(may);
    // The cancel button's text goes first, which often leaves the others room to stay whole.
    m_controls->setCancelTextShown(!may);
}

int ProgressWidgetProcessBase::roomTextsGiveUp() const
{
    int room = 0;
    for (const QLabel* label : {m_statusLabel, m_remainingTimeLabel}) {
        const auto* text = static_cast<const GivingWayLabel*>(label);
        room += text->wholeWidth() - text->leastWidth();
    }
    return room + m_controls->cancelTextRoom();
}

int ProgressWidgetProcessBase::leastTextsWidth() const
{
    int room = 0;
    for (const QLabel* label : {m_statusLabel, m_remainingTimeLabel})
        room += static_cast<const GivingWayLabel*>(label)->leastWidth();
    return room;
}

void ProgressWidgetProcessBase::start(double estimatedSeconds)
{
    // The order matters. reset() would return at once if the clock were still going, and it zeroes
    // m_remaining, so the estimate is stored after it. resume() comes last because startClock()
    // takes m_remaining over as the duration to count down from: 12.5 s arrives there as 12500 ms.
    stopClock();
    reset();
    m_remainingTimeLabel->show();
    m_remaining = std::llround(estimatedSeconds * 1000);
    resume();
}

// Nothing moves during a pause, so no time remaining is shown: the last one would only grow stale. Its help, which
// explains the estimate, goes with it.
void ProgressWidgetProcessBase::pause()
{
    stopClock();
    hideRemainingTime();
    updateStatusText();
}

void ProgressWidgetProcessBase::resume()
{
    startClock();
    if (!m_finished) {
        m_remainingTimeLabel->show();
        updateHelpIconVisibility();
    }
    updateStatusText();
}

void ProgressWidgetProcessBase::startAnimation()
{
    if (!m_animationTimer.isActive())
        m_animationTimer.start();
}

void ProgressWidgetProcessBase::setState(State state)
{
    // Set before pause() or resume() is called, because both rebuild the status text, which reads
    // this flag. Any state other than Running stops the clock, Finished included, but only Paused
    // changes the wording.
    m_paused = state == State::Paused;
    m_line->setPaused(m_paused);
    if (state == State::Running)
        resume();
    else
        pause();
    m_controls->setState(state, errors());
}

void ProgressWidgetProcessBase::setValues(qint64 processed, qint64 total, double progress, qint64 failed)
{
    // Compared with the target, not with what the bar shows, so repeating the same values during a
    // glide changes nothing and the glide goes on.
    if (processed == m_processed && failed == m_failed && total == m_total && qFuzzyCompare(progress, m_targetProgress))
        return;
    ASSERT(processed + failed <= total);

    m_processed = processed;
    m_failed = failed;
    m_total = total;
    if (total > 0) {
        glideTo(progress);
    } else {
        // With nothing to do the bar is full at once. A glide still under way finds its target
        // reached at the next tick and stops.
        m_targetProgress = 100;
        m_line->setProgress(100);
    }
    updateStatusText();
}

void ProgressWidgetProcessBase::finish()
{
    stopClock();
    hideRemainingTime();
    glideTo(100);
    // Has to precede the status update, which turns to the done word on this flag. A run without
    // items gets that word through the check of the total in statusText().
    m_finished = m_total > 0;
    updateStatusText();
}

void ProgressWidgetProcessBase::reset()
{
    // A paused run has its clock stopped, so it is cleared just like a finished one.
    if (m_estimator.isStarted())
        return;
    m_glideTimer.stop();
    m_line->setProgress(0);
    m_targetProgress = 0;
    m_total = m_processed = m_failed = 0;
    m_finished = false;
    m_remaining = 0;
    // The empty text also holds the help icon back until there is a new time to explain.
    m_remainingTimeLabel->clear();
    hideRemainingTime();
}

void ProgressWidgetProcessBase::startClock()
{
    // Reached from both start() and setState(Running). When the second follows the first, the
    // measurement already begun must not start over.
    if (m_estimator.isStarted())
        return;
    // After a pause the bar does not stand at 0, so the estimator is told where it begins. The
    // last remaining time, or the one that start() stored, becomes the new estimate.
    m_estimator.start(m_line->progress());
    m_estimatedDuration = m_remaining;
    m_remainingTimeTimer.start();
    startAnimation();
}

void ProgressWidgetProcessBase::stopClock()
{
    m_estimator.stop();
    m_remainingTimeTimer.stop();
    m_animationTimer.stop();
}

void ProgressWidgetProcessBase::hideRemainingTime()
{
    m_remainingTimeLabel->hide();
    m_helpWidget->hide();
}

void ProgressWidgetProcessBase::glideTo(double progress)
{
    // NaN equals nothing, itself included, so the comparison that stops the glide timer in
    // updateProgress() would never hold. It counts as 0 instead.
    m_targetProgress = std::isnan(progress) ? 0 : progress;
    if (!m_glideTimer.isActive())
        m_glideTimer.start();
}

void ProgressWidgetProcessBase::updateProgress()
{
    const double shown = m_line->progress();
    // Within a step of the target, clamp() returns the target itself, so the exact comparison
    // below is met: from 10 to 14 the bar goes to 13, then to 14. A lower target is approached
    // downward in the same way.
    const double next = std::clamp(m_targetProgress, shown - kGlideStep, shown + kGlideStep);
    m_line->setProgress(next);
    if (next == m_targetProgress)
        m_glideTimer.stop();
}

// Before any progress the estimate made before the run counts down with the clock; from the first progress on, the
// measurement takes over from that estimate within at most 30 s.
qint64 ProgressWidgetProcessBase::measureRemainingTime()
{
    const qint64 elapsed = m_estimator.elapsed();
    // Moves along with the clock until the first progress and then stands still, so the difference
    // passed on below is the time since that progress. It has to be taken before setProgress(),
    // which may end the waiting. With an estimate of 60 s and no progress after 5 s, the result is
    // 55 s.
    if (!m_estimator.hasAdvanced())
        m_firstProgressMoment = elapsed;
    m_estimator.setProgress(m_line->progress());
    if (!m_estimator.hasAdvanced())
        return m_estimatedDuration - elapsed;
    return CRemainingTimer::smoothEstimate(m_estimator.remainingMsecs(), m_estimatedDuration,
                                           elapsed - m_firstProgressMoment);
}

void ProgressWidgetProcessBase::updateRemainingTime()
{
    m_remaining = measureRemainingTime();
    // An estimate that has run out leaves the last text standing and sends no signal; a negative
    // value would become a huge number in the cast to uint. The signal carries whole seconds,
    // rounded down: 1999 ms is sent as 1.
    if (m_remaining > 0) {
        m_remainingTimeLabel->setText(CRemainingTimer::remainingTimeText(m_remaining));
        emit remainingTimeChanged(static_cast<uint>(m_remaining / 1000));
    }
    updateHelpIconVisibility();
}

void ProgressWidgetProcessBase::updateHelpIconVisibility()
{
    // Only ever shows the icon; hiding it is left to hideRemainingTime().
    if (m_helpToolTip && !m_remainingTimeLabel->text().isEmpty())
        m_helpWidget->show();
}

void ProgressWidgetProcessBase::setOperationTexts(const QString& inProgress, const QString& done)
{
    m_inProgressWord = inProgress;
    m_doneWord = done;
    updateStatusText();
}

void ProgressWidgetProcessBase::retranslate()
{
    updateStatusText();
}

QString ProgressWidgetProcessBase::statusText() const
{
    const auto line = [](const QString& word, qint64 number, qint64 total) {
        return tr("%1 %2 of %3").arg(word, QString::number(number), QString::number(total));
    };
    // The order of the checks decides: a pause hides the counts whatever they are, and without
    // words the line stays empty even for a run without items.
    if (m_paused)
        return tr("Processing paused");
    if (m_doneWord.isEmpty())
        return {};
    if (m_total <= 0)
        return line(m_doneWord, 0, 0);
    if (m_finished)
        return line(m_doneWord, m_processed, m_total);
    // The number of the item in work, which comes after those that failed as after those that were done.
    const qint64 handled = m_processed + m_failed;
    // With 3 done and 1 failed of 10, the line says 5 of 10. Before any progress it says 0 of 10,
    // and once all 10 are handled it stays at 10 rather than going on to 11. After finish() only
    // the done items count: 9 of 10 if one failed.
    const bool itemInWork = m_targetProgress > 0 && handled < m_total;
    return line(m_inProgressWord, handled + (itemInWork ? 1 : 0), m_total);
}

void ProgressWidgetProcessBase::updateStatusText()
{
    m_statusLabel->setText(statusText());
}

void ProgressWidgetProcessBase::setHelpToolTip(HelpToolTip* toolTip)
{
    m_helpToolTip.reset(toolTip);
}

void ProgressWidgetProcessBase::setRunningColors(const QColor& first, const QColor& second, const QColor& third)
{
    m_line->setRunningColors(first, second, third);
}

void ProgressWidgetProcessBase::setPausedColors(const QColor& first, const QColor& second, const QColor& third)
{
    m_line->setPausedColors(first, second, third);
}

void ProgressWidgetProcessBase::setLineBackgroundColor(const QColor& color)
{
    m_line->setBackgroundColor(color);
}

const ErrorCollection& ProgressWidgetProcessBase::errors() const
{
    return m_errorCounter->errorCollection();
}

void ProgressWidgetProcessBase::onImageError(const QString& sourcePath, ImageSaveResult error)
{
    // Each format is an output of its own: a photo whose three formats failed alike is one image, not three. A photo of
    // the same name in another folder is another.
    if (m_errorsBySource.contains(sourcePath, error))
        return;
    // Kept by full path and reason, while the counter is given only the file name. The same photo
    // with a different reason is therefore passed on as well.
    m_errorsBySource.insert(sourcePath, error);
    const qsizetype seen = errors().count();
    m_errorCounter->onImageError(QFileInfo(sourcePath).fileName(), error);
    // An error that comes after the list was shown has not been seen.
    if (errors().count() > seen)
        m_errorPopupShown = false;
}

void ProgressWidgetProcessBase::onErrorPopupShown()
{
    // Set before the signal, so that a slot that asks errorPopupShown() already gets true.
    m_errorPopupShown = true;
    emit errorPopupIsShown();
}
