#pragma once
#include "printedlines.h"
#include "scriptedmessages.h"
#include "seed.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "testsql.h"

#include "summaries/statementselection.h"
#include "ui/reportpreview.h"

#include <QTest>

// March 2026 of a kindergarten group "Motylki" and a nursery group "Żabki",
// with the institution rows of both types:
//  - Ala Nowak: charged, nothing paid; charged in February too; per-day
//    deduction 3 x 10,00;
//  - Bartek Kowalski: his regular row paid in full by two cash payments
//    (no. 4 on 5 March, no. 7 registered later but dated 3 March) and a
//    departing settlement paid in part by a bank payment (no number);
//  - Celina Wiśniewska: a payment and its refund (adding up to 0), no per-day
//    deduction in her plan;
//  - Damian Zając (nursery): a transfer.
struct KwitFixture
{
    TempDatabase db;
    Seed seed{db.db()};
    TestMain main;
    ScriptedMessages messages;
    PdfFolder pdf;

    qint64 motylki = 0, zabki = 0;
    qint64 ala = 0, bartek = 0, celina = 0, damian = 0;
    qint64 alaMarch = 0, bartekMarch = 0, bartekLeaving = 0, celinaMarch = 0, damianMarch = 0;

    KwitFixture()
    {
        sql(QStringLiteral("UPDATE PLACOWKA SET NAZWA = 'Przedszkole Słoneczko', UL = 'Kwiatowa 1', KOD = '00-001', "
                           "MIEJSCOWOSC = 'Warszawa', NAZWAP = 'Przedszkole Miejskie nr 5', ULP = 'ul. Różana 2', "
                           "KODP = '00-002', MIEJSCOWOSCP = 'Łódź', NRB = '11 1111', NRBZ = '22 2222', "
                           "NRBD = '33 3333' WHERE ID_PLACOWKA = 1"));
        sql(QStringLiteral("UPDATE PLACOWKA SET NAZWA = 'Żłobek Maluch', UL = 'Polna 3', KOD = '00-003', "
                           "MIEJSCOWOSC = 'Kraków', NAZWAP = 'Żłobek Maluch', NRB = '44 4444', NRBZ = '44 4444', "
                           "NRBD = '44 4444' WHERE ID_PLACOWKA = 2"));
        motylki = seed.group(1, QStringLiteral("Motylki"));
        zabki = seed.group(2, QStringLiteral("Żabki"));
        seed.month(1, 2, 2026);
        seed.month(1, 3, 2026);
        seed.month(2, 3, 2026);

        PersonRow address;
        address.ULICA = QStringLiteral("Różana 5");
        address.KOD = QStringLiteral("00-950");
        address.MIEJSCOWOSC = QStringLiteral("Gdańsk");
        ala = seed.person(motylki, QStringLiteral("Ala"), QStringLiteral("Nowak"), std::nullopt, address);
        bartek = seed.person(motylki, QStringLiteral("Bartek"), QStringLiteral("Kowalski"));
        celina = seed.person(motylki, QStringLiteral("Celina"), QStringLiteral("Wiśniewska"));
        damian = seed.person(zabki, QStringLiteral("Damian"), QStringLiteral("Zając"));

        plan(ala, 3, 1);
        plan(bartek, 3, 1);
        plan(celina, 3, std::nullopt);
        plan(damian, 3, 2);

        seed.charges(ala, 2, 2026, "0", "300", charges("300", "0", "300", "150", "0", "150", "0", "0"));
        ChargesRow a = charges("300", "30", "270", "150", "15", "135", "20", "10");
        a.DNINSA = 3;
        alaMarch = seed.charges(ala, 3, 2026, "1.50", "436.50", a);

        ChargesRow b = charges("250", "0", "250", "100", "0", "100", "0", "0");
        b.WPLATA = amount("350");
        bartekMarch = seed.charges(bartek, 3, 2026, "0", "350", b);
        seed.payment(bartekMarch, "200", QDate(2026, 3, 5), cash(4, "150", "50"));
        seed.payment(bartekMarch, "150", QDate(2026, 3, 3), cash(7, "100", "50"));
        ChargesRow leaving = charges("45", "5", "40", "10", "0", "10", "0", "0");
        leaving.ODCH = 1;
        leaving.WPLATA = amount("20");
        bartekLeaving = seed.charges(bartek, 3, 2026, "0", "50", leaving);
        PaymentRow bank = cash(0, "20", "0");
        bank.MASOWA = QStringLiteral("1");
        seed.payment(bartekLeaving, "20", QDate(2026, 3, 10), bank);

        celinaMarch = seed.charges(celina, 3, 2026, "0", "100", charges("100", "0", "100", "0", "0", "0", "0", "0"));
        seed.payment(celinaMarch, "20", QDate(2026, 3, 4), cash(5, "20", "0"));
        seed.payment(celinaMarch, "-20", QDate(2026, 3, 6), cash(6, "-20", "0"));

        ChargesRow d = charges("200", "0", "200", "0", "0", "0", "0", "0");
        d.WPLATA = amount("80");
        damianMarch = seed.charges(damian, 3, 2026, "0", "200", d);
        seed.payment(damianMarch, "80", QDate(2026, 3, 7), cash(0, "80", "0"));
    }

    ~KwitFixture() { qDeleteAll(main.findChildren<ReportPreview *>()); }

    static void sql(const QString &statement)
    {
        execSql(statement);
        DB->commitWork();
    }

    static ChargesRow charges(const char *stalakor, const char *stalanb, const char *stalapl, const char *wyzyw,
                              const char *wyznb, const char *wyzpl, const char *dod, const char *zal)
    {
        ChargesRow r;
        r.STALAKOR = amount(QString::fromLatin1(stalakor));
        r.STALANB = amount(QString::fromLatin1(stalanb));
        r.STALAPL = amount(QString::fromLatin1(stalapl));
        r.WYZYW = amount(QString::fromLatin1(wyzyw));
        r.WYZNB = amount(QString::fromLatin1(wyznb));
        r.WYZPL = amount(QString::fromLatin1(wyzpl));
        r.DOD = amount(QString::fromLatin1(dod));
        r.ZAL = amount(QString::fromLatin1(zal));
        r.DNINSA = 0;
        return r;
    }

    // A payment with its receipt number (0 for a transfer) and its fixed-fee and meal shares.
    static PaymentRow cash(int number, const char *fixedFee, const char *meals)
    {
        PaymentRow p;
        p.NRA = number;
        p.ROKW = 2026;
        p.WPLATASTALA = amount(QString::fromLatin1(fixedFee));
        p.WPLATAZYW = amount(QString::fromLatin1(meals));
        p.WPLATADOD = Decimal(0, 2);
        return p;
    }

    void plan(qint64 person, int month, std::optional<int> perDay)
    {
        MonthPlanRow p;
        p.KWSTALEJD = perDay;
        seed.monthPlan(person, month, 2026, p);
    }

    // March 2026 as the statement window chooses it, everyone of the type.
    static StatementSelection march(GroupType groupType = GroupType::Kindergarten)
    {
        StatementSelection s;
        s.month = 3;
        s.year = 2026;
        s.groupType = groupType;
        s.monthText = QStringLiteral("Marzec");
        s.yearText = QStringLiteral("2026");
        s.monthLabel = QStringLiteral("MARZEC  2026");
        return s;
    }

    QList<ReportPreview *> previews() const { return main.findChildren<ReportPreview *>(); }

    // The document of the only preview shown; the preview is closed.
    ReportDocument shown()
    {
        const QList<ReportPreview *> all = previews();
        if (all.size() != 1) {
            QTest::qFail("not exactly one preview", __FILE__, __LINE__);
            return {};
        }
        const ReportDocument doc = all.first()->document();
        delete all.first();
        return doc;
    }

    // The rows this attachment holds in KWIT: "NAZWISKO|RAZEMPL".
    static QStringList kwitRows()
    {
        return selectRows(QStringLiteral("SELECT NAZWISKO, RAZEMPL FROM KWIT ORDER BY NAZWISKO, ID_NALEZNOSC"));
    }
};

// The part of a page's text from one notice's person up to the next notice.
inline QString noticeOf(const QString &pageText, const QString &person, const QString &nextPerson = QString())
{
    const int from = pageText.indexOf(person);
    if (from < 0)
        return QString();
    const int to = nextPerson.isEmpty() ? -1 : pageText.indexOf(nextPerson, from + person.size());
    return to < 0 ? pageText.mid(from) : pageText.mid(from, to - from);
}
