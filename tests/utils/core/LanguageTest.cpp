/*
 * Checks the language manager and the application fonts, mostly through what a user would see: the
 * rows of the language model, Qt's own "Cancel" text, the addresses of redirect pages and the font
 * that a styled label ends up with. The manager is one object for the whole process and keeps its
 * choice in the settings, so cases that depend on a system language run in a process of their own.
 * The font cases compare raw font tables with the registered resources. The last case spoils a
 * copy of the fonts file before it is loaded.
 */
#include "utils/core/ApplicationFont.h"
#include "utils/core/BuildInfo.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/RedirectionLinks.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"

#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/OwnProcess.h"

#include <QFontDatabase>
#include <QLabel>
#include <QRawFont>
#include <QSignalSpy>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using ARVO_Brisav4::CSettings;

namespace {

/// Qt reads the system's language once for the process, so a case that sets one checks in a process of its own.
template <typename Checks>
void withSystemLanguage(const char* language, Checks checks)
{
    TestSupport::inOwnProcess([&] {
        qputenv("LANGUAGE", language);
        checks();
    });
}

/// A copy of the built fonts file, spoilt in one place. Its tree comes last in it, and ends with a font.
QString damagedFontsFile(const std::function<void(QByteArray& file, qsizetype lastEntry)>& damage)
{
    QByteArray file = TestSupport::readFile(ARVO_Brisav4::CStorageLocation::fontsFilePath());
    const auto version = qFromBigEndian<quint32>(file.constData() + 4);
    // The tree's entries have a fixed size, 14 bytes, and 8 more from version 2 on, so the last
    // one is found by counting back from the end of the file.
    const qsizetype lastEntry = file.size() - (version >= 2 ? 22 : 14);
    // Bit 0x02 in an entry's flags, which follow its 4-byte name offset, marks a folder. The
    // damages below rely on the entry being a font, whose offset at byte 10 leads to contents.
    EXPECT_EQ(qFromBigEndian<quint16>(file.constData() + lastEntry + 4) & 0x02, 0) << "not a font";
    damage(file, lastEntry);
    return TestSupport::writeFile(TestSupport::newScratchDir() + "/arvo_fonts.fnt", file);
}

// Overwrites four bytes in big-endian order, as the file stores its numbers. There is no bounds
// check, so the offset must leave room for all four.
void putNumber(QByteArray& file, qsizetype offset, quint32 number)
{
    qToBigEndian(number, file.data() + offset);
}

// When no translator has the text, translate() hands back the source, "Cancel". The result
// therefore tells whether Qt's own texts are translated at this moment, and into which language.
QString qtsCancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

TEST(Language, ListsTheSixTranslations)
{
    CLanguageManager& manager = CLanguageManager::instance();
    manager.loadLanguages();
    // The second load must replace the rows of the first. If it appended to them, the list below
    // would hold twelve.
    manager.loadLanguages();
    QStringList rows;
    for (int row = 0; row < manager.langCount(); ++row) {
        // Columns 0, 1 and 3 hold the name, the numeric id and the abbreviation.
        const auto cell = [&](int column) { return manager.model()->item(row, column)->text(); };
        rows << cell(0) + ' ' + cell(1) + ' ' + cell(3);
    }
    EXPECT_EQ(rows.join('|'), "Deutsch 1031 de|English 1033 en|Español 1034 es|Français 1036 fr|日本語 1041 ja|"
                              "简体中文 2052 zh_CN");
}

TEST(Language, TheFirstStartTakesTheSystemsLanguage)
{
    withSystemLanguage("zh_TW", [] {
        CLanguageManager& manager = CLanguageManager::instance();
        // The case stores no language first, so the system's decides. zh_TW has no translation of
        // its own and ends at the one Chinese translation, zh_CN, which is also written to the
        // settings.
        manager.loadLanguageForApp(0);
        EXPECT_EQ(CSettings().value("ArvoAppLanguage").toUInt(), LanguageId::Chinese);
        EXPECT_EQ(QLocale().name(), "zh_CN");
        // The same language is spelt in three ways: zh_CN for the locale, zh-CN for the settings
        // and zh-cn in links.
        EXPECT_EQ(manager.settingsAbbrv(), "zh-CN");
        EXPECT_EQ(CRedirectionLinks::getSupportPage(manager), BuildInfo::webSiteRoot() + "/zh-cn/redirect/br/support/");
    });
}

TEST(Language, AnUnknownLanguageMeansEnglishTexts)
{
    withSystemLanguage("pt_BR", [] {
        CLanguageManager& manager = CLanguageManager::instance();
        // 1040 is not among the six ids, and pt_BR has no translation either, so neither the
        // stored nor the system's language can supply one.
        CSettings().setValue("ArvoAppLanguage", 1040);
        manager.loadLanguageForApp(0);
        EXPECT_EQ(manager.loadedLanguageID(), LanguageId::NotLoaded);
        EXPECT_EQ(manager.settingsAbbrv(), "en");
        EXPECT_EQ(CRedirectionLinks::get(CRedirectionLinks::Home, manager),
                  BuildInfo::webSiteRoot() + "/en/redirect/br/home");

        // No row has the index -1. The change still loads English, and the id goes from NotLoaded
        // to a real one.
        manager.changeLanguage(-1);
        EXPECT_EQ(manager.loadedLanguageID(), LanguageId::English);
    });
}

TEST(Language, ASwitchIsAnnouncedBeforeAndAfterTheTextsChange)
{
    CLanguageManager& manager = CLanguageManager::instance();
    // Starting from German makes Qt's text differ both from the untranslated "Cancel" and from the
    // French one, so each stage of the switch can be told apart.
    CSettings().setValue("ArvoAppLanguage", LanguageId::German);
    manager.loadLanguageForApp(0);
    EXPECT_EQ(qtsCancel(), "Abbrechen");

    QStringList seen;
    // Declared after the list that the handlers write to, so it is destroyed first and takes its
    // connections to the longer-lived manager with it.
    const QObject listener;
    QObject::connect(&manager, &CLanguageManager::languageAboutToBeChanged, &listener,
                     [&](uint from, uint to) { seen << QString("%1>%2 ").arg(from).arg(to) + qtsCancel(); });
    QObject::connect(&manager, &CLanguageManager::languageChanged, &listener, [&] { seen << qtsCancel(); });
    // Choosing the language that is already current must announce nothing, so this call adds no
    // entry to the list.
    manager.changeLanguage(manager.currentLanguageIndex());
    // Row 3 is French. At the first signal the German texts are already gone and the French ones
    // not yet there, hence "Cancel"; at the second the text is "Annuler".
    manager.changeLanguage(3);
    // Only the signal after the change is sent here, and the texts stay French. The current number
    // turns to English while the loaded id remains French.
    manager.resetToEnglish();
    EXPECT_EQ(seen, (QStringList{"1031>1036 Cancel", "Annuler", "Annuler"}));
    EXPECT_EQ(manager.currentLanguageNumber(), LanguageId::English);
    EXPECT_EQ(manager.loadedLanguageID(), LanguageId::French);
}

TEST(Fonts, EveryNameInUseGivesItsFaceInEveryLanguage)
{
    const TestSupport::LogCapture log;
    ApplicationFont fonts;
    const QSignalSpy changes(&fonts, &ApplicationFont::applicationFontChanged);
    uint previous = 0;
    // Chinese comes twice in a row to show that a change from a language to itself is not
    // signalled: four calls, three signals.
    for (const uint language : {LanguageId::French, LanguageId::Chinese, LanguageId::Chinese, LanguageId::French}) {
        fonts.onLanguageChanged(std::exchange(previous, language), language);
        const std::pair<QString, const char*> faces[] = {{"RobotoRegular", "Regular"}, {"Roboto-Regular", "Regular"},
                                                         {"RobotoBold", "Bold"},       {"RobotoLight", "Light"},
                                                         {"RobotoItalic", "Italic"},   {"Roboto-Italic", "Italic"},
                                                         {"Roboto Medium", "Medium"}};
        for (const auto& [name, face] : faces) {
            QLabel label;
            label.setStyleSheet("font-family: \"" + name + '"');
            // Applies the style sheet at once, since the label is never shown and would otherwise
            // keep its default font.
            label.ensurePolished();
            const QRawFont expected(QString(":/fonts/Roboto-%1.ttf").arg(face), 12);
            ASSERT_TRUE(expected.isValid());
            // A missing family is silently replaced by another font, so comparing names would
            // prove little. The OS/2 table carries weight and style and comes from the font really
            // used.
            EXPECT_EQ(QRawFont::fromFont(label.font()).fontTable("OS/2"), expected.fontTable("OS/2"))
                << qPrintable(name);
        }
    }
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(log.lines(), QStringList());

    // An id without a translation costs exactly one log line, whereas the four changes above had
    // to leave the log empty.
    fonts.loadAppFontsForLanguage(1040);
    EXPECT_EQ(log.lines().size(), 1);
}

TEST(Fonts, ADamagedFontsFileIsRefusedAndItsFontsAreMissed)
{
    using Damage = std::function<void(QByteArray&, qsizetype)>;
    // Each damage gets the offset of the last tree entry, in which the name offset is at byte 0
    // and the contents offset at byte 10. Cutting at byte 7 leaves half an entry; the other
    // damages write numbers that point or reach far beyond the file.
    const std::pair<const char*, Damage> damages[] = {
        {"cut short in its tree", [](QByteArray& file, qsizetype lastEntry) { file.truncate(lastEntry + 7); }},
        {"a font past its end",
         [](QByteArray& file, qsizetype lastEntry) { putNumber(file, lastEntry + 10, 0x7ff00000); }},
        {"a font longer than the file",
         [](QByteArray& file, qsizetype lastEntry) {
             // Byte 12 of the header says where the contents begin. Adding the font's own offset
             // gives the place of its length, which is then overwritten.
             const auto contents = qFromBigEndian<quint32>(file.constData() + 12);
             putNumber(file, contents + qFromBigEndian<quint32>(file.constData() + lastEntry + 10), 0x7fffffff);
         }},
        {"a name past its end", [](QByteArray& file, qsizetype lastEntry) { putNumber(file, lastEntry, 0x7ff00000); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        const QString path = damagedFontsFile(damage);
        // Qt would follow the damaged offsets of a file that it had taken.
        TestSupport::inOwnProcess([&] {
            const TestSupport::LogCapture log;
            ApplicationFont fonts(path);
            fonts.loadAppFontsForLanguage(LanguageId::Chinese);
            EXPECT_TRUE(log.contains("Fonts file is not available"));
            // One line for the refused file and one for each of the five fonts that cannot be
            // found afterwards.
            EXPECT_EQ(log.lines().size(), 1 + 5);
            EXPECT_FALSE(QFile::exists(":/fonts/SimSun-Roboto-Regular.ttf"));
        });
    }
}
