#include "app/config/NamingBehaviorPrompt.h"

#include "utils/widgets/MessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>

using ARVO_Brisav4::CMessageBox;

class NamingBehaviorDialog
{
    Q_DECLARE_TR_FUNCTIONS(NamingBehaviorDialog)

public:
    static QMessageBox::StandardButton ask(QWidget* parent, const QStringList& existingNames);
};

QMessageBox::StandardButton NamingBehaviorDialog::ask(QWidget* parent, const QStringList& existingNames)
{
    constexpr int nameWidth = 150;
    const CMessageBox::ElideMainTextConfig elidedName{existingNames.first(), nameWidth};
    const bool isOne = existingNames.size() == 1;
    const QString text =
        isOne ? tr("\"%1\" already exists. Do you wish to overwrite the existing file or use unique name?")
                    .arg(existingNames.first())
              : tr("%1 files with the same names already exist. Do you wish to overwrite the existing files or use "
                   "unique names?")
                    .arg(existingNames.size());
    return CMessageBox::executeTwoActionsAndCancelMessage(parent, "mbUniqueNamesOverwrite", text,
                                                          isOne ? tr("Use unique name") : tr("Use unique names"),
                                                          tr("Overwrite"), isOne ? &elidedName : nullptr);
}

namespace FileNaming {
namespace {

QStringList existingFileNames(const OutputNames& names)
{
    QStringList fileNames;
    for (const OutputPaths& paths : names) {
        for (const QString& path : paths) {
            if (QFileInfo::exists(path))
                fileNames.append(QFileInfo(path).fileName());
        }
    }
    return fileNames;
}

OutputNames nameWith(NamingBehavior behavior, Batch& batch, const QStringList& reservedPaths)
{
    for (BatchImage& image : batch)
        image.config.namingConfig.behavior = behavior;
    return generateOutputNames(batch, reservedPaths);
}

} // namespace

bool askNamingBehavior(QWidget* parent, NamingBehavior* behavior, const OutputNames& names)
{
    const QStringList existing = existingFileNames(names);
    // Where nothing is there to overwrite, nothing may be: a file that takes one of the names before its output is
    // written stays.
    const auto answer = existing.isEmpty() ? CMessageBox::DefaultAction : NamingBehaviorDialog::ask(parent, existing);
    if (answer == QMessageBox::Cancel)
        return false;
    *behavior = answer == CMessageBox::OtherAction ? NamingBehavior::Overwrite : NamingBehavior::UniqueNames;
    return true;
}

std::optional<OutputNames> chooseOutputNames(QWidget* parent, Batch& batch, const QStringList& reservedPaths)
{
    NamingBehavior behavior = NamingBehavior::Overwrite;
    const OutputNames names = nameWith(behavior, batch, reservedPaths);
    if (!askNamingBehavior(parent, &behavior, names))
        return std::nullopt;
    if (behavior == NamingBehavior::Overwrite)
        return names;
    // Names that replace nothing are unique already.
    if (existingFileNames(names).isEmpty()) {
        for (BatchImage& image : batch)
            image.config.namingConfig.behavior = behavior;
        return names;
    }
    return nameWith(behavior, batch, reservedPaths);
}

} // namespace FileNaming
