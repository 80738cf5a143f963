#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace TestSupport {

/// Stands for the desktop while it lives: the folders that the program asks it to show come here.
class FolderOpener : public QObject
{
    Q_OBJECT

public:
    FolderOpener();
    ~FolderOpener() override;

    QStringList opened;

public slots:
    void open(const QUrl& url);
};

} // namespace TestSupport
