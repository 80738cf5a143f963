#include "app/controls/AddingFilesError.h"

#include "app/common/Product.h"

#include <QCoreApplication>

class AddingFilesErrorMessage
{
    Q_DECLARE_TR_FUNCTIONS(AddingFilesErrorMessage)

public:
    static FramelessMessageBox* create(QWidget* parent, qsizetype offeredCount, const QFileInfoList& rejected)
    {
        QStringList names;
        QStringList unreadable;
        for (const QFileInfo& listed : rejected) {
            // Afresh: what a QFileInfo once learnt it keeps.
            const QFileInfo file(listed.filePath());
            names.append(file.fileName());
            // A file that is gone is told as any other that could not be taken in.
            if (file.exists() && !file.isReadable())
                unreadable.append(file.fileName());
        }
        const QString generic =
            tr("These images are either not supported or already processed in %1, or the files might be corrupted")
                .arg(kProductFamilyName);
        QString reasons;
        if (unreadable.size() == names.size())
            reasons = tr("You have no permission to read these files.");
        else if (unreadable.isEmpty())
            reasons = generic;
        else
            reasons = generic + "\n" + tr("You have no permission to read %1.").arg(unreadable.join(", "));

        FramelessMessageBox* box = FramelessMessageBox::createWarning(
            parent, tr("Sorry!"), tr("%1 of %2 image(s) could not be imported.").arg(names.size()).arg(offeredCount),
            "font-family: RobotoBold; font-size: 15px; text-align: center; color: #b1b0b0;", reasons, "color: #b1b0b0;",
            names, Qt::AlignCenter);
        box->addButton({tr("OK"), "pbClose", box, SLOT(accept()), FramelessMessageBoxButtonRole::Default});
        return box;
    }
};

QPointer<FramelessMessageBox> showAddingFilesError(QWidget* parent, qsizetype offeredCount,
                                                   const QFileInfoList& rejected, bool stayOnTop)
{
    FramelessMessageBox* box = AddingFilesErrorMessage::create(parent, offeredCount, rejected);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QDialog::reject);
    if (stayOnTop)
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}
