#pragma once

#include "utils/platform/StagedFile.h"
#include "utils/saving/ImageProcessingData.h"
#include "utils/saving/ImageSaveResult.h"
#include "utils/tasks/CancelFlag.h"

#include <QStringList>

#include <atomic>
#include <optional>
#include <string>
#include <system_error>

namespace BackgroundProcessing {

/// The folders that a save made for its output. Unless keep() was called they are removed again when empty, so that a
/// batch whose every output failed leaves no empty folder behind.
class CreatedFolders
{
public:
    CreatedFolders() = default;
    ~CreatedFolders();
    CreatedFolders(const CreatedFolders&) = delete;
    CreatedFolders& operator=(const CreatedFolders&) = delete;

    /// Makes the folder and those above it that are missing.
    bool make(const QString& folder);
    void keep() { m_made.clear(); }

private:
    /// The deepest first.
    QStringList m_made;
};

/// One attempt at a request: prepare(), write() and publish(), each only after the one before gave eNoError. Whatever
/// happens before publish(), the output's name is not touched. The steps may run on different threads; interrupt(),
/// isInterrupted(), progress() and request() are safe beside them.
class ImageSave
{
public:
    explicit ImageSave(const ImageProcessingData& request);

    const ImageProcessingData& request() const { return m_request; }
    /// The request's output path, or once publish() has given the output another name, that one.
    const QString& outputPath() const { return m_outputPath; }

    /// Checks the input, creates the output folder, and checks that it can take the file.
    ImageSaveResult prepare();
    /// The long step.
    ImageSaveResult write();
    /// Without the user's choice to overwrite, a file that has taken the output's name stays, and the output takes the
    /// next free index of that name.
    ImageSaveResult publish();

    /// Makes write() fail soon.
    void interrupt() { m_interrupted.set(); }
    bool isInterrupted() const { return m_interrupted.IsCancelled(); }

    /// From 0 to 1.
    double progress() const { return m_progress; }

    /// Of the written output, which publish() gives its name. None before prepare() has made it.
    std::optional<Platform::FileIdentity> outputIdentity() const { return m_output.identity(); }

private:
    ImageSaveResult checkInput() const;
    ImageSaveResult checkOutputPath() const;
    ImageSaveResult createOutputFolder();
    ImageSaveResult checkOutputFolder() const;
    ImageSaveResult checkFreeSpace() const;
    ImageSaveResult resultOf(std::error_code writeError) const;
    ImageSaveResult fail(ImageSaveResult result, const std::string& reason) const;

    const ImageProcessingData m_request;
    const QString m_inputPath;
    const QString m_outputFolder;
    /// Before the output, which is gone by the time the folders are removed.
    CreatedFolders m_createdFolders;
    Platform::StagedFile m_output;
    QString m_outputPath;
    CancelFlag m_interrupted;
    std::atomic<double> m_progress = 0;
};

} // namespace BackgroundProcessing
