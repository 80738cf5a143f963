#include "utils/saving/ImageSaveResult.h"

#include "utils/core/Log.h"

#include <QObject>

QString imageSaveResultToStr(ImageSaveResult result)
{
    switch (result) {
    case ImageSaveResult::eNoError:
        return QStringLiteral("eNoError");
    case ImageSaveResult::eInputImageAccessError:
        return QStringLiteral("eInputImageAccessError");
    case ImageSaveResult::eNoFreeSpaceError:
        return QStringLiteral("eNoFreeSpaceError");
    case ImageSaveResult::eOutputFolderWriteProtected:
        return QStringLiteral("eOutputFolderWriteProtected");
    case ImageSaveResult::eOutputFolderNotExist:
        return QStringLiteral("eOutputFolderNotExist");
    case ImageSaveResult::eGeneralProcessingError:
        return QStringLiteral("eGeneralProcessingError");
    case ImageSaveResult::eOutputFolderNotCreated:
        return QStringLiteral("eOutputFolderNotCreated");
    }
    ASSERT(false);
    return QStringLiteral("unknown error");
}

QString imageSaveResultErrorSrtring(ImageSaveResult error)
{
    switch (error) {
    case ImageSaveResult::eInputImageAccessError:
        return QObject::tr("the input image could not be found.");
    case ImageSaveResult::eNoFreeSpaceError:
        return QObject::tr("there's no more space on the destination drive.");
    case ImageSaveResult::eOutputFolderWriteProtected:
        return QObject::tr("the destination folder is write protected.");
    case ImageSaveResult::eOutputFolderNotExist:
        return QObject::tr("the destination folder couldn't be found.");
    case ImageSaveResult::eGeneralProcessingError:
        return QObject::tr("a processing error occurred.");
    case ImageSaveResult::eOutputFolderNotCreated:
        return QObject::tr("the destination folder couldn't be created.");
    case ImageSaveResult::eNoError:
        break;
    }
    ASSERT_X(false, "You can not be here");
    return {};
}
