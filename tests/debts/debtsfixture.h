#pragma once
#include "fixedtoday.h"
#include "seed.h"
#include "tempdatabase.h"

#include <QDate>
#include <QStringList>

// A fresh database with the rows the arrears and interest work on, written
// through the shared seed (committed, as the windows would have left them) and
// read back in plain SQL.
class DebtsFixture
{
public:
    DebtsFixture();
    ~DebtsFixture();

    // The program's "today" while the fixture lives.
    const QDate today{2026, 3, 31};
    FixedToday fixedToday{today};
    TempDatabase db;
    Seed seed{db.db()};

    int addGroup(int type);
    int addPerson(const QString &firstName, const QString &surname, int groupId);
    int addMonth(int type, int month, int year, const QString &rate);
    void addPersonMonth(int personId, int month, int year);
    int addCharges(int personId, int month, int year, const QString &interest, const QString &total);
    // The person's month row and charges row of a month; gives the charges row.
    int addChargedMonth(int personId, int month, int year, const QString &interest, const QString &total);
    int addArrears(int personId, int monthId, const QString &amount, const QString &settled,
                   const QDate &arisen, int paymentId = 0);
    int addPayment(int chargesId, const QString &amount, const QDate &date);
    void deleteArrears(int arrearsId);
    void deletePayment(int paymentId);
    void exec(const QString &sql); // DDL or a plain statement, committed

    // "KWOTA/KWOTA_UREGULOWANA/DATA_POWSTANIA" of one arrears row.
    QString arrears(int arrearsId);
    // The interest rows in key order, each "arrears#payment amount rate covered
    // days kwart" with arrears rows named by their key.
    QStringList interestRows();
    // Of each interest row in key order, "arrears#→charges row": the charges
    // row it is on, 0 while it waits for one, "-" for none.
    QStringList interestBills();
    // "ODSETKIPL/RAZEMPL" of one charges row.
    QString charges(int chargesId);
};
