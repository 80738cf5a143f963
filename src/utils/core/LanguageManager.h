#pragma once

#include "utils/core/Singleton.h"

#include <QList>
#include <QObject>
#include <QStandardItemModel>
#include <QString>

class QTranslator;

/// The numbers by which settings and web services know the languages.
namespace LanguageId {
inline constexpr uint German = 1031;
inline constexpr uint English = 1033;
inline constexpr uint Spanish = 1034;
inline constexpr uint French = 1036;
inline constexpr uint Japanese = 1041;
inline constexpr uint Chinese = 2052;
inline constexpr uint NotLoaded = 0xFFFFFFFF;
} // namespace LanguageId

/// Chooses the language of the user interface and installs its translations. GUI thread only.
///
/// The "current" language is the saved choice; the "loaded" one is that whose translation is installed.
class CLanguageManager : public QObject, public Singleton<CLanguageManager>
{
    Q_OBJECT

public:
    enum Column { NameColumn, NumberColumn, FileColumn, AbbreviationColumn, ColumnCount };

    /// Installs the saved language. Without one, saves and installs that of the system, else English.
    void loadLanguageForApp(uint previousLanguageId);
    /// Fills the model, once.
    void loadLanguages();
    /// Takes the installed translations out, so that the texts are those of the source as before the first load, and
    /// the locale that of the system. The saved choice stays.
    void unloadLanguage();

    /// One row for each language that has a translation.
    QStandardItemModel* model() { return &m_model; }
    int langCount() const { return m_model.rowCount(); }
    /// -1 for a language without a row.
    int getLanguageIndexFromId(int id) const;

    uint loadedLanguageID() const { return m_loadedLanguageId; }
    uint currentLanguageNumber(uint defaultValue = LanguageId::English) const;
    int currentLanguageIndex() const;
    /// As in the names of files and locales: "zh_CN". Empty for a language without a row.
    QString currentLanguageAbbrv() const;
    /// As web services spell it: "zh-CN". "en" for an unknown language.
    QString settingsAbbrv() const;
    uint getLanguagNumberFromCurrentSystemLanguageOrEnglishDefault() const;

    /// Both throw std::invalid_argument for a language that is not ours.
    static QString stringFromCodeLanguage(uint number);
    static uint codeLanguageFromString(const QString& name);

public slots:
    /// Switches to the language of a row of the model. Always true.
    bool changeLanguage(int index);
    /// Saves English for the next start; the texts on screen stay as they are.
    void resetToEnglish();

signals:
    /// The old translations are gone and the new ones not yet installed.
    void languageAboutToBeChanged(uint previousLangId, uint currentLanguageId);
    void languageChanged();

private:
    friend class Singleton<CLanguageManager>;
    CLanguageManager();

    QString cell(int row, Column column) const;
    void setCurrentLanguageNumber(uint number);
    bool loadAndInstall(const QString& path);
    void releaseCurrentTranslators();

    static const QStringList m_langFiles;

    const QString m_prefix = "arvo_";
    const QString m_translationsPath = ":/translations/";
    QStandardItemModel m_model;
    uint m_loadedLanguageId = LanguageId::NotLoaded;
    /// Owned by the application object.
    QList<QTranslator*> m_translators;
};
