/*
 * Places three pages in a row and moves them by m_xOffset, which the animation changes through the
 * xOffset property. Every change of offset, order or geometry ends in placePages(). Rotating
 * leaves the offset as it is, so the caller resets it separately.
 */
#include "app/viewer/FilePreviewsLayout.h"

#include "app/viewer/FilePreviewWidget.h"
#include "utils/core/ExcludeUserInput.h"

#include <algorithm>

CFilePreviewsLayout::CFilePreviewsLayout(const Pages& pages, QWidget* parent)
    : QLayout(parent)
    , m_pages(pages)
    , m_animation(this, "xOffset")
{
    setContentsMargins({});
}

void CFilePreviewsLayout::rotateToPrevious()
{
    // Pages A, B, C become C, A, B: the previous page is now current, and the former next page
    // wraps round to the front.
    std::rotate(m_pages.begin(), m_pages.end() - 1, m_pages.end());
    placePages();
}

void CFilePreviewsLayout::rotateToNext()
{
    std::rotate(m_pages.begin(), m_pages.begin() + 1, m_pages.end());
    placePages();
}

void CFilePreviewsLayout::animateXOffset(int target)
{
    if (target == m_xOffset)
        return;
    m_animation.stop();
    m_animation.setStartValue(m_xOffset);
    m_animation.setEndValue(target);
    m_animation.start();

    CExcludeUserInpuEventLoop loop;
    // Connected only after start(), whose own change to Running would otherwise end the loop at
    // once. Both the natural end and a stop() quit it.
    connect(&m_animation, &QAbstractAnimation::stateChanged, &loop, &CExcludeUserInpuEventLoop::quit);
    loop.exec();
}

void CFilePreviewsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    placePages();
}

QSize CFilePreviewsLayout::sizeHint() const
{
    return current()->sizeHint();
}

QSize CFilePreviewsLayout::minimumSize() const
{
    return current()->minimumSizeHint();
}

void CFilePreviewsLayout::setXOffset(int nOffset)
{
    if (std::exchange(m_xOffset, nOffset) != nOffset)
        placePages();
}

void CFilePreviewsLayout::resetXOffset()
{
    m_animation.stop();
    setXOffset(0);
}

void CFilePreviewsLayout::placePages()
{
    // The layout's own geometry is empty from an invalidation until the next pass.
    const QRect area = parentWidget()->contentsRect().translated(m_xOffset, 0);
    // With a width of 1000 and an offset of 300, the pages start at -700, 300 and 1300.
    previous()->setGeometry(area.translated(-area.width(), 0));
    current()->setGeometry(area);
    next()->setGeometry(area.translated(area.width(), 0));
}
