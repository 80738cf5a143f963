#pragma once

#include "app/browser/FileDataModelView.h"

#include <QIcon>

/// The grid of the local-drive lightbox. Without rows it invites the user to add photos or to fetch samples, or says
/// that the filter hides everything.
class CLocalDriveView : public CFileDataModelView
{
    Q_OBJECT

public:
    explicit CLocalDriveView(QWidget* parent = nullptr);

    void setViewState(ViewState state) override;

signals:
    void openFolderRequest();

protected:
    void onHoverAt(const QPoint& viewportPos) override;
    void onEmptyAreaClicked(const QPoint& viewportPos) override;
    void paintViewContent() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    /// An icon over a title and a hint, all one button.
    struct Block
    {
        enum State { Resting, Hovered, Pressed };

        Block(const QString& iconName, const QColor& restingTitleColor);
        void paint(QPainter& painter, const QRect& iconRect, const QString& title, const QString& hint);

        QIcon icons[Pressed + 1];
        QColor titleColor;
        State state = Resting;
        /// Empty until it has been painted.
        QRect area;
    };

    bool isPanelShown() const;
    void paintEmptyPanel(QPainter& painter);

    QFont m_font;
    Block m_addBlock;
    Block m_samplesBlock;
    QIcon m_noticeIcon;
    bool m_leftPressed = false;
};
