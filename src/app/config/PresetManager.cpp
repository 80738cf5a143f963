#include "app/config/PresetManager.h"

#include "app/config/DestinationSettings.h"
#include "app/config/RenamingPresetsModel.h"
#include "app/config/SavedSettings.h"
#include "utils/core/FileUtils.h"
#include "utils/core/Log.h"
#include "utils/core/StorageLocation.h"
#include "utils/core/SystemUtils.h"
#include "utils/core/TextUtils.h"
#include "utils/platform/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <algorithm>

using namespace ARVO_Brisav4;
using Arvo::ExportType;
using LensSoftness = OpticalCorrections::LensSoftness;

namespace {

constexpr char kLastUsedPresetName[] = "BrisaPresetLastUsed";
constexpr char kShippedPresetsFolder[] = "Presets";
constexpr ProcessingOptions kDefaultMethod = ProcessingOptions::NeoKlar;
constexpr TiffQuality kDefaultTiffQuality = TiffQuality::Bits16;
/// As the file manager's menu, which offers nothing from a larger file.
constexpr qint64 kLargestPresetFile = 16 << 20;
/// Far beyond the three levels of a preset's values.
constexpr int kDeepestPresetNesting = 100;

ProcessingOptions convertStrToMethod(const QString& text)
{
    const std::optional<ProcessingOptions> method = processingOptionFromString(text);
    ASSERT_X_RETURN_VALUE(method, kDefaultMethod, "Method should be properly filled");
    return *method;
}

ExportType convertStrToFormat(const QString& text)
{
    static const QMap<QString, ExportType> formats = {
        {"JPG", ExportType::Jpeg}, {"JPEG", ExportType::Jpeg}, {"TIFF", ExportType::Tiff}, {"DNG", ExportType::Dng}};
    ASSERT_X_RETURN_VALUE(formats.contains(text), ExportType::Jpeg, "Format should be properly filled");
    return formats[text];
}

int convertStrToJpegQuality(const QString& text)
{
    bool isNumber = false;
    const int quality = text.toInt(&isNumber);
    ASSERT_X_RETURN_VALUE(isNumber, kDefaultJpegQuality, "Jpeg quality should be properly filled");
    return std::clamp(quality, 1, 100);
}

TiffQuality convertStrToTiffCompression(const QString& text)
{
    const qsizetype number = QStringList{"8-bit", "8-bitCompressed", "16-bit", "16-bitCompressed"}.indexOf(text);
    ASSERT_X_RETURN_VALUE(number >= 0, TiffQuality::Bits8, "Tiff compression should be properly filled");
    return static_cast<TiffQuality>(number);
}

LensSoftness convertStrToLensSoftness(const QString& text)
{
    const qsizetype number = QStringList{"Soft", "Standard", "Strong", "Hard"}.indexOf(text);
    ASSERT_X_RETURN_VALUE(number >= 0, LensSoftness::Soft, "LensSoftness should be properly filled");
    return static_cast<LensSoftness>(number);
}

/// A preset file declares none, and the entities of one are expanded anew at each reference: a file of 154 KB took
/// its reading to 800 MB and two seconds, and every preset launch reads every file, whichever preset it asks for. A
/// document type that only names the document element is harmless, and some editors write one.
bool declaresEntities(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD())
            return !reader.entityDeclarations().isEmpty() || reader.text().contains(QLatin1String("<!ENTITY"));
        // A declaration comes before the document element or not at all.
        if (reader.isStartElement())
            return false;
    }
    return false;
}

/// What one preset element states.
struct Preset
{
    std::optional<ProcessingOptions> method;
    ExportTypes formats;
    std::optional<int> jpegQuality;
    std::optional<TiffQuality> tiffQuality;
    OpticalCorrections corrections;
};

Preset readPreset(const QDomElement& element)
{
    Preset preset;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        const QString text = child.firstChild().toText().data();
        if (name == "method")
            preset.method = convertStrToMethod(text);
        else if (name == "format")
            preset.formats.insert(convertStrToFormat(text));
        else if (name == "format_jpg_quality")
            preset.jpegQuality = convertStrToJpegQuality(text);
        else if (name == "tiff_quality")
            preset.tiffQuality = convertStrToTiffCompression(text);
        else if (name == "lens_softness")
            preset.corrections.lensSoftness = convertStrToLensSoftness(text);
        else if (name == "lens_distortion")
            preset.corrections.lensDistortionActive = text == "true";
    }
    return preset;
}

void warnOfGaps(const Preset& preset, const QString& path)
{
    if (!preset.method)
        LOG_WARNING("No denoising method in preset file: ", path, "\nNeoKlar will be used.");
    if (preset.formats.isEmpty())
        LOG_WARNING("No output file formats in preset file: ", path, "\n[DNG] will be used.");
    if (!preset.jpegQuality)
        LOG_WARNING("No jpeg quality in preset file: ", path, "\n", kDefaultJpegQuality, " will be used.");
    if (!preset.tiffQuality) {
        LOG_WARNING("No tiff quality in preset file: ", path, "\n", tiffQualityToString(kDefaultTiffQuality),
                    " will be used.");
    }
}

ProcessingConfig configOf(const Preset& preset)
{
    ProcessingConfig config(preset.method.value_or(kDefaultMethod), savedAdvancedSettings(),
                            preset.jpegQuality.value_or(kDefaultJpegQuality), savedLumivo(), preset.corrections, true,
                            preset.tiffQuality.value_or(kDefaultTiffQuality),
                            preset.formats.isEmpty() ? ExportTypes{ExportType::Dng} : preset.formats,
                            OutputDirType::Subfolder, OutputPath::defaultOutputSubFolder(),
                            savedNamingConfig(RenamingPresetsModel()), {},
                            QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm"));
    config.applyLensSoftnessOfMethod();
    return config;
}

} // namespace

PresetManager::PresetManager(const QString& presetName, const std::optional<QString>& group)
    : m_presetName(presetName)
    , m_group(group)
{
    loadPresetsFromFolder(CStorageLocation::presetsFilesPath());
}

void PresetManager::installShippedPresets()
{
    const QDir shipped(QDir(CStorageLocation::getExecutableDir()).filePath(kShippedPresetsFolder));
    if (!shipped.exists())
        return;
    const QDir target(QDir::cleanPath(CStorageLocation::presetsFilesPath()));
    if (!QDir().mkpath(target.path())) {
        LOG_ERROR("Cannot install the presets in ", target.path());
        return;
    }

    // Each file appears whole under its name, since another mode may be reading the folder while it starts, and
    // a file the user already has there is theirs: a rename never replaces one.
    for (const QFileInfo& file : shipped.entryInfoList(QDir::Files)) {
        const QString installed = target.filePath(file.fileName());
        if (QFileInfo::exists(installed))
            continue;
        QFile source(file.filePath());
        QTemporaryFile staging(target.filePath(".preset-XXXXXX"));
        const bool copied = source.open(QIODevice::ReadOnly) && staging.open()
                            && staging.write(source.readAll()) == file.size() && staging.flush()
                            && staging.rename(installed);
        if (copied)
            staging.setAutoRemove(false);
        else if (!QFileInfo::exists(installed))
            LOG_ERROR("Cannot install the preset ", installed);
    }
}

std::optional<ProcessingConfig> PresetManager::processingConfig() const
{
    if (isLastUsedPreset())
        return ProcessingConfig();
    if (const ProcessingConfig* const preset = requested())
        return *preset;
    // Running either of them could apply the other's settings to the photographs without a word.
    if (const auto named = m_presets.find(m_presetName); named != m_presets.end() && !m_group && named->size() > 1) {
        LOG_ERROR("Presets of several groups are named ", m_presetName, ": \"", named->keys().join("\", \""),
                  "\". None of them is run; --preset-group names the group of the one to run.");
    }
    return std::nullopt;
}

bool PresetManager::hasProcessingConfig() const
{
    return isLastUsedPreset() || requested();
}

const ProcessingConfig* PresetManager::requested() const
{
    const auto named = m_presets.find(m_presetName);
    if (named == m_presets.end())
        return nullptr;
    if (m_group) {
        const auto preset = named->find(*m_group);
        return preset == named->end() ? nullptr : &*preset;
    }
    return named->size() == 1 ? &named->first() : nullptr;
}

// A preset that the file manager's menu names with its group is that preset, though its title holds the word.
bool PresetManager::isLastUsedPreset() const
{
    return m_presetName.contains(kLastUsedPresetName) && !(m_group && requested());
}

void PresetManager::clearPresetName()
{
    m_presetName.clear();
}

void PresetManager::loadPresetsFromFolder(const QDir& folder)
{
    LOG_DEBUG("Trying to find presets in folder: ", folder.path());
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Readable, QDir::Unsorted))
        loadPresetFromFile(file.filePath());
}

void PresetManager::loadPresetFromFile(const QString& path)
{
    // A link among the presets may lead to a named pipe, which a plain open would wait on for ever.
    QFile file(path);
    if (!Platform::openRegularFile(file, QIODevice::ReadOnly | QIODevice::Text)) {
        LOG_ERROR(file.exists() ? "Cannot open preset file for reading: " : "Preset file doesn't exist: ", path);
        return;
    }
    if (file.size() > kLargestPresetFile) {
        LOG_ERROR("Preset file is larger than ", kLargestPresetFile,
                  " bytes, so none of its presets is offered: ", path);
        return;
    }
    const QByteArray content = file.readAll();
    if (declaresEntities(content)) {
        LOG_ERROR("Preset file declares entities in its document type, so none of its presets is offered: ", path);
        return;
    }
    if (isXmlNestedDeeperThan(content, kDeepestPresetNesting)) {
        LOG_ERROR("Preset file has elements nested more than ", kDeepestPresetNesting,
                  " levels deep, so none of its presets is offered: ", path);
        return;
    }
    QDomDocument document;
    QString error;
    int line = 0;
    if (!document.setContent(content, &error, &line)) {
        LOG_ERROR("Preset file is not well-formed XML, so none of its presets is offered: ", path, ", line ", line,
                  ": ", error);
        return;
    }

    for (QDomElement element = document.documentElement().firstChildElement("preset"); !element.isNull();
         element = element.nextSiblingElement("preset")) {
        const QString title = element.attribute("title");
        if (title.isEmpty())
            continue;
        const Preset preset = readPreset(element);
        warnOfGaps(preset, path);
        const QString group = element.attribute("group");
        m_presets[unifyPresetName(group, title)].insert(group, configOf(preset));
    }
}
