#include "app/photos/DbManager.h"

#include "support/Preferences.h"
#include "support/Printers.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

QString databasePath()
{
    return ARVO_Brisav4::CStorageLocation::dbDataPath() + "db.sqlite";
}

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
