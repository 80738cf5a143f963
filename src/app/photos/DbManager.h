#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSqlDatabase;

/// Keeps the database of processed files, "db.sqlite", in existence and open. The program works without it.
/// GUI thread only.
class CDbManager : public QObject
{
    Q_OBJECT

public:
    explicit CDbManager(QObject* parent = nullptr);
    ~CDbManager() override;

    /// Creates the file and its table where they are missing. False too when it has not been closed since the last try.
    bool openDatabase();
    void closeDatabase();

signals:
    void fileRemovedFromDataBase(const QString& sourceFilePath);

public slots:
    /// Starts afresh with an empty database, unless it was closed.
    void deleteDbFile();

private:
    bool createFilesTable();

    std::unique_ptr<QSqlDatabase> m_database;
    /// Also the name of the connection.
    const QString m_path;
};
