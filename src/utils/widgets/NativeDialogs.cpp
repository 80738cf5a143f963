/*
 * Turns the program's filter strings into name filters for Qt and runs the file dialogs with them.
 * Both open calls send their filter through nameFilters(), which splits it into entries and has
 * patternsInBothCases() widen the patterns of each. The single instance holds no data, so calls do
 * not depend on one another.
 */
#include "utils/widgets/NativeDialogs.h"

#include <QPointer>
#include <QRegularExpression>

namespace ARVO_Brisav4 {
namespace {

// "*.Jpg;*.png" becomes "*.Jpg *.jpg *.JPG *.png *.PNG": the second "*.png", which lowering the
// case gives again, is dropped. Qt wants blanks between patterns.
QString patternsInBothCases(const QString& patterns)
{
    static const QRegularExpression separators("[; ]");
    QStringList result;
    for (const QString& pattern : patterns.split(separators, Qt::SkipEmptyParts))
        result << pattern << pattern.toLower() << pattern.toUpper();
    result.removeDuplicates();
    return result.join(' ');
}

} // namespace

CNativeDialogs& CNativeDialogs::getInstance()
{
    static CNativeDialogs instance;
    return instance;
}

QStringList CNativeDialogs::nameFilters(const QString& filter)
{
    // The patterns are the last pair of brackets, which may hold no others, so "Raw (old) (*.a)"
    // has the name "Raw (old)".
    static const QRegularExpression named(R"(^(.*?)\s*\(([^()]*)\)$)");
    QStringList filters;
    for (const QString& entry : filter.split(";;", Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = named.match(entry.trimmed());
        const QString name = match.hasMatch() ? match.captured(1) : tr("Image Files");
        // Both places are filled in one call, so a "%2" inside a name is left as it is.
        filters << QString("%1 (%2)").arg(name, patternsInBothCases(match.hasMatch() ? match.captured(2) : entry));
    }
    return filters;
}

QStringList CNativeDialogs::getOpenFileNamesFromOneDirectory(QWidget* parent, const QString& caption,
                                                             const QString& filter, const QString& folder,
                                                             QFileDialog::Options options) const
{
    // On the heap and guarded, since the parent may be destroyed while the dialog runs.
    const QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, folder);
    dialog->setOptions(options | QFileDialog::HideNameFilterDetails);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters(nameFilters(filter));
    dialog->setLabelText(QFileDialog::FileName, tr("File Name"));
    // If the parent takes the dialog with it, exec() gives Rejected; the null pointer is then not
    // followed, and deleting it does nothing.
    const QStringList files = dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    delete dialog;
    return files;
}

QString CNativeDialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& folderOrFile,
                                        const QString& filter, QString* selectedFilter,
                                        QFileDialog::Options options) const
{
    // The static call takes one string, so the entries are joined again. What selectedFilter
    // receives is an entry with widened patterns, not the caller's own wording.
    return QFileDialog::getOpenFileName(parent, caption, folderOrFile, nameFilters(filter).join(";;"), selectedFilter,
                                        options);
}

} // namespace ARVO_Brisav4
