/*
 * Walks its own copy of a list with an index that only grows, handing out one file per call.
 */
#include "app/common/FilesListSource.h"

#include "utils/core/Log.h"

CFilesListSource::CFilesListSource(const QFileInfoList& files)
    : m_files(files)
{
    ASSERT(!files.isEmpty());
}

bool CFilesListSource::next(QFileInfo& file)
{
    if (m_position == m_files.size())
        return false;
    file = m_files[m_position++];
    return true;
}
