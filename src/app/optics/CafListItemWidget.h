/*
 * Declares a row widget that follows one item: the create methods run once, from the constructor,
 * and the update methods refresh what those made.
 */
#pragma once

#include <QWidget>

class CCafItem;
class QLabel;
class QProgressBar;
class QRadioButton;

/// The row of one item: a radio button, the caption, and the status or the progress of its download.
class CafListItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CafListItemWidget(CCafItem* item, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The create methods also set the member pointers, so updateFromItem() may run only after all
    // three.
    QWidget* createCaption(QWidget* parent);
    QWidget* createStatus(QWidget* parent);
    QWidget* createProgress(QWidget* parent);

    void updateFromItem();
    void updateStatus();
    void updateProgress();
    void updateCaptionLabel();
    void setItemChecked();

    // Not owned, and read again at every update.
    CCafItem* m_item;
    QRadioButton* m_radioButton = nullptr;
    QLabel* m_captionLabel = nullptr;
    QWidget* m_statusWidget = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_statusIcon = nullptr;
    QWidget* m_progressWidget = nullptr;
    QLabel* m_progressLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
};
