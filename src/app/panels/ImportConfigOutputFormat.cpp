#include "app/panels/ImportConfigOutputFormat.h"

#include "app/config/ProcessingEstimationManager.h"
#include "app/config/SavedSettings.h"
#include "app/controls/HelpToolTip.h"
#include "app/panels/GroupHeader.h"
#include "app/panels/PanelParts.h"
#include "app/panels/PanelToolTips.h"
#include "app/photos/FileItemUtils.h"
#include "utils/core/FileUtils.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSvgWidget>

#include <algorithm>
#include <cmath>

using namespace ARVO_Brisav4;
using Arvo::ExportType;

namespace {

constexpr int kLowestJpegQuality = 10;
constexpr int kRowHeight = 24;
constexpr int kSwitchColumnWidth = 100;

constexpr std::pair<TiffQuality, const char*> kTiffQualities[] = {
    {TiffQuality::Bits8, QT_TRANSLATE_NOOP("CImportConfigOutputFormat", "8-bit")},
    {TiffQuality::Bits8Compressed, QT_TRANSLATE_NOOP("CImportConfigOutputFormat", "8-bit compressed")},
    {TiffQuality::Bits16, QT_TRANSLATE_NOOP("CImportConfigOutputFormat", "16-bit")},
};

/// "50.0-80.0MB", in the unit that suits the middle of the range.
QString sizeRangeText(const SizeEstimationUtils::SizeRange& range)
{
    constexpr double kStep = 1024;
    // The units are the same in every language.
    constexpr const char* kUnits[] = {"bytes", "KB", "MB", "GB", "TB"};
    auto least = static_cast<double>(range.first);
    auto most = static_cast<double>(range.second);
    std::size_t unit = 0;
    for (; (least + most) / 2 >= kStep && unit + 1 < std::size(kUnits); ++unit) {
        least /= kStep;
        most /= kStep;
    }
    return QString("%1-%2%3").arg(QString::number(least, 'f', 1), QString::number(most, 'f', 1), kUnits[unit]);
}

/// The outputs of one photograph, with their qualities.
struct Outputs
{
    ProcessingOptions method;
    ExportTypes formats;
    int jpegQuality;
    TiffQuality tiffQuality;
};

void addEstimate(SizeEstimationUtils::SizeRange& total, double megapixels, const Outputs& outputs)
{
    using namespace SizeEstimationUtils;
    const auto add = [&total](const SizeRange& range) {
        total.first += range.first;
        total.second += range.second;
    };
    if (outputs.formats.contains(ExportType::Jpeg))
        add(getEstimatedFilesizeJPEG(megapixels, outputs.method, outputs.jpegQuality));
    if (outputs.formats.contains(ExportType::Dng))
        add(getEstimatedFilesizeDNG(megapixels, outputs.method));
    if (outputs.formats.contains(ExportType::Tiff))
        add(getEstimatedFilesizeTIFF(megapixels, outputs.method, outputs.tiffQuality));
}

} // namespace

CImportConfigOutputFormat::CImportConfigOutputFormat(QWidget* parent)
    : SettingsPanel("outputFormatWidget", "outputFormatHeader", parent)
{
    header()->setToolTipAction(new ToolTipOutputFormatAction(this));
    column()->setSpacing(2);
    column()->addWidget(createFormatBox(ExportType::Dng, "formatDngCheckBox"));
    column()->addWidget(createTiffRow());
    column()->addWidget(createJpegRows());
    column()->addLayout(createStorageRow());

    setTiffQuality(savedTiffQuality());
    setJpegQuality(savedJpegQuality());
    setLumivoIntensity(savedLumivoIntensity());
    updateRows();
    CImportConfigOutputFormat::retranslate();

    connect(m_tiffQuality, &QComboBox::currentIndexChanged, this, &CImportConfigOutputFormat::outputFormatsChanged);
    connect(m_jpegQuality, &QSlider::valueChanged, this, &CImportConfigOutputFormat::outputFormatsChanged);
    connect(m_lumivo, &QCheckBox::toggled, this, &CImportConfigOutputFormat::updateRows);
}

CImportConfigOutputFormat::~CImportConfigOutputFormat() = default;

void CImportConfigOutputFormat::setupOutputFormat()
{
    const ExportTypes formats = savedOutputFormats();
    ASSERT_X_RETURN(!formats.isEmpty(), "defaultOutputFileFormats should not be empty!");
    setOutputFormats(formats);
    if (formats.contains(ExportType::Jpeg))
        setLumivoEnabled(savedLumivoEnabled());
}

void CImportConfigOutputFormat::restoreSavedSettings()
{
    setOutputFormats(savedOutputFormats());
    m_tiffQuality->setCurrentIndex(std::max(m_tiffQuality->findData(QVariant::fromValue(savedTiffQuality())), 0));
    setJpegQuality(savedJpegQuality());
    setLumivoEnabled(savedLumivoEnabled());
    setLumivoIntensity(savedLumivoIntensity());
}

ExportTypes CImportConfigOutputFormat::outputFormats() const
{
    ExportTypes formats;
    for (const auto& [format, box] : m_formats.asKeyValueRange()) {
        if (box->isChecked())
            formats.insert(format);
    }
    return formats;
}

void CImportConfigOutputFormat::setOutputFormats(const ExportTypes& formats)
{
    // Checking comes first, since the last checked box refuses to be unchecked.
    for (const bool checked : {true, false}) {
        for (const auto& [format, box] : m_formats.asKeyValueRange()) {
            if (formats.contains(format) == checked)
                box->setChecked(checked);
        }
    }
}

QString CImportConfigOutputFormat::outputFormatsDescription() const
{
    QStringList entries;
    for (const auto& [format, box] : m_formats.asKeyValueRange()) {
        if (!box->isChecked())
            continue;
        QString entry = Utils::exportTypeToString({format});
        if (format == ExportType::Jpeg)
            entry += QString("(%1)").arg(jpegQuality());
        else if (format == ExportType::Tiff)
            entry += QString("(%1)").arg(tiffQualityToString(getTiffQuality()));
        entries.append(entry);
    }
    return entries.join(", ");
}

TiffQuality CImportConfigOutputFormat::getTiffQuality() const
{
    ASSERT_X_RETURN_VALUE(m_tiffQuality->currentIndex() >= 0, TiffQuality::Bits8,
                          "Compression combobox should have defined current index");
    return m_tiffQuality->currentData().value<TiffQuality>();
}

void CImportConfigOutputFormat::setTiffQuality(TiffQuality quality)
{
    const int index = m_tiffQuality->findData(QVariant::fromValue(quality));
    ASSERT_X_RETURN(index >= 0, "TiffQuality is not found in combobox");
    m_tiffQuality->setCurrentIndex(index);
}

int CImportConfigOutputFormat::jpegQuality() const
{
    return m_jpegQuality->value();
}

void CImportConfigOutputFormat::setJpegQuality(int quality)
{
    m_jpegQuality->setValue(quality);
}

bool CImportConfigOutputFormat::isLumivoEnabled() const
{
    return m_lumivo->isChecked();
}

void CImportConfigOutputFormat::setLumivoEnabled(bool enabled)
{
    m_lumivo->setChecked(enabled);
}

int CImportConfigOutputFormat::lumivoIntensity() const
{
    return m_lumivoIntensity->value();
}

void CImportConfigOutputFormat::setLumivoIntensity(int intensity)
{
    m_lumivoIntensity->setValue(intensity);
}

std::optional<int> CImportConfigOutputFormat::lumivo() const
{
    return isLumivoEnabled() ? std::optional(lumivoIntensity()) : std::nullopt;
}

void CImportConfigOutputFormat::recalculateEstimatedSize(const ProcessingConfigForFiles& processingConfigForFiles)
{
    SizeRange total;
    // Each photograph in its own formats: on the preview page they need not be those that the panel shows.
    for (const BatchImage& image : toBatch(processingConfigForFiles)) {
        // Whole megapixels, except that a photograph smaller than one still takes room.
        const double megapixels = CProcessingEstimationManager::megapixelsOf(image.size);
        const ProcessingConfig& config = image.config;
        addEstimate(total, megapixels < 1 ? megapixels : std::trunc(megapixels),
                    {config.processingType, config.outputFormats, config.jpegQuality, config.tiffQuality});
    }
    setEstimate(total);
}

void CImportConfigOutputFormat::recalculateEstimatedSize(ProcessingOptions denoisingType,
                                                         const std::vector<qreal>& mpxPerPhoto)
{
    const Outputs shown{denoisingType, outputFormats(), jpegQuality(), getTiffQuality()};
    SizeRange total;
    for (const qreal megapixels : mpxPerPhoto)
        addEstimate(total, megapixels, shown);
    setEstimate(total);
}

void CImportConfigOutputFormat::saveCurrentSettings()
{
    const ExportTypes formats = outputFormats();
    saveOutputFormats(formats);
    if (formats.contains(ExportType::Jpeg)) {
        saveJpegQuality(jpegQuality());
        saveLumivo(lumivo());
    }
    if (formats.contains(ExportType::Tiff))
        saveTiffQuality(getTiffQuality());
}

void CImportConfigOutputFormat::retranslate()
{
    header()->setGroupName(tr("Output Format"));
    m_formats[ExportType::Dng]->setText(tr("DNG"));
    m_formats[ExportType::Tiff]->setText(tr("TIFF"));
    m_formats[ExportType::Jpeg]->setText(tr("JPG"));
    m_lumivo->setText(tr("Lumivo"));
    for (int index = 0; const auto& [quality, text] : kTiffQualities)
        m_tiffQuality->setItemText(index++, tr(text));
    showEstimate();
}

QCheckBox* CImportConfigOutputFormat::createFormatBox(ExportType format, const QString& name)
{
    auto* box = createNamed<QCheckBox>(name, this);
    box->setMinimumSize(kSwitchColumnWidth, kRowHeight);
    connect(box, &QCheckBox::toggled, this, [this, box] { onFormatToggled(box); });
    m_formats.insert(format, box);
    return box;
}

QWidget* CImportConfigOutputFormat::createTiffRow()
{
    auto* widget = createNamed<QWidget>("tiffCompressionWidget", this);
    QHBoxLayout* row = createRow(widget);
    row->addWidget(createFormatBox(ExportType::Tiff, "formatTiffCheckBox"));

    m_tiffQuality = createNamed<QComboBox>("tiffCompressionComboBox", widget);
    for (const auto& [quality, text] : kTiffQualities)
        m_tiffQuality->addItem({}, QVariant::fromValue(quality));
    row->addWidget(m_tiffQuality, 1);
    return widget;
}

QWidget* CImportConfigOutputFormat::createJpegRows()
{
    auto* widget = createNamed<QWidget>("jpegFormatWidget", this);
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    grid->addWidget(createFormatBox(ExportType::Jpeg, "formatJpgCheckBox"), 0, 0);

    auto* quality = createNamed<QWidget>("jpegQualityWidget", widget);
    m_jpegQuality = addSliderWithSpinBox(createRow(quality), "jpegQuality", kLowestJpegQuality);
    grid->addWidget(quality, 0, 1);

    auto* lumivo = createNamed<QWidget>("jpegLumivoWidget", widget);
    lumivo->setMinimumHeight(kRowHeight);
    m_lumivo = createNamed<QCheckBox>("lumivoCheckBox", lumivo);
    createIndentedRow(lumivo)->addWidget(m_lumivo);
    grid->addWidget(lumivo, 1, 0);

    auto* intensity = createNamed<QWidget>("lumivoIntensityWidget", widget);
    m_lumivoIntensity = addSliderWithSpinBox(createRow(intensity), "intensity", 0);
    grid->addWidget(intensity, 1, 1);
    return widget;
}

QLayout* CImportConfigOutputFormat::createStorageRow()
{
    const QString icon = QStringLiteral(":/icons/buttons/black-help-icon.svg");
    m_storage = createNamed<QLabel>("fileSizeLabel", this);
    QWidget* helpIcon = createSvgWidget("helpProcessingSpace", {}, this, {13, 13});
    m_storageHelp = std::make_unique<HelpToolTip>(helpIcon, this, new ToolTipOutputSizeAction(this), icon, icon);

    QHBoxLayout* row = createRow(nullptr, {0, 4, 0, 0}, 9);
    row->addWidget(m_storage);
    row->addWidget(helpIcon);
    row->addStretch();
    return row;
}

void CImportConfigOutputFormat::onFormatToggled(QCheckBox* box)
{
    if (outputFormats().isEmpty()) {
        box->setChecked(true);
        return;
    }
    updateRows();
    emit outputFormatsChanged();
}

void CImportConfigOutputFormat::updateRows()
{
    const bool jpeg = m_formats[ExportType::Jpeg]->isChecked();
    m_jpegQuality->parentWidget()->setVisible(jpeg);
    m_lumivo->parentWidget()->setVisible(jpeg);
    m_lumivoIntensity->parentWidget()->setVisible(jpeg && isLumivoEnabled());
    m_tiffQuality->setVisible(m_formats[ExportType::Tiff]->isChecked());
}

void CImportConfigOutputFormat::setEstimate(const SizeRange& total)
{
    m_estimate = total;
    emit requiredSpaceRecalculated(total.second);
    showEstimate();
}

void CImportConfigOutputFormat::showEstimate()
{
    m_storage->setText(tr("Storage required: %1").arg(m_estimate ? sizeRangeText(*m_estimate) : QString()));
}
