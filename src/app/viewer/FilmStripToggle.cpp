/*
 * Sets up a small button of fixed size that takes no keyboard focus and starts out unfolded;
 * folding swaps its arrow icon and then clears the hover state.
 */
#include "app/viewer/FilmStripToggle.h"

namespace {

constexpr QSize kSize(41, 11);
constexpr QSize kArrowSize(11, 5);

} // namespace

FilmStripToggle::FilmStripToggle(QWidget* parent)
    : CIconTextButton(parent)
{
    setObjectName("filmStripToggle");
    setFocusPolicy(Qt::NoFocus);
    setTextIsActive(true);
    setFixedSize(kSize);
    setIconSize(kArrowSize);
    setFolded(false);
}

void FilmStripToggle::setFolded(bool folded)
{
    changeIcons(folded ? ":/icons/FilePreview/filmstrip_arrow_upwardward.svg"
                       : ":/icons/FilePreview/filmstrip_arrow_downward.svg");
    clearHoverState();
}
