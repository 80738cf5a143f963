#include "utils/core/ApplicationFont.h"

#include "utils/core/LanguageManager.h"
#include "utils/core/Log.h"
#include "utils/core/ResourceFile.h"
#include "utils/core/StorageLocation.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QResource>

namespace {

const QString kFontsFolder = QStringLiteral(":/fonts/");

const QStringList kRobotoFiles = {"Roboto-Bold.ttf", "Roboto-Italic.ttf", "Roboto-Light.ttf", "Roboto-Medium.ttf",
                                  "Roboto-Regular.ttf"};

/// These lie in the fonts file. The last one has the Chinese characters for the others.
const QStringList kChineseFiles = {"SimSun-Roboto-Bold.ttf", "SimSun-Roboto-Light.ttf", "SimSun-Roboto-Medium.ttf",
                                   "SimSun-Roboto-Regular.ttf", "MicroHei.ttc"};

const QStringList kObligatoryFiles = {"Arial-Regular.ttf", "Lato-Regular.ttf", "MavenPro-Medium.ttf"};

// A substitution can only name a family, never a weight or a slant. So the build gives each face that is named on
// its own a family of its own (resources/fonts), and the other spellings are substitutions for those.
const QStringList kSingleFaceFamilyFiles = {"RobotoBold.ttf", "RobotoItalic.ttf", "RobotoLight.ttf",
                                            "RobotoMedium.ttf"};

constexpr std::pair<const char*, const char*> kFamilySubstitutions[] = {
    {"RobotoRegular", "Roboto"},       {"Roboto-Regular", "Roboto"},    {"Roboto-Bold", "RobotoBold"},
    {"Roboto-Italic", "RobotoItalic"}, {"Roboto-Light", "RobotoLight"}, {"Roboto-Medium", "RobotoMedium"},
    {"Roboto Medium", "RobotoMedium"}, {"Arial", "Liberation Sans"},    {"Maven Pro", "Lato"},
};

/// A font of the resources is read where it lies. Loaded by its path, each was copied into memory, where the copies
/// of all of them stayed for as long as the program ran.
int addFont(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

} // namespace

ApplicationFont::ApplicationFont()
    : ApplicationFont(ARVO_Brisav4::CStorageLocation::fontsFilePath())
{}

ApplicationFont::ApplicationFont(const QString& fontsFile)
{
    for (const uint language :
         {LanguageId::English, LanguageId::French, LanguageId::Spanish, LanguageId::German, LanguageId::Japanese})
        addFontSet(language, kRobotoFiles);
    addFontSet(LanguageId::Chinese, kChineseFiles);

    Q_INIT_RESOURCE(fonts);
    ASSERT_X(registerResourceFile(fontsFile), "Fonts file is not available");
    loadObligatoryAppFonts();
    for (const auto& [name, family] : kFamilySubstitutions)
        QFont::insertSubstitution(name, family);
}

void ApplicationFont::addFontSet(uint languageId, const QStringList& fileNames)
{
    for (const QString& fileName : fileNames)
        m_fontsByLanguage[languageId].append({kFontsFolder + fileName});
}

void ApplicationFont::loadObligatoryAppFonts()
{
    for (const QString& fileName : kObligatoryFiles + kSingleFaceFamilyFiles) {
        ASSERT_X(addFont(kFontsFolder + fileName) >= 0);
    }
}

void ApplicationFont::loadAppFontsForLanguage(uint languageId)
{
    if (languageId == m_currentLanguage)
        return;
    ASSERT_X_RETURN(m_fontsByLanguage.contains(languageId));
    for (FontInfo& font : m_fontsByLanguage[languageId])
        font.loadFont();
    m_currentLanguage = languageId;
}

void ApplicationFont::loadDefaultAppFonts()
{
    loadAppFontsForLanguage(LanguageId::English);
}

void ApplicationFont::onLanguageChanged(uint previousLanguageId, uint currentLanguageId)
{
    if (previousLanguageId == currentLanguageId)
        return;
    if (m_currentLanguage != 0)
        unLoadFont();
    loadAppFontsForLanguage(currentLanguageId);
    emit applicationFontChanged();
}

void ApplicationFont::unLoadFont()
{
    for (FontInfo& font : m_fontsByLanguage[m_currentLanguage])
        font.unLoadFont();
    m_currentLanguage = 0;
}

void ApplicationFont::FontInfo::loadFont()
{
    ASSERT_X_RETURN(id < 0);
    id = addFont(path);
    ASSERT_X_RETURN(id >= 0);
}

void ApplicationFont::FontInfo::unLoadFont()
{
    ASSERT_X_RETURN(id >= 0);
    ASSERT_X_RETURN(QFontDatabase::removeApplicationFont(id));
    id = -1;
}
