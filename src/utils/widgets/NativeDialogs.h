#pragma once

#include <QCoreApplication>
#include <QFileDialog>

namespace ARVO_Brisav4 {

/// The desktop's file dialogs. They are modal and return nothing when cancelled. GUI thread only.
///
/// A filter is "*.a;*.b" or "Name (*.a;*.b)", or several of them joined by ";;". Patterns match in either letter case.
class CNativeDialogs
{
    Q_DECLARE_TR_FUNCTIONS(CNativeDialogs)

public:
    static CNativeDialogs& getInstance();

    QStringList getOpenFileNamesFromOneDirectory(QWidget* parent, const QString& caption, const QString& filter,
                                                 const QString& folder, QFileDialog::Options options = {}) const;

    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folderOrFile, const QString& filter,
                            QString* selectedFilter = nullptr, QFileDialog::Options options = {}) const;

    /// The filter as QFileDialog wants it. Patterns without a name are shown as "Image Files".
    static QStringList nameFilters(const QString& filter);

private:
    CNativeDialogs() = default;
};

} // namespace ARVO_Brisav4
