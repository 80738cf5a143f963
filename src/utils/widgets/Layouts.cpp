/*
 * Builds vertical and horizontal box layouts through one template, so that both get their margins
 * and spacing in the same way.
 */
#include "utils/widgets/Layouts.h"

namespace ARVO_Brisav4 {
namespace {

template <typename Layout>
Layout* createLayout(QWidget* widget, const QMargins& margins, int spacing)
{
    auto* layout = new Layout(widget);
    // Set even when zero, because an untouched layout takes both values from the style.
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QVBoxLayout* createColumn(QWidget* widget, const QMargins& margins, int spacing)
{
    return createLayout<QVBoxLayout>(widget, margins, spacing);
}

QHBoxLayout* createRow(QWidget* widget, const QMargins& margins, int spacing)
{
    return createLayout<QHBoxLayout>(widget, margins, spacing);
}

} // namespace ARVO_Brisav4
