#pragma once
#include "data/datamodules.h"
#include "db/connection.h"
#include "db/tdb.h"

#include <QTest>
#include <functional>

// The columns of a table as the database has them, sorted.
QStringList tableColumns(const QString &table);

// Distinct values in every column of a row of the table (the key left 0), each
// within its column's type: `variant` gives a different value everywhere.
template <class Row>
Row filledRow(const RowMap<Row> &map, int variant);
QVariant filledValue(const QString &table, const QString &column, int index, int variant);

template <class Row>
Row filledRow(const RowMap<Row> &map, int variant)
{
    Row row;
    int i = 0;
    for (const Column<Row> &c : map.columns()) {
        if (c.name != map.key())
            c.set(row, filledValue(map.table(), c.name, i, variant));
        ++i;
    }
    return row;
}

template <class Row>
void setKey(const RowMap<Row> &map, Row &row, qint64 key)
{
    map.columns().first().set(row, key);
}

// The load/insert/update/delete functions of one keyed table in a module.
template <class Module, class Row>
struct TableOps
{
    const RowMap<Row> &map;
    std::function<std::optional<Row>(Module &, qint64)> load;
    std::function<qint64(Module &, const Row &)> insert;
    std::function<bool(Module &, const Row &, const Row &)> update;
    std::function<bool(Module &, qint64)> remove;
    // For a table keyed by another table's row: the key a new row gets.
    std::function<qint64(int variant)> givenKey = {};
};

#define PV_COMPARE_ROWS(map, actual, expected) \
    QCOMPARE((map).differences((actual), (expected)), QStringList())

// Every column written and read back as it was (NULLs too), an update of a row
// loaded earlier, the same update refused after another attachment committed a
// change to the row, and the delete.
template <class Module, class Row>
void checkTable(TDB &db, const TableOps<Module, Row> &ops)
{
    const RowMap<Row> &map = ops.map;
    QStringList sorted = map.names();
    sorted.sort();
    QCOMPARE(sorted, tableColumns(map.table()));

    Module module(db.IBD);
    auto fresh = [&](int variant) {
        Row r = filledRow(map, variant);
        if (ops.givenKey)
            setKey(map, r, ops.givenKey(variant));
        return r;
    };

    Row written = fresh(1);
    const qint64 key = ops.insert(module, written);
    QVERIFY(key > 0);
    setKey(map, written, key);
    db.IBD.commit();
    std::optional<Row> loaded = ops.load(module, key);
    QVERIFY(loaded);
    PV_COMPARE_ROWS(map, *loaded, written);

    Row changed = fresh(2);
    setKey(map, changed, key);
    QVERIFY(ops.update(module, *loaded, changed));
    db.IBD.commit();
    PV_COMPARE_ROWS(map, *ops.load(module, key), changed);

    // A row of NULLs is written as NULLs and its update still finds it.
    Row empty;
    if (ops.givenKey)
        setKey(map, empty, ops.givenKey(3));
    const qint64 emptyKey = ops.insert(module, empty);
    setKey(map, empty, emptyKey);
    PV_COMPARE_ROWS(map, *ops.load(module, emptyKey), empty);
    Row filled = fresh(4);
    setKey(map, filled, emptyKey);
    QVERIFY(ops.update(module, empty, filled));
    db.IBD.commit();

    // Another workstation changes the row after this one loaded it.
    const Row stale = *ops.load(module, key);
    db.IBD.commit();
    Row theirs = fresh(5);
    setKey(map, theirs, key);
    {
        Connection other;
        other.setDatabaseName(db.IBD.databaseName());
        {
            Module otherModule(other);
            QVERIFY(ops.update(otherModule, *ops.load(otherModule, key), theirs));
            other.commit();
        }
        other.detach();
    }
    Row mine = fresh(6);
    setKey(map, mine, key);
    QVERIFY(!ops.update(module, stale, mine));
    db.IBD.commit();
    PV_COMPARE_ROWS(map, *ops.load(module, key), theirs);

    QVERIFY(ops.remove(module, key));
    QVERIFY(!ops.load(module, key));
    QVERIFY(!ops.update(module, theirs, mine)); // deleted meanwhile
    QVERIFY(!ops.remove(module, key));
    db.IBD.commit();
}
