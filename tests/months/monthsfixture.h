#pragma once
// The register fixture with groups, persons and their standing plans; the
// new-month window is driven offscreen as the user would.
#include "../registers/registersfixture.h"
#include "core/clock.h"
#include "months/tkasowanie.h"
#include "months/tnowymiesiac.h"
#include "testsql.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

class MonthsFixture : public RegistersFixture
{
public:
    MonthsFixture()
    {
        settingsInForce().copyActivities = true;
        deletion = new TKasowanie(main.get());
        setToday(QDate(2013, 2, 20));
        // Monthly absence totals for both types and the employees.
        exec({QStringLiteral("UPDATE USTAW SET RODZAJ=2 WHERE GR<>0")});
    }
    ~MonthsFixture()
    {
        setToday(QDate());
        delete deletion;
    }

    // The month deletion, as its menu command makes it.
    TKasowanie *deletion = nullptr;
    // The new-month window last opened; null once it closed.
    QPointer<TNowyMiesiac> window;

    qint64 insert(const QString &sql)
    {
        check->setSql(sql);
        check->exec();
        const qint64 id = check->value(0, 0).toLongLong();
        check->close();
        DB->IBD.commit();
        return id;
    }

    qint64 group(const QString &name, int type)
    {
        return insert(QStringLiteral("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES ('%1', '', %2, '', 0, 0) "
                                     "RETURNING ID_GRUPA").arg(name).arg(type));
    }
    // A person with a standing plan: `plan` sets columns of DZIECIMG over the
    // defaults (8 hours, 100 percent, no meals, meals period from September 2012).
    qint64 person(const QString &surname, const QString &name, qint64 groupId, const QString &plan = QString(),
                  int arch = 0, int us = 0)
    {
        const qint64 id = insert(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US) "
                                                "VALUES (%1, '%2', '%3', %4, %5) RETURNING ID_DZIECI")
                                     .arg(groupId).arg(name, surname).arg(arch).arg(us));
        exec({QStringLiteral("INSERT INTO DZIECIMG (ID_DZIECI, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, P, K, "
                             "GODZINY, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, KWSTALEJD, ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, "
                             "ZD7, ZD8, ZD9, ZD10, STAWKA1, STAWKA2, STAWKA3, STAWKA4, STAWKA5, STAWKA6, STAWKA7, STAWKA8, "
                             "SG1, SG2, SG3, SG4, SG5) VALUES (%1, 0, '2012-09-01', '2014-06-30', 1, 0, 0, 0, 0, 0, 8, 100, "
                             "100, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
                  .arg(id)});
        if (!plan.isEmpty())
            exec({QStringLiteral("UPDATE DZIECIMG SET %1 WHERE ID_DZIECI=%2").arg(plan).arg(id)});
        return id;
    }

    // Opens the new-month window of a type and chooses the month.
    TNowyMiesiac *open(int type, int month, int year)
    {
        boxes->clear();
        auto *w = new TNowyMiesiac(GroupType(type));
        window = w;
        main->showAsMdiChild(w);
        w->EdRok->setCurrentText(QString::number(year));
        w->EdMiesiac->setCurrentIndex(month - 1);
        return w;
    }
    // The prices of a type's first month: fee 250, minimum 5 hours, meals
    // 2 + 1,50 + 5 + 1,50 + 4 a day.
    static void typePrices(TNowyMiesiac *w)
    {
        w->EdOplataSt->setText(QStringLiteral("250"));
        w->EdMinH->setText(QStringLiteral("5"));
        w->EdS1->setText(QStringLiteral("2"));
        w->EdS2->setText(QStringLiteral("1,5"));
        w->EdO->setText(QStringLiteral("5"));
        w->EdP->setText(QStringLiteral("1,5"));
        w->EdK->setText(QStringLiteral("4"));
    }
    // Presses "Zapisz" and says Yes to its question.
    void save(TNowyMiesiac *w)
    {
        boxes->clear();
        boxes->answer(MsgYes);
        w->ZapiszBut->click();
        settle();
    }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens and charges a month in one pass with the window.
    void openMonth(int type, int month, int year, const std::function<void(TNowyMiesiac *)> &fill = {})
    {
        TNowyMiesiac *w = open(type, month, year);
        if (fill)
            fill(w);
        save(w);
    }
};
