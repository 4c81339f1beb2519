#pragma once
#include "printedlines.h"
#include "scriptedmessages.h"
#include "seed.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "testsql.h"

#include "core/clock.h"
#include "db/tdb.h"
#include "ui/reportpreview.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>

// A fresh database with both absence entry modes set to daily marks, the main
// window's fields (kindergarten the default type) and scripted message boxes.
class DailyFixture
{
public:
    DailyFixture() : seed(tdb.db())
    {
        setToday(QDate(2026, 3, 10));
        settingsInForce().defaultGroupType = GroupType::Kindergarten;
        exec(QStringLiteral("UPDATE USTAW SET RODZAJ = 1 WHERE GR <> 0"));
    }
    ~DailyFixture() { setToday(QDate()); }

    // Runs a statement and commits it.
    void exec(const QString &sql)
    {
        execSql(sql);
        tdb.db().IBD.commit();
    }

    // A plan of March 2026 with the meal and band values given.
    qint64 marchPlan(qint64 person, MonthPlanRow row = {}) { return seed.monthPlan(person, 3, 2026, row); }

    // Shows a window as the menu shows it.
    template <class Window, class... Inputs>
    Window &open(Inputs... inputs)
    {
        auto *window = new Window(inputs...);
        main.show();
        main.showAsMdiChild(window);
        QApplication::processEvents();
        return *window;
    }

    // Chooses a list entry as the user does (the handlers run on `activated`).
    static void choose(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        box->setCurrentIndex(i);
        emit box->activated(i);
    }

    // The preview a window showed last; it is closed and freed with the window.
    static const ReportDocument *lastPreview(QWidget *window)
    {
        const QList<ReportPreview *> shown = window->findChildren<ReportPreview *>();
        return shown.isEmpty() ? nullptr : &shown.last()->document();
    }

    static QString cell(const QTableWidget *t, int row, int column)
    {
        const QTableWidgetItem *item = t->item(row, column);
        return item ? item->text() : QString();
    }

    ScriptedMessages boxes;
    TempDatabase tdb;
    Seed seed;
    TestMain main;
    PdfFolder pdf;
};
