#pragma once

#include <QMetaType>
#include <QString>

/// How one save ended. The numbers cross the saver's socket.
enum class ImageSaveResult {
    eNoError = 0,
    eInputImageAccessError = 1,
    eNoFreeSpaceError = 2,
    eOutputFolderWriteProtected = 3,
    eOutputFolderNotExist = 4,
    eGeneralProcessingError = 5,
    eOutputFolderNotCreated = 6,
};

/// The enumerator's name, for the log.
QString imageSaveResultToStr(ImageSaveResult result);

/// The translated end of a sentence such as "1 image couldn't be processed as ". Empty for eNoError.
QString imageSaveResultErrorSrtring(ImageSaveResult error);

Q_DECLARE_METATYPE(ImageSaveResult)
