/*
 * Runs the update check against a test HTTP server and looks at what the user sees, what is stored
 * and what is logged. A test picks the server's answer, and check() lets the service work until it
 * is idle and returns the reply it announced, if there was one. show() then opens that reply's
 * modal dialog and plays the user inside it. The stored date of the last check is shared state: an
 * automatic check runs once a day, so tests clear or backdate it before they expect another.
 */
#include "app/online/AbstractAppUpdateReply.h"
#include "app/online/OrbilineUpdateService.h"
#include "utils/core/Settings.h"

#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/Look.h"
#include "support/Preferences.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <gmock/gmock.h>

using namespace ARVO_Brisav4;
using namespace TestSupport;

namespace {

const QByteArray kNotes = "<style x></style><body><h1>What is new</h1><ul><li>Léger</li><li>Faster</li></ul></body>";

HttpResponse offer(const QByteArray& address = "https://download.invalid/brisa", const QByteArray& type = "Auto",
                   const QByteArray& notes = kNotes)
{
    // Only the notes are encoded. The address and the type go into the XML as they are, so a
    // caller has to escape markup characters in them first.
    return {.body = soapEnvelope("<R><FindUpdateResult>NoError</FindUpdateResult><updateType>" + type
                                 + "</updateType><newVersion>4.9.0</newVersion><downloadURL>" + address
                                 + "</downloadURL><releaseNotesB64>" + notes.toBase64() + "</releaseNotesB64></R>")};
}

// The order of the members matters: the server is built first, so the constructor can ask for its
// host, and it outlives the service that talks to it.
class UpdateCheck : public testing::Test
{
protected:
    UpdateCheck()
    {
        // The service already exists when the host is stored, so it has to read the preference
        // when it checks. That also lets a test change the host between two checks.
        usePreferences({{kUpdateHostKey, server.host()}});
        applyApplicationLook();
    }

    /// Null when the check ends with nothing to show.
    std::unique_ptr<AbstractAppUpdateReply> check(bool force)
    {
        // The spy has to be in place before the check starts, or a reply announced at once would
        // be missed. The returned pointer owns the reply: a caller that doesn't keep it destroys
        // the reply at the end of its statement.
        const QSignalSpy ready(&service, &AbstractAppUpdateService::ready);
        service.checkUpdate(force);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !service.isBusy(); }, 60'000));
        return std::unique_ptr<AbstractAppUpdateReply>(
            ready.isEmpty() ? nullptr : ready.last().first().value<AbstractAppUpdateReply*>());
    }

    void show(AbstractAppUpdateReply& reply, const std::function<void(QWidget&)>& user)
    {
        // exec() blocks until the dialog closes, so the user's part is queued beforehand and runs
        // in the dialog's own event loop. It has to close the dialog, or exec() does not return.
        QTimer::singleShot(0, &reply, [&] { user(*QApplication::activeModalWidget()); });
        reply.exec(&window);
    }

    static void setLastCheck(const QDateTime& date)
    {
        CSettings().setValue("lastCheckDate", date.toString(Qt::ISODate));
    }

    HttpServer server{offer()};
    OrbilineUpdateService service;
    QWidget window;
};

} // namespace

TEST_F(UpdateCheck, RunsByItselfOnceADayAndOnlyWhenAllowed)
{
    server.setResponse(offer("https://download.invalid", "Manual"));
    EXPECT_FALSE(check(false));
    EXPECT_FALSE(check(false));
    // The answer of type Manual is not announced, yet it counts as the day's check: the second
    // call sends nothing and the total stays at one.
    EXPECT_EQ(server.requests().size(), 1);

    setLastCheck(QDateTime::currentDateTime().addDays(-1));
    service.setAutoCheck(false);
    EXPECT_FALSE(check(false));
    EXPECT_EQ(server.requests().size(), 1);

    usePreferences();
    service.setAutoCheck(true);
    EXPECT_FALSE(check(false)) << "without a host";
    EXPECT_FALSE(check(true)->answer().errorText.isEmpty());
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(UpdateCheck, AnOfferedUpdateCanBeSkippedAndIsOfferedAgainOnDemand)
{
    auto reply = check(false);
    ASSERT_TRUE(reply);
    // Index 1 is the second request, as one check asks twice when the offer is of type Auto. The
    // pattern also fixes the order of locale, product and platform.
    EXPECT_THAT(server.requests().at(1).body.toStdString(),
                testing::ContainsRegex("<FindUpdateWithNotes .*>en</locale.*>brisav4</product.*>Win</platform"));
    show(*reply, [](QWidget& dialog) {
        saveScreenshot(dialog, "update-offer");
        EXPECT_TRUE(dialog.findChild<QTextBrowser*>()->toPlainText().contains("Léger"));
        emit dialog.findChild<QLabel*>("skipUpdate")->linkActivated({});
    });
    EXPECT_EQ(service.skippedVersion(), "4.9.0");

    setLastCheck({});
    reply = check(false);
    EXPECT_TRUE(reply->answer().isSkipped);
    // Called without show(), so nobody is there to close a dialog: a skipped reply has to return
    // from exec() by itself.
    reply->exec(&window);

    show(*check(true), [](QWidget& dialog) { dialog.findChild<QPushButton*>("pbRemindMeLater")->click(); });
    EXPECT_EQ(service.skippedVersion(), "");
}

TEST_F(UpdateCheck, OnlyACleanAnswerSaysUpToDate)
{
    // The fifth case reports NoError and a valid address but no version, so even a successful
    // result counts as an error when it is incomplete.
    const std::pair<HttpResponse, const char*> cases[] = {
        {{.body = soapEnvelope("<R><FindUpdateWithNotesResult>NoUpdate</FindUpdateWithNotesResult></R>")}, "All good!"},
        {{.body = soapFault("Server", "")}, "Sorry!"},
        {{.body = soapEnvelope("<R><other/></R>")}, "Sorry!"},
        {offer("file:///etc/passwd"), "Sorry!"},
        {{.body = soapEnvelope("<R><FindUpdateWithNotesResult>NoError</FindUpdateWithNotesResult>"
                               "<downloadURL>https://download.invalid/brisa</downloadURL></R>")},
         "Sorry!"},
        {{.status = 500}, "Sorry!"},
    };
    for (const auto& [response, title] : cases) {
        server.setResponse(response);
        const auto reply = check(true);
        ASSERT_TRUE(reply);
        show(*reply, [&, &response = response, title = QString(title)](QWidget& box) {
            saveScreenshot(box, "update-" + title.left(3));
            const auto labels = box.findChildren<QLabel*>();
            EXPECT_EQ(std::ranges::count(labels, title, &QLabel::text), 1) << response.body.toStdString();
            emit reply->cancel();
        });

        // The date is cleared so that the automatic check really asks the server. Otherwise the
        // daily limit alone could explain why nothing is shown.
        setLastCheck({});
        EXPECT_FALSE(check(false)) << "an automatic check shows nothing but updates";
    }
}

TEST_F(UpdateCheck, AFaultOfAnyLengthCanBeReadWholeInItsBox)
{
    // Words, and a run without a break, as a server's trace may hold.
    const QString words = QString("Internal error in module %1. ").repeated(300).arg("updates");
    // arg() replaces the marker in all 300 copies at once. Each copy then has 34 characters, which
    // gives 10,200 characters of words and 12,200 with the run.
    const QString fault = words + QString(2000, 'x');
    server.setResponse({.body = soapFault("Server", fault.toUtf8())});
    const auto reply = check(true);
    ASSERT_TRUE(reply);
    show(*reply, [&](QWidget& box) {
        saveScreenshot(box, "update-long-fault");
        const auto* const text = box.findChild<QTextEdit*>();
        ASSERT_TRUE(text) << "no scrolling text";
        EXPECT_EQ(text->toPlainText(), fault);
        EXPECT_TRUE(box.rect().contains(QRect(text->mapTo(&box, QPoint(0, 0)), text->size())));
        EXPECT_GT(text->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << "wrapped within its width";
        const auto labels = box.findChildren<QLabel*>();
        EXPECT_EQ(std::ranges::count(labels, "Sorry!", &QLabel::text), 1);
        emit reply->cancel();
    });

    // Beyond any sound fault: Qt would wrap a run of a mebibyte for more than half a minute.
    const QString run(1 << 20, 'x');
    server.setResponse({.body = soapFault("Server", run.toUtf8())});
    const auto longer = check(true);
    ASSERT_TRUE(longer);
    show(*longer, [&](QWidget& box) {
        const QString text = box.findChild<QTextEdit*>()->toPlainText();
        EXPECT_TRUE(run.startsWith(text.chopped(1)));
        EXPECT_TRUE(text.endsWith("…"));
        EXPECT_LT(text.size(), run.size());
        emit longer->cancel();
    });
}

// The log goes with crash reports, and its file rolls once it passes 2 MiB: an answer of many megabytes would leave
// the start of the run out of the file that is sent.
TEST_F(UpdateCheck, TheAnswerGoesIntoTheLogWholeUnlessItIsLongerThanAnySoundOne)
{
    const LogCapture log;
    // Reads the log anew at each call and takes the last match, which belongs to the latest check.
    // At least one match has to exist, since last() needs a list that is not empty.
    const auto answerLine = [&log] {
        return log.lines().filter("Checking for application update response: ").last().trimmed().toStdString();
    };
    check(true);
    EXPECT_THAT(answerLine(), testing::HasSubstr(kNotes.toBase64().toStdString()));
    EXPECT_THAT(answerLine(), testing::EndsWith("Envelope>"));

    server.setResponse(offer("https://download.invalid/brisa", "Auto", QByteArray(4 << 20, 'x')));
    const auto reply = check(true);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->answer().releaseNotes.size(), 4 << 20) << "the answer itself is whole";
    // Asserted before the pattern is tried, so that it does not run over megabytes of text. The
    // factor of two leaves room for the prefix and the closing remark.
    ASSERT_LT(answerLine().size(), 2 * kLongestLoggedText);
    EXPECT_THAT(answerLine(), testing::ContainsRegex(">NoError<.*>4\\.9\\.0<.*\\[and [0-9]+ more characters\\]$"));
}

TEST_F(UpdateCheck, NoAnswerWritesALineOfItsOwnIntoTheLog)
{
    const QByteArray forged =
        "\n1767225600.123 [4242] ERROR Brisav4.txt &lt;&gt; - CCrashReporter::onCrash: Crash occurred\r\n";
    const LogCapture log;
    server.setResponse({.body = soapFault("Server", "Busy" + forged)});
    check(true);
    server.setResponse(offer("https://download.invalid/brisa" + forged));
    check(true);

    const QStringList lines = log.lines().filter("Crash occurred");
    ASSERT_EQ(lines.size(), 3) << "the two answers and the offered address";
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << line.toStdString();
        // The break has to appear as a backslash and the letter n, so the text stays readable
        // within the line it came in.
        EXPECT_TRUE(line.contains("\\n1767225600.123 [4242] ERROR")) << line.toStdString();
    }
    EXPECT_TRUE(lines[0].startsWith("AbstractAppUpdateService::onServerResponse: Checking for application update"));
    EXPECT_TRUE(lines[2].contains("Download URL: https://download.invalid/brisa\\n"));
}

TEST_F(UpdateCheck, ReleaseNotesShowNothingOfTheUsersFiles)
{
    // A large picture, which makes the notes tall where it is shown. Read from the disk, the same way would take in a
    // device without end, such as /dev/zero, until memory runs out.
    const QTemporaryDir folder;
    const QString picture = folder.filePath("private.png");
    ASSERT_TRUE(QImage(1500, 1500, QImage::Format_RGB32).save(picture));
    const QByteArray path = picture.toUtf8();
    const std::pair<QByteArray, bool> cases[] = {
        {"<img src=\"file://" + path + "\">", false},
        {"<img src=\"" + path + "\">", false},
        {"<img src=\"" + QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded).toUtf8() + "?x\">", false},
        {"<img src=\"data:image/png;base64," + readFile(picture).toBase64() + "\">", true},
    };
    for (const auto& [reference, shown] : cases) {
        server.setResponse(offer("https://download.invalid/brisa", "Auto", "<body>" + reference + "</body>"));
        const auto reply = check(true);
        ASSERT_TRUE(reply);
        show(*reply, [&, &reference = reference, &shown = shown](QWidget& dialog) {
            const QTextDocument& notes = *dialog.findChild<QTextBrowser*>()->document();
            // The height tells whether the picture was loaded: its 1,500 pixels push the document
            // past 1,000, while notes without it stay far shorter. The embedded picture proves
            // that this measure works.
            EXPECT_EQ(notes.size().height() > 1000, shown) << reference.left(100).toStdString();
            dialog.findChild<QPushButton*>("pbRemindMeLater")->click();
        });
    }
}

TEST_F(UpdateCheck, ReleaseNotesThatWouldHoldTheProgramAreNotLaidOut)
{
    const QByteArray cell = "<table><tr><td>";
    // At twice the time per level, thirty levels cost about a billion times the innermost one, and
    // two levels four times. Each case contains Léger, so its absence shows that the notes were
    // withheld as a whole.
    const std::pair<QByteArray, bool> cases[] = {
        {cell.repeated(2) + "Léger", true},
        {QByteArray("<b>").repeated(5'001) + "Léger", false},
        // Each level takes about twice the time of the one within it.
        {cell.repeated(30) + "Léger", false},
        // A word is wrapped in time that grows with the square of its length.
        {"Léger " + QByteArray(1 << 20, 'x'), false},
    };
    for (const auto& [notes, shown] : cases) {
        server.setResponse(offer("https://download.invalid/brisa", "Auto", notes));
        const auto reply = check(true);
        ASSERT_TRUE(reply);
        show(*reply, [&, &notes = notes, &shown = shown](QWidget& dialog) {
            saveScreenshot(dialog, QString("update-notes-%1").arg(notes.size()));
            const QString text = dialog.findChild<QTextBrowser*>()->toPlainText();
            EXPECT_EQ(text.contains("Léger"), shown) << notes.left(100).toStdString();
            EXPECT_EQ(text.contains("cannot be shown"), !shown);
            dialog.findChild<QPushButton*>("pbRemindMeLater")->click();
        });
    }
}
