/*
 * Exercises the splash screen, the about box and the onboarding dialog as real widgets with
 * simulated input. The fixture prepares preferences, fonts and look before each test, and a test
 * that needs further settings stores them before it creates the widget concerned. Links are
 * observed where they leave the program, through a test browser, a modal box or URL handlers,
 * while a test HTTP server records what the onboarding page requests.
 */
#include "app/common/OnboardingSettings.h"
#include "app/common/Product.h"
#include "app/welcome/AboutDlg.h"
#include "app/welcome/MultiresPixmapLabel.h"
#include "app/welcome/OnboardingPage.h"
#include "app/welcome/SplashScreen.h"
#include "app/welcome/WebViewOnboardingDialog.h"
#include "support/HttpServer.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "support/Preferences.h"
#include "support/WebBrowser.h"
#include "utils/core/ApplicationFont.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/RedirectionLinks.h"
#include "utils/core/Settings.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <gmock/gmock.h>

#include <functional>

using ARVO_Brisav4::CSettings;

namespace {

// An upper limit, not a delay: QTest::qWaitFor returns as soon as its condition holds.
constexpr int kPatienceMs = 120000;

void switchLanguage(uint id)
{
    // changeLanguage() takes an index, not an id, so the id is looked up first.
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguageForApp(0);
    languages.changeLanguage(languages.getLanguageIndexFromId(static_cast<int>(id)));
}

/// Stands where the desktop's programs would.
class Desktop : public QObject
{
    Q_OBJECT

public:
    Desktop()
    {
        // The handler is called by its name, so open() must stay a slot taking one QUrl. The
        // launch scheme is registered too, so that such a link would show up in the list if it
        // were passed on.
        for (const char* scheme : {"http", "https", "mailto", "file", "launch"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }

    QStringList opened;

public slots:
    void open(const QUrl& url) { opened.append(url.toString()); }
};

class Welcome : public testing::Test
{
protected:
    Welcome()
    {
        TestSupport::usePreferences();
        ApplicationFont().loadDefaultAppFonts();
        TestSupport::applyApplicationLook();
    }
};

/// A click on the link opens `url` in the web browser, or, where none can be started, shows it to be copied.
void expectTheClickToOpenOrGive(const std::function<void()>& click, const QString& url)
{
    {
        // The block ends this browser's life before the second click, which must find none.
        const TestSupport::WebBrowser browser;
        click();
        EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(url)});
    }

    QString address;
    // Has to be registered before the click, as a modal box can keep click() from returning until
    // it is closed.
    TestSupport::onNextModal([&](QWidget& box) {
        address = box.findChild<QLineEdit*>("addressField")->text();
        box.close();
    });
    click();
    EXPECT_EQ(address, url);
}

} // namespace

TEST_F(Welcome, SplashSurvivesAVanishedScreenAndGoesWithTheFocus)
{
    // Presumes a machine that has no screen with this number; the splash must still come up at its
    // full size.
    CSettings().setValue("CQueueBrowserWindow/app_screenNumber", 7);
    const auto splash = SplashScreen::create(getCopyrightStr());
    splash->show();
    EXPECT_EQ(splash->size(), QSize(846, 438));
    TestSupport::saveScreenshot(*splash, "splash");

    // Nothing here closes the splash; it has to hide by itself once another window becomes active.
    QLineEdit window;
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash->isVisible(); }, kPatienceMs));
}

TEST_F(Welcome, AboutBoxShowsTheNoticesAfterItsLicencePage)
{
    switchLanguage(LanguageId::Spanish);
    CAboutDlg about(getCopyrightStr(), nullptr);
    about.show();
    QCoreApplication::processEvents();
    TestSupport::saveScreenshot(about, "about");
    EXPECT_TRUE(about.findChild<QLabel*>("copyrightTextLabel")->text().contains("No licence has been chosen"));

    const QLabel* notices = about.findChild<QLabel*>("licenseLabel");
    QScrollBar* scrollBar = about.findChild<QScrollArea*>()->verticalScrollBar();
    // The notices must stay hidden half way down and be visible at the end of the range.
    scrollBar->setValue(scrollBar->maximum() / 2);
    EXPECT_FALSE(notices->isVisible());
    scrollBar->setValue(scrollBar->maximum());
    EXPECT_TRUE(notices->isVisible());
    EXPECT_TRUE(notices->text().contains("LibRaw"));

    // Sent directly, so the result does not depend on the window system's focus handling;
    // sendEvent() returns only after delivery, so the check can follow at once.
    QEvent deactivation(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&about, &deactivation);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(Welcome, AboutBoxOpensItsHomePageOrGivesItsAddress)
{
    const QString home = CRedirectionLinks::appendUrlEnding(
        CRedirectionLinks::get(CRedirectionLinks::Home, CLanguageManager::instance()), CRedirectionLinks::Tracking);
    QWidget window;
    CAboutDlg about(getCopyrightStr(), &window);
    about.show();
    QLabel* link = about.findChild<QLabel*>("arvoLinkLabel");
    const auto click = [&] { QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center()); };
    expectTheClickToOpenOrGive(click, home);
}

TEST_F(Welcome, OfflineEveryLanguageHasAnOnboardingPage)
{
    TestSupport::HttpServer server;
    // The address is taken while the server runs. Going offline afterwards leaves the setting
    // pointing at a host that no longer answers, so a built-in page has to be chosen.
    TestSupport::usePreferences({{"Onboarding/HostName", server.url().toString()}});
    server.goOffline();
    const std::pair<uint, QString> pages[] = {{LanguageId::French, "fr"},   {LanguageId::German, "de"},
                                              {LanguageId::Japanese, "ja"}, {LanguageId::Chinese, "zh"},
                                              {LanguageId::Spanish, "en"},  {LanguageId::English, "en"}};
    // Spanish has no page of its own here and falls back to the English one, qrc:/iav/en.html.
    for (const auto& [language, page] : pages) {
        switchLanguage(language);
        EXPECT_EQ(chooseOnboardingUrl().toString(), "qrc:/iav/" + page + ".html");
    }
}

TEST_F(Welcome, OfflinePageWithoutTheWebEngineOpensItsLinksOrGivesTheirAddress)
{
    const QString support = CRedirectionLinks::getSupportPage(CLanguageManager::instance());
    QWidget window;
    auto* page = qobject_cast<QTextBrowser*>(WebViewOnboardingDialog::createLocalPageView(&window));
    ASSERT_TRUE(page);
    page->resize(900, 600);
    window.show();
    QTextCursor onLink(page->document());
    // Two characters into the word, between u and p, so the click lands inside the link and not on
    // its edge.
    onLink.setPosition(page->document()->find("Support").selectionStart() + 2);
    const auto click = [&] {
        QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->cursorRect(onLink).center());
    };
    expectTheClickToOpenOrGive(click, support);
}

TEST_F(Welcome, OnboardingShowsTheRemotePageAndOpensOnlyWebLinks)
{
    // Each half is a link; the page tells the server when it is up and which half was clicked.
    TestSupport::HttpServer server(TestSupport::HttpResponse{.body = R"html(<!DOCTYPE html><html>
        <style>a { position: fixed; top: 0; width: 50%; height: 100% }</style><body onload="fetch('/ready')">
        <a style="left: 0" target="_blank" href="launch://anything" onclick="fetch('/left')"></a>
        <a style="right: 0" target="_blank" href="https://example.invalid/help"></a></body></html>)html"});
    TestSupport::usePreferences({{"Onboarding/HostName", server.url().toString()}});
    const auto wasAsked = [&](const QString& path) {
        return std::ranges::any_of(server.requests(),
                                   [&](const auto& request) { return request.target.path() == path; });
    };
    Desktop desktop;

    WebViewOnboardingDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wasAsked("/ready"); }, kPatienceMs));
    // The dialog's own request comes first; the fetches made by the page's script follow it.
    EXPECT_EQ(server.requests().first().target.toString(),
              "/brisa/redirect/?product=brisa&platform=win&version=4.8.1.1&language=en");
    EXPECT_TRUE(wasOnboardingShown());

    // The page takes input only some time after it has loaded, so the click is repeated.
    const auto clickUntil = [&](int x, const std::function<bool()>& done) {
        // Each try waits up to 500 ms for its effect, so the 60000 ms allow about 120 tries when
        // nothing happens. An x of 200 aims at the left link, 700 at the right one.
        return QTest::qWaitFor(
            [&] {
                QTest::mouseMove(dialog.windowHandle(), {x, 301});
                QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, {x, 300});
                return QTest::qWaitFor(done, 500);
            },
            kPatienceMs / 2);
    };
    ASSERT_TRUE(clickUntil(200, [&] { return wasAsked("/left"); }));
    ASSERT_TRUE(clickUntil(700, [&] { return !desktop.opened.isEmpty(); }));
    // Repeated clicks may open the right link more than once, so the entries are checked and not
    // their number. The wait above rules out an empty list, which Each would accept. The left link
    // was clicked earlier, yet its launch address must not appear.
    EXPECT_THAT(desktop.opened, testing::Each(QString("https://example.invalid/help")));

    EXPECT_FALSE(CSettings().contains("kWebViewOnboardingShowFrequencyKey"));
    dialog.findChild<QComboBox*>()->setCurrentIndex(3);
    EXPECT_EQ(onboardingShowFrequency(), OnboardingFrequency::Never);

    // The page has the focus when the dialog opens, and Escape still closes it.
    QWidget* page = dialog.findChild<QWidget*>("pageView");
    // Key events sent straight to a widget bypass its focus proxy, so the proxy is addressed where
    // there is one.
    QWidget* keys = page->focusProxy() ? page->focusProxy() : page;
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(MultiresPixmapLabel, ClassifiesScreens)
{
    using enum MultiresPixmapLabel::Resolution;
    EXPECT_EQ(MultiresPixmapLabel::resolutionOf({1280, 720}, 1, {300, 170}), Low);
    EXPECT_EQ(MultiresPixmapLabel::resolutionOf({1920, 1080}, 1, {600, 340}), Medium);
    // Differs from the Medium case above only in the ratio, 2 instead of 1. The next case keeps
    // the ratio of 2 but shrinks the last size from 600 x 340 to 310 x 175, which brings the
    // result back to Medium.
    EXPECT_EQ(MultiresPixmapLabel::resolutionOf({1920, 1080}, 2, {600, 340}), High);
    EXPECT_EQ(MultiresPixmapLabel::resolutionOf({1920, 1080}, 2, {310, 175}), Medium);
}

#include "WelcomeTest.moc"
