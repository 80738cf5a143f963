#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

/// Makes the fonts that style sheets, rich text and painters name available, and exchanges those that depend on the
/// language. Once one has been constructed, "RobotoRegular", "RobotoBold", "RobotoLight", "RobotoItalic" and
/// "Roboto Medium" work as family names everywhere. Fonts stay loaded after its destruction. GUI thread only.
class ApplicationFont : public QObject
{
    Q_OBJECT

public:
    ApplicationFont();
    /// Takes the language fonts that are not built in from `fontsFile`, a file of compiled resources.
    explicit ApplicationFont(const QString& fontsFile);

    /// Leaves the fonts of the previous language loaded.
    void loadAppFontsForLanguage(uint languageId);
    void loadDefaultAppFonts();

public slots:
    void onLanguageChanged(uint previousLanguageId, uint currentLanguageId);

signals:
    void applicationFontChanged();

private:
    struct FontInfo
    {
        void loadFont();
        void unLoadFont();

        QString path;
        /// Qt's id while the font is loaded.
        int id = -1;
    };

    void addFontSet(uint languageId, const QStringList& fileNames);
    void loadObligatoryAppFonts();
    void unLoadFont();

    QHash<uint, QList<FontInfo>> m_fontsByLanguage;
    /// 0 while no set is loaded.
    uint m_currentLanguage = 0;
};
