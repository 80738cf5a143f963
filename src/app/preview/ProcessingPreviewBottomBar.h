#pragma once

#include "app/photos/FileItemTypes.h"

#include <QFrame>
#include <QHash>

#include <optional>

class ElidedTextWidget;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QSpacerItem;
class QPushButton;
class ZoomComboBox;

/// The strip under the processing preview: facts about the photograph, the zoom controls, and whether the picture is
/// up to date. It only asks; its owner tells it what came of that. GUI thread only.
class ProcessingPreviewBottomBar : public QFrame
{
    Q_OBJECT

public:
    explicit ProcessingPreviewBottomBar(QWidget* parent = nullptr);

    void setFileItem(const CAbstractFileItemPtr& item);
    void setSelectionCount(int selected, int total);

    QSize minimumSizeHint() const override;

    void onZoomFactorChanged(double zoomFactor, bool fitToView);
    void clickFitToView();

    /// Changes nothing while the progress bar shows.
    void setPreviewStatus(bool needToUpdate);
    void hideUpdateControls();

    /// Checked for the split view.
    QPushButton* previewModeButton() const { return m_previewMode; }
    QPushButton* compareButton() const { return m_compare; }

public slots:
    void onNeedToStartPreviewProcessing();
    void onImageFullyReprocessed();

signals:
    void zoom1to1();
    void zoomFitToView();
    void customZoomChangedFromComboBox(double zoomFactor);
    void askToFullyReprocessImage(QProgressBar& progressbar);

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addFileFacts(QHBoxLayout* row);
    void addViewControls(QHBoxLayout* row);
    void addStatus(QHBoxLayout* row);

    /// The control that stands for the present zoom, if any, looks disabled.
    void setActiveZoomControl(const QWidget* control);
    void onFitToView();
    void on1To1();
    void onCurrentZoomItemChanged(int currentIndex);
    void onUpdate();
    void updateTexts();
    void fitStatusArea();
    int readableNameWidth() const;
    void fitFacts();
    int gapAfter(const QWidget* fact) const;

    int m_selectedCount = 0;
    int m_totalCount = 0;
    std::optional<bool> m_needToUpdate; ///< Unknown until a picture has been rendered.

    ElidedTextWidget* m_fileName = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_iso = nullptr;
    QLabel* m_exposure = nullptr;
    QLabel* m_aperture = nullptr;
    QLabel* m_selection = nullptr;
    QHash<const QWidget*, QSpacerItem*> m_factGaps; ///< Owned by the layout.

    QPushButton* m_compare = nullptr;
    QPushButton* m_fitToView = nullptr;
    QPushButton* m_oneToOne = nullptr;
    ZoomComboBox* m_zoom = nullptr;
    QPushButton* m_previewMode = nullptr;

    QWidget* m_statusArea = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_update = nullptr;
    QProgressBar* m_progress = nullptr;
};
