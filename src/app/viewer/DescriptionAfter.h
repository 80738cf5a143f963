#pragma once

#include "app/controls/ElidedWidgets.h"

#include <QFileInfo>

/// The caption of a processed picture: a list of the photo's outputs, optionally led by its original, in which the
/// user picks the one to see. GUI thread only.
class DescriptionAfter : public ElidedComboBox
{
    Q_OBJECT

public:
    explicit DescriptionAfter(QWidget* parent);

    /// An empty path lists no original. Outputs that do not exist are left out.
    void setData(const QString& beforeFilePath, const QFileInfoList& outputs);
    /// What the original is listed as.
    void setBeforeText(const QString& text);

    QFileInfo currentFileInfo() const { return currentData().value<QFileInfo>(); }
    /// False when the file is not listed.
    bool selectFile(const QFileInfo& file);

    /// From now on each follows the other's choice, or shows its first output when it does not list that file.
    void synchronizeWith(DescriptionAfter* other);

    void showPopup() override;

signals:
    /// Another file became current while the caption was visible. Not emitted by setData().
    void afterDescriptionChanged();
    void sizeChanged(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addFile(const QString& text, const QFileInfo& file);
    void onCurrentIndexChanged(int index);
    void follow(const DescriptionAfter& leader);

    bool m_emitChanges = true;
    bool m_following = false;
    QString m_beforeText;
    bool m_hasBeforeItem = false;
};
