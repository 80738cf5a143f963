#pragma once

#include "app/config/ProcessingConfig.h"
#include "app/config/SizeEstimationUtils.h"
#include "app/panels/SettingsPanel.h"

#include <QMap>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class HelpToolTip;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

/// The output formats with their qualities, and the storage that they will take. The host calls setupOutputFormat()
/// once; from then on at least one format is checked.
class CImportConfigOutputFormat : public SettingsPanel
{
    Q_OBJECT

public:
    explicit CImportConfigOutputFormat(QWidget* parent = nullptr);
    ~CImportConfigOutputFormat() override;

    void setupOutputFormat();
    void restoreSavedSettings();

    ExportTypes outputFormats() const;
    void setOutputFormats(const ExportTypes& formats);
    /// "JPEG(90), DNG".
    QString outputFormatsDescription() const;

    TiffQuality getTiffQuality() const;
    void setTiffQuality(TiffQuality quality);

    int jpegQuality() const;
    void setJpegQuality(int quality);

    bool isLumivoEnabled() const;
    void setLumivoEnabled(bool enabled);
    int lumivoIntensity() const;
    void setLumivoIntensity(int intensity);
    /// The intensity while Lumivo is on.
    std::optional<int> lumivo() const;

    void recalculateEstimatedSize(const ProcessingConfigForFiles& processingConfigForFiles);
    void recalculateEstimatedSize(ProcessingOptions denoisingType, const std::vector<qreal>& mpxPerPhoto);
    /// The values of a format that is not checked keep what was saved before.
    void saveCurrentSettings();

signals:
    /// Something changed that the size of the outputs depends on.
    void outputFormatsChanged();
    /// The upper bound of the estimate, in bytes.
    void requiredSpaceRecalculated(std::size_t updatedRequiredSpace);

protected:
    void retranslate() override;

private:
    using SizeRange = SizeEstimationUtils::SizeRange;

    QCheckBox* createFormatBox(Arvo::ExportType format, const QString& name);
    QWidget* createTiffRow();
    QWidget* createJpegRows();
    QLayout* createStorageRow();
    void onFormatToggled(QCheckBox* box);
    void updateRows();
    void setEstimate(const SizeRange& total);
    void showEstimate();

    QMap<Arvo::ExportType, QCheckBox*> m_formats;
    QComboBox* m_tiffQuality = nullptr;
    QSlider* m_jpegQuality = nullptr;
    QCheckBox* m_lumivo = nullptr;
    QSlider* m_lumivoIntensity = nullptr;
    QLabel* m_storage = nullptr;
    std::optional<SizeRange> m_estimate;
    std::unique_ptr<HelpToolTip> m_storageHelp;
};
