/*
 * Drives the dialog in which a user picks lens modules for images, with simulated mouse clicks and
 * a local server behind the store. The dialog is modal and blocks the call that opens it, so a
 * test first hands its clicks and checks to whenAsked and then calls select or selectAndApplyCafs;
 * the clicks run inside the dialog's own event loop. The row, label and button helpers read
 * through the dialog pointer that whenAsked sets there. What was applied is compared after the
 * call has returned.
 */
#include "app/optics/CafDialog.h"

#include "StoreFixture.h"
#include "app/optics/CAFUserDecisionsStorage.h"
#include "app/optics/CafListItemWidget.h"
#include "app/optics/CafListWidget.h"
#include "support/DngMaker.h"
#include "support/Look.h"
#include "utils/correction/ArvoImageWrapper.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

namespace {

class CafDialog : public StoreFixture
{
protected:
    /// Of the modules a, b and c, only a is in the store.
    void startWithThreeModules()
    {
        // Has to be written before init reads it. Version 999 counts as newer than the built-in
        // catalogue, so init keeps this list; an older one would be replaced, and b and c would be
        // unknown.
        writeFile(Location::getCafDbFilePathDefault(), catalogue(999, {"a", "b", "c"}));
        ASSERT_TRUE(CAFModulesManager::init());
        writeFile(store.moduleFilePath("a"), module());
    }

    /// Runs `user` once the dialog is open; one that it leaves open is cancelled.
    void whenAsked(const std::function<void()>& user)
    {
        applyApplicationLook();
        // The zero timer fires in the next event loop to run, which is the dialog's, so whenAsked
        // must come before the call that opens the dialog. If none opens, the timer stays pending
        // and is dropped with m_context, which is how the "Asked again" tests pass.
        QTimer::singleShot(0, &m_context, [this, user] {
            dialog = qobject_cast<CCafDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            // A failed ASSERT inside `user` leaves that function alone, so the cancel click below
            // is still reached and the test does not hang in the modal loop.
            user();
            if (dialog->isVisible())
                QTest::mouseClick(dialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        });
    }

    CafEnums::CafModuleUsingState select(const QList<CafCandidates>& images, CCafDialog::DialogOptions options = {})
    {
        applied.clear();
        // The key is the bare file name, so images in one call need distinct names. An empty id
        // records that no module is used; a missing key means that the callback was not called for
        // that image.
        const auto apply = [&](const QFileInfo& file, const QString& id) { applied.insert(file.fileName(), id); };
        return CCafDialog::selectAndApplyCafs(nullptr, images, apply, options);
    }

    QWidget* row(int group, int index) const
    {
        // findChildren follows the object tree, which need not match the screen, so the lists are
        // sorted from top to bottom. Rows keep tree order: the candidates, then the row for using
        // none. For the candidates {"c"}, index 0 is c and index 1 is none.
        QList<CafListWidget*> lists = dialog->findChildren<CafListWidget*>();
        std::ranges::sort(lists, {}, &QWidget::y);
        return lists.at(group)->findChildren<CafListItemWidget*>().at(index);
    }

    void choose(int group, int index) const { QTest::mouseClick(row(group, index), Qt::LeftButton); }
    QString status(int group, int index) const { return text(row(group, index), "mStatusLabel"); }
    // Buttons and labels are found by Qt object name, so renaming one in the dialog breaks these
    // tests at run time, not when compiling.
    QPushButton* saveButton() const { return dialog->findChild<QPushButton*>("saveButton"); }
    static QString text(const QWidget* parent, const char* name) { return parent->findChild<QLabel*>(name)->text(); }

    bool saveAndWait(const std::function<bool()>& condition) const
    {
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        // Events are processed during the wait, so downloads go on. The result is false if the
        // condition still fails after 60 seconds.
        return QTest::qWaitFor(condition, 60'000);
    }
    bool saveAndWaitForClose() const
    {
        return saveAndWait([this] { return !dialog->isVisible(); });
    }

    void photograph(const QString& name) const
    {
        // Lets pending layout and paint events through, so the picture shows the state after the
        // last click.
        QCoreApplication::processEvents();
        saveScreenshot(*dialog, name);
    }

    using Applied = QMap<QString, QString>;
    Applied applied;
    QPointer<CCafDialog> dialog;

private:
    QObject m_context;
};

} // namespace

TEST_F(CafDialog, AKnownLensNeedsNoNetworkAndIsAskedAboutOnce)
{
    // Without arguments this drops the server addresses that the fixture set, so the choice has to
    // succeed without a download.
    usePreferences();
    ASSERT_TRUE(CAFModulesManager::init());
    // As after an update of the program, which brings a newer catalogue.
    writeFile(store.moduleFilePath(kKitLens), module());

    // The folder is made once, when the lambda is created, so both images land in the same one.
    const auto load = [folder = newScratchDir()](const QString& name, const DngSpec& spec) {
        const QString path = QString::fromStdString(makeDng((folder + '/' + name).toStdString(), spec));
        return QSharedPointer<CArvoImageWrapper>(CArvoImageWrapper::fromFile(path, {}, ArvoImageLoader::Info));
    };
    const QList images{load("known.dng", {.maker = "Nikon", .model = "D5000", .lens = "18.0-55.0 mm f/3.5-5.6"}),
                       load("unknown.dng", {})};
    // The image with an empty spec is absent from the result and does not lower the state from
    // "all" to "some".
    const std::pair expected{CafEnums::eModulesForAll,
                             Applied{{images[0]->sourcePath(), store.moduleFilePath(kKitLens)}}};

    whenAsked([&] {
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(text(dialog, "mMainCaptionLabel"), "Choose the equipment used to take known.dng: ");
        choose(0, 3);
        const QScrollBar* scrollBar = dialog->findChild<QScrollArea*>("scrollArea")->verticalScrollBar();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !scrollBar->isVisible(); }));
        photograph("modules");
        EXPECT_TRUE(saveAndWaitForClose());
    });
    EXPECT_EQ(CCafDialog::selectAndApplyCafs(nullptr, images, CCafDialog::StayOnTop), expected);
    EXPECT_FALSE(store.isProfileOutOfDate(kKitLens));
    EXPECT_TRUE(QFile::exists(Location::CAFUserDecisionsStorageFilePath()));

    whenAsked([] { ADD_FAILURE() << "Asked again"; });
    EXPECT_EQ(CCafDialog::selectAndApplyCafs(nullptr, images), expected);
}

TEST_F(CafDialog, ADownloadThatFailsCanBeRetried)
{
    startWithThreeModules();
    QSignalSpy reported(&store, &CAFModulesManager::moduleDownloaded);
    whenAsked([&] {
        EXPECT_EQ(status(0, 0), "Downloaded");
        EXPECT_EQ(status(0, 1), "To be downloaded");
        choose(0, 1);
        // Images 1 and 3 have the same candidates and share group 0, so one choice of b serves
        // both. Group 1 holds c alone, and its index 1 means no module, hence "some" and the empty
        // id for image 2.
        choose(1, 1);

        // A missing file is a matter of one module: its row shows the failure while the common
        // status label stays empty. A lost connection, tried next, fills that label too and turns
        // Save into Retry.
        server.setResponse({.status = 404});
        ASSERT_TRUE(saveAndWait([&] { return status(0, 1) == "CouldntDownloadCaf"; }));
        EXPECT_EQ(server.requests().last().target.path(), "/Modules/b.caf");
        EXPECT_EQ(text(dialog, "downloadStatusLabel"), "");

        usePreferences({{"CAF/ModuleDownloadHost", "127.0.0.1:1"}});
        ASSERT_TRUE(saveAndWait([&] { return saveButton()->text() == "Retry"; }));
        EXPECT_EQ(status(0, 1), "No internet connection");
        EXPECT_EQ(text(dialog, "downloadStatusLabel"), "No internet connection");
        photograph("modules-offline");

        usePreferences({{"CAF/ModuleDownloadHost", server.host()}});
        server.setResponse({.body = module()});
        EXPECT_TRUE(saveAndWaitForClose());
    });

    EXPECT_EQ(select({{QFileInfo("1"), {"a", "b"}}, {QFileInfo("2"), {"c"}}, {QFileInfo("3"), {"a", "b"}}}),
              CafEnums::eModulesForSome);
    EXPECT_EQ(applied, (Applied{{"1", "b"}, {"2", ""}, {"3", "b"}}));
    EXPECT_EQ(readFile(store.moduleFilePath("b")), module());
    // The failed attempts emit nothing here; the one signal belongs to the download that
    // succeeded.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0][0].value<CafModuleData>().lens, "Lens b");
}

TEST_F(CafDialog, AChosenModuleThatIsDamagedIsAskedAboutAgainAndFetchedAnew)
{
    startWithThreeModules();
    CAFUserDecisionsStorage::instance().setDecisions({{{"a"}, "a"}});
    QByteArray flipped = module();
    // The operator ~ yields an int, so the result is cast back. The length stays right, which
    // means that a check of size alone would miss this damage.
    flipped[flipped.size() / 2] = char(~flipped[flipped.size() / 2]);
    server.setResponse({.body = module()});
    for (const QByteArray& damaged : {QByteArray(), module().left(module().size() / 2), flipped}) {
        writeFile(store.moduleFilePath("a"), damaged);
        whenAsked([&] {
            EXPECT_EQ(status(0, 0), "To be downloaded");
            // Saved without choosing a row: the stored decision for a is still selected, and its
            // damaged file is reason enough to fetch it again.
            EXPECT_TRUE(saveAndWaitForClose());
        });
        EXPECT_EQ(select({{QFileInfo("1"), {"a"}}}), CafEnums::eModulesForAll) << damaged.size();
        EXPECT_EQ(applied, (Applied{{"1", "a"}}));
        EXPECT_EQ(readFile(store.moduleFilePath("a")), module()) << damaged.size();
    }

    whenAsked([] { ADD_FAILURE() << "Asked again"; });
    select({{QFileInfo("1"), {"a"}}});
}

TEST_F(CafDialog, CancellingADownloadKeepsTheEarlierChoice)
{
    startWithThreeModules();
    CAFUserDecisionsStorage::instance().setDecisions({{{"b", "a"}, "a"}});
    // The server stops after 10,000 of 40,000 bytes, which holds the bar at 25 percent for as long
    // as the test needs.
    server.setResponse({.body = QByteArray(40'000, 'x'), .stallAfter = 10'000});
    whenAsked([&] {
        EXPECT_EQ(status(0, 1), "Currently used");
        choose(0, 0);
        const auto* bar = row(0, 0)->findChild<QProgressBar*>();
        EXPECT_TRUE(saveAndWait([&] { return bar->isVisible() && bar->value() == 25; }));
        photograph("modules-downloading");
    });

    // The callback leaves the dialog open, so whenAsked cancels it in mid-download. The option is
    // needed because a decided group with a sound module would otherwise not be shown.
    EXPECT_EQ(select({{QFileInfo("1"), {"b", "a"}}}, CCafDialog::AskAboutDecidedCafsAgain), CafEnums::eModulesForAll);
    EXPECT_EQ(applied, (Applied{{"1", "a"}}));
    EXPECT_FALSE(store.isModuleAvailable("b"));
}

TEST_F(CafDialog, SaveIsEnabledWhileAnyGroupHasAChange)
{
    startWithThreeModules();
    CAFUserDecisionsStorage::instance().setDecisions({{{"a"}, "a"}, {{"a", "b"}, "a"}});
    whenAsked([&] {
        EXPECT_FALSE(saveButton()->isEnabled());
        // Both groups start at a. Group 0 goes to none, group 1 to b and back to a, so group 0
        // alone keeps Save enabled until it returns to a as well.
        choose(0, 1);
        choose(1, 1);
        choose(1, 0);
        EXPECT_TRUE(saveButton()->isEnabled());
        choose(0, 0);
        EXPECT_FALSE(saveButton()->isEnabled());
    });
    select({{QFileInfo("1"), {"a"}}, {QFileInfo("2"), {"a", "b"}}}, CCafDialog::AskAboutDecidedCafsAgain);
}

TEST_F(CafDialog, AChoiceAppliesThoughAnotherCandidateIsUndescribed)
{
    startWithThreeModules();
    whenAsked([&] {
        // Row 0 belongs to the id that the catalogue does not list, so a is at index 1. It is
        // already in the store and needs no download.
        choose(0, 1);
        EXPECT_TRUE(saveAndWaitForClose());
    });
    EXPECT_EQ(select({{QFileInfo("1"), {"undescribed", "a"}}}), CafEnums::eModulesForAll);
    EXPECT_EQ(applied, (Applied{{"1", "a"}}));
}

TEST_F(CafDialog, OnlyTheGroupsShownCountAndNoneIsAskedAboutAgain)
{
    startWithThreeModules();
    CAFUserDecisionsStorage::instance().setDecisions({{{"a"}, "a"}, {{"b"}, ""}});
    // The group {"a"} is settled silently. The one for {"b"} is shown, since a stored empty id
    // does not count as settled, and cancelling it leaves no module. The state is thus "none"
    // although image 1 got a; image 3 has no candidates and is not applied at all.
    whenAsked([&] { EXPECT_EQ(dialog->findChildren<CafListWidget*>().size(), 1); });
    EXPECT_EQ(select({{QFileInfo("1"), {"a"}}, {QFileInfo("2"), {"b"}}, {QFileInfo("3"), {}}}),
              CafEnums::eModulesForNone);
    EXPECT_EQ(applied, (Applied{{"1", "a"}, {"2", ""}}));
}
