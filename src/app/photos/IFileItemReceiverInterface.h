#pragma once

#include <functional>

class QFileInfo;

/// Takes the files that a scanner finds, one at a time, on a pool thread.
class IFileItemReceiverInterface
{
public:
    virtual ~IFileItemReceiverInterface() = default;

    /// Must never wait for the GUI thread, which may be waiting for the scanner to stop, and gives up long work once
    /// `isStopped` says so.
    virtual bool appendToCollection(const QFileInfo& file, const std::function<bool()>& isStopped) = 0;
    /// Follows the last file of each source, for the work that the files were not kept waiting for. The same rules.
    virtual void finishAppending(const std::function<bool()>& isStopped) = 0;
};
