#include "utils/saving/IpcCommand.h"

#include "utils/saving/IpcFields.h"

#include <QDataStream>
#include <QIODevice>
#include <QUuid>

#include <utility>

using namespace IpcFields;

namespace {

constexpr auto kStreamVersion = QDataStream::Qt_6_0;

std::unique_ptr<IpcCommand> makeCommand(IpcCommand::Id id)
{
    switch (id) {
    case IpcCommand::Id::ClientInfo:
        return std::make_unique<ClientInfoCommand>();
    case IpcCommand::Id::FileProcess:
        return std::make_unique<FileProcessCommand>();
    case IpcCommand::Id::FileProcessingFinished:
        return std::make_unique<FileProcessingFinishedCommand>();
    case IpcCommand::Id::FileProcessingStarted:
        return std::make_unique<FileProcessingStartedCommand>();
    case IpcCommand::Id::FileProcessingPublishing:
        return std::make_unique<FileProcessingPublishingCommand>();
    case IpcCommand::Id::ProcessingProgress:
        return std::make_unique<ProcessingProgressCommand>();
    default:
        return std::make_unique<IpcCommand>(id);
    }
}

} // namespace

QByteArray IpcCommand::toFrame() const
{
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << m_id;
    writeFields(stream);
    return stream.status() == QDataStream::Ok ? frame : QByteArray();
}

std::unique_ptr<IpcCommand> IpcCommand::read(QDataStream& stream)
{
    stream.setVersion(kStreamVersion);
    std::unique_ptr<IpcCommand> command = makeCommand(readEnum(stream, Id::FileProcessingPublishing));
    command->readFields(stream);
    return stream.status() == QDataStream::Ok ? std::move(command) : nullptr;
}

ClientInfoCommand::ClientInfoCommand(QString clientId)
    : IpcCommand(Id::ClientInfo)
    , clientId(std::move(clientId))
{}

QString ClientInfoCommand::generateClientId()
{
    return QUuid::createUuid().toString();
}

void ClientInfoCommand::writeFields(QDataStream& stream) const
{
    stream << clientId;
}

void ClientInfoCommand::readFields(QDataStream& stream)
{
    clientId = readText(stream);
}

FileProcessCommand::FileProcessCommand()
    : IpcCommand(Id::FileProcess)
{}

FileProcessCommand::FileProcessCommand(const QString& inputPath, const QString& outputPath,
                                       const Arvo::Dictionary& parameters, const CustomMetadata& customMetadata,
                                       double megapixels, int jpegQuality, TiffQuality tiffQuality,
                                       const QString& opticsModulePath, Arvo::ExportType exportType,
                                       const FileNamingConfig& namingConfig)
    : IpcCommand(Id::FileProcess)
    , request{.clientId = {},
              .input = QFileInfo(inputPath),
              .outputPath = outputPath,
              .megapixels = megapixels,
              .parameters = parameters,
              .customMetadata = customMetadata,
              .jpegQuality = jpegQuality,
              .tiffQuality = tiffQuality,
              .opticsModulePath = opticsModulePath,
              .exportType = exportType,
              .namingConfig = namingConfig}
{}

void FileProcessCommand::writeFields(QDataStream& stream) const
{
    stream << request.input.filePath() << request.outputPath;
    writeDictionary(stream, request.parameters);
    writeMetadata(stream, request.customMetadata);
    stream << request.megapixels << qint32(request.jpegQuality) << qint32(request.tiffQuality)
           << request.opticsModulePath << qint32(request.exportType);
    const FileNamingConfig& naming = request.namingConfig;
    stream << quint32(naming.renamingEnabled) << naming.pattern << qint32(naming.behavior);
}

void FileProcessCommand::readFields(QDataStream& stream)
{
    request.input = QFileInfo(readText(stream));
    request.outputPath = readText(stream);
    request.parameters = readDictionary(stream);
    request.customMetadata = readMetadata(stream);
    stream >> request.megapixels >> request.jpegQuality;
    request.tiffQuality = readEnum(stream, TiffQuality::Bits16Compressed);
    request.opticsModulePath = readText(stream);
    request.exportType = readEnum(stream, Arvo::ExportType::Dng);
    request.namingConfig.renamingEnabled = readNumber<quint32>(stream) != 0;
    request.namingConfig.pattern = readText(stream);
    request.namingConfig.behavior = readEnum(stream, NamingBehavior::Overwrite);
}

FileProcessingStartedCommand::FileProcessingStartedCommand(QString inputPath, QString outputPath)
    : IpcCommand(Id::FileProcessingStarted)
    , inputPath(std::move(inputPath))
    , outputPath(std::move(outputPath))
{}

void FileProcessingStartedCommand::writeFields(QDataStream& stream) const
{
    stream << inputPath << outputPath;
}

void FileProcessingStartedCommand::readFields(QDataStream& stream)
{
    inputPath = readText(stream);
    outputPath = readText(stream);
}

FileProcessingFinishedCommand::FileProcessingFinishedCommand(QString inputPath, QString outputPath,
                                                             ImageSaveResult result)
    : IpcCommand(Id::FileProcessingFinished)
    , inputPath(std::move(inputPath))
    , outputPath(std::move(outputPath))
    , result(result)
{}

void FileProcessingFinishedCommand::writeFields(QDataStream& stream) const
{
    stream << inputPath << outputPath << qint32(result);
}

void FileProcessingFinishedCommand::readFields(QDataStream& stream)
{
    inputPath = readText(stream);
    outputPath = readText(stream);
    result = readEnum(stream, ImageSaveResult::eOutputFolderNotCreated);
}

FileProcessingPublishingCommand::FileProcessingPublishingCommand(QString inputPath, QString outputPath,
                                                                 const Platform::FileIdentity& output)
    : IpcCommand(Id::FileProcessingPublishing)
    , inputPath(std::move(inputPath))
    , outputPath(std::move(outputPath))
    , output(output)
{}

void FileProcessingPublishingCommand::writeFields(QDataStream& stream) const
{
    stream << inputPath << outputPath << output.device << output.inode << output.size << output.modifiedNs
           << output.bornNs;
}

void FileProcessingPublishingCommand::readFields(QDataStream& stream)
{
    inputPath = readText(stream);
    outputPath = readText(stream);
    stream >> output.device >> output.inode >> output.size >> output.modifiedNs >> output.bornNs;
}

ProcessingProgressCommand::ProcessingProgressCommand(double currentProgress, qint64 processedCount, qint64 totalCount,
                                                     double processedMpx, double totalMpx)
    : IpcCommand(Id::ProcessingProgress)
    , currentProgress(currentProgress)
    , processedCount(processedCount)
    , totalCount(totalCount)
    , processedMpx(processedMpx)
    , totalMpx(totalMpx)
{}

void ProcessingProgressCommand::writeFields(QDataStream& stream) const
{
    stream << currentProgress << processedCount << totalCount << processedMpx << totalMpx;
}

void ProcessingProgressCommand::readFields(QDataStream& stream)
{
    stream >> currentProgress >> processedCount >> totalCount >> processedMpx >> totalMpx;
}
