/*
 * Checks how file names are composed from patterns, first in the token editor alone, then through
 * the dialog and the preset editor it opens. In the dialog tests inEditor() queues the work, opens
 * the editor and closes it with the given button; what follows reads the outcome from config(),
 * presetName() or the stored presets. Tests that need presets of their own write the presets file
 * before open().
 */
#include "app/config/RenamingPresetsModel.h"
#include "app/config/SavedSettings.h"
#include "app/panels/DialogFixture.h"
#include "app/panels/EditRenamingPresetWindow.h"
#include "app/panels/TextEditWithTokens.h"
#include "support/Languages.h"

#include <QClipboard>
#include <QMenu>
#include <QTest>

using namespace TestSupport;

namespace {

// The values are positions in the editor's menu, so the order here has to follow the order of its
// actions.
enum MenuEntry { SaveAsNew, Restore, Update, Delete };

QAction& menuEntry(const QWidget& editor, MenuEntry entry)
{
    return *editor.findChild<QMenu*>()->actions().at(entry);
}

TextEditWithTokens& composition(const QWidget& editor)
{
    return childOf<TextEditWithTokens>(editor, "teComposition");
}

class Renaming : public DialogFixture
{
protected:
    // The handler is queued before the click, since the editor opens as a modal window during that
    // click. It holds work and closingButton by reference, so it has to run before this method
    // returns.
    void inEditor(const char* closingButton, const std::function<void(QWidget&)>& work) const
    {
        onNextModal([&](QWidget& editor) {
            work(editor);
            clickButton(editor, closingButton);
        });
        click("editButton");
    }

    QString presetName() const { return child<QComboBox>("cmbPresets").currentText(); }
};

} // namespace

TEST(TokenEditor, ShowsKnownTagsAsChipsAndGivesThePatternBack)
{
    // Each case has the pattern, the length shown and the pattern read back. A chip counts as one
    // character: chip, "_trip_" and chip make 1 + 6 + 1 = 8. The emoji takes two UTF-16 units, so
    // 1 + 1 + 2 + 1 = 5. The unknown tag_GPS vanishes from text and pattern.
    const std::tuple<QString, int, QString> cases[] = {
        {"<tag_dateYYYY>_trip_<tag_sequence01>", 8, "<tag_dateYYYY>_trip_<tag_sequence01>"},
        {"<tag_iso><tag_iso>😀<tag_lens>", 5, "<tag_iso><tag_iso>😀<tag_lens>"},
        {"<tag_GPS>_x", 2, "_x"},
        {"", 0, ""}};
    TextEditWithTokens edit;
    for (const auto& [pattern, characters, expected] : cases) {
        edit.setTextWithTokens(pattern);
        EXPECT_EQ(edit.toPlainText().size(), characters);
        EXPECT_EQ(edit.textWithTokens(), expected);
    }
}

// Backspace takes the Lens chip whole. Of the typed keys only x stays, Return adds no line, the
// first paste leaves abc, and the second, which holds the character Qt uses for embedded objects,
// leaves nothing.
TEST(TokenEditor, TakesOnlyWhatAFileNameMayHold)
{
    TextEditWithTokens edit;
    edit.insertToken("ISO", "<tag_iso>");
    edit.insertToken("Lens", "<tag_lens>");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, "<x>/");
    QTest::keyClick(&edit, Qt::Key_Return);
    for (const QString text : {"a/b:c\n", "chip\uFFFC"}) {
        QApplication::clipboard()->setText(text);
        edit.paste();
    }
    EXPECT_EQ(edit.textWithTokens(), "<tag_iso>xabc");
}

TEST_F(Renaming, AnEditedPatternIsUsedAfterOkAndDroppedAfterCancel)
{
    open();
    const QString stored = presetName();
    inEditor("okPushButton", [](QWidget& editor) {
        EXPECT_FALSE(menuEntry(editor, Restore).isEnabled() || menuEntry(editor, Delete).isEnabled());
        QTest::keyClicks(&composition(editor), "_");
        clickButton(editor, "pbMetadata");
        auto& tokens = childOf<QComboBox>(editor, "cmbTokens");
        EXPECT_EQ(tokens.count(), 41);
        tokens.setCurrentText("ISO");
        clickButton(editor, "pbInsert");
        EXPECT_TRUE(menuEntry(editor, Restore).isEnabled());
        QCoreApplication::processEvents();
        EXPECT_EQ(composition(editor).height(), 51);
        saveScreenshot(editor, "rename");
    });
    EXPECT_EQ(presetName(), stored + " (edited)");
    EXPECT_EQ(config().namingConfig.pattern, "<tag_dateYYYYMMDD>-<tag_filename>_<tag_iso>");
    EXPECT_THAT(textOf("fileNamePreviewLine").toStdString(), testing::EndsWith("200"));

    // Cancel goes back further than this opening: nothing is edited here, yet the edit accepted
    // with OK before is gone too.
    inEditor("cancelPushButton", [](QWidget&) {});
    EXPECT_EQ(presetName(), stored);
}

// Save as new and Update act on the stored presets at once, while Cancel leaves the dialog's own
// choice as it was. The new preset is stored as "first"; the typed 2 and Update make it "first2".
TEST_F(Renaming, PresetsReachTheFileEvenWhenTheEditorIsCancelled)
{
    open();
    inEditor("cancelPushButton", [](QWidget& editor) {
        composition(editor).setTextWithTokens("first");
        onNextModal([](QWidget& prompt) {
            QTest::keyClicks(&childOf(prompt, "leNewName"), "<Mine>");
            saveScreenshot(prompt, "new-preset");
            clickButton(prompt, "pbCreate");
        });
        menuEntry(editor, SaveAsNew).trigger();
        QTest::keyClicks(&composition(editor), "2");
        menuEntry(editor, Update).trigger();
        EXPECT_FALSE(menuEntry(editor, Restore).isEnabled());
    });
    const RenamingPresetsModel saved;
    const QModelIndex last = saved.index(saved.rowCount() - 1);
    EXPECT_EQ(last.data().toString(), "Mine");
    EXPECT_EQ(last.data(RenamingPresetsModel::PatternRole).toString(), "first2");
    EXPECT_EQ(config().namingConfig.pattern, "<tag_dateYYYYMMDD>-<tag_filename>");
}

TEST_F(Renaming, BuiltInPresetsAndTheEditorSpeakTheLanguageOfTheUserInterface)
{
    // Of the three entries only the first is translated. The second has the same name but lacks
    // the default mark, and the third has the mark but a name that stays as it is.
    const QString file = RenamingPresetsModel::presetsFilePath();
    writeFile(file, R"json([{"DisplayedName": "File Name-Sequence(001)", "IsDefault": true, "Pattern": "<tag_hourHH>"
},
                        {"DisplayedName": "File Name-Sequence(001)", "Pattern": "<tag_minuteMM>"},
                        {"DisplayedName": "Timestamp", "IsDefault": true, "Pattern": "<tag_hourHH>"}])json");
    open();
    switchLanguage(LanguageId::French);
    EXPECT_EQ(child<QComboBox>("cmbPresets").itemText(0), "Nom du fichier-Séquence(001)");
    EXPECT_EQ(child("cmbPresets").toolTip(), "Nom du fichier-Séquence(001)");
    EXPECT_EQ(child<QComboBox>("cmbPresets").itemText(1), "File Name-Sequence(001)");
    EXPECT_EQ(child<QComboBox>("cmbPresets").itemText(2), "Timestamp");
    m_dialog.reset();
    QFile::remove(file);

    QStringList words;
    for (const auto& [language, name] : {std::pair{LanguageId::German, "de"}, {LanguageId::Japanese, "ja"}}) {
        switchLanguage(language);
        open();
        inEditor("cancelPushButton", [&words, name = QString(name)](QWidget& editor) {
            QTest::keyClicks(&composition(editor), "_");
            clickButton(editor, "pbDateAndCounter");
            saveScreenshot(editor, "rename-" + name);
            onNextModal([&](QWidget& prompt) {
                saveScreenshot(prompt, "new-preset-" + name);
                words = latinWordsIn(editor) + latinWordsIn(prompt);
                clickButton(prompt, "pbCancel");
            });
            menuEntry(editor, SaveAsNew).trigger();
            for (const QAction* entry : editor.findChild<QMenu*>()->actions())
                words += entry->text().split(QChar(' '));
        });
    }
    // Words are compared whole, so "Date" in this list does not object to a word that merely
    // begins with it.
    const std::vector<QString> english{"Advanced", "batch",   "rename",  "Preset", "Manage",   "Composition",
                                       "Tokens",   "File",    "name",    "Date",   "counter",  "Metadata",
                                       "Insert",   "preview", "Current", "New",    "Cancel",   "Create",
                                       "Save",     "Restore", "Update",  "Delete", "Sequence", "edited"};
    EXPECT_THAT(words, testing::Each(testing::Not(testing::AnyOfArray(english))));
}

TEST_F(Renaming, OutputsAlwaysGetAName)
{
    writeFile(RenamingPresetsModel::presetsFilePath(),
              R"([{"DisplayedName": "A", "Pattern": "a"}, {"DisplayedName": "B", "Pattern": "b"}])");
    // Only positions 0 and 1 exist, so the saved 9 points past the end and the first preset is
    // used.
    saveRenamingPresetIndex(9);
    open();
    EXPECT_EQ(config().namingConfig.pattern, "a");

    const auto deletePreset = [](QWidget& editor) { menuEntry(editor, Delete).trigger(); };
    // The first preset has none before it, so deleting it moves the choice to the one that
    // follows.
    inEditor("okPushButton", deletePreset);
    EXPECT_EQ(presetName(), "B");
    EXPECT_EQ(config().namingConfig.pattern, "b");

    // An empty composition would leave the files without a name, so OK turns it into the file name
    // token.
    inEditor("okPushButton", [](QWidget& editor) { composition(editor).clear(); });
    EXPECT_EQ(config().namingConfig.pattern, "<tag_filename>");

    inEditor("okPushButton", deletePreset);
    EXPECT_EQ(config().namingConfig.pattern, "<tag_filename>");
}

TEST_F(Renaming, DeletingTheChosenPresetChoosesTheOneBeforeHoweverTheEditorCloses)
{
    for (const char* closingButton : {"okPushButton", "cancelPushButton"}) {
        // The pass before removed B from the stored presets, so each pass writes all three again,
        // then chooses B by its position 1.
        writeFile(RenamingPresetsModel::presetsFilePath(), R"([{"DisplayedName": "A", "Pattern": "a"},
            {"DisplayedName": "B", "Pattern": "b"}, {"DisplayedName": "C", "Pattern": "c"}])");
        saveRenamingPresetIndex(1);
        open();
        inEditor(closingButton, [](QWidget& editor) {
            menuEntry(editor, Delete).trigger();
            EXPECT_EQ(childOf<QComboBox>(editor, "cmbPreset").currentText(), "A");
        });
        EXPECT_EQ(presetName(), "A") << closingButton;
        EXPECT_EQ(config().namingConfig.pattern, "a") << closingButton;
        EXPECT_EQ(savedRenamingPresetIndex(), 0) << closingButton;
        m_dialog.reset();
    }
}
