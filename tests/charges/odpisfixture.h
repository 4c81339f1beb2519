#pragma once
// A fresh database with three employees for the departing employees' window:
// Adamska and Bąk have plans of the month (Bąk already marked departing, with
// a settlement row), Cis has no plan; modal dialogs are scripted.
#include "../registers/registersfixture.h"
#include "charges/taddodpis.h"
#include "charges/todpisp.h"
#include "db/connection.h"
#include "otherworkstation.h"
#include "ui/dbgrid.h"
#include "ui/listmodel.h"

#include <QPointer>
#include <QPushButton>

class OdpisFixture : public RegistersFixture
{
public:
    enum : qint64 { Adamska = 30, Bak = 31, Cis = 32, BakSettlement = 701 };

    // A month of the employees: 200.00 fixed fee, breakfast 2.00, dinner 5.00,
    // tea 1.50 (and 1.50, 4.00 not taken), meals refunded in full, interest
    // 0.1 % a day when `interest`.
    explicit OdpisFixture(int month = 3, int year = 2013, const QString &dueDate = QStringLiteral("2013-03-10"),
                          int days = 20, bool interest = true)
        : m(month), y(year)
    {
        QStringList s;
        for (const auto &p : {std::make_pair(Adamska, "'Ewa', 'Adamska'"), std::make_pair(Bak, "'Piotr', 'Bąk'"),
                              std::make_pair(Cis, "'Zofia', 'Cis'")})
            s << QStringLiteral("INSERT INTO DZIECI (ID_DZIECI, IMIE, NAZWISKO, ID_GRUPA, ARCH, US) "
                                "VALUES (%1, %2, 1, 0, 0)")
                     .arg(p.first)
                     .arg(QString::fromUtf8(p.second));
        s << QStringLiteral("INSERT INTO MIESIACP (ID_MIESIACP, MIESIAC, ROK, TYPG, OPLATASTALA, S1, S2, O, P, K, "
                            "ZWROTWYZ, ODSETKI, NALICZANIE, DATAPL, DNI) VALUES (202, %1, %2, -1, 200, 2, 1.5, 5, "
                            "1.5, 4, 100, 0.1, '%3', '%4', %5)")
                 .arg(m)
                 .arg(y)
                 .arg(interest ? QStringLiteral("TAK") : QStringLiteral("NIE"), dueDate)
                 .arg(days);
        const QString plan = QStringLiteral(
            "INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, S1, S2, O, P, K, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, "
            "ZALL, ODPIS) VALUES (%1, %2, %3, 1, 0, 1, 1, 0, 50, 100, 0, 0, 0, %4)");
        s << plan.arg(Adamska).arg(m).arg(y).arg(0) << plan.arg(Bak).arg(m).arg(y).arg(1);
        // Adamska's regular row: 150.00, 100.00 of it paid.
        s << QStringLiteral("INSERT INTO NALEZNOSC (ID_NALEZNOSC, ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WPLATA, "
                            "DATAPL) VALUES (501, %1, %2, %3, 0, 150, 100, '%4')")
                 .arg(Adamska)
                 .arg(m)
                 .arg(y)
                 .arg(dueDate)
          << QStringLiteral("INSERT INTO WPLATY (ID_WPLATY, ID_NALEZNOSC, KWOTA, DNI, ODSETKI, ODCH) "
                            "VALUES (601, 501, 100, 0, 0, 0)");
        // Absent on the 4th, 5th and 6th, meals deducted for the first two.
        for (int d : {4, 5, 6})
            s << QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE) "
                                "VALUES (%1, %2, %3, %4, 1, %5)")
                     .arg(Adamska)
                     .arg(d)
                     .arg(m)
                     .arg(y)
                     .arg(d < 6 ? 1 : 0);
        s << QStringLiteral("INSERT INTO NALEZNOSC (ID_NALEZNOSC, ID_DZIECI, MIESIAC, ROK, ODCH, DNINSA, STALAINNE, "
                            "RAZEMPL, WPLATA) VALUES (%1, %2, %3, %4, 1, 1, 5, 180, 0)")
                 .arg(BakSettlement)
                 .arg(Bak)
                 .arg(m)
                 .arg(y);
        exec(s);
    }
    ~OdpisFixture() { delete window; }

    TOdpisP *open()
    {
        window = new TOdpisP;
        main->showAsMdiChild(window);
        return window;
    }
    // The persons the window lists, by surname.
    QStringList listed() const
    {
        QStringList out;
        for (int r = 0; r < window->SMDBGrid1->rowCount(); ++r)
            out << window->SMDBGrid1->cellText(r, QStringLiteral("NAZWISKO")).trimmed();
        return out;
    }
    // Puts a person on the working list through "Dodaj" and the picker.
    void putOnList(qint64 personId)
    {
        onDialog([personId](QDialog *dialog) {
            auto *picker = qobject_cast<TAddOdpis *>(dialog);
            QVERIFY(picker && picker->SMDBGrid1->list()->locateKey(personId));
            picker->WybierzBut->click();
        });
        window->DodajBut->click();
    }
    // Clicks the person in the list.
    void pick(qint64 personId)
    {
        QVERIFY(window->SMDBGrid1->list()->locateKey(personId));
        window->SMDBGrid1CellClick();
        QVERIFY(window->figuresLoaded());
    }
    // Opens the window and clicks the person, put on the list first when not in it.
    TOdpisP *openAt(qint64 personId)
    {
        open();
        if (!window->SMDBGrid1->list()->locateKey(personId))
            putOnList(personId);
        pick(personId);
        return window;
    }
    void elsewhere(const QString &sql) { commitOnOtherWorkstation(tdb->path(), sql); }

    int m, y;
    QPointer<TOdpisP> window;
};
