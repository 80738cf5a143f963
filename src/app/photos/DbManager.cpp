#include "app/photos/DbManager.h"

#include "app/common/BrowserConstants.h"
#include "utils/core/StorageLocation.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

/// Long enough for a statement of another start of the program, which holds the file only for as long.
constexpr int kBusyTimeoutMs = 250;

} // namespace

CDbManager::CDbManager(QObject* parent)
    : QObject(parent)
    , m_path(ARVO_Brisav4::CStorageLocation::dbDataPath() + "db.sqlite")
{
    openDatabase();
}

CDbManager::~CDbManager()
{
    closeDatabase();
}

bool CDbManager::openDatabase()
{
    if (m_database)
        return false;
    m_database = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase("QSQLITE", m_path));
    m_database->setDatabaseName(m_path);
    // Nothing waits for this file, least of all the start of the program: a lock that another program holds on it
    // held each statement for seconds.
    m_database->setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!m_database->open())
        return false;

    if (m_database->tables().contains(filesTableNames::table) || createFilesTable())
        return true;
    closeDatabase();
    return false;
}

bool CDbManager::createFilesTable()
{
    using namespace filesTableNames;
    const QString statement = QStringLiteral(
        "CREATE TABLE %1 (%2 TEXT NOT NULL, %3 TEXT NOT NULL, %4 INTEGER, %5 TEXT, %6 TEXT, %7 TEXT, %8 TEXT);");
    return QSqlQuery(*m_database)
        .exec(statement.arg(table, source, metaDataDate, status, importedName, processedName, importedPath,
                            processedPath));
}

void CDbManager::closeDatabase()
{
    if (!m_database)
        return;
    m_database->close();
    m_database.reset();
    QSqlDatabase::removeDatabase(m_path);
}

void CDbManager::deleteDbFile()
{
    const bool wasInUse = m_database != nullptr;
    closeDatabase();
    QFile::remove(m_path);
    if (wasInUse)
        openDatabase();
}
