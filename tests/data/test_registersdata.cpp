#include "otherworkstation.h"
#include "seed.h"
#include "tablecheck.h"
#include "tempdatabase.h"

namespace {

template <class Row>
QStringList sortedNames(const RowMap<Row> &map)
{
    QStringList names = map.names();
    names.sort();
    return names;
}

// Runs `change` on a module of a second attachment and commits it, as another
// workstation saving the same row.
template <class Module>
void onOtherWorkstation(TDB &db, const std::function<void(Module &)> &change)
{
    Connection other;
    other.setDatabaseName(db.IBD.databaseName());
    {
        Module module(other);
        change(module);
        other.commit();
    }
    other.detach();
}

} // namespace

class TestRegistersData : public QObject
{
    Q_OBJECT
private slots:
    // Load, insert, update, refusal after another workstation's change, delete.
    void groupsAndActivities()
    {
        TempDatabase db;
        checkTable<GroupsData, GroupRow>(db.db(), {groupRowMap(), &GroupsData::loadGroup, &GroupsData::insertGroup,
                                                   &GroupsData::updateGroup, &GroupsData::removeGroup});
        if (QTest::currentTestFailed())
            return;
        checkTable<ActivitiesData, ActivityRow>(db.db(),
                                                {activityRowMap(), &ActivitiesData::load, &ActivitiesData::insert,
                                                 &ActivitiesData::update, &ActivitiesData::remove});
    }

    // The records of the tables without an insert of their own list every column.
    void recordsHoldEveryColumn()
    {
        TempDatabase db;
        QCOMPARE(sortedNames(groupTypeRowMap()), tableColumns(QStringLiteral("TYPG")));
        QCOMPARE(sortedNames(settingRowMap()), tableColumns(QStringLiteral("USTAW")));
        QCOMPARE(sortedNames(institutionRowMap()), tableColumns(QStringLiteral("PLACOWKA")));
        QCOMPARE(sortedNames(workingActivityRowMap()), tableColumns(QStringLiteral("DODTEMP")));
    }

    // The shipped types, the default type, and a type row saved over another
    // workstation's change is refused.
    void groupTypes()
    {
        TempDatabase db;
        GroupsData &groups = DB->data().groups();
        const QList<GroupTypeRow> types = groups.types();
        QCOMPARE(types.size(), 2);
        QCOMPARE(types.at(0).NAZWA, QStringLiteral("Przedszkole"));
        QCOMPARE(types.at(1).NAZWA, QStringLiteral("Żłobek"));
        QCOMPARE(groups.defaultType(), GroupType::Kindergarten);

        const GroupTypeRow loaded = types.at(0);
        DB->IBD.commit();
        onOtherWorkstation<GroupsData>(db.db(), [](GroupsData &theirs) {
            GroupTypeRow row = *theirs.loadType(1);
            GroupTypeRow changed = row;
            changed.DOMYSLNA = 0;
            QVERIFY(theirs.updateType(row, changed));
        });
        GroupTypeRow mine = loaded;
        mine.NAZWA = QStringLiteral("Moje");
        QVERIFY(!groups.updateType(loaded, mine));
        DB->IBD.commit();
        QCOMPARE(groups.defaultType(), GroupType::Nursery);
        QCOMPARE(groups.loadType(1)->NAZWA, QStringLiteral("Przedszkole"));
    }

    // The lookups of the group windows: a name in use, a person's archived
    // group, and the group with its type.
    void groupLookups()
    {
        TempDatabase db;
        Seed seed(db.db());
        const qint64 zuchy = seed.group(1, QStringLiteral("Zuchy"));
        const qint64 person = seed.person(zuchy, QStringLiteral("Anna"), QStringLiteral("Nowak"));
        GroupsData &groups = DB->data().groups();
        QVERIFY(groups.nameTaken(QStringLiteral("Zuchy"), 0));
        QVERIFY(!groups.nameTaken(QStringLiteral("Zuchy"), zuchy));
        QVERIFY(!groups.archivedGroupOf(person));
        const std::optional<GroupOfTypeRow> g = groups.groupOfType(zuchy);
        QVERIFY(g);
        QCOMPARE(g->typeId, 1);
        QCOMPARE(g->typeName, QStringLiteral("Przedszkole"));

        GroupRow archived = g->group;
        archived.ARCH = 1;
        QVERIFY(groups.updateGroup(g->group, archived));
        QVERIFY(groups.nameTaken(QStringLiteral("Zuchy"), 0)); // archived groups count
        QCOMPARE(groups.archivedGroupOf(person)->NAZWA, QStringLiteral("Zuchy"));
        QVERIFY(DB->data().persons().groupHasPersons(zuchy, true));
        QVERIFY(DB->data().persons().groupHasPersons(zuchy, false));
        DB->data().persons().setArchived(person, true);
        QVERIFY(!DB->data().persons().groupHasPersons(zuchy, false));
    }

    // Each attachment has its own working list; an entry goes on it once it is
    // of the list's type and month.
    void workingListPerAttachment()
    {
        TempDatabase db;
        ActivitiesData &mine = DB->data().activities();
        ActivityRow rytmika;
        rytmika.NAZWA = QStringLiteral("Rytmika");
        rytmika.OPLATA = Decimal(4550, 2);
        rytmika.TYPG = 1;
        rytmika.ID_MIESIACP = 7;
        rytmika.ODPIS = 1.5;
        const qint64 id = mine.insert(rytmika);
        DB->IBD.commit();

        mine.addToWorkingList(id, GroupType::Nursery, 7); // another type: nothing
        QVERIFY(!mine.onWorkingList(id));
        mine.addToWorkingList(id, GroupType::Kindergarten, 7);
        QVERIFY(mine.onWorkingList(id));
        DB->IBD.commit();
        QCOMPARE(selectRows(QStringLiteral("SELECT NAZWA, OPLATA, ODPIS, ID_MIESIACP FROM DODTEMP")),
                 QStringList{QStringLiteral("Rytmika|45.50|1.5|7")});

        Connection other;
        other.setDatabaseName(db.path());
        {
            ActivitiesData theirs(other);
            QVERIFY(!theirs.onWorkingList(id));
            theirs.addToWorkingList(id);
            QVERIFY(theirs.onWorkingList(id));
            theirs.clearWorkingList();
            other.commit();
        }
        other.detach();
        QVERIFY(mine.onWorkingList(id));

        // The same entry again is a duplicate only for another key.
        QVERIFY(!mine.duplicateExists(rytmika, id));
        QVERIFY(mine.duplicateExists(rytmika, 0));
        // Archived only from the flags the list showed.
        ActivityRow shown = *mine.load(id);
        QVERIFY(mine.setArchived(shown, true));
        QVERIFY(!mine.setArchived(shown, false));
        QCOMPARE(*mine.load(id)->ARCH, 1);
    }

    // The general row read into the record column by column, the hourly flags
    // and the absence entry mode of each type.
    void settingsRecord()
    {
        TempDatabase db;
        DB->IBD.executeImmediate(QStringLiteral(
            "UPDATE USTAW SET ODSDOBIEZ = 1, ZAOKSTZL = '0', ZAOKST01 = '1', ZAOKODS01 = '1', RADAZD = '2', "
            "NRWYC = '1' WHERE GR = 0"));
        DB->IBD.executeImmediate(QStringLiteral("UPDATE USTAW SET RODZAJ = 2, GODZINOWO = '3' WHERE GR = 2"));
        DB->IBD.executeImmediate(QStringLiteral("UPDATE USTAW SET RODZAJ = 1 WHERE GR = -1"));
        DB->IBD.commit();
        SettingsData &settings = DB->data().settings();

        Settings s;
        s.hourlyType2 = true;
        settings.readGeneral(s);
        QVERIFY(s.interestCurrentMonth);
        QCOMPARE(s.feeRounding, FeeRounding::OneDecimal);
        QCOMPARE(s.interestRounding, InterestRounding::OneDecimal);
        QVERIFY(!s.parentsCouncil); // only 1 is set
        QVERIFY(s.showStatementNumber);
        settings.readHourly(GroupType::Kindergarten, s);
        settings.readHourly(GroupType::Nursery, s);
        QVERIFY(s.hourlyType1);
        QVERIFY(s.hourlyType2); // 3 leaves it as it was

        QCOMPARE(settings.absenceMode(GroupType::Kindergarten), AbsenceMode::NotSet);
        QCOMPARE(settings.absenceMode(GroupType::Nursery), AbsenceMode::MonthlyTotals);
        QCOMPARE(settings.absenceMode(GroupType::Employees), AbsenceMode::DailyMarks);

        // A column that holds no number stops the read there.
        DB->IBD.executeImmediate(QStringLiteral("UPDATE USTAW SET ZAOKODS01 = 'x', NRWYC = '0' WHERE GR = 0"));
        DB->IBD.commit();
        Settings partly;
        QVERIFY_THROWS_EXCEPTION(DbError, settings.readGeneral(partly));
        QCOMPARE(partly.feeRounding, FeeRounding::OneDecimal);
        QCOMPARE(partly.interestRounding, InterestRounding::Grosz);
    }

    // A column the general row lacks (a database the upgrade has not brought up
    // to date) stops the read there too: the settings before it are read, those
    // after it keep their values.
    void settingsReadStopsAtAMissingColumn()
    {
        TempDatabase db;
        DB->IBD.executeImmediate(QStringLiteral(
            "UPDATE USTAW SET ODSDOBIEZ = 1, OPLZABIEZ = '1', ODPISGODZMIES = '1', NRWYC = '0' WHERE GR = 0"));
        DB->IBD.executeImmediate(QStringLiteral("ALTER TABLE USTAW DROP GODZMIES"));
        DB->IBD.commit();
        Settings s;
        s.hoursPerMonth = true;
        s.showStatementNumber = true;
        QVERIFY_THROWS_EXCEPTION(DbError, DB->data().settings().readGeneral(s));
        QVERIFY(s.interestCurrentMonth);
        QVERIFY(s.chargeCurrentMonth);
        QVERIFY(s.hoursPerMonth);       // not read
        QVERIFY(!s.refundByHours);      // not read: the row holds 1
        QVERIFY(s.showStatementNumber); // not read: the row holds 0
    }

    // A settings or institution row saved over another workstation's change is
    // refused and keeps what that workstation committed.
    void settingsSavesRefuseConcurrentChanges()
    {
        TempDatabase db;
        SettingsData &settings = DB->data().settings();
        const QList<SettingRow> rows = settings.settingRows();
        QCOMPARE(rows.size(), 4);
        const SettingRow general = rows.at(3);
        QCOMPARE(*general.GR, 0);
        const QList<InstitutionRow> nursery = settings.institutionsOfType(2);
        QCOMPARE(nursery.size(), 1);
        DB->IBD.commit();

        onOtherWorkstation<SettingsData>(db.db(), [&](SettingsData &theirs) {
            SettingRow row = *theirs.loadSettingRow(general.ID_USTAW);
            row.RADAZD = QStringLiteral("1");
            QVERIFY(theirs.updateSettingRow(*theirs.loadSettingRow(general.ID_USTAW), row));
            InstitutionRow place = *theirs.loadInstitution(nursery.first().ID_PLACOWKA);
            place.NAZWA = QStringLiteral("Ich");
            QVERIFY(theirs.updateInstitution(*theirs.loadInstitution(place.ID_PLACOWKA), place));
        });

        SettingRow mine = general;
        mine.NRWYC = QStringLiteral("1");
        QVERIFY(!settings.updateSettingRow(general, mine));
        InstitutionRow place = nursery.first();
        place.NAZWA = QStringLiteral("Moja");
        QVERIFY(!settings.updateInstitution(nursery.first(), place));
        DB->IBD.commit();
        QCOMPARE(selectNumberFrom(db.path(), QStringLiteral("SELECT COUNT(*) FROM USTAW WHERE GR = 0 AND RADAZD = '1' "
                                                             "AND NRWYC = '0'")),
                 1);
        QCOMPARE(settings.loadInstitution(place.ID_PLACOWKA)->NAZWA.trimmed(), QStringLiteral("Ich"));

        // Saved over what this workstation loaded last, it goes through.
        const InstitutionRow fresh = *settings.loadInstitution(place.ID_PLACOWKA);
        InstitutionRow changed = fresh;
        changed.NRB = QStringLiteral("12 3456");
        QVERIFY(settings.updateInstitution(fresh, changed));
        DB->IBD.commit();
        QCOMPARE(selectNumberFrom(db.path(), QStringLiteral("SELECT COUNT(*) FROM PLACOWKA WHERE TYPG = 2 "
                                                             "AND NRB = '12 3456' AND NAZWA = 'Ich'")),
                 1);
    }
    // The group name lists: by name, neither removed nor of the other archive
    // state, of a type above 0. The typed list takes "every type" as every type
    // above 0; the list query of one type lists nothing for it.
    void groupNameLists_data()
    {
        QTest::addColumn<int>("arch");
        QTest::addColumn<GroupType>("type");
        QTest::addColumn<QStringList>("byName");
        QTest::addColumn<QStringList>("ofType");
        QTest::newRow("kindergarten") << 0 << GroupType::Kindergarten << QStringList{"Asy", "Zuchy"}
                                      << QStringList{"Asy", "Zuchy"};
        QTest::newRow("nursery") << 0 << GroupType::Nursery << QStringList{"Biedronki"} << QStringList{"Biedronki"};
        QTest::newRow("every type") << 0 << GroupType::All << QStringList{"Asy", "Biedronki", "Zuchy"}
                                    << QStringList();
        QTest::newRow("employees") << 0 << GroupType::Employees << QStringList() << QStringList();
        QTest::newRow("archived") << 1 << GroupType::All << QStringList{"Misie"} << QStringList();
        QTest::newRow("archived nursery") << 1 << GroupType::Nursery << QStringList{"Misie"} << QStringList{"Misie"};
    }

    void groupNameLists()
    {
        QFETCH(int, arch);
        QFETCH(GroupType, type);
        QFETCH(QStringList, byName);
        QFETCH(QStringList, ofType);
        TempDatabase db;
        Seed seed(db.db());
        for (const auto &[groupType, name] : QList<QPair<int, QString>>{
                 {1, "Zuchy"}, {2, "Biedronki"}, {1, "Asy"}, {-1, "Kadra"}, {1, "Bobry"}, {2, "Misie"}})
            seed.group(groupType, name);
        GroupsData &groups = DB->data().groups();
        const auto setFlag = [&](const QString &name, OptInt GroupRow::*flag) {
            for (const GroupRow &row : groups.groupsByName(0, GroupType::All))
                if (row.NAZWA == name) {
                    GroupRow changed = row;
                    changed.*flag = 1;
                    QVERIFY(groups.updateGroup(row, changed));
                }
        };
        setFlag(QStringLiteral("Bobry"), &GroupRow::US);
        setFlag(QStringLiteral("Misie"), &GroupRow::ARCH);

        QStringList names;
        for (const GroupRow &row : groups.groupsByName(arch, type))
            names << row.NAZWA;
        QCOMPARE(names, byName);

        Query &list = *DB->Query1;
        GroupsData::openGroupNamesOfType(list, arch, type);
        names.clear();
        for (list.first(); !list.eof(); list.next())
            names << list.asString(QStringLiteral("NAZWA"));
        QCOMPARE(names, ofType);
        QCOMPARE(list.fieldNames(), (QStringList{"ID_GRUPA", "NAZWA", "OPIS", "OPIEKUN"}));
    }
};

QTEST_GUILESS_MAIN(TestRegistersData)
#include "test_registersdata.moc"
