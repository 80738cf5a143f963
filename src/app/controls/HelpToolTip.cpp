/*
 * Opens and closes a balloon for an anchor widget by watching the whole application's events
 * through a filter on qApp. A hover or move over the anchor calls show(), which refits the action
 * to the screen and pops the balloon up. A move off the anchor or a closing key hides the balloon,
 * and its menuWasHide signal then leads to hide(), which restores the idle icon and frees
 * openToolTip for the next tool tip. The static format functions build the markup for the text.
 */
#include "app/controls/HelpToolTip.h"

#include "app/controls/ToolTipAction.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Log.h"
#include "utils/widgets/BalloonMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSvgWidget>
#include <QTimer>

#include <chrono>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

constexpr int kTitlePixelSize = 18;
constexpr int kGapAboveAnchor = 6;
constexpr auto kPauseAfterKey = 100ms;

/// The tool tip whose balloon is open, if any.
QPointer<HelpToolTip> openToolTip;

QString span(const QString& fontName, int pixelSize, const QString& text)
{
    const QString style = QString("color:#b9b8b8;font-family:%1;font-size:%2px;line-height:15.6")
                              .arg(fontName, QString::number(pixelSize));
    return QString(R"(<span style="%1">%2</span>)").arg(style, text);
}

QString paragraph(const QString& markup)
{
    return "<p>" + markup + "</p>";
}

QString bodyText(QString text)
{
    // Every closing span tag is turned, so the text may hold no other kind of span.
    text.replace(R"(<span style="font-family: RobotoBold;">)", "<b>").replace("</span>", "</b>");
    return span("RobotoRegular", HelpToolTip::kTextPixelSize, text);
}

bool closesBalloon(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

HelpToolTip::HelpToolTip(QWidget* anchor, QWidget* window, ToolTipAction* action, const QString& idleIconPath,
                         const QString& activeIconPath)
    : m_anchor(anchor)
    , m_window(window)
    , m_idleIconPath(idleIconPath)
    , m_activeIconPath(activeIconPath)
{
    ASSERT_X_RETURN(anchor && window && action);
    // Makes Qt send HoverEnter to the anchor, which opens the balloon even where the widget does
    // not track the mouse.
    anchor->setAttribute(Qt::WA_Hover);
    showIcon(m_idleIconPath);

    m_action = action;
    m_balloon = CBalloonMenu::createToolTipBalloonMenu(nullptr);
    m_balloon->setBorderRadius(4);
    action->build();
    m_balloon->addAction(action);
    // The action is the context, so the connection ends with it. The balloon is held as a QPointer
    // because the destructor below deletes it while the action may live on.
    connect(&CLanguageManager::instance(), &CLanguageManager::languageChanged, action, [balloon = m_balloon, action] {
        if (!balloon)
            return;
        // An action gives up its widget only while no menu holds it.
        balloon->removeAction(action);
        action->build();
        balloon->addAction(action);
    });
    connect(m_balloon, &CBalloonMenu::menuWasHide, this, &HelpToolTip::hide);
    enableEventFilter(true);
}

HelpToolTip::~HelpToolTip()
{
    if (!m_balloon)
        return;
    // Disconnected first, so that hiding the balloon does not call hide() on an object that is
    // being destroyed.
    m_balloon->disconnect(this);
    m_balloon->hide();
    m_balloon->deleteLater();
}

void HelpToolTip::enableEventFilter(bool enable)
{
    // Installing the same filter twice does not stack, so a single call with false takes it off.
    if (enable)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool HelpToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_balloon || (event->type() == QEvent::MouseMove && isInBalloon(watched))) {
        onBalloonEvent(event);
    } else if (watched == m_anchor && (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverEnter)) {
        // openToolTip is shared by the whole process, so another anchor's open balloon keeps this
        // one shut.
        if (!openToolTip && m_window && m_window->isActiveWindow())
            show();
    }
    // The filter only observes: each event goes on to its receiver.
    return false;
}

// The pointer over the balloon's text moves the text's label, which takes the move for itself when it is markup.
bool HelpToolTip::isInBalloon(const QObject* watched) const
{
    return m_balloon && watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == m_balloon;
}

void HelpToolTip::onBalloonEvent(const QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const QPoint pointer = static_cast<const QMouseEvent*>(event)->globalPosition().toPoint();
        // Compared in global coordinates, as the event may belong to the balloon or to a label in
        // it. Moving from the anchor onto the balloon closes it too.
        if (!m_anchor || !m_anchor->rect().contains(m_anchor->mapFromGlobal(pointer)))
            m_balloon->hide();
    } else if (event->type() == QEvent::KeyPress && closesBalloon(static_cast<const QKeyEvent*>(event)->key())) {
        // Closing lets the pointer enter the anchor anew, which must not open the balloon again.
        enableEventFilter(false);
        m_balloon->hide();
        // Bound to this object, so nothing runs if the tool tip is deleted during the pause.
        QTimer::singleShot(kPauseAfterKey, this, [this] { enableEventFilter(true); });
    }
}

void HelpToolTip::show()
{
    if (!m_anchor || !m_balloon)
        return;
    emit aboutToBeShown();
    openToolTip = this;
    const QRect anchor(m_anchor->mapToGlobal(QPoint()), m_anchor->size());
    // A screen too short for the text, as at twice the size, would cut the balloon off at its edge.
    if (const QScreen* screen = QGuiApplication::screenAt(anchor.center()); screen && m_action) {
        m_balloon->removeAction(m_action);
        m_action->fitInto(screen->availableGeometry().size().shrunkBy(m_balloon->contentsMargins()));
        m_balloon->addAction(m_action);
    }
    // The anchor is stretched upwards to keep a gap: a top edge at 100 counts as 94.
    CBalloonMenu::popupAligned(m_balloon, anchor.adjusted(0, -kGapAboveAnchor, 0, 0), CBalloonMenu::AlignCenter);
    showIcon(m_activeIconPath);
}

void HelpToolTip::hide()
{
    // Only follows up a balloon that has closed; calling this does not close it.
    emit aboutToBeHide();
    openToolTip.clear();
    showIcon(m_idleIconPath);
}

void HelpToolTip::showIcon(const QString& path)
{
    // Null for an anchor that is gone or is no QSvgWidget. An empty path keeps the present
    // picture.
    auto* icon = qobject_cast<QSvgWidget*>(m_anchor);
    if (icon && !path.isEmpty())
        icon->load(path);
}

QString HelpToolTip::formatTitle(const QString& text)
{
    const auto language = CLanguageManager::instance().loadedLanguageID();
    const bool bold = language == LanguageId::Chinese || language == LanguageId::Japanese;
    return paragraph(span("RobotoRegular", kTitlePixelSize, bold ? "<b>" + text + "</b>" : text));
}

QString HelpToolTip::formatHeading(const QString& text)
{
    return paragraph(span("RobotoBold", kTextPixelSize, text));
}

QString HelpToolTip::formatParagraph(const QString& text)
{
    return paragraph(bodyText(text));
}

QString HelpToolTip::formatBullet(const QString& text)
{
    // A line break instead of a paragraph keeps bullets free of paragraph margins.
    return "<br>" + bodyText("&nbsp; &#x25cf; " + text);
}
