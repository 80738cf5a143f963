/*
 * Turns a batch's processing settings and export choice into the HTML list that a tooltip can
 * show. generate() first reduces each setting to a plain text, then words it either as a label
 * with a value or, for a setting that can be off, as a greyed label when that text is empty.
 */
#include "app/queue/ProcessingQueueItemToolTipGenerator.h"

#include "app/config/FileRenamingTagConvertor.h"
#include "app/config/ProcessingConfig.h"
#include "utils/core/FileUtils.h"

namespace {

QString entry(const QString& label, const QString& value)
{
    // Only the value is escaped, so text from the user must not come in as the label. A single
    // arg() call fills both markers in one pass, so a "%2" inside the label is not taken for a
    // marker.
    return QString("<li>• <b>%1</b> %2").arg(label, value.toHtmlEscaped());
}

/// An empty value means that the option is off.
QString switchableEntry(const QString& onLabel, const QString& offLabel, const QString& value)
{
    if (value.isEmpty())
        return QString("<li><div style=\"color: #787878\">• <b>%1</b></div>").arg(offLabel);
    return entry(onLabel, value);
}

// The order is fixed, whatever the order in the config: a JPEG quality of 90 together with DNG
// gives "JPG(90), DNG". Without a known format the text is empty.
QString describeFormats(const ProcessingConfig& config)
{
    QStringList formats;
    if (config.outputFormats.contains(Arvo::ExportType::Jpeg))
        formats << QString("JPG(%1)").arg(config.jpegQuality);
    if (config.outputFormats.contains(Arvo::ExportType::Tiff))
        formats << QString("TIFF(%1)").arg(tiffQualityToString(config.tiffQuality));
    if (config.outputFormats.contains(Arvo::ExportType::Dng))
        formats << "DNG";
    return formats.join(", ");
}

QString describeDestination(const ProcessingConfig& config)
{
    if (config.outputDirType == OutputDirType::CustomFolder)
        return config.outputDir;
    // With a subfolder name, the outputs go into that subfolder and not beside their originals.
    const QString folder = ProcessingQueueItemToolTipGenerator::tr("Original folder");
    if (config.outputDir.isEmpty())
        return folder;
    // A subfolder named Export reads "Original folder, Subfolder (Export)" when untranslated.
    return QString("%1, %2 (%3)").arg(folder, ProcessingQueueItemToolTipGenerator::tr("Subfolder"), config.outputDir);
}

} // namespace

QString ProcessingQueueItemToolTipGenerator::generate(const ProcessingConfig& config,
                                                      const ExportToApplication::ExportData& exportData)
{
    const OpticalCorrections& optics = config.opticalCorrections;
    const FileNamingConfig& naming = config.namingConfig;
    const QString off;

    // The order here is the order in the tip. Since switchableEntry() sees only the text, a switch
    // that is on but yields an empty text reads as off, while a Lumivo intensity of 0 gives "0"
    // and reads as on.
    const QStringList entries{
        entry(tr("RAW processing:"), processingOptionToString(config.processingType)),
        switchableEntry(tr("Lens Softness compensation ON:"), tr("Lens Softness compensation OFF"),
                        optics.lensSoftnessActive ? convertLensSoftnessToString(optics.lensSoftness) : off),
        switchableEntry(tr("Arvo Optical Corrections ON:"), tr("Arvo Optical Corrections OFF"),
                        config.useOpticalModule ? optics.getArvoOpticalCorrectionsListString() : off),
        entry(tr("Crop mode:"), optics.convertAutoCropToStringTranslated()),
        entry(tr("Output Format(s):"), describeFormats(config)),
        // Only a JPEG takes Lumivo, and the panel hides it without one.
        switchableEntry(tr("Lumivo ON:"), tr("Lumivo OFF"),
                        config.lumivoIntensity && config.outputFormats.contains(Arvo::ExportType::Jpeg)
                            ? QString::number(*config.lumivoIntensity)
                            : off),
        entry(tr("Destination Folder:"), describeDestination(config)),
        switchableEntry(tr("File Renaming ON:"), tr("File Renaming OFF"),
                        naming.renamingEnabled ? FileRenamingTagConvertor::tokensToDisplayText(naming.pattern) : off),
        switchableEntry(tr("Export after processing:"), tr("Export after processing OFF"), exportData.applicationName),
    };
    // The entries bring their own bullets, so the list's markers and indent are turned off.
    return "<ul style=\"-qt-list-indent: 0;\" type=\"none\">" + entries.join(QString()) + "</ul>";
}
