/*
 * Copies the file's dates, size and name into attributes of the item, picks the date to display,
 * and for a raw ends with the hook for its outputs, which does nothing here.
 */
#include "app/photos/FileItemAttributesProvider.h"

#include "app/photos/AbstractFileItem.h"

void CFileItemAttributesProvider::setupAttributesFor(CAbstractFileItem& item, const QFileInfo& file, bool notify) const
{
    item.setAttribute(faLastModified, file.lastModified(), notify);
    item.setAttribute(faBirthTime, file.birthTime(), notify);
    item.setAttribute(faFileSize, file.size(), notify);
    item.setAttribute(faBaseName, file.completeBaseName(), notify);
    item.setAttribute(faSuffix, file.suffix(), notify);

    // Many file systems keep no birth time.
    for (const QDateTime& date : {item.shootDateTime(), file.birthTime(), file.lastModified()}) {
        // The first valid date wins; if none is valid, faDisplayDate is left unset.
        if (date.isValid()) {
            item.setAttribute(faDisplayDate, date, notify);
            break;
        }
    }
    if (item.isRawSource())
        setupOutputAttributesFor(item, notify);
}

void CFileItemAttributesProvider::setupOutputAttributesFor(CAbstractFileItem& /*raw*/, bool /*notify*/) const {}
