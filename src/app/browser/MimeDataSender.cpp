/*
 * Turns the files that a controller collects into URL mime data and hands that to the clipboard or
 * to a drag, then reports the event to the statistics handler if the application has one. Files
 * and items are collected in one call and go separate ways: the files become the URLs that other
 * programs receive, while the items are counted for the statistics and for the badge of the drag
 * image.
 */
#include "app/browser/MimeDataSender.h"

#include "app/browser/FileDataModelController.h"
#include "app/browser/MimeDataHelpers.h"
#include "app/common/AppContext.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "app/photos/FileItemUtils.h"
#include "resources/Palette.h"
#include "utils/core/Log.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

namespace {

constexpr QSize kDragImageSize(69, 47);
constexpr double kDragImageOpacity = 0.53;
constexpr int kBadgePoints = 10;
constexpr int kBadgeHeight = 17;
constexpr int kBadgePadding = 10;
constexpr int kBadgeRadius = 8;
constexpr int kBadgeOutline = 5;

/// Null when none of the files exists.
QMimeData* makeMimeData(const QFileInfoList& files)
{
    const QList<QUrl> urls = MimeDataHelpers::urlsForFiles(files);
    if (urls.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

void CMimeDataSender::copyToClipboard(const CFileDataModelController* controller, const QString& method)
{
    FileItemList items;
    QMimeData* data = controller ? makeMimeData(controller->collectFiles(nullptr, &items)) : nullptr;
    // Leaving here keeps the clipboard's former contents when there is nothing to copy.
    if (!data)
        return;
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);

    // Only the statistics depend on the kind of application; the copy is already done.
    ASSERT_X_RETURN(isMainWindowApplication(), "CApplication is not created");
    if (auto* statistics = applicationService<TesmoMixpanelStatisticHandler>())
        statistics->sendCopy(countItemsByKind(items), method);
}

void CMimeDataSender::dragFrom(const CFileDataModelController* controller)
{
    QPixmap thumbnail;
    FileItemList items;
    const QFileInfoList files = controller ? controller->collectFiles(&thumbnail, &items) : QFileInfoList();
    // The badge needs a count above zero, which this check ensures.
    if (items.isEmpty())
        return;
    // Stands before the mime data is allocated, so that returning here leaves nothing to free.
    ASSERT_X_RETURN(isMainWindowApplication(), "CApplication is not created");
    QMimeData* data = makeMimeData(files);
    ASSERT(data);
    if (!data)
        return;

    // The drag owns the mime data, and Qt deletes the drag itself once it has ended.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(generatePixmapForUrl(items.size(), thumbnail));
    // Only copying is offered. IgnoreAction means that the drag was cancelled or that no target
    // took it.
    const bool wasDropped = drag->exec(Qt::CopyAction) != Qt::IgnoreAction;
    if (auto* statistics = applicationService<TesmoMixpanelStatisticHandler>())
        statistics->sendDragAndDrop(countItemsByKind(items), wasDropped);
}

QPixmap CMimeDataSender::generatePixmapForUrl(qint64 count, const QPixmap& thumbnail)
{
    ASSERT(count > 0);
    const QPixmap source = thumbnail.isNull() ? QPixmap("://icons/thumbnail/generic.svg") : thumbnail;
    // An upright picture gets upright bounds: 300x200 is fitted into 69x47 and becomes 69x46,
    // 200x300 is fitted into 47x69 and becomes 46x69.
    const QSize bounds = source.width() < source.height() ? kDragImageSize.transposed() : kDragImageSize;
    const QPixmap picture = source.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    const QFont font("Roboto Medium", kBadgePoints);
    const QString text = QString::number(count);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    // Never narrower than it is high: a text 6 pixels wide stays at 17, one of 20 pixels gives 30.
    QRect badge(0, 0, std::max(kBadgeHeight, textWidth + kBadgePadding), kBadgeHeight);
    badge.moveCenter(picture.rect().bottomRight());

    // The badge sticks out over the corner, so the image must hold both: a 69x46 picture with a
    // 17x17 badge needs 77x54.
    QPixmap image((picture.rect() | badge).size());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(kDragImageOpacity);
    painter.drawPixmap(picture.rect(), picture);
    painter.setOpacity(1);

    // The first pass clears a margin around the badge.
    painter.setPen(QPen(Qt::transparent, kBadgeOutline));
    painter.setBrush(Palette::accent);
    // Clear erases whatever the pen and brush cover, whatever their colours, so the pen widens the
    // hole by half its width, 2.5 pixels. In the second pass the transparent pen leaves no trace
    // and only the fill appears.
    for (const auto mode : {QPainter::CompositionMode_Clear, QPainter::CompositionMode_SourceOver}) {
        painter.setCompositionMode(mode);
        painter.drawRoundedRect(badge, kBadgeRadius, kBadgeRadius);
    }
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(badge.translated(0, -1), Qt::AlignCenter, text);
    return image;
}
