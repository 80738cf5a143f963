#pragma once

#include <QBoxLayout>

namespace ARVO_Brisav4 {

/// Box layouts that have no margins and no spacing unless given some. Without a widget they are for nesting.
QVBoxLayout* createColumn(QWidget* widget = nullptr, const QMargins& margins = {}, int spacing = 0);
QHBoxLayout* createRow(QWidget* widget = nullptr, const QMargins& margins = {}, int spacing = 0);

} // namespace ARVO_Brisav4
