#pragma once
#include "printedlines.h"
#include "scriptedmessages.h"
#include "seed.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "testsql.h"

#include "core/clock.h"
#include "ui/dbgrid.h"
#include "ui/modal.h"
#include "ui/reportpreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QtTest>
#include <optional>

// A fresh database, the main window's fields and scripted message boxes; the
// windows are shown as the menu shows them, and the printouts they put in a
// preview are taken from there.
class SummariesFixture
{
public:
    SummariesFixture()
    {
        setToday(QDate(2026, 12, 17));
        settingsInForce().defaultGroupType = GroupType::Kindergarten;
        main.show();
    }
    ~SummariesFixture()
    {
        takePrintout();
        setToday(QDate());
    }

    template <class Window>
    Window &show(Window *window)
    {
        main.showAsMdiChild(window);
        QApplication::processEvents();
        return *window;
    }

    // The printout in the preview that the last click opened; null when none
    // was opened. The preview is closed.
    std::optional<ReportDocument> takePrintout()
    {
        std::optional<ReportDocument> doc;
        QList<QPointer<ReportPreview>> previews;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<ReportPreview *>(w))
                previews << preview;
        for (const QPointer<ReportPreview> &preview : previews)
            if (preview) {
                doc = preview->document();
                delete preview;
            }
        return doc;
    }

    // Clicks a check box or radio button of a window as the user does.
    static void click(QWidget *window, const QString &name)
    {
        auto *button = window->findChild<QAbstractButton *>(name);
        QVERIFY2(button, qPrintable(name));
        button->click();
    }

    // The grid's rows as "SURNAME amount" of one amount field.
    static QStringList listed(const DbGrid *grid, const QString &amountField)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->cellText(r, QStringLiteral("NAZWISKO")) + QLatin1Char(' ') + grid->cellText(r, amountField);
        return out;
    }

    TempDatabase db;
    TestMain main;
    ScriptedMessages boxes;
    Seed seed{db.db()};
};
