#pragma once

#include "app/controls/ElidedWidgets.h"

/// A combo box whose list has no frame or shadow of its own, so that the style sheets can round it. A text that does
/// not fit is elided, and whole in the tool tip. GUI thread only.
class RoundedCombo : public ElidedComboBox
{
    Q_OBJECT

public:
    explicit RoundedCombo(QWidget* parent = nullptr);
};

void addItemWithToolTip(QComboBox* comboBox, const QString& text, const QVariant& userData = {});
