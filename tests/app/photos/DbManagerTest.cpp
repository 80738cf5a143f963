/*
 * Checks how CDbManager creates, reopens and empties its database, and how it copes with a file
 * that is foreign or locked. firstValue() queries over the connection registered under the file's
 * path, so a manager has to be built before it is called.
 */
#include "app/photos/DbManager.h"

#include "support/Preferences.h"
#include "support/Printers.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

QString databasePath()
{
    return ARVO_Brisav4::CStorageLocation::dbDataPath() + "db.sqlite";
}

// The QSqlQuery constructor runs the statement at once, so this serves for INSERT too, which
// yields an empty string.
QString firstValue(const QString& statement)
{
    QSqlQuery query(statement, QSqlDatabase::database(databasePath()));
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace

TEST(DbManager, CreatesTheTableOnceAndStartsAfreshOnRequest)
{
    TestSupport::usePreferences();
    {
        const CDbManager first;
        EXPECT_EQ(firstValue("SELECT sql FROM sqlite_master"),
                  "CREATE TABLE Files (Source TEXT NOT NULL, MetaDataDate TEXT NOT NULL, Status INTEGER, "
                  "ImportedName TEXT, ProcessedName TEXT, ImportedPath TEXT, ProcessedPath TEXT)");
        firstValue("INSERT INTO Files (Source, MetaDataDate) VALUES ('a', 'b')");
    }

    // The row added under the first manager is still counted, so opening again did not make the
    // table anew.
    CDbManager second;
    EXPECT_EQ(firstValue("SELECT count(*) FROM Files"), "1");
    second.deleteDbFile();
    EXPECT_EQ(firstValue("SELECT count(*) FROM Files"), "0");
}

TEST(DbManager, LeavesAFileThatIsNoDatabaseAlone)
{
    TestSupport::usePreferences();
    const QByteArray content(2000, 'x');
    TestSupport::writeFile(databasePath(), content);

    EXPECT_FALSE(CDbManager().openDatabase());
    EXPECT_EQ(TestSupport::readFile(databasePath()), content);
}

// Another program's lock held each statement for seconds, and with them the start of the program.
TEST(DbManager, WaitsNotForAFileThatAnotherHoldsAndMakesItsTableNextTime)
{
    TestSupport::usePreferences();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(databasePath());
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));

        QElapsedTimer opening;
        opening.start();
        {
            const CDbManager locked;
        }
        // Qt's SQLite driver waits 5 seconds for a lock by default, so even one statement with
        // that wait would exceed this bound.
        EXPECT_LT(opening.elapsed(), 3000);
        ASSERT_TRUE(QSqlQuery(other).exec("COMMIT"));
        other.close();
    }
    // Comes after the block that destroys the QSqlDatabase, since a connection must not be removed
    // while a handle to it is in use.
    QSqlDatabase::removeDatabase("other");

    const CDbManager manager;
    EXPECT_EQ(firstValue("SELECT count(*) FROM Files"), "0");
}
