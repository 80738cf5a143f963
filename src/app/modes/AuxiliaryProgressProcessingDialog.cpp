/*
 * Shows the progress of a running batch in a frameless, application-modal window and on the task
 * bar, and turns the user's clicks into signals. The constructor puts the progress widget into its
 * running state, and follow() then feeds it from the operator's progressChanged through
 * setProgressValues(). Stopping, pausing and resuming the work is left to whoever is connected to
 * the signals. accept() and reject() end the display; they share m_batchOver with forceClose(),
 * which uses it to decide whether forciblyClosed() may still be sent.
 */
#include "app/modes/AuxiliaryProgressProcessingDialog.h"

#include "app/controls/HelpToolTip.h"
#include "app/controls/ProgressWidgetProcessDialog.h"
#include "app/controls/ToolTipActions.h"
#include "app/modes/AuxiliaryOptimizationOperator.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QSvgWidget>

#include <algorithm>

#include <utility>

using namespace ARVO_Brisav4;
using State = ProgressWidgetProcessBase::State;

namespace {

constexpr int kWidth = 410;
constexpr char kHelpIcon[] = ":/icons/buttons/help-icon.svg";

// A method outside the listed cases gives null, which addEstimationHelp() catches before it builds
// the tooltip. Without a default label, a compiler can warn when a new enumerator has no case
// here.
ToolTipAction* createEstimationHelp(ProcessingOptions method, QObject* parent)
{
    switch (method) {
    case ProcessingOptions::Norv:
        return new EstimationTimeToolTipActionNorv(parent);
    case ProcessingOptions::Klar:
        return new EstimationTimeToolTipActionKLAR(parent);
    case ProcessingOptions::NeoKlar:
        return new EstimationTimeToolTipActionNeoKLAR(parent);
    case ProcessingOptions::NeoKlarQM:
        return new EstimationTimeToolTipActionNeoKLARQM(parent);
    case ProcessingOptions::NeoKlarQM2s:
        return new EstimationTimeToolTipActionNeoKLARQM2s(parent);
    }
    return nullptr;
}

} // namespace

CAuxiliaryProgressProcessingDialog::CAuxiliaryProgressProcessingDialog(qint64 imageCount, double estimatedSeconds,
                                                                       ProcessingOptions method)
    : CKTBaseDialog(nullptr, Qt::FramelessWindowHint, true)
    , m_imageCount(imageCount)
    , m_progress(new ProgressWidgetProcessDialog(this))
{
    using Self = CAuxiliaryProgressProcessingDialog;

    setObjectName("ProcessingProgressDialog");
    setFixedWidth(kWidth);
    setWindowModality(Qt::ApplicationModal);
    auto* frame = createNamed<QWidget>("progressWidget", this);
    createRow(frame)->addWidget(m_progress);
    QLayout* column = createColumn(this);
    column->setObjectName("verticalLayout");
    column->addWidget(frame);

    m_progress->setLineBackgroundColor(Qt::black);
    m_progress->setOperationTexts(tr("Processing"), tr("Processed"));
    m_progress->start(estimatedSeconds);
    m_progress->setState(State::Running);
    addEstimationHelp(method);
    setProgressValues(0, imageCount, 0);

    // Cancel is passed straight on and closes nothing: the dialog stays until accept() or
    // reject().
    connect(m_progress, &ProgressWidgetProcessBase::cancelClicked, this, &Self::cancelClicked);
    connect(m_progress, &ProgressWidgetProcessBase::pauseClicked, this, &Self::onPauseClicked);
    connect(m_progress, &ProgressWidgetProcessBase::resumeClicked, this, &Self::onResumeClicked);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Self::forceClose);
}

void CAuxiliaryProgressProcessingDialog::addEstimationHelp(ProcessingOptions method)
{
    ToolTipAction* const help = createEstimationHelp(method, this);
    ASSERT_X_RETURN(help, "Bug!!!");
    m_progress->setHelpToolTip(new HelpToolTip(m_progress->helpWidget(), this, help, kHelpIcon, kHelpIcon));
}

void CAuxiliaryProgressProcessingDialog::setOutputDirs(const QSet<QString>& outputDirs)
{
    m_progress->setOutputDirs(outputDirs);
}

void CAuxiliaryProgressProcessingDialog::setProgressValues(qsizetype processedCount, qsizetype totalCount,
                                                           double progress, qsizetype failedCount)
{
    // Scales a count to images and rounds down: with 3 images in 9 outputs, 5 outputs give 5 * 3 /
    // 9 = 1. The multiplication has to come first, as 5 / 9 alone would be 0. A total of zero
    // gives 0 instead of a division by zero.
    const auto inImages = [&](qsizetype count) { return totalCount > 0 ? count * m_imageCount / totalCount : 0; };
    m_progress->setValues(inImages(processedCount), m_imageCount, progress, inImages(failedCount));
    m_taskBar.setOptimizationProgress(processedCount, totalCount, progress);
}

void CAuxiliaryProgressProcessingDialog::follow(const CAuxiliaryOptimizationOperator& run)
{
    using Run = CAuxiliaryOptimizationOperator;
    connect(&run, &Run::progressChanged, this, [this, &run](qsizetype, qsizetype total, double current) {
        // The handled outputs count 100 each and the current one adds its own percentage: with 1
        // of 4 handled and the next at 50, (100 + 50) / 4 = 37.5.
        const double percent = total > 0 ? (static_cast<double>(run.handledCount()) * 100 + current) / total : 0;
        const qsizetype written = run.writtenImageCount();
        setProgressValues(written, run.imageCount(), std::min(percent, 100.0), run.handledImageCount() - written);
    });
}

void CAuxiliaryProgressProcessingDialog::setImageError(const QString& strSourceFile, ImageSaveResult error)
{
    m_progress->onImageError(strSourceFile, error);
}

void CAuxiliaryProgressProcessingDialog::accept()
{
    using Self = CAuxiliaryProgressProcessingDialog;

    // Whichever way the user closes the dialog from now on, nothing is given up any more.
    m_batchOver = true;
    m_taskBar.stopProgress();
    m_progress->setState(State::Finished);
    m_progress->finish();
    // With errors the dialog stays open and is closed later through reject(). m_batchOver is
    // already set by then, so that reject() does not send forciblyClosed().
    if (m_progress->hasErrors()) {
        connect(m_progress, &ProgressWidgetProcessDialog::closeClicked, this, &Self::reject);
        connect(m_progress, &ProgressWidgetProcessBase::errorPopupIsShown, this, &Self::reject);
    } else {
        CKTBaseDialog::accept();
    }
}

void CAuxiliaryProgressProcessingDialog::reject()
{
    m_taskBar.stopProgress();
    CKTBaseDialog::reject();
    // Runs after the base class has closed the dialog but before exec() can return, so the code
    // waiting there already finds the stop recorded.
    forceClose();
}

void CAuxiliaryProgressProcessingDialog::forceClose()
{
    // exchange() sets the flag and returns its old value, so the first call emits and later ones
    // do not. As the flag is set before the emit, a slot that leads back here cannot send the
    // signal twice.
    if (!std::exchange(m_batchOver, true))
        emit forciblyClosed();
}

void CAuxiliaryProgressProcessingDialog::showEvent(QShowEvent* event)
{
    // A dialog that is shown again leaves the task bar as it is, so progress that was stopped is
    // not started anew.
    if (isFirstTimeShown())
        m_taskBar.startProgress();
    CKTBaseDialog::showEvent(event);
}

void CAuxiliaryProgressProcessingDialog::onPauseClicked()
{
    m_progress->setState(State::Paused);
    emit pauseClicked();
}

void CAuxiliaryProgressProcessingDialog::onResumeClicked()
{
    m_progress->setState(State::Running);
    emit resumeClicked();
}
