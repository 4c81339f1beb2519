// The absences the month's run and the charge window read, and the removals
// of a day made free and of a deleted month: each takes its own person, day
// and month, and the run's read keeps the totals' band hours in band order.
#include "charges/chargewindowdata.h"
#include "months/monthstore.h"
#include "tempdatabase.h"

#include "data/datamodules.h"

#include <QtTest>

namespace {

// The single commit follows the whole list, so a test's rows are stored together before a store or
// window reads them.
void exec(const QStringList &statements)
{
    for (const QString &s : statements)
        DB->IBD.executeImmediate(s);
    DB->IBD.commit();
}

// The surname is spliced into the SQL text, so it must not hold an apostrophe. The new key comes
// back through RETURNING and is read before the commit, while the query still has its result.
qint64 person(const QString &surname)
{
    Query q(&DB->IBD, QStringLiteral("insert"));
    q.setSql(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US) VALUES (0, 'A', '%1', 0, 0) "
                            "RETURNING ID_DZIECI")
                 .arg(surname));
    q.exec();
    const qint64 id = q.value(0, 0).toLongLong();
    DB->IBD.commit();
    return id;
}

// Both flags are passed as SQL text, because a mark can hold 1, 0 or NULL and the tests need all
// three. The year is fixed at 2013.
QString mark(qint64 who, int day, int month, const QString &absent, const QString &deducted)
{
    return QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE) VALUES "
                          "(%1, %2, %3, 2013, %4, %5)")
        .arg(who)
        .arg(day)
        .arg(month)
        .arg(absent, deducted);
}

// Fills the eight columns with consecutive numbers from first, so that two swapped columns or
// bands show up. With first = 1 the three day counts are 1, 2, 3 and the band hours 4 to 8.
// QString::arg reads %10 as one marker, not as %1 followed by a 0.
QString totals(qint64 who, int month, int first)
{
    return QStringLiteral("INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE, ODLICZENIES, "
                          "ODLICZONEGS1, ODLICZONEGS2, ODLICZONEGS3, ODLICZONEGS4, ODLICZONEGS5) VALUES "
                          "(%1, %2, 2013, %3, %4, %5, %6, %7, %8, %9, %10)")
        .arg(who)
        .arg(month)
        .arg(first)
        .arg(first + 1)
        .arg(first + 2)
        .arg(first + 3)
        .arg(first + 4)
        .arg(first + 5)
        .arg(first + 6)
        .arg(first + 7);
}

// Sorts its own copy by number before making text, so the order in which rows were read does not
// matter and 10 comes after 9.
QString days(QList<int> list)
{
    std::sort(list.begin(), list.end());
    QStringList out;
    for (int d : list)
        out << QString::number(d);
    return out.join(QLatin1Char(' '));
}

// Puts the whole entry on one line, so one comparison covers it and a failure prints all of it.
// The band hours are left in the order received, since that order is under test, while the days
// are sorted.
QString absence(const BatchAbsence &a)
{
    QStringList gs;
    for (float h : a.GS)
        gs << QString::number(double(h));
    return QStringLiteral("%1 %2/%3/%4 GS %5 absent [%6] deducted [%7]")
        .arg(a.totals ? QStringLiteral("totals") : QStringLiteral("marks"))
        .arg(a.N)
        .arg(a.O)
        .arg(a.OS)
        .arg(gs.join(QLatin1Char(',')), days(a.absentDays), days(a.deductedDays));
}

} // namespace

class TestMonthStore : public QObject
{
    Q_OBJECT
private slots:
    void absencesOfTheRunAndTheWindow();
    void removalsTakeTheirOwnRows();
};

void TestMonthStore::absencesOfTheRunAndTheWindow()
{
    TempDatabase tdb;
    const qint64 totalled = person(QStringLiteral("Sumy")), marked = person(QStringLiteral("Dni")),
                 unflagged = person(QStringLiteral("Puste"));
    // Of the March marks, day 4 is absent only, day 5 deducted only, day 6 both, and day 7 has
    // NULL and 0, which count as neither. Both people also have an April row, which a read of
    // March must leave out.
    exec({totals(totalled, 3, 1), totals(totalled, 4, 20), mark(marked, 4, 3, "1", "NULL"),
          mark(marked, 5, 3, "0", "1"), mark(marked, 6, 3, "1", "1"), mark(marked, 7, 3, "NULL", "0"),
          mark(marked, 9, 4, "1", "1"), mark(unflagged, 8, 3, "0", "NULL")});

    MonthStore store(DB->data());
    const auto read = store.absences({MonthRef{3, 2013}});
    QCOMPARE(read.keys().size(), 2); // a person with no flag of the month has no entry
    QCOMPARE(read.value(totalled).keys(), QList<MonthRef>({MonthRef{3, 2013}}));
    QCOMPARE(absence(read.value(totalled).value(MonthRef{3, 2013})),
             QStringLiteral("totals 1/2/3 GS 4,5,6,7,8 absent [] deducted []"));
    QCOMPARE(read.value(marked).keys(), QList<MonthRef>({MonthRef{3, 2013}}));
    QCOMPARE(absence(read.value(marked).value(MonthRef{3, 2013})),
             QStringLiteral("marks 0/0/0 GS 0,0,0,0,0 absent [4 6] deducted [5 6]"));

    // The charge window reads the same rows of its person's counted month.
    ChargeWindowData window(DB->data());
    // April was written from 20 and March from 1, so 20, 21, 22 and hours 23 to 27 prove that the
    // right month was read.
    const ChargeWindowData::MonthlyTotals t = window.monthlyTotals(qint32(totalled), {4, 2013});
    QVERIFY(t.exists);
    QCOMPARE(QList<int>({t.NIEOBECNOSC, t.ODLICZENIE, t.ODLICZENIES}), QList<int>({20, 21, 22}));
    QCOMPARE(QList<float>(t.ODLICZONEGS.cbegin(), t.ODLICZONEGS.cend()), QList<float>({23, 24, 25, 26, 27}));
    // Marks alone make no totals: this person has no OBECNOSCR row.
    QVERIFY(!window.monthlyTotals(qint32(marked), {3, 2013}).exists);
    // Days 4 and 6; the 0 of day 5 is not an absence.
    QCOMPARE(window.absentDays(qint32(marked), {3, 2013}), 2);
    QCOMPARE(days(window.mealDeductedMarks(qint32(marked), {3, 2013})), QStringLiteral("5 6"));
    QCOMPARE(window.absentDays(qint32(marked), {4, 2013}), 1);
}

void TestMonthStore::removalsTakeTheirOwnRows()
{
    TempDatabase tdb;
    const qint64 ala = person(QStringLiteral("Ala")), ola = person(QStringLiteral("Ola"));
    // The mark to be removed is Ala's of 4 March. The other three each differ from it in one
    // thing: the day, the person or the month, so a condition left out of the delete would take
    // one of them too.
    exec({mark(ala, 4, 3, "1", "NULL"), mark(ala, 5, 3, "1", "NULL"), mark(ola, 4, 3, "NULL", "1"),
          mark(ala, 4, 4, "1", "NULL"), totals(ala, 3, 1), totals(ala, 4, 1), totals(ola, 3, 1)});
    MonthStore store(DB->data());

    // Ola's mark has a deduction but a NULL absence, and she is still listed. The expected order
    // after sorting relies on Ala, inserted first, having the lower key.
    QList<qint64> onFourth = store.markedOn(4, 3, 2013);
    std::sort(onFourth.begin(), onFourth.end());
    QCOMPARE(onFourth, QList<qint64>({ala, ola}));
    QVERIFY(store.markedOn(6, 3, 2013).isEmpty());

    store.deleteMarksOn(ala, 4, 3, 2013);
    const QString marks = QStringLiteral("SELECT ID_DZIECI, DZIEN, MIESIAC FROM OBECNOSC ORDER BY ID_DZIECI, MIESIAC, DZIEN");
    QCOMPARE(selectRows(marks), QStringList({QStringLiteral("%1|5|3").arg(ala), QStringLiteral("%1|4|4").arg(ala),
                                             QStringLiteral("%1|4|3").arg(ola)}));

    // Takes the person's remaining March mark, day 5, together with the March totals. Ala's April
    // and Ola's March must stay in both tables.
    store.deleteAbsences(ala, 3, 2013);
    QCOMPARE(selectRows(marks), QStringList({QStringLiteral("%1|4|4").arg(ala), QStringLiteral("%1|4|3").arg(ola)}));
    QCOMPARE(selectRows(QStringLiteral("SELECT ID_DZIECI, MIESIAC FROM OBECNOSCR ORDER BY ID_DZIECI, MIESIAC")),
             QStringList({QStringLiteral("%1|4").arg(ala), QStringLiteral("%1|3").arg(ola)}));
}

QTEST_MAIN(TestMonthStore)
#include "test_monthstore.moc"
