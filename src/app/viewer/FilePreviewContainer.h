#pragma once

#include "app/browser/ControllerInterfaces.h"

#include <QPersistentModelIndex>
#include <QTimer>
#include <QWidget>

class CFilePreviewWidget;
class CFilePreviewsLayout;
class CFilmStripWidget;
class CNextPrevButton;
class CPreviewGestureManager;
class FilmStripToggle;
class IProcessingRun;
class QLabel;
class ViewerBottomPanel;
class ViewerComparison;

namespace ARVO_Brisav4 {
class CIconTextButton;
class ZoomPainter;
} // namespace ARVO_Brisav4

/// The photo viewer: one photo of the lightbox at full size, with zoom, comparison with its original and a film strip.
///
/// It is open from a successful prepare() until returnToFB(), and asks its owner to show and hide it. Every index is
/// one of the file controller's view model. GUI thread only.
class FilePreviewContainer : public QWidget
{
    Q_OBJECT

public:
    explicit FilePreviewContainer(QWidget* parent = nullptr);
    ~FilePreviewContainer() override;

    /// Borrowed; may be null.
    void setFileController(IFileDataModelControllerInterface* controller);
    /// Borrowed; may be null. No context menu opens while it processes.
    void setProcessingRun(const IProcessingRun* run) { m_processingRun = run; }

    /// Opens the viewer on a photo, or moves it there. False, and nothing changes, when the photo has no file left.
    bool prepare(const QModelIndex& index, IPreviewInterface::PreviewTrigger trigger, bool bForceSplitMode);

    /// Invalid while the viewer is closed.
    QModelIndex currentIndex() const;
    CFilmStripWidget* filmStrip() const { return m_filmStrip; }
    /// The owner keeps its text up to date.
    QLabel* selectionLabel() const;
    CFilePreviewWidget* previousPage() const;
    CFilePreviewWidget* currentPage() const;
    CFilePreviewWidget* nextPage() const;

public slots:
    void returnToFB();
    /// To be called after photos were removed: moves on to a neighbour if the shown one is gone, or closes.
    void invalidate();
    void onCanRequestHiRes();

signals:
    void requestShow();
    void requestClose();
    void prevNextButtonsStayHidden();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CFilmStripWidget* m_filmStrip;
    const IProcessingRun* m_processingRun = nullptr;
};
