/*
 * Files each failed save under its result and announces it once it is stored.
 */
#include "app/controls/ErrorCollection.h"

#include "utils/core/Log.h"

bool ErrorCollection::addError(ImageSaveResult error, const ErrorFile& file)
{
    ASSERT_X_RETURN_VALUE(error != ImageSaveResult::eNoError, false, "No error is occurred");
    m_errors.insert(error, file);
    emit errorWasAdded(error, file);
    return true;
}
