/*
 * Tests the monthly group notes in GRUPAMIES and the working tables OSD and TEMP by writing
 * through SummariesData and reading back. Each test first creates a TempDatabase and then works
 * through the global DB, so that object has to come first and outlive the SummariesData reference
 * taken from it. Small helpers build rows with few distinct values and reduce lists of rows to the
 * one column compared. Where a second workstation matters, the test commits its own work first,
 * and the other side then acts over a separate connection to the same database.
 */
#include "tablecheck.h"
#include "otherworkstation.h"
#include "seed.h"
#include "tempdatabase.h"

#include "db/concurrentchange.h"

namespace {

// Filled by position, so the order of the members in MealDayTableRow matters: served goes to S1,
// and the fixed '4' is what the test later expects in K.
MealDayTableRow mealDay(const QString &date, const QString &served)
{
    return {date, QStringLiteral("Pn"), served, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4")};
}

// Keeps the order of the rows, so comparing the result also checks the order in which the table
// was read.
QStringList dates(const QList<MealDayTableRow> &rows)
{
    QStringList out;
    for (const MealDayTableRow &r : rows)
        out << r.DATA;
    return out;
}

// Trimmed, so padding of the column doesn't count in the comparison. The order of the rows is
// kept.
QStringList surnames(const QList<FixedFeeTableRow> &rows)
{
    QStringList out;
    for (const FixedFeeTableRow &r : rows)
        out << r.NAZWISKO.trimmed();
    return out;
}

FixedFeeTableRow fee(const QString &surname, const QString &firstName)
{
    FixedFeeTableRow r;
    r.NAZWISKO = surname;
    r.IMIE = firstName;
    return r;
}

} // namespace

class TestSummariesData : public QObject
{
    Q_OBJECT
private slots:
    // Compares both ways: a column missing in the record and a member missing in the table each
    // make the lists differ. Only the record's names are sorted here, so tableColumns has to
    // return its names in that same order.
    void recordsMatchTables()
    {
        TempDatabase db;
        for (const auto &[names, table] :
             {std::pair{mealDayTableRowMap().names(), QStringLiteral("OSD")},
              std::pair{fixedFeeTableRowMap().names(), QStringLiteral("TEMP")}}) {
            QStringList sorted = names;
            sorted.sort();
            QCOMPARE(sorted, tableColumns(table));
        }
    }

    // Every column of a TEMP row comes back as written, NULLs too.
    void fixedFeeRowRoundTrip()
    {
        TempDatabase db;
        SummariesData &data = DB->data().summaries();
        const FixedFeeTableRow filled = filledRow(fixedFeeTableRowMap(), 1);
        const FixedFeeTableRow empty;
        // Written filled first and read back empty first: the order comes from sorting by name,
        // not from insertion.
        data.replaceFixedFeeTable({filled, empty});
        const QList<FixedFeeTableRow> back = data.fixedFeeTable();
        QCOMPARE(back.size(), 2);
        // NULL names sort first.
        PV_COMPARE_ROWS(fixedFeeTableRowMap(), back.at(0), empty);
        PV_COMPARE_ROWS(fixedFeeTableRowMap(), back.at(1), filled);
    }

    // A note per group and month: written, read back, changed, and another
    // group's or month's left alone.
    void notesPerGroupAndMonth()
    {
        TempDatabase db;
        Seed seed(db.db());
        const qint64 a = seed.group(1, QStringLiteral("A"));
        const qint64 b = seed.group(2, QStringLiteral("B"));
        SummariesData &notes = DB->data().summaries();
        // An id of 0 means that no note exists for that group and month.
        QCOMPARE(notes.loadNote(0, 3, 2024).id, 0);
        // saveNote takes the note as it was loaded: one with id 0 leads to a new row, and one with
        // a real id, like march below, changes the existing row.
        notes.saveNote(notes.loadNote(a, 3, 2024), a, 3, 2024, QStringLiteral("Marcowa ą"));
        notes.saveNote(notes.loadNote(b, 3, 2024), b, 3, 2024, QStringLiteral("Żłobek"));
        notes.saveNote(notes.loadNote(a, 4, 2024), a, 4, 2024, QStringLiteral("Kwietniowa"));
        DB->commitWork();
        const GroupNote march = notes.loadNote(a, 3, 2024);
        QVERIFY(march.id > 0);
        QCOMPARE(march.text(), QStringLiteral("Marcowa ą"));
        QCOMPARE(notes.loadNote(b, 3, 2024).text(), QStringLiteral("Żłobek"));
        QCOMPARE(notes.loadNote(a, 4, 2024).text(), QStringLiteral("Kwietniowa"));
        // Same group and month, another year: the year is part of what identifies a note.
        QCOMPARE(notes.loadNote(a, 3, 2023).id, 0);

        // Saving an empty text keeps the row. The id stays the same, and only the text is emptied.
        notes.saveNote(march, a, 3, 2024, QString());
        DB->commitWork();
        QCOMPARE(notes.loadNote(a, 3, 2024).id, march.id);
        QCOMPARE(notes.loadNote(a, 3, 2024).text(), QString());
        QCOMPARE(notes.loadNote(a, 4, 2024).text(), QStringLiteral("Kwietniowa"));
    }

    // A note another workstation added, changed or removed after this one
    // loaded it is refused and left as the other wrote it.
    void noteChangedElsewhereRefused_data()
    {
        // existed tells whether a note is saved before loading, theirs is the other workstation's
        // statement with %1 for the group's key, and left is the text expected at the end.
        QTest::addColumn<bool>("existed");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("left");
        QTest::newRow("added") << false << QStringLiteral("INSERT INTO GRUPAMIES (ID_GRUPA, MIESIAC, ROK, UWAGI) "
                                                          "VALUES (%1, 3, 2024, 'Ich')")
                               << QStringLiteral("Ich");
        QTest::newRow("changed") << true << QStringLiteral("UPDATE GRUPAMIES SET UWAGI = 'Ich' WHERE ID_GRUPA = %1")
                                 << QStringLiteral("Ich");
        // With the row gone, loadNote returns a note with empty text, hence the empty expected
        // value.
        QTest::newRow("removed") << true << QStringLiteral("DELETE FROM GRUPAMIES WHERE ID_GRUPA = %1") << QString();
    }
    void noteChangedElsewhereRefused()
    {
        QFETCH(bool, existed);
        QFETCH(QString, theirs);
        QFETCH(QString, left);
        TempDatabase db;
        Seed seed(db.db());
        const qint64 group = seed.group(1);
        SummariesData &notes = DB->data().summaries();
        if (existed) {
            notes.saveNote(notes.loadNote(group, 3, 2024), group, 3, 2024, QStringLiteral("Pierwsza"));
            // Committed so that the other connection can see the row it is going to change or
            // delete.
            DB->commitWork();
        }
        const GroupNote loaded = notes.loadNote(group, 3, 2024);
        // Ends the transaction that loaded the note, so the save runs in a later one, as when a
        // user keeps a note open for a while.
        DB->commitWork();
        commitOnOtherWorkstation(DB->IBD.databaseName(), theirs.arg(group));
        QVERIFY_THROWS_EXCEPTION(ConcurrentChange, notes.saveNote(loaded, group, 3, 2024, QStringLiteral("Moja")));
        // Drops whatever the refused save had begun. The check below then reads in a new
        // transaction what the other workstation committed.
        DB->rollbackWork();
        QCOMPARE(notes.loadNote(group, 3, 2024).text(), left);
    }

    // OSD and TEMP hold each attachment's own rows: replacing them here neither
    // sees nor removes another workstation's.
    void workingTablesPerAttachment()
    {
        TempDatabase db;
        SummariesData &mine = DB->data().summaries();
        mine.replaceMealDayTable({mealDay(QStringLiteral("1/3/2024"), QStringLiteral("7"))});
        // Given as Nowak, Adamska and expected back as Adamska, Nowak, because the table is read
        // sorted by surname.
        mine.replaceFixedFeeTable({fee(QStringLiteral("Nowak"), QStringLiteral("Jan")),
                                   fee(QStringLiteral("Adamska"), QStringLiteral("Ewa"))});
        // Without this commit the emptiness checks below would prove nothing, since another
        // connection can't see uncommitted rows anyway.
        DB->commitWork();

        Connection other;
        // A second attachment to the same file, with its own SummariesData on top of it.
        other.setDatabaseName(DB->IBD.databaseName());
        {
            // Lives in a block of its own, so that it is destroyed before the connection it uses
            // is detached.
            SummariesData theirs(other);
            QVERIFY(theirs.mealDayTable().isEmpty());
            QVERIFY(theirs.fixedFeeTable().isEmpty());
            theirs.replaceMealDayTable({mealDay(QStringLiteral("4/3/2024"), QStringLiteral("9")),
                                        mealDay(QStringLiteral("5/3/2024"), QStringLiteral("8"))});
            theirs.replaceFixedFeeTable({fee(QStringLiteral("Zając"), QStringLiteral("Ola"))});
            // The rows are read back after this commit, so they must last for the attachment and
            // not just for the transaction.
            other.commit();
            QCOMPARE(dates(theirs.mealDayTable()), (QStringList{"4/3/2024", "5/3/2024"}));
            QCOMPARE(surnames(theirs.fixedFeeTable()), QStringList{"Zając"});
        }
        other.commit();
        other.detach();

        const QList<MealDayTableRow> kept = mine.mealDayTable();
        QCOMPARE(dates(kept), QStringList{"1/3/2024"});
        QCOMPARE(kept.at(0).S1, QStringLiteral("7"));
        QCOMPARE(kept.at(0).K, QStringLiteral("4"));
        QCOMPARE(surnames(mine.fixedFeeTable()), (QStringList{"Adamska", "Nowak"}));

        // A new table replaces the old one whole.
        mine.replaceMealDayTable({mealDay(QStringLiteral("2/3/2024"), QStringLiteral("1"))});
        // An empty list is a valid new table: it removes the old rows and adds none.
        mine.replaceFixedFeeTable({});
        QCOMPARE(dates(mine.mealDayTable()), QStringList{"2/3/2024"});
        QVERIFY(mine.fixedFeeTable().isEmpty());
        DB->commitWork();
    }
};

QTEST_MAIN(TestSummariesData)
#include "test_summariesdata.moc"
