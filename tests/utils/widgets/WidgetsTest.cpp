/*
 * Drives dialogs, message boxes, a balloon menu and a button with simulated input, then compares
 * their geometry, texts and pixels. A modal box blocks the call that opens it, so a test first
 * hands onNextModal() a callback, which runs while the box is open, inspects it and has to end it.
 * Results gathered in the callback are checked after the blocked call has returned.
 */
#include "support/Look.h"
#include "support/Modal.h"
#include "support/WebBrowser.h"
#include "utils/widgets/BalloonMenu.h"
#include "utils/widgets/IconTextButton.h"
#include "utils/widgets/MessageBox.h"
#include "utils/widgets/NativeDialogs.h"
#include "utils/widgets/WebPages.h"
#include "utils/widgets/WidgetUtils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace ARVO_Brisav4;
using namespace TestSupport;

namespace {

struct DialogWithHeader : CKTBaseDialog
{
    DialogWithHeader() { setHeaderHeight(30); }
};

// Gives how far the window moved, a null point if it stayed.
QPoint travelWhenDragged(QWidget& window, const QPoint& from)
{
    const QPoint before = window.pos();
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    QTest::mouseMove(&window, from + QPoint(7, 9));
    // Once the window has followed the pointer, the same screen position is `from` again in window
    // coordinates, so the release adds no travel.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, from);
    return window.pos() - before;
}

} // namespace

TEST(BaseDialog, IsDraggedByItsHeaderOnly)
{
    DialogWithHeader dialog;
    dialog.resize(200, 200);
    dialog.show();
    // The header is 30 high: y = 100 lies below it, y = 10 inside it.
    EXPECT_EQ(travelWhenDragged(dialog, {50, 100}), QPoint());
    EXPECT_EQ(travelWhenDragged(dialog, {50, 10}), QPoint(7, 9));
}

TEST(BaseDialog, FitsTheScreenAndKeepsALaterHeight)
{
    CKTBaseDialog dialog;
    dialog.resize(200, 5000);
    dialog.show();
    const QRect screen = widgetScreenGeometry(&dialog);
    // The 5000 asked for is cut to 85 % of the screen: 850 on one 1000 high.
    EXPECT_EQ(dialog.height(), int(screen.height() * 0.85));
    EXPECT_TRUE(screen.contains(dialog.geometry()));

    // Set after the first show; the second show must keep it rather than fit the dialog anew.
    dialog.setFixedHeight(120);
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.height(), 120);
}

// The about box, of fixed size, is higher than 85 % of a screen 1000 pixels high at twice the size: squeezed into that
// share, its logo was cut off and its licence text laid over it.
TEST(BaseDialog, ContentThatCannotGiveWayTakesMoreOfTheScreenButNoMore)
{
    const QRect screen = widgetScreenGeometry(nullptr);
    // On a screen 1000 high, content of 950 gets its full 950 although the usual share is 850,
    // while content of 2000 is held to 1000.
    const std::pair<int, int> cases[] = {{screen.height() * 19 / 20, screen.height() * 19 / 20},
                                         {screen.height() * 2, screen.height()}};
    for (const auto& [content, height] : cases) {
        CKTBaseDialog dialog;
        auto* fixed = new QWidget(&dialog);
        fixed->setFixedHeight(content);
        auto* column = new QVBoxLayout(&dialog);
        // Without margins the dialog's height is that of its content, so the two can be compared
        // exactly.
        column->setContentsMargins({});
        column->addWidget(fixed);
        dialog.show();
        EXPECT_EQ(dialog.height(), height) << content;
        EXPECT_TRUE(screen.contains(dialog.geometry())) << content;
    }
}

TEST(MessageBox, TwoActionsReportTheChoice)
{
    // The empty name stands for the Escape key, which must give the same answer as pbCancel.
    const std::pair<QString, int> cases[] = {
        {"pbActionDefault", 256}, {"pbActionAnother", 0x2000000}, {"pbCancel", 0x400000}, {"", 0x400000}};
    for (const auto& [button, answer] : cases) {
        // Arranged anew in each round, since it serves the next modal box only.
        onNextModal([button = button](QWidget& box) {
            if (button.isEmpty())
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                clickButton(box, button);
        });
        EXPECT_EQ(int(CMessageBox::executeTwoActionsAndCancelMessage(nullptr, {}, "?", "A", "B", nullptr)), answer);
    }
}

TEST(MessageBox, ShowsAFileNameLiterally)
{
    const CMessageBox::ElideMainTextConfig name{"<b>a&b.dng", 500};
    // Text without tags is shown as plain text, the name untouched. With a <br> it becomes rich
    // text, and the name has to be escaped or its <b> would act as markup.
    const std::pair<QString, QString> cases[] = {{"%1 exists", "<b>a&b.dng exists"},
                                                 {"%1<br>exists", "&lt;b&gt;a&amp;b.dng<br>exists"}};
    for (const auto& [format, shown] : cases) {
        onNextModal([shown = shown](QWidget& box) {
            const auto* label = box.findChild<QLabel*>("textLabel");
            EXPECT_EQ(label->text(), shown);
            EXPECT_EQ(label->textFormat(), shown.contains("<br>") ? Qt::RichText : Qt::PlainText);
            box.close();
        });
        // The name is already part of the text, unescaped; passing it separately as well lets the
        // box tell it from the markup around it.
        CMessageBox::executeTwoActionsAndCancelMessage(nullptr, {}, format.arg(name.text), "A", "B", &name);
    }
}

TEST(MessageBox, StaysAwayOnceTicked)
{
    // The calls share one key, under which the choice not to ask again is kept.
    const auto ask = [] { return CMessageBox::showMessageBoxWithDontShowCheckbox(nullptr, "Sure?", {}, "key", true); };
    // Declined without ticking, so the next call must ask again.
    onNextModal([](QWidget& box) { clickButton(box, "pbActionAnother"); });
    EXPECT_FALSE(ask());

    bool shown = false;
    onNextModal([&](QWidget& box) {
        shown = true;
        clickButton(box, "dontShowAgainCheckBox");
        clickButton(box, "mbSimpleButton");
    });
    EXPECT_TRUE(ask());
    EXPECT_TRUE(shown);
    // No callback is arranged for this call: after the tick it has to answer true without opening
    // a box.
    EXPECT_TRUE(ask());
}

TEST(MessageBox, GrowsForALongTextAndSurvivesItsParent)
{
    applyApplicationLook();
    auto* parent = new QWidget;
    onNextModal([&](QWidget& box) {
        const auto* label = box.findChild<QLabel*>("textLabel");
        // The label must be at least as high as its wrapped text needs at its width, or lines
        // would be cut off.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        // Deletes the parent while the box is still open inside yesNoMessage(); the call must
        // return nonetheless, and counts it as a no.
        delete parent;
    });
    // Forty repeats of 12 characters make 480, too long for one line.
    EXPECT_FALSE(CMessageBox::yesNoMessage(parent, {}, QString("Many words. ").repeated(40)));
}

TEST(WebPages, WithoutABrowserTheAddressIsOfferedToCopy)
{
    applyApplicationLook();
    const QUrl page("https://www.example.com/guide/en?from=app&topic=first%20steps");
    QString selected;
    // Runs within the first openWebPage() below, which still returns false after the address was
    // copied.
    onNextModal([&](QWidget& box) {
        const auto* field = box.findChild<QLineEdit*>("addressField");
        EXPECT_TRUE(field->isReadOnly());
        selected = field->selectedText();
        saveScreenScreenshot(box, "no-web-browser");
        clickButton(box, "pbCopyAddress");
    });
    // The platform of the tests starts no browser.
    EXPECT_FALSE(openWebPage(nullptr, page));
    // The address must stay encoded, with %20 and not a blank, in the field as on the clipboard,
    // so that it works when pasted.
    EXPECT_EQ(selected, "https://www.example.com/guide/en?from=app&topic=first%20steps");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), selected);

    // With this object in place the page is taken, so no box is expected and no callback arranged.
    const WebBrowser browser;
    EXPECT_TRUE(openWebPage(nullptr, page));
    EXPECT_EQ(browser.opened, QList<QUrl>{page});
}

TEST(BalloonMenu, OpensAboveItsAnchorOrElseBelowAndFollowsItsContent)
{
    const std::unique_ptr<CBalloonMenu> menu(CBalloonMenu::createToolTipBalloonMenu(nullptr));
    auto* content = new QWidget;
    content->setFixedSize(200, 100);
    auto* action = new QWidgetAction(menu.get());
    // The action takes ownership of the content and is itself a child of the menu, so neither is
    // deleted by hand.
    action->setDefaultWidget(content);
    menu->addAction(action);
    QSignalSpy hidden(menu.get(), &CBalloonMenu::menuWasHide);

    const QRect middle(300, 400, 20, 20);
    CBalloonMenu::popupAligned(menu.get(), middle, CBalloonMenu::AlignCenter);
    // QRect::bottom() is the last row inside, so the menu ends at 399, directly above the anchor's
    // top at 400.
    EXPECT_EQ(menu->geometry().bottom(), middle.top() - 1);
    // One pixel of tolerance, as the centre of an even width is rounded.
    EXPECT_NEAR(menu->geometry().center().x(), middle.center().x(), 1);

    const int height = menu->height();
    content->setFixedHeight(60);
    // The menu follows its content through the event loop, hence the wait. 100 shrinking to 60
    // takes 40 off the height; the bottom edge stays, so the top moves down.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->height() == height - 40; }));
    EXPECT_EQ(menu->geometry().bottom(), middle.top() - 1);
    menu->hide();
    EXPECT_EQ(hidden.size(), 1);

    // Two pixels above this anchor leave no room, so the menu opens below, at 21 + 1 = 22. Centred
    // on x = 11, its width of 200 or more would begin left of the screen, so it is moved to 0.
    const QRect corner(2, 2, 20, 20);
    CBalloonMenu::popupAligned(menu.get(), corner, CBalloonMenu::AlignCenter);
    EXPECT_EQ(menu->pos(), QPoint(0, corner.bottom() + 1));
}

// Each arrow touches one side of the 100 x 100 box. Body and arrow have to be merged into one
// subpath, as two would draw a line where they meet, and together they must fill the box exactly.
TEST(BalloonMenu, ShapeIsOneOutlineForEveryArrow)
{
    const std::pair<Qt::ArrowType, QRectF> cases[] = {{Qt::DownArrow, {40, 90, 20, 10}},
                                                      {Qt::UpArrow, {40, 0, 20, 10}},
                                                      {Qt::LeftArrow, {0, 40, 10, 20}},
                                                      {Qt::RightArrow, {90, 40, 10, 20}}};
    for (const auto& [type, arrow] : cases) {
        const QPainterPath shape = CBalloonMenu::createShape(arrow, {0, 0, 100, 100}, type, 0, 4);
        EXPECT_EQ(shape.toSubpathPolygons().size(), 1) << type;
        EXPECT_TRUE(shape.contains(arrow.center())) << type;
        EXPECT_EQ(shape.boundingRect(), QRectF(0, 0, 100, 100)) << type;
    }
}

TEST(IconTextButton, ShowsTheIconOfItsState)
{
    const QString out = ":/icons/FilePreview/fit_out.svg";
    const QString down = ":/icons/FilePreview/fit_down.svg";
    // Builds a new button for each picture, so no state carries over from one comparison to the
    // next.
    const auto look = [](const QString& normal, const QString& pressed, bool isDown, bool checked) {
        CIconTextButton button;
        button.setIconTextStyle(CIconTextButton::Filling);
        button.setFixedSize(38, 38);
        button.changeIcons(normal, {}, {}, pressed);
        button.setCheckable(true);
        button.setChecked(checked);
        button.setDown(isDown);
        return button.grab().toImage();
    };
    EXPECT_NE(look(out, down, true, false), look(out, down, false, false));
    // A button both checked and pressed must look just like an idle one whose normal icon is the
    // pressed icon: the state changes the icon and adds nothing else.
    EXPECT_EQ(look(out, down, true, true), look(down, {}, false, false));
    // Without a pressed icon the normal one stays.
    EXPECT_EQ(look(out, {}, true, false), look(out, {}, false, false));
}

TEST(NativeDialogs, FiltersMatchInBothLetterCases)
{
    // A bare list gets the label "Image Files". Each pattern keeps its own spelling first and is
    // followed by the other case: "*.NEF", then "*.nef".
    EXPECT_EQ(CNativeDialogs::nameFilters("*.cr2;*.NEF"), QStringList{"Image Files (*.cr2 *.CR2 *.NEF *.nef)"});
    // ";;" parts whole filters, ";" the patterns within one. "*" has no letters, so it isn't
    // doubled.
    EXPECT_EQ(CNativeDialogs::nameFilters("Programs (*);;Text (*.a;*.b)"),
              (QStringList{"Programs (*)", "Text (*.a *.A *.b *.B)"}));
    // No patterns give no filter at all, rather than a label with empty brackets.
    EXPECT_TRUE(CNativeDialogs::nameFilters({}).isEmpty());
}
