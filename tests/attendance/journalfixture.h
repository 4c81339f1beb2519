#pragma once
// A fresh database, a main window and scripted message boxes; journals are
// opened as the menu opens them and driven offscreen.
#include "otherrun.h"
#include "otherworkstation.h"
#include "personrows.h"
#include "scriptedmessages.h"
#include "seed.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "testsql.h"
#include "months/taddnowe.h"
#include "months/tdzeinnik.h"
#include "months/tkalendarzr.h"
#include "ui/dbgrid.h"
#include "ui/modal.h"

#include <QPointer>
#include <QDialog>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <memory>

class JournalFixture
{
public:
    JournalFixture()
    {
        tdb = std::make_unique<TempDatabase>();
        boxes = std::make_unique<ScriptedMessages>();
        main = std::make_unique<TestMain>();
        settingsInForce().defaultGroupType = GroupType::Kindergarten;
        main->show();
        setModalRunner([this](QDialog *dialog) {
            dialog->show();
            if (!scripts.isEmpty())
                scripts.takeFirst()(dialog);
            dialog->hide();
            return int(QDialog::Rejected);
        });
        seed = std::make_unique<Seed>(tdb->db());
    }
    ~JournalFixture()
    {
        setModalRunner({});
        closeJournals();
        seed.reset();
        main.reset();
        boxes.reset();
        tdb.reset();
    }

    // Opens a journal as its menu command does, for a type and mode.
    template <class Journal>
    Journal *open(int type, JournalMode mode, QPointer<Journal> &kept)
    {
        kept = new Journal(JournalInput{GroupType(type), mode});
        main->showAsMdiChild(kept);
        return kept;
    }
    TDzeinnik *openDaily(int type = 1, JournalMode mode = JournalMode::Current)
    {
        return open(type, mode, daily);
    }
    TKalendarzR *openMonthly(int type = 1, JournalMode mode = JournalMode::Current)
    {
        return open(type, mode, monthly);
    }
    void closeJournals()
    {
        for (TJournalFrame *j : {static_cast<TJournalFrame *>(daily.data()), static_cast<TJournalFrame *>(monthly.data())})
            if (j)
                j->ZamknijButClick();
        settleDeletes();
    }
    // The journals opened last, while they are open.
    QPointer<TDzeinnik> daily;
    QPointer<TKalendarzR> monthly;

    // Clicks the listed person of that surname; false when not listed.
    static bool click(TJournalFrame *journal, const QString &surname)
    {
        if (!selectPerson(journal->SMDBGrid1, surname))
            return false;
        journal->SMDBGrid1CellClick();
        return true;
    }
    static QStringList listed(TJournalFrame *journal) { return personRows(journal->SMDBGrid1); }

    // Writes as another workstation would: on its own attachment, committed.
    static void elsewhere(const QString &sql) { commitOnOtherWorkstation(DB->IBD.databaseName(), sql); }

    // Another workstation opens a month of the kindergarten and charges it:
    // each of `persons` gets a plan and a charges row carrying 250,00 of the
    // month before (ZAL 250,00, RAZEMPL 500,00), committed as one run.
    static void chargedElsewhere(int month, int year, const QList<qint64> &persons)
    {
        OtherWorkstationsRun run(DB->IBD.databaseName());
        QVERIFY(run.start(1));
        BillingMonthRow row;
        row.MIESIAC = month;
        row.ROK = year;
        row.TYPG = 1;
        row.NALICZANIE = QStringLiteral("TAK");
        row.TYPODS = 1;
        row.ODSETKI = amount(QStringLiteral("0"));
        run.data().months().insertMonth(row);
        for (qint64 person : persons) {
            MonthPlanRow plan;
            plan.ID_DZIECI = person;
            plan.MIESIAC = month;
            plan.ROK = year;
            plan.ODPIS = 0;
            run.data().months().insertMonthPlan(plan);
            ChargesRow charged;
            charged.ID_DZIECI = person;
            charged.MIESIAC = month;
            charged.ROK = year;
            charged.ODCH = 0;
            charged.WPLATA = Decimal(0, 2);
            charged.ZAL = amount(QStringLiteral("250"));
            charged.RAZEMPL = amount(QStringLiteral("500"));
            run.data().charges().insert(charged);
        }
        run.commit();
    }

    void onDialog(std::function<void(QDialog *)> script) { scripts.append(std::move(script)); }

    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<TestMain> main;
    std::unique_ptr<Seed> seed;
    QList<std::function<void(QDialog *)>> scripts;
};
