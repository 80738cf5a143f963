/*
 * Exports files to real shell scripts, which record the arguments they were started with, and
 * checks the dialog that chooses the program. A test creates a script with makeProgram(), selects
 * it through pick() or passes it directly, exports, and reads the record with takeArguments(). The
 * picks are stored in the settings, so a second dialog in the same test shows what was remembered.
 */
#include "app/hosts/AppChooserItems.h"
#include "app/hosts/CustomAppSelectionComboBox.h"
#include "app/hosts/ExportToApplicationDlg.h"
#include "support/Languages.h"
#include "support/LogCapture.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "support/Printers.h"
#include "utils/core/Settings.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

using namespace ExportToApplication;
using namespace TestSupport;
using ARVO_Brisav4::CSettings;

namespace {

constexpr int kPatienceMs = 120'000;

/// A program that writes its arguments, one to a line, into "<its path>.arguments".
QString makeProgram(const QString& path)
{
    // The arguments go to a ".part" file that is renamed when complete, so a reader that waits for
    // the final name never sees half of them. $0 is the path the script was started by, which for
    // a link is the link.
    writeFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.arguments\"\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList takeArguments(const QString& program)
{
    const QString path = program + ".arguments";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, kPatienceMs));
    const QString lines = readFile(path);
    // Removed so that the next call waits for a new run instead of reading this one again. The
    // split above drops the empty part after the last line break.
    QFile::remove(path);
    return lines.split('\n', Qt::SkipEmptyParts);
}

QComboBox& chooserOf(const QWidget& dialog)
{
    return *dialog.findChild<QComboBox*>("appsToExportComboBox");
}

bool canExport(const QWidget& dialog)
{
    return dialog.findChild<QWidget*>("exportButton")->isEnabled();
}

/// Activates "Select software" and picks the file, or cancels for an empty path.
void pick(const QWidget& dialog, const QString& path)
{
    bool answered = false;
    // Must be in place before the entry is activated, because the file dialog is modal and is
    // answered from within.
    onNextModal([&](QWidget& window) {
        auto& files = dynamic_cast<QDialog&>(window);
        files.findChild<QLineEdit*>("fileNameEdit")->setText(path);
        path.isEmpty() ? files.reject() : files.accept();
        answered = true;
    });
    QComboBox& chooser = chooserOf(dialog);
    chooser.setCurrentIndex(chooser.findData(kSelectCustomAppId));
    // Changing the index in code does not emit activated(), which Qt reserves for a choice by the
    // user, so the test sends it itself.
    emit chooser.activated(chooser.currentIndex());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, kPatienceMs));
}

} // namespace

TEST(Export, APickedProgramGetsEachPathAsOneArgument)
{
    applyApplicationLook();
    const QString folder = newScratchDir();
    const QString link = folder + "/my editor";
    // A link with a space in its name, pointing to a script with another name. The record appears
    // beside the link only if the link's own path was started and not the file it leads to.
    ASSERT_TRUE(QFile::link(makeProgram(folder + "/launcher"), link));

    ExportToApplicationDlg dialog(1, 1, nullptr);
    dialog.show();
    // A cancelled pick selects no program, so export stays disabled.
    pick(dialog, {});
    EXPECT_FALSE(canExport(dialog));
    pick(dialog, link);
    saveScreenshot(dialog, "export");
    clickButton(dialog, "exportButton");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    // Maps an original to its outputs. The names hold quotes, a space, a backslash and "$(x)",
    // which a shell would split or expand. An empty output means that the original is handed over
    // in its place.
    const FilesToExport files{{"/p/b \"$(x)\".nef", {"/p/out/b 1.jpg"}}, {"/p/a\\;.nef", {""}}};
    ExportData data = dialog.exportData();
    exportProcessedFiles(files, data);
    // The originals are taken in sorted order, so "/p/a" comes first although it was listed
    // second.
    EXPECT_EQ(takeArguments(link), QStringList({"/p/a\\;.nef", "/p/out/b 1.jpg"}));

    data.exportOriginalRaw = true;
    exportProcessedFiles(files, data);
    EXPECT_EQ(takeArguments(link), QStringList({"/p/a\\;.nef", "/p/b \"$(x)\".nef", "/p/out/b 1.jpg"}));
}

// A photo written in several formats, or queued twice in a run, has several outputs.
TEST(Export, EachFileIsHandedOverOnce)
{
    const QString program = makeProgram(newScratchDir() + "/editor");
    // "/p/a.jpg" is listed twice but expected once. "/p/b.nef" has no output of its own and also
    // appears once when originals are included, not as original and substitute both.
    const FilesToExport files{{"/p/a.nef", {"/p/a.jpg", "/p/a.tif", "/p/a.jpg"}}, {"/p/b.nef", {""}}};
    const struct
    {
        bool withOriginals;
        QStringList arguments;
    } cases[] = {
        {false, {"/p/a.jpg", "/p/a.tif", "/p/b.nef"}},
        {true, {"/p/a.nef", "/p/a.jpg", "/p/a.tif", "/p/b.nef"}},
    };
    for (const auto& [withOriginals, arguments] : cases) {
        ASSERT_TRUE(exportProcessedFiles(files, {true, program, "editor", withOriginals}));
        EXPECT_EQ(takeArguments(program), arguments) << withOriginals;
    }
}

TEST(Export, TheLastFivePicksAndTheSelectionAreRemembered)
{
    const QString folder = newScratchDir();
    {
        ExportToApplicationDlg dialog(0, 1, nullptr);
        // The sixth program pushes out "a". Picking "c" again moves nothing and adds no second
        // entry, it only becomes the selection.
        for (const char* name : {"a", "b", "c", "d", "e", "f", "c"})
            pick(dialog, makeProgram(folder + '/' + name));
        clickButton(dialog, "exportButton");
    }
    // The remembered program disappears between the two dialogs: the second still shows its name
    // as the selection, but cannot export to it.
    QFile::remove(folder + "/c");

    const ExportToApplicationDlg dialog(0, 1, nullptr);
    QStringList texts;
    for (int index = 0; index < chooserOf(dialog).count(); ++index)
        texts.append(chooserOf(dialog).itemText(index));
    EXPECT_EQ(texts, QStringList({"b", "c", "d", "e", "f", "", "Select software"}));
    EXPECT_EQ(dialog.selectedApplicationName(), "c");
    EXPECT_FALSE(canExport(dialog));
}

// The list is never longer than five, so a damaged size of it would only lead through empty entries.
TEST(Export, ADamagedLengthOfTheRememberedPicksReadsOnlyTheLastFive)
{
    const QString folder = newScratchDir();
    constexpr int kSize = 200'000;
    {
        CSettings settings;
        settings.remove("ExportToApplicationCustomApps");
        settings.setValue("ExportToApplicationCustomApps/size", kSize);
        // Settings arrays count from 1 and the index is raised before use, so the five programs
        // take entries 199996 to 200000, the last ones of the claimed length.
        for (int element = kSize - 5; const char* name : {"a", "b", "c", "d", "e"}) {
            settings.setValue(
                QString("ExportToApplicationCustomApps/%1/ExportToApplicationCustomAppPath").arg(++element),
                makeProgram(folder + '/' + name));
        }
    }
    const LogCapture log;
    const ExportToApplicationDlg dialog(0, 1, nullptr);
    QStringList texts;
    for (int index = 0; index < chooserOf(dialog).count(); ++index)
        texts.append(chooserOf(dialog).itemText(index));
    EXPECT_EQ(texts, QStringList({"a", "b", "c", "d", "e", "", "Select software"}));
    // Five programs allow five lines at most, which would be exceeded if the empty entries were
    // read and logged too.
    EXPECT_LE(log.lines().size(), 5);
}

TEST(Export, OffersTheDetectedApplicationsOfASupportedVersion)
{
    // Registers a program the way a Linux desktop does, with a ".desktop" file in the user's
    // applications folder that names the script and its version.
    const auto install = [](const QString& name, const QString& program, const QString& version) {
        const QString path = makeProgram(newScratchDir() + '/' + program);
        writeFile(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + '/' + program + ".desktop",
                  QString("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nX-AppVersion=%3\n")
                      .arg(name, path, version)
                      .toUtf8());
    };
    install("Adobe Lightroom Classic", "lightroom", "13.1");
    install("Adobe Photoshop", "Photoshop", "19.0");

    const ExportToApplicationDlg dialog(1, 0, nullptr);
    // One program, the entry without text and "Select software". Index 0 turns out to be Lightroom
    // Classic, so version 19.0 of Photoshop was left out.
    EXPECT_EQ(chooserOf(dialog).count(), 3);
    EXPECT_FALSE(dialog.isLightroomClassicSelected());
    chooserOf(dialog).setCurrentIndex(0);
    EXPECT_TRUE(dialog.isLightroomClassicSelected() && canExport(dialog));
    // With Lightroom Classic selected, the choice to export the original RAW is not available.
    EXPECT_FALSE(dialog.findChild<QWidget*>("exportOriginalRAWCheckbox")->isEnabled());
}

TEST(Export, SpeaksTheLanguageOfTheUserInterface)
{
    applyApplicationLook();
    QStringList words;
    for (const auto& [language, name] : {std::pair{LanguageId::German, "de"}, {LanguageId::Japanese, "ja"}}) {
        switchLanguage(language);
        ExportToApplicationDlg dialog(2, 1, nullptr);
        dialog.show();
        saveScreenshot(dialog, QString("export-") + name);
        // Overwritten in each round, so the check below looks at the Japanese dialog, where a
        // Latin word other than RAW and the names from the rich text markup would be untranslated
        // text. The German one is only captured as a picture.
        words = latinWordsIn(dialog);
    }
    EXPECT_THAT(words, testing::Each(
                           testing::AnyOf("RAW", "b", "span", "style", "font", "weight", "p", "html", "head", "body")));
}
