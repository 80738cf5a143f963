/*
 * Paints two views side by side and lets the user drag the border between them. paintEvent()
 * renders the columns left of splitPosition() from one view and the rest from the other. The
 * handle draws the line at that same position and takes over the mouse events of its grip, so a
 * drag on either runs through the same handlers, which report the left button through the
 * splitter's signals.
 */
#include "app/viewer/Splitter.h"

#include "utils/widgets/IconTextButton.h"
#include "utils/widgets/WidgetUtils.h"

#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>

using namespace ARVO_Brisav4;

namespace {

// What the splitter reserves between the panes, half of the handle's real width.
constexpr int kHandleSpace = 17;
/// The handle is as wide as its grip, and so reaches over the after pane.
constexpr int kGripSide = 34;
// The panes cannot collapse, so this also limits how near to an edge the line can be dragged.
constexpr QSize kSmallestPane(105, 105);

constexpr QColor kLineColor(3, 3, 3);
constexpr QColor kLineGleam(255, 255, 255, 66);

/// A thin double line with a round grip on it. Either can be dragged.
class SplitterHandle : public QSplitterHandle
{
public:
    explicit SplitterHandle(Splitter* splitter)
        : QSplitterHandle(splitter->orientation(), splitter)
        , m_splitter(splitter)
        , m_grip(createNamed<CIconTextButton>("SplitViewRotateButton", this))
    {
        // Overrides the narrower width that the splitter would give the handle from handleWidth().
        setFixedWidth(kGripSide);
        m_grip->setIconTextStyle(CIconTextButton::Filling);
        m_grip->setIconSize({kGripSide, kGripSide});
        m_grip->setFixedSize(m_grip->iconSize());
        m_grip->setCursor(Qt::ArrowCursor);
        m_grip->setFocusPolicy(Qt::NoFocus);
        m_grip->changeIcons(":/icons/FilePreview/handle_out.svg", ":/icons/FilePreview/handle_hover.svg", {},
                            ":/icons/FilePreview/handle_down.svg");
        m_grip->installEventFilter(this);
    }

protected:
    /// The grip spans the handle's width, so the handle can take its mouse events as they are.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // The second press of a quick pair arrives as a double click; it must start a drag too, or
        // its release would have no press before it.
        case QEvent::MouseButtonDblClick:
            mousePressEvent(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            mouseMoveEvent(static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            mouseReleaseEvent(static_cast<QMouseEvent*>(event));
            return true;
        default:
            return false;
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The base class notes where the drag begins before anyone hears of the press.
        QSplitterHandle::mousePressEvent(event);
        if (event->button() == Qt::LeftButton) {
            setGripDown(true);
            emit m_splitter->handleMousePress();
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QSplitterHandle::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) {
            setGripDown(false);
            emit m_splitter->handleMouseRelease();
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QSplitterHandle::resizeEvent(event);
        m_grip->move(0, (height() - kGripSide) / 2);
    }

    void paintEvent(QPaintEvent*) override
    {
        QLinearGradient gleam(0, 0, 0, height());
        gleam.setStops({{0, QColor(255, 255, 255, 0)}, {0.5, kLineGleam}, {1, QColor(255, 255, 255, 0)}});
        QPainter painter(this);
        // In a handle 34 wide the dark column is 16 and the gleam 17, so the pictures meet between
        // the two.
        painter.fillRect(width() / 2 - 1, 0, 1, height(), kLineColor);
        painter.fillRect(width() / 2, 0, 1, height(), gleam);
    }

private:
    void setGripDown(bool down)
    {
        // The button never sees the press, which the filter consumes, so its look is set by hand.
        m_grip->setDown(down);
        m_grip->setCursor(down ? cursor() : Qt::ArrowCursor);
    }

    Splitter* m_splitter;
    CIconTextButton* m_grip;
};

} // namespace

Splitter::Splitter(QGraphicsView* beforeView, QGraphicsView* afterView, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_beforeView(beforeView)
    , m_afterView(afterView)
{
    setHandleWidth(kHandleSpace);
    setChildrenCollapsible(false);
    // The order matters: beforePane() and afterPane() find the panes by index.
    for (const char* name : {"splittedPictureBeforeWidget", "splittedPictureAfterWidget"}) {
        auto* pane = createNamed<QWidget>(name, nullptr);
        pane->setMinimumSize(kSmallestPane);
        addWidget(pane);
    }
}

int Splitter::splitPosition() const
{
    // handle(1) lies before the second pane; handle 0 is never shown. With a before pane of 500
    // the handle covers 500 to 533, its centre is 516 and the after picture starts at 517.
    return handle(1)->geometry().center().x() + 1;
}

QSplitterHandle* Splitter::createHandle()
{
    return new SplitterHandle(this);
}

void Splitter::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);

    // Source and target are the same rectangle, which keeps the scale at 1 as long as the views
    // have the size of this widget. With the split at 517, a repaint of columns 510 to 529 takes
    // 510 to 516 from the before view and the rest from the other.
    const auto paintPart = [&](QGraphicsView* view, const QRect& side) {
        // To render(), an empty rectangle would mean the whole view.
        if (const QRect part = side & event->rect(); !part.isEmpty())
            view->render(&painter, part, part);
    };
    const int split = splitPosition();
    paintPart(m_beforeView, QRect(0, 0, split, height()));
    paintPart(m_afterView, QRect(split, 0, width() - split, height()));
}
