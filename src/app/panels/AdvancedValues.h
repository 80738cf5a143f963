#pragma once

#include "utils/correction/AdvancedSettings.h"
#include "utils/correction/ProcessingOptions.h"

#include <QWidget>

#include <vector>

class QLabel;
class QSlider;

/// The six sliders of the method panel. It shows those that the method uses, and keeps the values of all.
class AdvancedValues : public QWidget
{
    Q_OBJECT

public:
    explicit AdvancedValues(QWidget* parent);

    AdvancedSettings values() const;
    void setValues(const AdvancedSettings& values);

    void showRowsOf(ProcessingOptions method);
    QString summary(ProcessingOptions method) const;

    void retranslate();

private:
    struct Row
    {
        QWidget* widget;
        QLabel* label;
        QSlider* slider;
    };

    std::vector<Row> m_rows;
};
