#pragma once

#include "app/controls/ProgressWidgetProcessBase.h"

#include <QSet>

class QFontMetrics;
class QLayout;

/// The body of the batch modes' progress dialog, which also says where the outputs go.
/// It offers a close button after a run that had errors.
class ProgressWidgetProcessDialog : public ProgressWidgetProcessBase
{
    Q_OBJECT

public:
    explicit ProgressWidgetProcessDialog(QWidget* parent = nullptr);
    ~ProgressWidgetProcessDialog() override;

    /// At least one folder, before the widget is shown.
    void setOutputDirs(const QSet<QString>& outputDirs);

    void finish() override;
    void reset() override;

    /// Shortens a path to a width in pixels, by whole folders from its middle when that is enough.
    static QString elidePath(const QString& path, int maxWidth, const QFontMetrics& metrics);

signals:
    void closeClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* createTitleRow();
    QLayout* createProgressRow();
    QString describeDestination();
    void onOpenDestinationFolderLinkActivated();

    QWidget* m_closeButtonContainer;
    QLabel* m_savingToLabel;
    QSet<QString> m_outputDirs;
    std::unique_ptr<HelpToolTip> m_pathToolTip;
};
