#pragma once

class QFileInfo;

/// Hands files to the scanner one at a time. Read by one thread at a time.
class IFilesSource
{
public:
    virtual ~IFilesSource() = default;

    /// Called once, before the first next().
    virtual void start() = 0;

    /// False, with `file` untouched, when no file is left.
    virtual bool next(QFileInfo& file) = 0;
};
