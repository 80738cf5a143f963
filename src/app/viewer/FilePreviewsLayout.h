#pragma once

#include <QLayout>
#include <QPropertyAnimation>

#include <array>

class CFilePreviewWidget;

/// Lays the viewer's three pages side by side, each as large as the area, with the current one in it. An offset slides
/// a neighbour in, and rotating makes it the current page, so no page is ever made or destroyed. GUI thread only.
class CFilePreviewsLayout : public QLayout
{
    Q_OBJECT
    Q_PROPERTY(int xOffset READ xOffset WRITE setXOffset)

public:
    /// The previous, the current and the next.
    using Pages = std::array<CFilePreviewWidget*, 3>;

    /// The pages are children of the parent.
    CFilePreviewsLayout(const Pages& pages, QWidget* parent);

    const Pages& pages() const { return m_pages; }
    CFilePreviewWidget* previous() const { return m_pages[0]; }
    CFilePreviewWidget* current() const { return m_pages[1]; }
    CFilePreviewWidget* next() const { return m_pages[2]; }
    void rotateToPrevious();
    void rotateToNext();

    int xOffset() const { return m_xOffset; }
    /// Returns when the pages have arrived, or after resetXOffset(). Events are handled meanwhile, but no clicks or
    /// keys.
    void animateXOffset(int target);
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    // The three pages are all that it ever places, and it needs no items for them.
    void addItem(QLayoutItem* item) override { delete item; }
    int count() const override { return 0; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }

public slots:
    void setXOffset(int nOffset);
    void addXOffsetDelta(int dx) { setXOffset(m_xOffset + dx); }
    void resetXOffset();

private:
    void placePages();

    Pages m_pages;
    int m_xOffset = 0;
    QPropertyAnimation m_animation;
};
