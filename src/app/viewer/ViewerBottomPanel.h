#pragma once

#include <QWidget>

class CZoomController;
class QBoxLayout;
class QLabel;
class QModelIndex;
class ZoomComboBox;
struct FileSizeTextItem;

namespace ARVO_Brisav4 {
class CIconTextButton;
}

/// The bar under the viewer's picture: facts about the photo, and the zoom and comparison buttons. It keeps their
/// look and tool tips in step with what it is told, and acts on nothing itself. GUI thread only.
class ViewerBottomPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ViewerBottomPanel(QWidget* parent);

    QLabel* selectionLabel() const { return m_selectionLabel; }

    /// Does nothing for an invalid index.
    void updateImageInfo(const QModelIndex& index, const FileSizeTextItem& sizes);
    void updateZoomButtons(const CZoomController& zoom);

    /// Emits no signal.
    void setComparisonState(bool available, bool split);
    bool isComparisonAvailable() const;
    void updateCompareButtonIcons(bool showingOriginal);

signals:
    void fitToViewRequested();
    void zoom100Requested();
    /// 200 for "2:1".
    void customZoomRequested(int percent);
    void splitViewClicked(bool on);
    void comparePressed();
    void compareReleased();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* addInfoItem(QBoxLayout* row, const QString& containerName, const QString& labelName);
    ARVO_Brisav4::CIconTextButton* createButton(const QString& name);
    void createZoomControls();
    void createComparisonButtons();
    int customZoomPercent() const;
    void onCustomZoomFactorChanged();
    void updateToolTips();

    QLabel* m_fileName;
    QLabel* m_shootDate;
    QLabel* m_fileSize;
    QLabel* m_isoLevel;
    QLabel* m_exposureTime;
    QLabel* m_aperture;
    QLabel* m_selectionLabel;
    ARVO_Brisav4::CIconTextButton* m_fitToViewButton;
    ARVO_Brisav4::CIconTextButton* m_zoom100Button;
    ZoomComboBox* m_zoomCombobox;
    ARVO_Brisav4::CIconTextButton* m_splitViewButton;
    ARVO_Brisav4::CIconTextButton* m_compareButton;
};
