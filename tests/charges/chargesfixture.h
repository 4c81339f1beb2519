#pragma once
// A fresh database with a kindergarten child charged by the hour for March 2013
// (February 2013 before it), an employee and the register dialogs; message
// boxes and modal dialogs are scripted.
#include "../registers/registersfixture.h"
#include "charges/tnaliczanie.h"
#include "db/connection.h"
#include "otherworkstation.h"
#include "testsql.h"
#include "ui/dbgrid.h"
#include "ui/listmodel.h"

#include <QPointer>

class ChargesFixture : public RegistersFixture
{
public:
    ChargesFixture()
    {
        settingsInForce().hourlyType1 = true;
        seed();
    }
    ~ChargesFixture() { delete window; }

    // A statement committed by another workstation.
    void elsewhere(const QString &sql)
    {
        Connection other;
        other.setDatabaseName(tdb->path());
        other.executeImmediate(sql);
        other.commit();
    }

    // What another workstation sees: committed rows only, through an attachment of its own.
    QStringList committedRows(const QString &sql) { return ::committedRows(tdb->path(), sql); }

    TNaliczanie *open(ChargeMode mode)
    {
        window = new TNaliczanie(mode);
        main->showAsMdiChild(window);
        return window;
    }
    // Clicks the person in the list.
    void pick(qint32 personId)
    {
        QVERIFY(window->SMDBGrid1->list()->locateKey(personId));
        window->SMDBGrid1CellClick();
        QVERIFY(window->form().loaded);
    }
    QPointer<TNaliczanie> window;

private:
    void seed()
    {
        QStringList s;
        s << "UPDATE USTAW SET RODZAJ=1 WHERE GR IN (1, -1)"
          << "UPDATE USTAW SET RODZAJ=2 WHERE GR=2"
          << "INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES (2, 'Motylki', '', 1, '', 0, 0)"
          << "INSERT INTO DZIECI (ID_DZIECI, IMIE, NAZWISKO, ID_GRUPA, ARCH, US) VALUES (10, 'Jan', 'Kowalski', 2, 0, 0)"
          << "INSERT INTO DZIECI (ID_DZIECI, IMIE, NAZWISKO, ID_GRUPA, ARCH, US) VALUES (11, 'Ola', 'Nowak', 2, 0, 0)"
          << "INSERT INTO DZIECI (ID_DZIECI, IMIE, NAZWISKO, ID_GRUPA, ARCH, US) VALUES (20, 'Anna', 'Zielińska', 1, 0, 0)";
        // Months of the kindergarten and of the employees.
        const QString month = QStringLiteral(
            "INSERT INTO MIESIACP (ID_MIESIACP, MIESIAC, ROK, TYPG, OPLATASTALA, MINH, S1, S2, O, P, K, ZWROTWYZ, "
            "NALICZANIE, DATAPL, DNI, ODLSTAL, DODDNI) VALUES (%1, %2, 2013, %3, 250, 5, 2, 1.5, 5, 1.5, 4, %4, 'TAK', "
            "'2013-%2-10', %5, 0, 0)");
        s << month.arg(101).arg(2).arg(1).arg(100).arg(20) << month.arg(102).arg(3).arg(1).arg(100).arg(21)
          << month.arg(201).arg(2).arg(-1).arg(1).arg(20) << month.arg(202).arg(3).arg(-1).arg(1).arg(21);
        for (int m : {101, 102})
            for (const char *band : {"5, '06,00', '08,00'", "4, '08,00', '11,00'", "0, '', ''", "0, '', ''", "0, '', ''"})
                s << QStringLiteral("INSERT INTO STAWKI_GODZ (ID_MIESIACP, TYPG, KWOTA, OD_GODZ, DO_GODZ) VALUES (%1, 1, %2)")
                         .arg(m)
                         .arg(QLatin1String(band));
        s << "INSERT INTO KALENDARZ (DZIEN, MIESIAC, ROK, TYPG) VALUES (29, 3, 2013, 1)";
        // Activities: Rytmika carries a deduction of 12.50 from its February copy.
        s << "INSERT INTO ZDODATKOWE (ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS) "
             "VALUES (300, 'Rytmika', 40, 0, 0, 1, 101, 0, 12.5)"
          << "INSERT INTO ZDODATKOWE (ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS) "
             "VALUES (301, 'Rytmika', 40, 0, 0, 1, 102, 300, 0)"
          << "INSERT INTO ZDODATKOWE (ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS) "
             "VALUES (302, 'Angielski', 30, 0, 0, 1, 102, 0, 0)"
          << "INSERT INTO ZDODATKOWE (ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS) "
             "VALUES (303, 'Basen', 60, 0, 0, 1, 102, 300, 0)";
        // Plans of February and March: meals all along (breakfast, dinner half
        // exempt, tea), bands 2 h and 3 h, Rytmika 2 h and Angielski.
        const QString plan = QStringLiteral(
            "INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, P, "
            "K, GODZINY, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, WYZZW, STALZW, STAWKA1, STAWKA2, STAWKA3, "
            "STAWKA4, STAWKA5, STAWKA6, STAWKA7, STAWKA8, KWSTALEJD, SG1, SG2, SG3, SG4, SG5, ODPIS, ZD1, ZD1G, ZD2, "
            "ZD2G, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, ZD10) VALUES (%1, %2, 2013, 1, '2012-09-01', '2013-06-30', 1, 1, 0, "
            "1, 1, 0, 8, 100, 100, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, %3, %4, 2, %5, 1, 0, 0, 0, "
            "0, 0, 0, 0, 0)");
        s << plan.arg(10).arg(2).arg(0).arg(300).arg(0) << plan.arg(10).arg(3).arg(0).arg(301).arg(302)
          << plan.arg(11).arg(3).arg(0).arg(0).arg(0) << plan.arg(20).arg(2).arg(0).arg(0).arg(0)
          << plan.arg(20).arg(3).arg(0).arg(0).arg(0);
        // February: 500.00 to pay, 400.00 paid: 100.00 underpaid.
        s << "INSERT INTO NALEZNOSC (ID_NALEZNOSC, ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WYZPL, STALAPL, "
             "DATAPL, WPLATA) VALUES (501, 10, 2, 2013, 0, 500, 150, 350, '2013-02-10', 400)"
          << "INSERT INTO WPLATY (ID_WPLATY, ID_NALEZNOSC, KWOTA, ODSETKI, WPLATASTALA) VALUES (601, 501, 300, 0, 200)"
          << "INSERT INTO WPLATY (ID_WPLATY, ID_NALEZNOSC, KWOTA, ODSETKI, WPLATASTALA) VALUES (602, 501, 100, 0, 100)";
        // Absent on 5, 6 and 7 February, meals deducted for the first two.
        for (int d : {5, 6, 7})
            s << QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE) "
                                "VALUES (10, %1, 2, 2013, 1, %2)")
                     .arg(d)
                     .arg(d < 7 ? 1 : 0);
        exec(s);
    }
};
