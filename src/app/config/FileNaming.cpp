/*
 * Works out the output paths of a batch, one for each image and format. Each image's pattern is
 * converted to a base name once, and the namer then settles the full path for each extension. A
 * single namer serves the whole batch, so names given to earlier images can be taken into account
 * for later ones.
 */
#include "app/config/FileNaming.h"

#include "app/common/FileExtensions.h"
#include "app/config/FileRenamingTagConvertor.h"
#include "app/config/OutputNamer.h"
#include "app/config/ProcessingNames.h"
#include "utils/core/Log.h"

namespace FileNaming {
namespace {

QString methodText(const BatchImage& image)
{
    const ProcessingOptions method = image.config.processingType;
    // An image that does not support Klar is named after Norv, even though its configuration still
    // says Klar.
    const bool fallsBackToNorv = method == ProcessingOptions::Klar && !image.supportsKlar;
    return processingOptionToString(fallsBackToNorv ? ProcessingOptions::Norv : method);
}

QString convertedName(const FileRenamingTagConvertor::FileDataForConversion& data, const QString& pattern)
{
    const QString name = FileRenamingTagConvertor::convert(data, pattern);
    ASSERT_X(!name.isEmpty(), "convertedName is empty");
    // The file's own name holds whatever a name on its volume may, and takes the replacements of any other value.
    return name.isEmpty() ? FileRenamingTagConvertor::convert(data, QStringLiteral("<tag_filename>")) : name;
}

OutputPath::PhotoIdentity identityOf(const FileRenamingTagConvertor::FileDataForConversion& data)
{
    // Asks the conversion data and not the image, whose metadata may be null to have naming read
    // it. When there is none here either, the identity rests on the file name alone.
    return data.metadata ? OutputPath::identityOfSource(data.fileInfo, *data.metadata)
                         : OutputPath::PhotoIdentity{data.fileInfo.fileName(), {}};
}

OutputPaths generateOutputNamesHelper(const BatchImage& image, int sequenceNumber, OutputNamer& namer)
{
    const ProcessingConfig& config = image.config;
    const QFileInfo source(image.sourcePath);
    // The folder is worked out per image, since it can depend on where the source lies.
    const QDir folder(config.getOutputDirPath(source));
    const FileRenamingTagConvertor::FileDataForConversion data(source, methodText(image), sequenceNumber,
                                                               image.metadata);
    const QString name = convertedName(data, config.namingConfig.pattern);
    const OutputPath::PhotoIdentity identity = identityOf(data);

    OutputPaths paths;
    for (const Arvo::ExportType format : config.outputFormats) {
        const QString extension = '.' + QString::fromStdString(extensionForExportType(format));
        // The formats of one image share name and identity and differ only in the extension, so
        // the conversion above need not be repeated.
        paths.insert(format, namer.take(folder, name, extension, config.namingConfig.behavior, identity));
    }
    ASSERT(!paths.isEmpty());
    return paths;
}

} // namespace

OutputNames generateOutputNames(const Batch& batch, const QStringList& reservedPaths)
{
    // All source paths are gathered before any name is given, so that the namer knows the sources
    // of later images while it names the first.
    QStringList sourcePaths;
    for (const BatchImage& image : batch)
        sourcePaths.append(image.sourcePath);

    OutputNamer namer(sourcePaths, reservedPaths);
    OutputNames names;
    int sequenceNumber = 0;
    // The number is raised before use, so the first image gets 1; the order of the batch therefore
    // decides any number in a name.
    for (const BatchImage& image : batch)
        names.insert(image.sourcePath, generateOutputNamesHelper(image, ++sequenceNumber, namer));
    ASSERT(!names.isEmpty());
    return names;
}

} // namespace FileNaming
