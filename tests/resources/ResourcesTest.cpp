/*
 * Checks the compiled-in resources through Qt itself: that paths written in sources and style
 * sheets lead to a file, that icons yield visible pixels, and that style sheets are parsed to the
 * end. The tests gather their files by walking folders, so new ones are covered without a change
 * here. Each therefore also makes sure that the walk found something.
 */
#include "support/Files.h"
#include "support/Sandbox.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// An empty pattern list lets every file through.
QStringList filesBelow(const QString& folder, const QStringList& patterns)
{
    QStringList files;
    for (QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    return files;
}

// An image that Qt cannot read has no width or height, so the loops do not run and it counts as
// blank.
bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(Resources, EveryPathThatCodeOrAStyleSheetNamesExists)
{
    // Whole file names only: neither folders nor patterns with %1.
    const QRegularExpression path(R"(["(]:/+([^"()%*\n]+\.\w+)[")])");
    // The sources are read from disk, the style sheets and pages from the resources.
    const QStringList users = filesBelow(QString::fromStdString(sourceFolder() / "src"), {"*.cpp", "*.h"})
                              + filesBelow(":/", {"*.qss", "*.css", "*.html"});
    int checked = 0;
    for (const QString& user : users) {
        for (const QRegularExpressionMatch& match : path.globalMatch(QString::fromUtf8(readFile(user)))) {
            // The capture leaves out the colon and all slashes after it, so ":/icons/a.png" is
            // looked up as "icons/a.png" behind a fresh ":/".
            EXPECT_TRUE(QFile::exists(":/" + match.captured(1))) << qPrintable(match.captured(1) + " in " + user);
            ++checked;
        }
    }
    // Keeps the test from passing because the expression or the folders no longer match anything.
    EXPECT_GT(checked, 50);
}

TEST(Resources, QtDrawsEveryIcon)
{
    const QStringList icons = filesBelow(":/icons", {});
    ASSERT_FALSE(icons.isEmpty());
    for (const QString& icon : icons)
        EXPECT_TRUE(hasInk(QImage(icon))) << qPrintable(icon);
}

// Qt drops every rule after a syntax error without a word, so a rule appended to the sheet shows whether it was read.
TEST(Resources, QtReadsEveryStyleSheetToItsEnd)
{
    const QStringList sheets = filesBelow(":/qss", {});
    ASSERT_FALSE(sheets.isEmpty());
    for (const QString& sheet : sheets) {
        // Replaces the sheet of the previous round, so the probe's colour can only come from this
        // one.
        qApp->setStyleSheet(QString::fromUtf8(readFile(sheet)) + "#probe { color: #123456; }");
        QLabel probe;
        probe.setObjectName("probe");
        // Applies the style sheet without showing the label. The object name must be set before,
        // since the rule selects by it.
        probe.ensurePolished();
        EXPECT_EQ(probe.palette().color(QPalette::WindowText), QColor(0x123456)) << qPrintable(sheet);
    }
}
