/*
 * Shows one of three things: the estimated time with a help icon, a note that no estimate exists
 * yet, or a warning that processing will take very long. setEstimation picks among them, and
 * showOnly hides the other two. The constructor sets no texts, so retranslate has to be called
 * once after it and again at each change of language.
 */
#include "app/panels/TimeEstimation.h"

#include "app/config/ProcessingEstimationManager.h"
#include "app/controls/HelpToolTip.h"
#include "app/controls/ToolTipActions.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSvgWidget>

using namespace ARVO_Brisav4;

namespace {

// 120 minutes in seconds, 7200. The warning text names the same limit, so the two must change
// together.
constexpr int kLongSeconds = 120 * 60;

// The last method leaves the switch by break and shares the final return with values outside the
// enumeration, so the result is never null. The actions get no parent because the unique_ptr owns
// them.
std::unique_ptr<ToolTipAction> createHelpText(ProcessingOptions method)
{
    switch (method) {
    case ProcessingOptions::Norv:
        return std::make_unique<EstimationTimeToolTipActionNorv>(nullptr);
    case ProcessingOptions::Klar:
        return std::make_unique<EstimationTimeToolTipActionKLAR>(nullptr);
    case ProcessingOptions::NeoKlar:
        return std::make_unique<EstimationTimeToolTipActionNeoKLAR>(nullptr);
    case ProcessingOptions::NeoKlarQM:
        return std::make_unique<EstimationTimeToolTipActionNeoKLARQM>(nullptr);
    case ProcessingOptions::NeoKlarQM2s:
        break;
    }
    return std::make_unique<EstimationTimeToolTipActionNeoKLARQM2s>(nullptr);
}

} // namespace

TimeEstimation::TimeEstimation(QWidget* parent)
    : QWidget(parent)
    , m_time(createNamed<QWidget>("time", this))
    , m_title(createNamed<QLabel>("lbEstimatedTime", m_time))
    , m_duration(createNamed<QLabel>("lbTimeValue", m_time))
    , m_helpIcon(createSvgWidget("helpProcessingTime", {}, m_time, {13, 13}))
    , m_noTime(createNamed<QLabel>("lbNoEstimation", this))
    , m_longTime(createNamed<QLabel>("lbProcessingWarning", this))
{
    QHBoxLayout* row = createRow(m_time, {}, 5);
    row->addWidget(m_title);
    row->addWidget(m_duration);
    row->addWidget(m_helpIcon);
    row->addStretch();

    QVBoxLayout* column = createColumn(this);
    column->addWidget(m_time);
    for (QLabel* label : {m_noTime, m_longTime}) {
        label->setWordWrap(true);
        column->addWidget(label);
    }
    showOnly(m_time);
}

// Defined here, where HelpToolTip and ToolTipAction are complete types. The header only declares
// them, and unique_ptr needs the full type to delete its object.
TimeEstimation::~TimeEstimation() = default;

void TimeEstimation::setEstimation(int seconds, bool available)
{
    // Kept so that retranslate can format the duration again without a new estimate.
    m_seconds = seconds;
    m_duration->setText(CProcessingEstimationManager::formatDuration(seconds));
    if (!available)
        showOnly(m_noTime);
    else
        showOnly(seconds >= kLongSeconds ? m_longTime : m_time);
}

void TimeEstimation::explainMethod(ProcessingOptions method)
{
    const QString icon = QStringLiteral(":/icons/buttons/black-help-icon.svg");
    // The old balloon was given a plain pointer to the old help text, so it has to go before that
    // text is replaced. The new text must likewise exist before the new balloon.
    m_help.reset();
    m_helpText = createHelpText(method);
    m_help = std::make_unique<HelpToolTip>(m_helpIcon, this, m_helpText.get(), icon, icon);
}

void TimeEstimation::retranslate()
{
    m_duration->setText(CProcessingEstimationManager::formatDuration(m_seconds));
    m_title->setText(QCoreApplication::translate("ProcessingGroup", "Estimated processing time:"));
    m_noTime->setText(QCoreApplication::translate(
        "ProcessingGroup",
        "An estimation time will be available here after analysing the results of this first processing"));
    m_longTime->setText(QCoreApplication::translate("ProcessingGroup",
                                                    "The processing time is going to exceed 120 minutes. To reduce "
                                                    "processing time please change the method or select less picture"));
}

void TimeEstimation::showOnly(const QWidget* page)
{
    // The list's type is spelled out because the three pointers have different types, from which
    // none could be deduced.
    for (QWidget* candidate : std::initializer_list<QWidget*>{m_time, m_noTime, m_longTime})
        candidate->setVisible(candidate == page);
}
