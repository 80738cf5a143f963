/*
 * Parses ".desktop" files and turns their Exec line into argument lists for starting a process,
 * with no shell in between. read() stores the main group's values already unescaped; commandsFor()
 * then splits Exec into words, and command() expands the field codes word by word. Since splitting
 * comes before expansion, a path or name with spaces stays one argument.
 */
#include "utils/platform/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace Platform {
namespace {

struct Word
{
    QString text;
    // Set by a quote or a backslash anywhere in the word. It keeps an explicit "" as an empty
    // argument and bars file codes from longer words.
    bool quoted = false;
};

QString unescaped(const QString& value)
{
    static const QHash<QChar, QChar> escapes = {{'s', ' '}, {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'\\', '\\'}};
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An unknown escape, or a backslash at the very end, keeps its backslash. Pairs are
        // consumed from the left, so \\s becomes \s and not a backslash and a space.
        const bool isEscape = value[i] == '\\' && i + 1 < value.size() && escapes.contains(value[i + 1]);
        text += isEscape ? escapes[value[++i]] : value[i];
    }
    return text;
}

QList<Word> splitCommandLine(const QString& line)
{
    QList<Word> words;
    Word word;
    const auto endWord = [&] {
        if (word.quoted || !word.text.isEmpty())
            words.append(word);
        word = {};
    };

    QChar openQuote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Within single quotes a backslash is an ordinary character.
        if (c == '\\' && openQuote != '\'' && i + 1 < line.size()) {
            word.text += line[++i];
            word.quoted = true;
        } else if (openQuote.isNull() && (c == '"' || c == '\'')) {
            openQuote = c;
            word.quoted = true;
        } else if (c == openQuote) {
            openQuote = QChar();
        } else if (openQuote.isNull() && c.isSpace()) {
            endWord();
        } else {
            word.text += c;
        }
    }
    // The last word has no space after it; an unclosed quote also ends here.
    endWord();
    return words;
}

/// Replaces each "%x" by its entry in `values`, and drops the codes that have none.
QString expandCodes(const QString& text, const QHash<QChar, QString>& values)
{
    QString expanded;
    for (qsizetype i = 0; i < text.size(); ++i)
        expanded += text[i] == '%' && i + 1 < text.size() ? values.value(text[++i]) : QString(text[i]);
    return expanded;
}

bool takesAllFiles(const Word& word)
{
    // The code must be the whole word, as it becomes several arguments.
    return word.text == "%F" || word.text == "%U";
}

/// A longer quoted word may be a script for a shell, which a file's name must never become part of.
bool takesOneFile(const Word& word)
{
    // "%%" is a literal percent sign, so "%%f" must not count as "%f".
    const QString codes = QString(word.text).remove("%%");
    return (codes.contains("%f") || codes.contains("%u")) && (!word.quoted || word.text.size() == 2);
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString& path)
{
    QFile file(path);
    if (!path.endsWith(".desktop") || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;

    DesktopEntry entry;
    entry.m_path = path;
    bool inMainGroup = false;
    // Values are trimmed before unescaping, so a leading or trailing \s survives as a space.
    for (const QByteArray& bytes : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && !line.startsWith('#') && line.contains('='))
            entry.m_values.insert(line.section('=', 0, 0).trimmed(), unescaped(line.section('=', 1).trimmed()));
    }
    if (entry.value("Type") != "Application" || entry.value("Exec").isEmpty())
        return std::nullopt;
    return entry;
}

QList<DesktopEntry> DesktopEntry::installed()
{
    QList<DesktopEntry> entries;
    QSet<QString> seen;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDirIterator files(folder, {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // A file in a subfolder gets a flat id: "kde/app.desktop" becomes "kde-app.desktop".
            const QString id = QDir(folder).relativeFilePath(path).replace('/', '-');
            if (seen.contains(id))
                continue;
            // Noted before reading, so that a user's hidden or unusable entry still masks the
            // system's.
            seen.insert(id);
            if (const auto entry = read(path); entry && entry->value("Hidden") != "true")
                entries.append(*entry);
        }
    }
    return entries;
}

QString DesktopEntry::name() const
{
    const QString locale = QLocale().name();
    // For de_DE: Name[de_DE], then Name[de], then plain Name.
    for (const QString& language : {locale, locale.section('_', 0, 0)}) {
        if (const QString localName = value(QString("Name[%1]").arg(language)); !localName.isEmpty())
            return localName;
    }
    return value("Name");
}

QList<QStringList> DesktopEntry::commandsFor(const QStringList& files) const
{
    // Three files give one command for "app %F" but three for "app %f".
    if (files.isEmpty() || std::ranges::none_of(splitCommandLine(value("Exec")), takesOneFile))
        return {command(files)};

    QList<QStringList> commands;
    for (const QString& file : files)
        commands.append(command({file}));
    return commands;
}

QStringList DesktopEntry::command(const QStringList& files) const
{
    QStringList arguments;
    bool filesPlaced = false;
    for (const Word& word : splitCommandLine(value("Exec"))) {
        // 'f' and 'u' are absent here, so in a longer quoted word they expand to nothing and the
        // files go to the end.
        QHash<QChar, QString> codes = {{'%', "%"}, {'c', name()}, {'k', m_path}};
        if (takesAllFiles(word)) {
            arguments += files;
            filesPlaced = true;
        } else if (takesOneFile(word)) {
            codes['f'] = codes['u'] = files.value(0);
            // Without a file the whole word goes, so "--open=%f" leaves no bare "--open=".
            if (!files.isEmpty())
                arguments += expandCodes(word.text, codes);
            filesPlaced = true;
        } else if (word.text == "%i") {
            if (!value("Icon").isEmpty())
                arguments << "--icon" << value("Icon");
        } else if (const QString text = expandCodes(word.text, codes); word.quoted || !text.isEmpty()) {
            arguments += text;
        }
    }
    // An Exec without a usable file code, such as plain "app", gets the files as its last
    // arguments.
    return filesPlaced ? arguments : arguments + files;
}

} // namespace Platform
