#include "app/controls/AddingFilesError.h"

#include "app/common/Product.h"

#include <QCoreApplication>

class AddingFilesErrorMessage
{
    Q_DECLARE_TR_FUNCTIONS(AddingFilesErrorMessage)

public:
    static FramelessMessageBox* create(QWidget* parent, qsizetype offeredCount, const QStringList& rejectedPaths)
    {
        FramelessMessageBox* box = FramelessMessageBox::createWarning(
            parent, tr("Sorry!"),
            tr("%1 of %2 image(s) could not be imported.").arg(rejectedPaths.size()).arg(offeredCount),
            "font-family: RobotoBold; font-size: 15px; text-align: center; color: #b1b0b0;",
            tr("These images are either not supported or already processed in %1, or the files might be corrupted")
                .arg(kProductFamilyName),
            "color: #b1b0b0;", rejectedPaths, Qt::AlignCenter);
        box->addButton({tr("OK"), "pbClose", box, SLOT(accept()), FramelessMessageBoxButtonRole::Default});
        return box;
    }
};

QPointer<FramelessMessageBox> showAddingFilesError(QWidget* parent, qsizetype offeredCount,
                                                   const QStringList& rejectedPaths, bool stayOnTop)
{
    FramelessMessageBox* box = AddingFilesErrorMessage::create(parent, offeredCount, rejectedPaths);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QDialog::reject);
    if (stayOnTop)
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}
