#pragma once

#include <QFont>
#include <QIcon>
#include <QStyledItemDelegate>

class QListView;

/// Paints the queue's batch headers and file cards, and opens a batch's tool tip. Clicks are the controller's, which
/// finds the buttons through the rectangles below. GUI thread only.
class ProcessingQueueItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ProcessingQueueItemDelegate(QObject* parent = nullptr);

    /// Lights up the remove buttons of all selected rows together.
    void setRemoveButtonHovered(bool hovered) { m_removeButtonHovered = hovered; }

    /// Where the view has the row painted, less the side margins. The other rectangles are placed in this one.
    static QRect contentRect(const QListView& view, const QModelIndex& index);
    static QRect stopButtonRect(const QRect& content);
    static QRect removeButtonRect(const QRect& content);
    static QRect arrowRect(const QRect& content);
    QRect outputFileRect(const QRect& content, int line) const;
    QRect settingsIconRect(const QRect& content, const QModelIndex& header) const;
    /// The header's text as painted, cut where the row is too narrow for it.
    QString shownHeaderText(const QRect& content, const QModelIndex& header) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    /// What the header row of a batch says about it.
    static QString headerText(const QModelIndex& header);

private:
    void drawHeader(QPainter& painter, const QRect& content, const QStyleOptionViewItem& option,
                    const QModelIndex& header) const;
    void drawStopButton(QPainter& painter, const QRect& content, const QAbstractItemView& view) const;

    void drawItem(QPainter& painter, QRect content, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void drawFileName(QPainter& painter, const QRect& content, const QString& path) const;
    void drawOutputFiles(QPainter& painter, const QRect& content, const QModelIndex& index) const;
    void drawStatusIcon(QPainter& painter, const QRect& content, int status) const;
    void drawRemoveButton(QPainter& painter, const QRect& content, const QStyleOptionViewItem& option) const;

    const QFont m_fileNameFont{"RobotoBold", 9};
    const QFont m_outputFont{"RobotoItalic", 8};
    const QFont m_headerFont{"RobotoRegular", 9};
    const int m_fileNameHeight;
    const int m_outputHeight;

    const QIcon m_stopIcon;
    const QIcon m_removeIcon;
    const QIcon m_settingsIcon{":/icons/queue/batch_settings_icon.svg"};
    const QIcon m_pendingIcon{":/icons/queue/item_pending.svg"};
    const QIcon m_processingIcon{":/icons/queue/item_processing.svg"};
    const QIcon m_processedIcon{":/icons/queue/item_processed.svg"};

    bool m_removeButtonHovered = false;
};
