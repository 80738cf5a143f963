#include "support/Files.h"
#include "support/Sandbox.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

struct Text
{
    QByteArray context;
    QByteArray source;
    QByteArray disambiguation;
    bool hasPlural = false;
};

QList<Text> textsOfTheSources()
{
    const QTemporaryDir folder;
    const QString catalogue = folder.filePath("texts.ts");
    const QString sources = QString::fromStdString(sourceFolder() / "src");
    QProcess lupdate;
    lupdate.start(LUPDATE_PROGRAM, {"-silent", "-I", sources, sources, "-ts", catalogue});
    lupdate.waitForFinished(-1);
    // A warning means a text that is dropped, or filed under a context in which the program will not look for it.
    EXPECT_EQ(lupdate.readAllStandardError().toStdString(), "");

    QList<Text> texts;
    QByteArray context;
    for (QXmlStreamReader xml(readFile(catalogue)); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText().toUtf8();
        else if (xml.name() == u"message")
            texts.append({context, {}, {}, xml.attributes().hasAttribute("numerus")});
        else if (xml.name() == u"source")
            texts.last().source = xml.readElementText().toUtf8();
        else if (xml.name() == u"comment")
            texts.last().disambiguation = xml.readElementText().toUtf8();
    }
    return texts;
}

/// A language may reorder these, and break its lines elsewhere.
std::string placeholdersAndMarkup(const QString& text)
{
    static const QRegularExpression part(R"(%L?(\d+|n)|<(?!br>)[^<>]+>)");
    QStringList parts;
    for (const QRegularExpressionMatch& match : part.globalMatch(text))
        parts << match.captured();
    parts.sort();
    return parts.join(' ').toStdString();
}

} // namespace

// To mend a failure, build the target `update_translations` and finish the new entries in resources/translations.
TEST(Translations, EveryLanguageHasEveryTextWithItsPlaceholdersAndMarkup)
{
    Q_INIT_RESOURCE(translations);
    const QList<Text> texts = textsOfTheSources();
    ASSERT_FALSE(texts.isEmpty());
    for (const QString language : {"de", "es", "fr", "ja", "zh_CN"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(":/translations/arvo_" + language));
        for (const auto& [context, source, disambiguation, hasPlural] : texts) {
            SCOPED_TRACE((language.toUtf8() + ", " + context + ": " + source).toStdString());
            for (int count = 1; count <= (hasPlural ? 2 : 1); ++count) {
                const QString translation = translator.translate(context, source, disambiguation, count);
                if (translation.isEmpty())
                    ADD_FAILURE() << "missing or unfinished";
                else
                    EXPECT_EQ(placeholdersAndMarkup(translation), placeholdersAndMarkup(source));
            }
        }
    }
}

// lupdate can take a Qt class that is named shortly before a `tr` for its context, and does not always warn.
TEST(Translations, NoTextIsFiledUnderAQtClassByMistake)
{
    const QRegularExpression qtClass("^Q(?!Object$)[A-Z]");
    for (const Text& text : textsOfTheSources())
        EXPECT_FALSE(qtClass.match(text.context).hasMatch()) << (text.context + ": " + text.source).toStdString();
}
