// Deleting the latest month: it asks first, and brings back what the tables held
// before the month was opened, payments' coverage of earlier arrears included.
#include "monthsfixture.h"
#include "data/billinglock.h"
#include "data/datamodules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

namespace {

// Each query sorts by a key, so two readings of unchanged tables give the same list whatever order
// the database returns rows in. SELECT * brings ids and every column into the comparison. DZIECI
// is not listed, so a person's move to another group goes unnoticed by a snapshot.
const char *const kTables[] = {
    "SELECT * FROM MIESIACP ORDER BY ID_MIESIACP",       "SELECT * FROM KALENDARZ ORDER BY ROK, MIESIAC, DZIEN, TYPG",
    "SELECT * FROM STAWKI_GODZ ORDER BY ID_STAWKI",       "SELECT * FROM DZIECIM ORDER BY ID_DZIECIM",
    "SELECT * FROM NALEZNOSC ORDER BY ID_NALEZNOSC",      "SELECT * FROM WPLATY ORDER BY ID_WPLATY",
    "SELECT * FROM ZALEGLOSC ORDER BY ID_ZALEGLOSC",      "SELECT * FROM ODSETKI ORDER BY ID_ODSETKI",
    "SELECT * FROM ZDODATKOWE ORDER BY ID_ZDODATKOWE",    "SELECT * FROM OBECNOSCR ORDER BY ID_DZIECI, ROK, MIESIAC",
    "SELECT * FROM OBECNOSC ORDER BY ID_DZIECI, ROK, MIESIAC, DZIEN"};

} // namespace

// Every test starts from the March 2013 that init() charges for the kindergarten, usually opens
// April on top, and works the real deletion dialog through deleteLatest(). Results are judged by
// the message boxes and by snapshots or single values read back from the tables.
class TestMonthDeletion : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonthsFixture> fx;
    // Row ids that init() fills anew for each test; earlier is the ZALEGLOSC row of February's
    // 50,00.
    qint64 motylki = 0, maluchy = 0, ala = 0, bartek = 0, earlier = 0;

    // Each table's rows follow the text of its own query, so rows of neighbouring tables cannot
    // run together and still compare equal.
    QStringList snapshot()
    {
        QStringList out;
        for (const char *sql : kTables)
            out << QString::fromLatin1(sql) << fx->rows(QString::fromLatin1(sql));
        return out;
    }
    // Shows the dialog and presses "Kasuj", answering its question.
    void deleteLatest(int answer, int typeItem = -1)
    {
        // Old messages are dropped first, so that texts() afterwards holds just what this deletion
        // showed.
        fx->boxes->clear();
        fx->boxes->answer(answer);
        TKasowanie *deletion = fx->deletion;
        // The answer and the clicks have to be in place before showModal(), which does not return
        // until the dialog is closed. With typeItem at -1 the dialog keeps the type it already
        // has.
        fx->onDialog([deletion, typeItem](QDialog *) {
            if (typeItem >= 0) {
                deletion->Radio->button(typeItem)->click();
            }
            deletion->KasujBut->click();
        });
        showModal(deletion);
    }

private slots:
    void init()
    {
        fx = std::make_unique<MonthsFixture>();
        motylki = fx->group(QStringLiteral("Motylki"), 1);
        maluchy = fx->group(QStringLiteral("Maluchy"), 2);
        ala = fx->person(QStringLiteral("Kowalska"), QStringLiteral("Ala"), motylki, QStringLiteral("ZYWIENIE=1, O=1"));
        bartek = fx->person(QStringLiteral("Nowak"), QStringLiteral("Bartek"), motylki);
        fx->openMonth(1, 3, 2013, &MonthsFixture::typePrices);
        // March is the one month opened so far, so the query needs no WHERE.
        const qint64 march = fx->scalar("SELECT ID_MIESIACP FROM MIESIACP").toLongLong();
        // Arrears of February recorded in March, an activity of March taken by
        // Ala and one entered ahead for the next month.
        earlier = fx->insert(QStringLiteral("INSERT INTO ZALEGLOSC (KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA, ID_DZIECI, "
                                            "ID_MIESIACP, ID_WPLATY) VALUES (50, 0, '2013-02-05', %1, %2, 0) "
                                            "RETURNING ID_ZALEGLOSC").arg(ala).arg(march));
        const qint64 rytmika = fx->insert(QStringLiteral(
            "INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) VALUES ('Rytmika', 40, 0, 0, 1, %1, 0) "
            "RETURNING ID_ZDODATKOWE").arg(march));
        // ID_MIESIACP 0 ties Basen to no month yet. Whatever opening April does with this row, a
        // deletion has to leave it at 0 again for the snapshots to match.
        fx->insert(QStringLiteral("INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) "
                                  "VALUES ('Basen', 30, 0, 0, 1, 0, 0) RETURNING ID_ZDODATKOWE"));
        // This comes after March was charged, so Rytmika's 40,00 is not in March's balance and
        // first shows in April's charges.
        fx->exec({QStringLiteral("UPDATE DZIECIM SET ZD1=%1 WHERE ID_DZIECI=%2").arg(rytmika).arg(ala)});
    }
    // Qt Test calls this after a failed test too, so no fixture outlives its test.
    void cleanup() { fx.reset(); }

    void deletingBringsBackTheStateBeforeOpening()
    {
        const QStringList before = snapshot();
        fx->openMonth(1, 4, 2013, [](TNowyMiesiac *w) { w->C[2]->click(); });
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Zakończono naliczanie."));
        const qint64 aprilRow = fx->scalar(QStringLiteral("SELECT ID_NALEZNOSC FROM NALEZNOSC WHERE MIESIAC=4 AND "
                                                          "ID_DZIECI=%1").arg(ala)).toLongLong();
        // In April Ala paid twice; the payments covered 20,00 and 30,00 of
        // February's arrears. Absences were entered, and Bartek moved to the nursery.
        for (const char *covered : {"20", "30"}) {
            const qint64 payment = fx->insert(QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI) "
                                                             "VALUES (%1, 100, '2013-04-10', 0, 0) RETURNING ID_WPLATY")
                                                  .arg(aprilRow));
            // Coverage is kept in two places: KWOTA_POKRYCIA per payment and the running sum in
            // KWOTA_UREGULOWANA, here 0 + 20 + 30 = 50. Deleting April must take back the shares
            // of both payments to reach 0 again; undoing just one would leave 30 or 20.
            fx->exec({QStringLiteral("INSERT INTO ODSETKI (ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, KWOTA_POKRYCIA, "
                                     "DNI_ZAL) VALUES (%1, %2, 0.5, 0.05, %3, 64)").arg(earlier).arg(payment).arg(covered),
                      QStringLiteral("UPDATE ZALEGLOSC SET KWOTA_UREGULOWANA=KWOTA_UREGULOWANA+%1 WHERE ID_ZALEGLOSC=%2")
                          .arg(covered).arg(earlier)});
        }
        // Bartek now belongs to a group of type 2, while his April rows were made under type 1. A
        // deletion that picked people by their present group would leave those rows behind and
        // fail the last snapshot.
        fx->exec({QStringLiteral("INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE, ODLICZENIES) "
                                 "VALUES (%1, 4, 2013, 2, 2, 2)").arg(ala),
                  QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE) "
                                 "VALUES (%1, 3, 4, 2013, 1, 1)").arg(ala),
                  QStringLiteral("UPDATE DZIECI SET ID_GRUPA=%1 WHERE ID_DZIECI=%2").arg(maluchy).arg(bartek)});
        // Taken after the payments and absences, so answering "No" must leave these untouched as
        // well.
        const QStringList opened = snapshot();

        deleteLatest(MsgNo);
        QCOMPARE(fx->deletion->EdMiesiac->currentText(), QStringLiteral("Kwiecień"));
        QCOMPARE(fx->deletion->EdRok->currentText(), QStringLiteral("2013"));
        // The whole list is compared: after "No" no further message may follow the question.
        QCOMPARE(fx->boxes->texts(), QStringList({"Czy na pewno chcesz skasować miesiąc Kwiecień 2013 (Przedszkole) wraz "
                                                  "z jego naliczeniami, nieobecnościami i wpłatami?"}));
        QCOMPARE(snapshot(), opened);

        deleteLatest(MsgYes);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Miesiąc skasowany."));
        QCOMPARE(fx->boxes->lastCaption(), QStringLiteral("Kasowanie"));
        // The dialog now stands on March.
        QCOMPARE(fx->deletion->EdMiesiac->currentText(), QStringLiteral("Marzec"));
        QCOMPARE(snapshot(), before);
    }

    void laterPaymentsSettleAgain_data()
    {
        // The flag decides whether March's payment has an ODSETKI row. With one, the 50,00 freed
        // by April's deletion is covered again from its 80,00; without one the arrears stay at
        // 0.00.
        QTest::addColumn<bool>("settled");  // the later payment settled (and found nothing open)
        QTest::addColumn<QString>("covered"); // of February's 50,00 afterwards
        QTest::newRow("settled, nothing open then") << true << "50.00";
        QTest::newRow("booked without settling") << false << "0.00";
    }

    // April's payment covered February's arrears; a payment on March booked
    // after it found nothing open. April deleted, that one covers what April's
    // gives back, as a payment deleted on its own lets the later ones settle again.
    void laterPaymentsSettleAgain()
    {
        QFETCH(bool, settled);
        QFETCH(QString, covered);
        fx->openMonth(1, 4, 2013);
        const auto rowOf = [&](int month) {
            return fx->scalar(QStringLiteral("SELECT ID_NALEZNOSC FROM NALEZNOSC WHERE MIESIAC=%1 AND ID_DZIECI=%2")
                                  .arg(month)
                                  .arg(ala))
                .toLongLong();
        };
        // April's payment comes first by both id and date, which makes the one on March the later
        // of the two.
        const qint64 april = fx->insert(QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI) "
                                                       "VALUES (%1, 100, '2013-04-10', 0, 0) RETURNING ID_WPLATY")
                                            .arg(rowOf(4)));
        const qint64 march = fx->insert(QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI) "
                                                       "VALUES (%1, 80, '2013-04-12', 0, 0) RETURNING ID_WPLATY")
                                            .arg(rowOf(3)));
        QStringList rows{QStringLiteral("INSERT INTO ODSETKI (ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, "
                                        "KWOTA_POKRYCIA, DNI_ZAL) VALUES (%1, %2, 0, 0, 50, 0)")
                             .arg(earlier)
                             .arg(april),
                         QStringLiteral("UPDATE ZALEGLOSC SET KWOTA_UREGULOWANA=50 WHERE ID_ZALEGLOSC=%1").arg(earlier)};
        // A row with no ID_ZALEGLOSC and zero coverage records that the payment was settled but
        // met no open arrears.
        if (settled)
            rows << QStringLiteral("INSERT INTO ODSETKI (ID_WPLATY, KWOTA, OPROCENTOWANIE, KWOTA_POKRYCIA, DNI_ZAL) "
                                   "VALUES (%1, 0, 0, 0, 0)")
                        .arg(march);
        fx->exec(rows);
        deleteLatest(MsgYes);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Miesiąc skasowany."));
        QCOMPARE(fx->scalar(QStringLiteral("SELECT KWOTA_UREGULOWANA FROM ZALEGLOSC WHERE ID_ZALEGLOSC=%1").arg(earlier)),
                 covered);
    }

    void deletedMonthCanBeOpenedAgain()
    {
        fx->openMonth(1, 4, 2013);
        const QString charges = fx->scalar(QStringLiteral("SELECT RAZEMPL, DOD FROM NALEZNOSC WHERE MIESIAC=4 AND ID_DZIECI=%1").arg(ala));
        deleteLatest(MsgYes);
        fx->openMonth(1, 4, 2013);
        // The second opening must reach the same sums as the first, so nothing left over from the
        // deleted April may be counted. February's 50,00 is not part of the 755,00.
        QCOMPARE(fx->scalar(QStringLiteral("SELECT RAZEMPL, DOD FROM NALEZNOSC WHERE MIESIAC=4 AND ID_DZIECI=%1").arg(ala)),
                 charges);
        // Fee 250,00, 22 dinners 110,00, Rytmika 40,00 and March unpaid 355,00.
        QCOMPARE(charges, QStringLiteral("755.00|40.00"));
    }

    // Another workstation opens, charges or books a payment of the type: the
    // deletion waits, then is refused with nothing deleted.
    void refusedWhileAnotherWorkstationBills()
    {
        fx->openMonth(1, 4, 2013);
        const QStringList opened = snapshot();
        Connection other;
        other.setDatabaseName(fx->tdb->path());
        DataModules otherData(other);
        // The hold belongs to the other connection's open transaction and lasts until the rollback
        // below.
        QVERIFY(otherData.billing().hold(1));
        setBillingLockWait(100);
        deleteLatest(MsgYes);
        // Put back before the first comparison, since a failing one leaves the test at once and
        // cleanup() does not restore the wait.
        setBillingLockWait(4000);
        QCOMPARE(fx->boxes->lastText(),
                 QStringLiteral("Na innym stanowisku trwa właśnie otwieranie lub naliczanie miesiąca, naliczanie "
                                "odsetek („Nalicz wszystkim”) albo zapis płatności osoby z tej grupy. Miesiąc nie "
                                "został skasowany; spróbuj ponownie za chwilę."));
        QCOMPARE(snapshot(), opened);
        other.rollback();
        deleteLatest(MsgYes);
        QCOMPARE(fx->boxes->lastText(), QStringLiteral("Miesiąc skasowany."));
    }

    void typeWithoutMonths()
    {
        const QStringList before = snapshot();
        // Only type 1 has a month, so for the employees the dialog reports the lack of one and
        // never asks its question.
        deleteLatest(MsgYes, 2);
        QCOMPARE(fx->deletion->groupType(), GroupType::Employees);
        QCOMPARE(fx->boxes->texts(), QStringList({"Brak miesiąca nie można nic skasować."}));
        QCOMPARE(fx->boxes->lastCaption(), QStringLiteral("Błąd"));
        QCOMPARE(snapshot(), before);
    }
};

// The tests click real widgets, so they need the application object this macro creates. The moc
// file is included because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestMonthDeletion)
#include "test_monthdeletion.moc"
