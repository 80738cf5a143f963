#include "app/controls/AddingFilesError.h"

#include "app/common/Product.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

/// As the user who runs the program: the file, or the folder, may not be read, or a folder on its way may not be
/// entered. What is gone is not.
bool isDenied(const QFileInfo& file)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(file.filePath()).constData(), R_OK, AT_EACCESS) != 0
           && errno == EACCES;
}

} // namespace

class AddingFilesErrorMessage
{
    Q_DECLARE_TR_FUNCTIONS(AddingFilesErrorMessage)

public:
    static FramelessMessageBox* create(QWidget* parent, qsizetype offeredCount, const QFileInfoList& rejected,
                                       const QStringList& undecodable)
    {
        // Paths, not names: two files of one name in different folders are told apart.
        QStringList names;
        QStringList unreadable;
        for (const QFileInfo& file : rejected) {
            names.append(file.absoluteFilePath());
            // A file that is gone is told as any other that could not be taken in.
            if (isDenied(file))
                unreadable.append(file.fileName());
        }
        const bool hasOthers = unreadable.size() < names.size();
        names += undecodable;
        // Without a file to name, neither the permissions nor the names are to blame, and the usual reason stands.
        const bool namesNone = names.isEmpty();

        QStringList reasons;
        if (hasOthers || namesNone) {
            reasons.append(
                tr("These images are either not supported or already processed in %1, or the files might be corrupted")
                    .arg(kProductFamilyName));
        }
        if (!namesNone && unreadable.size() == names.size())
            reasons.append(tr("You have no permission to read these files."));
        else if (!unreadable.isEmpty())
            reasons.append(tr("You have no permission to read %1.").arg(unreadable.join(", ")));
        if (!namesNone && undecodable.size() == names.size())
            reasons.append(tr("The names of these files are not UTF-8: rename them to import them."));
        else if (!undecodable.isEmpty())
            reasons.append(
                tr("The names of %1 are not UTF-8: rename them to import them.").arg(undecodable.join(", ")));

        FramelessMessageBox* box = FramelessMessageBox::createWarning(
            parent, tr("Sorry!"), tr("%1 of %2 image(s) could not be imported.").arg(names.size()).arg(offeredCount),
            "font-family: RobotoBold; font-size: 15px; text-align: center; color: #b1b0b0;", reasons.join('\n'),
            "color: #b1b0b0;", names, Qt::AlignCenter);
        box->addButton({tr("OK"), "pbClose", box, SLOT(accept()), FramelessMessageBoxButtonRole::Default});
        return box;
    }
};

QPointer<FramelessMessageBox> showAddingFilesError(QWidget* parent, qsizetype offeredCount,
                                                   const QFileInfoList& rejected, bool stayOnTop,
                                                   const QStringList& undecodable)
{
    FramelessMessageBox* box = AddingFilesErrorMessage::create(parent, offeredCount, rejected, undecodable);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QDialog::reject);
    if (stayOnTop)
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}
