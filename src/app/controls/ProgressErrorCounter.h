#pragma once

#include "app/controls/ErrorCollection.h"

#include <QWidget>

class QLabel;

/// Collects a run's failed saves and shows their number as a link, which opens the list of them. GUI thread only.
class ProgressErrorCounter : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressErrorCounter(QWidget* parent = nullptr);

    const ErrorCollection& errorCollection() const { return m_errors; }

    /// Keeps the link apart from neighbours in the same row.
    void enableSideMargins();

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onImageError(const ErrorFile& file, ImageSaveResult error);
    void onProgressFinished();

signals:
    /// Emitted when the list has been closed again.
    void errorPopupIsShown();

protected:
    void changeEvent(QEvent* event) override;

private:
    void onLinkActivated();
    void updateErrorString();
    void applySideMargins();

    QLabel* m_doneLabel;
    QLabel* m_errorLabel;
    ErrorCollection m_errors;
    bool m_hovered = false;
    int m_sideMargin = 0;
};
