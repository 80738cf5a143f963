#pragma once

#include "app/common/IFilesSource.h"

#include <QFileInfo>
#include <QList>

/// The files of a list that is known in advance, in list order.
class CFilesListSource : public IFilesSource
{
public:
    explicit CFilesListSource(const QFileInfoList& files);

    void start() override {}
    bool next(QFileInfo& file) override;

private:
    const QFileInfoList m_files;
    qsizetype m_position = 0;
};
