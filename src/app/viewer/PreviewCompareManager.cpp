/*
 * Renders the raw file of the current photo on request and passes the picture on by signal.
 * setCurrentIndex() picks the photo and clears m_loaded, and loadCompareImage() starts a rendering
 * unless one is running or has succeeded. A failure leaves m_loaded false, which is what allows
 * another attempt.
 */
#include "app/viewer/PreviewCompareManager.h"

#include "app/photos/FileDataModelUtils.h"

#include <arvo/Target.h>

PreviewCompareManager::PreviewCompareManager(QObject* parent)
    : QObject(parent)
{
    connect(&m_render, &PreviewRender::previewCreated, this, &PreviewCompareManager::onImageLoaded);
    connect(&m_render, &PreviewRender::finished, this, [this](bool ok) {
        // Until then the page shows the photo's thumbnail, which is its output's, in the original's place.
        if (!ok)
            emit currentCompareDataChanged({}, {});
        emit imageLoaded();
    });
}

QString PreviewCompareManager::sourcePathOf(const QModelIndex& index)
{
    const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(index);
    return item && item->isRawSource() ? item->sourcePath() : QString();
}

void PreviewCompareManager::setCurrentIndex(const QModelIndex& index)
{
    // The index of a removed row is invalid too, with its load still running.
    if (index.isValid() && index == m_index)
        return;
    cancelLoading();
    m_index = index;
    m_loaded = false;
}

bool PreviewCompareManager::isCompareImageAvailable() const
{
    // sourcePathOf() gives an empty path for an item that is not raw, and no file exists under
    // that, so such a photo has nothing to compare.
    return m_index.data(ProcessingStatusRole).toInt() == psProcessed && QFileInfo::exists(sourcePathOf(m_index))
           && isProcessedFileAvailable();
}

bool PreviewCompareManager::isProcessedFileAvailable() const
{
    return QFileInfo::exists(m_index.data(ProcessedPathRole).toString());
}

bool PreviewCompareManager::loadCompareImage()
{
    const QString source = sourcePathOf(m_index);
    if (m_loaded || !QFileInfo::exists(source))
        return false;
    // A rendering that is already running is left to finish, and the answer is still true.
    if (!m_render.isRunning())
        m_render.start(source, Arvo::CorrectionMode::Corrected, m_index.data(ProcessedPathRole).toString());
    return true;
}

void PreviewCompareManager::onImageLoaded(const QPixmap& pix, QSize size)
{
    // Set before the signal, so that a receiver which asks for the original again does not start a
    // second rendering.
    m_loaded = true;
    emit currentCompareDataChanged(pix, size);
}
