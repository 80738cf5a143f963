/*
 * Builds a slider row for each entry of kParameters and converts between the sliders and
 * AdvancedSettings. The constructor fills m_rows in table order, so one index serves both the
 * table and the rows. The method decides only which rows show and enter the summary; values()
 * reads the hidden ones too. The labels are empty until retranslate() runs, and summary() takes
 * its names from them.
 */
#include "app/panels/AdvancedValues.h"

#include "app/config/ProcessingNames.h"
#include "app/panels/PanelParts.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSlider>

using namespace ARVO_Brisav4;

namespace {

enum class UsedBy { EveryMethod, NeoKlarFamily, NorvAndKlar };

struct Parameter
{
    const char* name;
    const char* label;
    int minimum;
    UsedBy usedBy;
    int (AdvancedSettings::*value)() const;
};

// The order must match kParameters, because these values index it and m_rows.
enum { Luminance, NoiseModel, Chrominance, LowFreq, DeadPixels, Maze, ParameterCount };

// The macro only marks a label for translation; retranslate() looks it up under the same context,
// so the two must agree.
constexpr Parameter kParameters[ParameterCount] = {
    {"luminance", QT_TRANSLATE_NOOP("ProcessingGroup", "Luminance"), 0, UsedBy::EveryMethod,
     &AdvancedSettings::getLuminance},
    {"noiseModel", QT_TRANSLATE_NOOP("ProcessingGroup", "Force details"), -100, UsedBy::NeoKlarFamily,
     &AdvancedSettings::getNoiseModel},
    {"chrominance", QT_TRANSLATE_NOOP("ProcessingGroup", "Chrominance"), 0, UsedBy::NorvAndKlar,
     &AdvancedSettings::getChrominance},
    {"lowFreq", QT_TRANSLATE_NOOP("ProcessingGroup", "Low freq."), 0, UsedBy::NorvAndKlar,
     &AdvancedSettings::getLowFreq},
    {"deadPixels", QT_TRANSLATE_NOOP("ProcessingGroup", "Dead pixels"), 0, UsedBy::NorvAndKlar,
     &AdvancedSettings::getDeadPixels},
    {"maze", QT_TRANSLATE_NOOP("ProcessingGroup", "Maze"), 0, UsedBy::NorvAndKlar, &AdvancedSettings::getMaze},
};

constexpr int kSmallestLabelWidth = 100;

bool isUsed(const Parameter& parameter, ProcessingOptions method)
{
    // The comparison holds when both sides agree. A method of the NeoKlar family thus uses
    // luminance and noiseModel, and any other method uses all but noiseModel.
    return parameter.usedBy == UsedBy::EveryMethod
           || (parameter.usedBy == UsedBy::NeoKlarFamily) == isNeoKlarFamily(method);
}

} // namespace

AdvancedValues::AdvancedValues(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* column = createColumn(this, {0, 4, 0, 4}, 5);
    for (const Parameter& parameter : kParameters) {
        const QString name = parameter.name;
        auto* widget = createNamed<QWidget>(name + "Widget", this);
        auto* label = createNamed<QLabel>(name + "Label", widget);
        label->setMinimumWidth(kSmallestLabelWidth);

        QHBoxLayout* row = createRow(widget);
        row->addWidget(label);
        m_rows.push_back({widget, label, addSliderWithSpinBox(row, name, parameter.minimum)});
        column->addWidget(widget);
    }
    equalizeSpinBoxWidths(this);
}

AdvancedSettings AdvancedValues::values() const
{
    const auto of = [this](int parameter) { return m_rows[parameter].slider->value(); };
    // AdvancedSettings takes its values in another order than the enum, with the noise model last.
    // All are int, so the compiler would not notice a swap.
    return {of(Luminance), of(Chrominance), of(LowFreq), of(DeadPixels), of(Maze), of(NoiseModel)};
}

void AdvancedValues::setValues(const AdvancedSettings& values)
{
    for (int i = 0; i < ParameterCount; ++i) {
        const auto read = kParameters[i].value;
        // QSlider limits a value to its range, so values() may give back another number than the
        // one set here.
        m_rows[i].slider->setValue((values.*read)());
    }
}

void AdvancedValues::showRowsOf(ProcessingOptions method)
{
    for (int i = 0; i < ParameterCount; ++i)
        m_rows[i].widget->setVisible(isUsed(kParameters[i], method));
}

QString AdvancedValues::summary(ProcessingOptions method) const
{
    QStringList entries;
    for (int i = 0; i < ParameterCount; ++i) {
        // Two used rows at 25 and -10 read "Luminance(25), Force details(-10)" in English.
        if (isUsed(kParameters[i], method))
            entries.append(QString("%1(%2)").arg(m_rows[i].label->text(), QString::number(m_rows[i].slider->value())));
    }
    return entries.join(", ");
}

void AdvancedValues::retranslate()
{
    for (int i = 0; i < ParameterCount; ++i)
        m_rows[i].label->setText(QCoreApplication::translate("ProcessingGroup", kParameters[i].label));
}
