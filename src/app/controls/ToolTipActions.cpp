/*
 * Supplies the contents of the help balloons: a full folder path, and one explanation for each
 * processing option. Each class returns a label from createContent(), which build() in the base
 * class measures and wraps. The path balloon also chooses its own width, while the explanations
 * keep the usual one and differ in their texts alone.
 */
#include "app/controls/ToolTipActions.h"

#include "app/controls/HelpToolTip.h"
#include "utils/widgets/WidgetUtils.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace {

// The limit holds for the width that build() starts from; fitInto() may go beyond it when the area
// is low.
constexpr int kWidestPath = 1000;
// The balloon's paddings and border beside its content, and some room between it and the screen's edges.
constexpr int kBalloonFrame = 40;

// Line breaking and width both measure with this font, so they agree on when a line is full. It
// needs the pixel size of the balloon's text.
QFont pathFont()
{
    QFont font("RobotoRegular");
    font.setPixelSize(HelpToolTip::kTextPixelSize);
    return font;
}

// Joins the three parts into one piece of markup, so that a single label can wrap and measure them
// together.
QString explanation(const QString& title, const QString& heading, const QString& paragraph)
{
    return HelpToolTip::formatTitle(title) + HelpToolTip::formatHeading(heading)
           + HelpToolTip::formatParagraph(paragraph);
}

} // namespace

DestinationFolderToolTipAction::DestinationFolderToolTipAction(const QString& path, QObject* parent)
    : ToolTipAction(parent)
    , m_path(path)
{}

// Runs before the balloon has a size, so it asks toolTipWidth() itself. build() asks again
// afterwards and gets the same width as long as the owner stays on its screen.
QWidget* DestinationFolderToolTipAction::createContent()
{
    // A folder's name too long for the balloon would be cut off at its edge.
    const QString path = ARVO_Brisav4::breakableWords(m_path, QFontMetrics(pathFont()), toolTipWidth());
    // The label reads markup, so a folder named "R&D" must be escaped. Escaping comes after the
    // breaking, so that the ampersand is measured as one character and not as the five of its
    // entity.
    return createLabel(HelpToolTip::formatParagraph(path.toHtmlEscaped()));
}

// No wider than the screen either, which at twice the size holds fewer points than the widest path: 800 on one 1600
// pixels wide. A longer path wraps after its slashes, and within a name too long for a line.
int DestinationFolderToolTipAction::toolTipWidth() const
{
    const QFont font = pathFont();
    // The action's parent may be any QObject. When it is a widget its own screen counts, otherwise
    // the primary one; with no screen at all the fixed limit remains.
    const auto* owner = qobject_cast<const QWidget*>(parent());
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const int screenRoom = screen ? screen->availableGeometry().width() - kBalloonFrame : kWidestPath;
    // Rounding up and one pixel more keep a path that just fits from wrapping. A path 412.3 wide
    // gets 414; one 1500 wide gets 1000, or 760 on a screen 800 wide.
    return std::min({qCeil(QFontMetricsF(font).horizontalAdvance(m_path)) + 1, kWidestPath, screenRoom});
}

QWidget* EstimationTimeToolTipActionNorv::createContent()
{
    // The title repeats in each of these classes because tr() looks it up under the class name.
    // Moved into a shared helper, it would need a translation under another context.
    return createLabel(explanation(tr("Why does processing take so long?"),
                                   tr("You chose the \"Norv\" option to process some of your photos."),
                                   tr("This option is fast and still gives top image quality.")));
}

QWidget* EstimationTimeToolTipActionKLAR::createContent()
{
    // The compiler joins adjacent literals into one source text, which is the key of the
    // translation. The space that ends a piece belongs to that key, and any edit to the wording
    // needs the translations updated too.
    return createLabel(explanation(
        tr("Why does processing take so long?"), tr("You chose the \"KLAR\" option to process some of your photos."),
        tr("This option leverages Arvo's exclusive KLAR noise reduction, which performs an in-depth analysis of your "
           "photos to give you the very best image quality, especially in low light situations.")));
}

QWidget* EstimationTimeToolTipActionNeoKLAR::createContent()
{
    return createLabel(explanation(tr("Why does processing take so long?"),
                                   tr("You chose the \"NeoKLAR\" option to process some of your photos."),
                                   tr("This option leverages Arvo's exclusive NeoKLAR demosaicing and denoising, which "
                                      "uses brand-new deep learning technology.")));
}

QWidget* EstimationTimeToolTipActionNeoKLARQM::createContent()
{
    // No width is set here, so the text starts at the base class's usual 260 and grows in height;
    // only fitInto() makes it wider.
    return createLabel(explanation(tr("Why does processing take so long?"),
                                   tr("You chose the \"NeoKLAR QM\" option to process some of your photos."),
                                   tr("NeoKLAR QM: More powerful version of NeoKLAR which produces enhanced details. "
                                      "Its effect can be previewed only in the magnifier, and it increases the "
                                      "processing time significantly, depending on your configuration.")));
}

QWidget* EstimationTimeToolTipActionNeoKLARQM2s::createContent()
{
    // The longest of the five explanations, and so the one that most needs fitInto() on a low
    // screen.
    return createLabel(explanation(
        tr("Why does processing take so long?"),
        tr("You chose the \"NeoKLAR QM2s\" option to process some of your photos."),
        tr("NeoKLAR QM2s surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, "
           "noise processing, and analysis. It delivers faster results with finer details, while keeping the "
           "high-quality noise reduction that your photos deserve. It makes full use of your graphics card to "
           "accelerate the enhancement of your images, from the first to the last.")));
}
