#pragma once

#include "app/viewer/PreviewCompareManager.h"
#include "app/viewer/PreviewStatisticsHandler.h"

#include <QTimer>

class CFilePreviewWidget;
class CFilePreviewsLayout;
class QKeyEvent;
class ViewerBottomPanel;

namespace ARVO_Brisav4 {
class ComparisonModePainter;
class ProgressPainter;
} // namespace ARVO_Brisav4

/// The viewer's two ways to compare a photo with its original, which exclude each other: the split view, and the
/// toggle view that lasts while a button or key is held. It has the original loaded, shows the busy overlay until the
/// pictures are there, and reports each comparison to the usage statistics. GUI thread only.
class ViewerComparison : public QObject
{
    Q_OBJECT

public:
    using ToggleComparisonMethod = PreviewStatisticsHandler::ToggleComparisonMethod;

    /// The viewer becomes the parent, also of the overlays.
    ViewerComparison(QWidget* viewer, CFilePreviewsLayout* pages, ViewerBottomPanel* panel);

    static QString originalCaption();

    /// Ends a toggle view. To be called before the pages rotate or get other photos.
    void setCurrentIndex(const QModelIndex& index);
    /// Enables the buttons if the photo can be compared. The method is what a split view is reported under.
    void offerComparison(bool forceSplit, std::optional<SlideComparisonMethod> method);
    void disableComparison();

    bool isSplitViewOn() const;
    void setSplitView(bool on, SlideComparisonMethod method);
    /// Does nothing unless the split view is on.
    void reportSplitView(bool waitForReply = false);

    /// False when there is no original, it is shown already, or the split view is on.
    bool beginSingleViewCompare(ToggleComparisonMethod method);
    /// Names the output for a moment.
    void endSingleViewCompare();
    /// Takes every key press and release of the application.
    void handleToggleKey(const QKeyEvent& event);
    /// For when the keys' release will not be seen.
    void endKeyboardComparison();

    void onCurrentPreviewStateChanged();
    void onCurrentPreviewLoadingCancelled() { m_compareManager.cancelLoading(); }
    void onSplitterHandleMouseRelease() { m_statistics.onSplitterHandleMouseRelease(); }

    void placeOverlays();
    void hideProgress();

private:
    CFilePreviewWidget* page() const;
    bool isShowingOriginal() const { return m_toggleMethod.has_value(); }
    void showProcessed();
    void dropToggleView();
    void loadOriginal();
    void leaveSplitMode();
    void onInitialImageChanged(const QPixmap& pixmap, QSize imageSize);
    void onInitialLoadingFinished();

    CFilePreviewsLayout* m_pages;
    ViewerBottomPanel* m_panel;
    ARVO_Brisav4::ProgressPainter* m_progressPainter;
    ARVO_Brisav4::ComparisonModePainter* m_comparisonModePainter;
    QTimer m_captionTimer;
    PreviewCompareManager m_compareManager;
    PreviewStatisticsHandler m_statistics;
    /// Set while the original is shown in place of the processed picture.
    std::optional<ToggleComparisonMethod> m_toggleMethod;
};
