#pragma once

#include "utils/platform/StagedFile.h"
#include "utils/saving/ImageProcessingData.h"
#include "utils/saving/ImageSaveResult.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QDataStream;

/// A message between the main program and the saver. On the wire it is its id as a 32-bit integer and then its fields,
/// in Qt's data-stream form. The base class serves the commands that have no fields.
class IpcCommand
{
public:
    enum class Id : qint32 {
        CancelPendingTask = 0,
        ClientInfo = 1,
        Crash = 2,
        FileProcess = 3,
        Pause = 4,
        FileProcessingFinished = 5,
        FileProcessingStarted = 6,
        ProcessingProgress = 7,
        Quit = 8,
        Resume = 9,
        EngineInitializedCpuFallback = 10,
        EngineInitialized = 11,
        FileProcessingPublishing = 12,
    };

    explicit IpcCommand(Id id)
        : m_id(id)
    {}
    virtual ~IpcCommand() = default;

    Id id() const { return m_id; }

    /// Empty when a field holds something that the protocol cannot carry.
    QByteArray toFrame() const;

    /// Reads one command from untrusted bytes. When the result is null, the stream's status says why: ReadPastEnd when
    /// more bytes are needed, ReadCorruptData when no further bytes could make it a command.
    static std::unique_ptr<IpcCommand> read(QDataStream& stream);

private:
    virtual void writeFields(QDataStream&) const {}
    virtual void readFields(QDataStream&) {}

    Id m_id;
};

class ClientInfoCommand final : public IpcCommand
{
public:
    explicit ClientInfoCommand(QString clientId = {});

    /// A new UUID in braces.
    static QString generateClientId();

    QString clientId;

private:
    void writeFields(QDataStream& stream) const override;
    void readFields(QDataStream& stream) override;
};

class FileProcessCommand final : public IpcCommand
{
public:
    FileProcessCommand();
    FileProcessCommand(const QString& inputPath, const QString& outputPath, const Arvo::Dictionary& parameters,
                       const CustomMetadata& customMetadata, double megapixels, int jpegQuality,
                       TiffQuality tiffQuality, const QString& opticsModulePath, Arvo::ExportType exportType,
                       const FileNamingConfig& namingConfig);

    /// Its client id does not travel: the server knows who is speaking.
    BackgroundProcessing::ImageProcessingData request;

private:
    void writeFields(QDataStream& stream) const override;
    void readFields(QDataStream& stream) override;
};

class FileProcessingStartedCommand final : public IpcCommand
{
public:
    explicit FileProcessingStartedCommand(QString inputPath = {}, QString outputPath = {});

    QString inputPath;
    QString outputPath;

private:
    void writeFields(QDataStream& stream) const override;
    void readFields(QDataStream& stream) override;
};

class FileProcessingFinishedCommand final : public IpcCommand
{
public:
    explicit FileProcessingFinishedCommand(QString inputPath = {}, QString outputPath = {},
                                           ImageSaveResult result = ImageSaveResult::eNoError);

    QString inputPath;
    QString outputPath;
    ImageSaveResult result;

private:
    void writeFields(QDataStream& stream) const override;
    void readFields(QDataStream& stream) override;
};

/// Sent as a written output is about to take its name, so that a client whose saver dies before it answers can tell
/// that output from any other file. The output takes its name only once this is in the system's hands.
class FileProcessingPublishingCommand final : public IpcCommand
{
public:
    explicit FileProcessingPublishingCommand(QString inputPath = {}, QString outputPath = {},
                                             const Platform::FileIdentity& output = {});

    QString inputPath;
    /// The request's, whatever index the output then takes.
    QString outputPath;
    Platform::FileIdentity output;

private:
    void writeFields(QDataStream& stream) const override;
    void readFields(QDataStream& stream) override;
};

class ProcessingProgressCommand final : public IpcCommand
{
public:
    explicit ProcessingProgressCommand(double currentProgress = 0, qint64 processedCount = 0, qint64 totalCount = 0,
                                       double processedMpx = 0, double totalMpx = 0);

    /// Of the file in work, from 0 to 100.
    double currentProgress;
    qint64 processedCount;
    qint64 totalCount;
    double processedMpx;
    double totalMpx;

private:
    void writeFields(QDataStream& stream) const override;
    void readFields(QDataStream& stream) override;
};
