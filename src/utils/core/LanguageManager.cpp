#include "utils/core/LanguageManager.h"

#include "utils/core/Log.h"
#include "utils/core/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>
#include <stdexcept>

using ARVO_Brisav4::CSettings;

namespace {

constexpr char kLanguageKey[] = "ArvoAppLanguage";
constexpr char kNotOurLanguage[] = "The argument does not refer to a valid language";

constexpr std::pair<uint, const char*> kLanguageTags[] = {
    {LanguageId::German, "de"}, {LanguageId::English, "en"},  {LanguageId::Spanish, "es"},
    {LanguageId::French, "fr"}, {LanguageId::Japanese, "ja"}, {LanguageId::Chinese, "zh-CN"},
};

QString withoutRegion(const QString& tag)
{
    static const QRegularExpression separator("[-_]");
    return tag.section(separator, 0, 0);
}

} // namespace

const QStringList CLanguageManager::m_langFiles = {
    "arvo_de.qm",   "arvo_en.qm",   "arvo_es.qm",   "arvo_fr.qm",   "arvo_ja.qm",      "arvo_zh_CN.qm",
    "qtbase_de.qm", "qtbase_es.qm", "qtbase_fr.qm", "qtbase_ja.qm", "qtbase_zh_CN.qm",
};

CLanguageManager::CLanguageManager()
{
    Q_INIT_RESOURCE(translations);
}

void CLanguageManager::loadLanguages()
{
    if (m_model.columnCount() > 0)
        return;
    m_model.setColumnCount(ColumnCount);

    for (const QString& fileName : m_langFiles) {
        const QString path = m_translationsPath + fileName;
        QTranslator translator;
        if (!translator.load(path))
            continue;
        const char* const context = staticMetaObject.className();
        //: The name of this file's language, in that language.
        const QString name = translator.translate(context, QT_TR_NOOP("language name"));
        //: The number of this file's language. Never change it: settings store it.
        const QString number = translator.translate(context, QT_TR_NOOP("language number"));
        if (name.isEmpty() || number.isEmpty())
            continue;
        const QString abbreviation = QFileInfo(fileName).completeBaseName().section(m_prefix, -1);
        m_model.appendRow({new QStandardItem(name), new QStandardItem(number), new QStandardItem(path),
                           new QStandardItem(abbreviation)});
    }
}

void CLanguageManager::loadLanguageForApp(uint previousLanguageId)
{
    loadLanguages();
    if (currentLanguageNumber(0) == 0)
        setCurrentLanguageNumber(getLanguagNumberFromCurrentSystemLanguageOrEnglishDefault());

    const uint number = currentLanguageNumber();
    const int row = getLanguageIndexFromId(int(number));
    if (row < 0)
        return;

    releaseCurrentTranslators();
    emit languageAboutToBeChanged(previousLanguageId, number);
    const bool installed = loadAndInstall(cell(row, FileColumn));
    ASSERT(installed);
    if (!installed)
        return;

    const QString abbreviation = cell(row, AbbreviationColumn);
    const QString qtPath = QString("%1qtbase_%2.qm").arg(m_translationsPath, abbreviation);
    if (QFileInfo::exists(qtPath))
        loadAndInstall(qtPath);
    else
        LOG_DEBUG("The Qt translation lib [", qtPath, "] was not found.");

    m_loadedLanguageId = number;
    LOG_DEBUG("Loaded language ID: ", number);
    QLocale::setDefault(QLocale(abbreviation));
}

void CLanguageManager::unloadLanguage()
{
    releaseCurrentTranslators();
    m_loadedLanguageId = LanguageId::NotLoaded;
    QLocale::setDefault(QLocale::system());
}

bool CLanguageManager::changeLanguage(int index)
{
    const uint number = cell(index, NumberColumn).toUInt();
    const uint previous = currentLanguageNumber();
    if (number != previous) {
        releaseCurrentTranslators();
        setCurrentLanguageNumber(number);
        loadLanguageForApp(previous);
        emit languageChanged();
    }
    return true;
}

void CLanguageManager::resetToEnglish()
{
    if (currentLanguageNumber() == LanguageId::English)
        return;
    setCurrentLanguageNumber(LanguageId::English);
    emit languageChanged();
}

int CLanguageManager::getLanguageIndexFromId(int id) const
{
    for (int row = 0; row < langCount(); ++row) {
        if (cell(row, NumberColumn).toInt() == id)
            return row;
    }
    return -1;
}

uint CLanguageManager::currentLanguageNumber(uint defaultValue) const
{
    const uint number = CSettings().value(kLanguageKey).toUInt();
    return number == 0 ? defaultValue : number;
}

int CLanguageManager::currentLanguageIndex() const
{
    return getLanguageIndexFromId(int(currentLanguageNumber()));
}

QString CLanguageManager::currentLanguageAbbrv() const
{
    return cell(currentLanguageIndex(), AbbreviationColumn);
}

QString CLanguageManager::settingsAbbrv() const
{
    try {
        return stringFromCodeLanguage(currentLanguageNumber());
    } catch (const std::invalid_argument& error) {
        LOG_DEBUG(error.what());
        return stringFromCodeLanguage(LanguageId::English);
    }
}

uint CLanguageManager::getLanguagNumberFromCurrentSystemLanguageOrEnglishDefault() const
{
    try {
        return codeLanguageFromString(QLocale::system().uiLanguages().value(0));
    } catch (const std::invalid_argument& error) {
        LOG_WARNING("Incompatible language is used as system UI (", error.what(), "). English will be used instead.");
        return LanguageId::English;
    }
}

QString CLanguageManager::stringFromCodeLanguage(uint number)
{
    for (const auto& [id, tag] : kLanguageTags) {
        if (id == number)
            return tag;
    }
    throw std::invalid_argument(kNotOurLanguage);
}

uint CLanguageManager::codeLanguageFromString(const QString& name)
{
    for (const auto& [id, tag] : kLanguageTags) {
        if (withoutRegion(tag) == withoutRegion(name))
            return id;
    }
    throw std::invalid_argument(kNotOurLanguage);
}

QString CLanguageManager::cell(int row, Column column) const
{
    return m_model.index(row, column).data().toString();
}

void CLanguageManager::setCurrentLanguageNumber(uint number)
{
    LOG_DEBUG("Current language is changed to ", number);
    CSettings().setValue(kLanguageKey, number);
}

bool CLanguageManager::loadAndInstall(const QString& path)
{
    ASSERT(QCoreApplication::instance());
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    const bool installed = translator->load(path) && QCoreApplication::installTranslator(translator.get());
    ASSERT(installed);
    if (installed)
        m_translators.append(translator.release());
    return installed;
}

void CLanguageManager::releaseCurrentTranslators()
{
    // A translator takes itself out of the application when it is deleted.
    qDeleteAll(std::exchange(m_translators, {}));
}
