/*
 * Helpers that place windows, style and paint widgets and prepare text for display. What outlasts
 * a call is the ShapeKeeper that makeTranslucent() attaches on X11: a show or resize clears the
 * window's mask, and a timer then has paintedRegion() measure the window and sets the result as
 * the new mask. Centring takes its area from widgetScreenGeometry() unless the caller provides
 * one.
 */
#include "utils/widgets/WidgetUtils.h"

#include "utils/core/Log.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QSvgWidget>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace ARVO_Brisav4 {
namespace {

/// In each row, everything from the first to the last pixel that the window paints.
QRegion paintedRegion(QWidget* window)
{
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    // A new image holds arbitrary pixels, and the scan below takes alpha 0 to mean unpainted.
    image.fill(Qt::transparent);
    window->render(&image, {}, {}, QWidget::DrawChildren);

    QRegion region;
    // A row with the alphas 0 0 9 0 9 0 gives left 2 and right 5, a strip three wide that includes
    // the gap. In an empty row left meets right, and the empty rectangle adds nothing.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int left = 0;
        int right = image.width();
        while (left < right && qAlpha(row[left]) == 0)
            ++left;
        while (left < right && qAlpha(row[right - 1]) == 0)
            --right;
        region += QRect(left, y, right - left, 1);
    }
    return region;
}

/// Keeps a window's shape at what it paints. With a compositor this changes nothing that can be seen.
class ShapeKeeper : public QObject
{
public:
    explicit ShapeKeeper(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        m_timer.setSingleShot(true);
        // Single-shot, so a burst of events that restart the timer ends in one measuring.
        connect(&m_timer, &QTimer::timeout, this, [this] { setShape(paintedRegion(m_window)); });
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            // An empty region removes the mask. With the old one, a window that grows would stay
            // cut to its former shape until it is measured.
            setShape({});
            if (m_window->isVisible() && m_window->isWindow())
                m_timer.start(0);
        }
        return false;
    }

private:
    // On the window and not on the widget, whose mask would clip the next measuring too.
    void setShape(const QRegion& region)
    {
        // There is no handle before the native window exists; the shape is then left alone.
        if (QWindow* handle = m_window->windowHandle())
            handle->setMask(region);
    }

    QWidget* m_window;
    QTimer m_timer;
};

} // namespace

QRect widgetScreenGeometry(const QWidget* widget)
{
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect movedInside(QRect rect, const QRect& area)
{
    // Left and top come last so that they win when the rectangle is too large. In an area from 0
    // to 99, one 50 wide at 80 moves to 50; one 120 wide at 10 goes to -20 first and then to 0.
    rect.moveRight(std::min(rect.right(), area.right()));
    rect.moveBottom(std::min(rect.bottom(), area.bottom()));
    rect.moveLeft(std::max(rect.left(), area.left()));
    rect.moveTop(std::max(rect.top(), area.top()));
    return rect;
}

void moveWindowToProvidedScreenCenter(QWidget* window, const QRect& area)
{
    ASSERT_X_RETURN(window && window->isWindow() && area.isValid(), "Bug");
    // In an area of 1920 by 1040, a window of 400 by 300 is offset by 760 and 370. A window larger
    // than the area gets a negative offset and sticks out on both sides.
    const QPoint offset((area.width() - window->width()) / 2, (area.height() - window->height()) / 2);
    window->setGeometry(QRect(area.topLeft() + offset, window->size()));
}

void moveWindowToScreenCenter(QWidget* window, const QWidget* reference)
{
    moveWindowToProvidedScreenCenter(window, widgetScreenGeometry(reference ? reference : window));
}

bool isRetinaDisplay(const QPaintDevice* device)
{
    return device && device->devicePixelRatio() == 2.0;
}

bool isRetinaDisplay(const QPainter* painter)
{
    return painter && painter->isActive() && isRetinaDisplay(painter->device());
}

double getScrollBarCenterValue(const QScrollBar* scrollBar)
{
    ASSERT_X_RETURN_VALUE(scrollBar, 0.5, "Invalid horizontal scroll bar ptr");
    // Subtracted as doubles, since the difference of two ints may overflow. A value of 100 in a
    // range from 0 to 400 gives 0.25.
    const double range = static_cast<double>(scrollBar->maximum()) - scrollBar->minimum();
    return range == 0 ? 0.5 : (static_cast<double>(scrollBar->value()) - scrollBar->minimum()) / range;
}

void setWidgetFullTransparency(QWidget* widget)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // Text roles are not among these, so text stays visible.
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::Light, QPalette::Midlight,
                            QPalette::Dark, QPalette::Mid, QPalette::Shadow})
        palette.setColor(role, Qt::transparent);
    widget->setPalette(palette);
}

// Setting the stay-on-top flag for a moment would make X11 drop and remap the window, which ends a dialog's exec().
void showWindowTopmost(QWidget* window)
{
    ASSERT_X_RETURN(window);
    // Clears just the minimised bit, so a maximised window comes back maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void setupComboBoxDropDown(QComboBox* comboBox)
{
    // The list opens in a window of its own, which is the one that has the shadow.
    if (comboBox)
        comboBox->view()->window()->setWindowFlag(Qt::NoDropShadowWindowHint);
}

void repolish(QWidget* widget)
{
    // The widget must not be null. Unpolishing comes first, so that polishing starts afresh with
    // the property's present value.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void paintStyledBackground(QWidget* widget, double opacity)
{
    QStyleOption option;
    option.initFrom(widget);
    // Works only inside the widget's paintEvent. The painter ends with this function, so the
    // opacity does not reach what the caller paints next; a caller opens its own painter
    // afterwards.
    QPainter painter(widget);
    painter.setOpacity(opacity);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

void makeTranslucent(QWidget* window)
{
    window->setAttribute(Qt::WA_TranslucentBackground);
    // On X11 a compositor may be missing. The window owns the keeper and deletes it.
    if (QGuiApplication::platformName() == u"xcb")
        new ShapeKeeper(window);
}

QString literalToolTip(const QString& text)
{
    // Qt would take "<b>a.jpg" for markup and hide the tag; converting escapes it. Other text
    // passes unchanged.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

// If only "abc" is too wide in "my abc/d", zero-width spaces go between a, b and c, and the rest
// stays. The result is for display, not for use as a path, and markup is escaped after this call,
// since an entity could be split too.
QString breakableWords(const QString& text, const QFontMetrics& metrics, int width)
{
    static const QRegularExpression word(R"([^\s/]+)");
    QString result;
    // How much of the text is in the result already. A word that fits is skipped here and copied
    // along with the next gap or the tail.
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        const QString found = match.captured();
        if (metrics.horizontalAdvance(found) <= width)
            continue;
        result += QStringView(text).sliced(copied, match.capturedStart() - copied);
        // Steps by grapheme, so that a letter keeps its accent and a surrogate pair stays whole.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, found);
        qsizetype start = 0;
        for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
            result += QStringView(found).sliced(start, end - start);
            if (end < found.size())
                result += QChar(0x200B);
            start = end;
        }
        copied = match.capturedEnd();
    }
    return result.append(QStringView(text).sliced(copied));
}

QSvgWidget* createSvgWidget(const QString& objectName, const QString& path, QWidget* parent, QSize size)
{
    auto* widget = createNamed<QSvgWidget>(objectName, parent);
    if (!path.isEmpty())
        widget->load(path);
    // The hint is read after loading, when it is the picture's own size. The default size is
    // invalid, but 0 by 0 is valid and taken as given.
    widget->setFixedSize(size.isValid() ? size : widget->sizeHint());
    return widget;
}

} // namespace ARVO_Brisav4
