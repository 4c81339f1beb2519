/*
 * Checks PersonsData: round trips of persons and their standing plans, empty text against NULL,
 * and the sharing of one module per data module. A plan has no key of its own, so its round trip
 * needs persons to exist first and adapts the insert to what checkTable expects.
 */
#include "tablecheck.h"
#include "seed.h"
#include "tempdatabase.h"

class TestPersonsData : public QObject
{
    Q_OBJECT
private slots:
    void persons()
    {
        TempDatabase db;
        checkTable<PersonsData, PersonRow>(
            db.db(), {personRowMap(), &PersonsData::loadPerson, &PersonsData::insertPerson,
                      &PersonsData::updatePerson, &PersonsData::removePerson});
    }

    // The plan is keyed by its person.
    void plans()
    {
        TempDatabase db;
        Seed seed(db.db());
        const qint64 group = seed.group(1);
        QList<qint64> persons;
        // checkTable asks for keys with variants up to 6, used as positions in this list, so at
        // least seven persons are needed.
        for (int i = 0; i < 8; ++i)
            persons << seed.person(group, QStringLiteral("Jan"), QStringLiteral("Kowalski"));
        TableOps<PersonsData, StandingPlanRow> ops{
            standingPlanRowMap(), &PersonsData::loadPlan,
            [](PersonsData &m, const StandingPlanRow &r) {
                // checkTable continues with the key its insert returns. For a plan that is the
                // person's key already in the row, so it is handed back here.
                m.insertPlan(r);
                return r.ID_DZIECI;
            },
            &PersonsData::updatePlan, &PersonsData::removePlan};
        ops.givenKey = [persons](int variant) { return persons.at(variant); };
        checkTable(db.db(), ops);
    }

    // An empty text stays an empty text, apart from NULL; Polish letters survive.
    void textsKeepEmptyApartFromNull()
    {
        TempDatabase db;
        PersonsData &persons = db.db().data().persons();
        PersonRow row;
        row.IMIE = QStringLiteral("Łucja");
        // An empty QString that is not null, whereas the untouched ULICA is a null one and is
        // stored as NULL.
        row.NAZWISKO = QStringLiteral("");
        const qint64 id = persons.insertPerson(row);
        const PersonRow back = *persons.loadPerson(id);
        QCOMPARE(back.IMIE, QStringLiteral("Łucja"));
        QVERIFY(!back.NAZWISKO.isNull());
        QVERIFY(back.NAZWISKO.isEmpty());
        QVERIFY(back.ULICA.isNull());
        // Looks at the stored values past the module: nothing before the bar is the empty
        // NAZWISKO, and null after it is ULICA.
        QCOMPARE(selectRows(QStringLiteral("SELECT NAZWISKO, ULICA FROM DZIECI WHERE ID_DZIECI = %1").arg(id)),
                 QStringList{QStringLiteral("|null")});
    }

    // The modules of one data module are created once and work on its connection.
    void accessorGivesOneModulePerConnection()
    {
        TempDatabase db;
        // Compares addresses, so two equal but separate modules would fail.
        QCOMPARE(&db.db().data().persons(), &DB->data().persons());
        Seed seed(db.db());
        const qint64 id = seed.person(seed.group(1), QStringLiteral("Anna"), QStringLiteral("Nowak"),
                                      StandingPlanRow{});
        QCOMPARE(DB->data().persons().loadPerson(id)->NAZWISKO, QStringLiteral("Nowak"));
        // The plan exists because a StandingPlanRow was passed to seed.person.
        QVERIFY(DB->data().persons().loadPlan(id));
        QCOMPARE(*DB->data().persons().loadPerson(id)->ARCH, 0);
    }
};

QTEST_GUILESS_MAIN(TestPersonsData)
#include "test_personsdata.moc"
