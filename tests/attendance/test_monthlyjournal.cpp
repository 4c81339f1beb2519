// The monthly-totals journal: one row per person and month, the same checks on
// insert and update, the hour bands, and data changed on another workstation.
#include "journalfixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The tests open the monthly form on a seeded May 2006, type totals into its edits, save, and
// compare the person's row in OBECNOSCR with the expected columns. A click on a person loads the
// row and a save writes it back, so changes from another workstation are placed between the two to
// provoke a refusal. Fixture, ids and message boxes are set up anew for every test and data row.
// Settings and stored rows that the form should show are put in place before openMonthly or before
// the click that loads them.
class TestMonthlyJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<JournalFixture> f;
    qint64 anna = 0, bartek = 0, may = 0;

    // Returns the person's totals as one string of eight values: absent days, deducted meal days,
    // the second deduction, then the hours of the five rates. There is no filter on the month, so
    // a save that inserted a second row instead of updating would show up as a second string.
    static QStringList totals(qint64 person)
    {
        return selectRows(QStringLiteral("SELECT NIEOBECNOSC, ODLICZENIE, ODLICZENIES, ODLICZONEGS1, ODLICZONEGS2, "
                                         "ODLICZONEGS3, ODLICZONEGS4, ODLICZONEGS5 FROM OBECNOSCR WHERE ID_DZIECI=%1")
                              .arg(person));
    }
    // Puts a May 2006 row in place from outside the form. The values are a ready SQL list of eight
    // items in the column order of totals, such as "2, 1, 1, 0, 0, 0, 0, 0".
    void storedTotals(qint64 person, const QString &values)
    {
        f->elsewhere(QStringLiteral("INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE, "
                                    "ODLICZENIES, ODLICZONEGS1, ODLICZONEGS2, ODLICZONEGS3, ODLICZONEGS4, "
                                    "ODLICZONEGS5) VALUES (%1, 5, 2006, %2)")
                         .arg(person)
                         .arg(values));
    }

private slots:
    void init()
    {
        f = std::make_unique<JournalFixture>();
        Seed &s = *f->seed;
        const qint64 group = s.group(1);
        anna = s.person(group, QStringLiteral("Anna"), QStringLiteral("Nowak"));
        bartek = s.person(group, QStringLiteral("Bartek"), QStringLiteral("Kowal"));
        BillingMonthRow days;
        // These 20 days are the month's day count that the form shows in EdLdni and from which it
        // subtracts the absent days: 3 absent gives 17 in EdObdni.
        days.DNI = 20;
        may = s.month(1, 5, 2006, QStringLiteral("0"), days);
        s.monthPlan(anna, 5, 2006);
        s.monthPlan(bartek, 5, 2006);
    }
    void cleanup() { f.reset(); }

    // The first save has no row to change and inserts one; the second follows without a new click,
    // so the form must know that the row now exists and update it. The third save does the same
    // after a reload.
    void totalsInsertedThenUpdated()
    {
        TKalendarzR *j = f->openMonthly();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        QCOMPARE(j->EdLdni->text(), QStringLiteral("20"));
        QCOMPARE(j->EdObdni->text(), QStringLiteral("20"));
        j->EdNdni->setText(QStringLiteral("3"));
        // The remaining days are worked out while the text changes, before any save: 20 - 3 = 17.
        QCOMPARE(j->EdObdni->text(), QStringLiteral("17"));
        j->EdOdni->setText(QStringLiteral("2"));
        // An emptied hours box counts as zero. The save stores 0 for it and also writes "0" back
        // into the box.
        j->godz[1]->clear();
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->lastText(), QStringLiteral("Dane zostały zapisane."));
        QCOMPARE(j->godz[1]->text(), QStringLiteral("0"));
        QCOMPARE(totals(anna), QStringList({"3|2|0|0|0|0|0|0"}));
        j->EdNdni->setText(QStringLiteral("4"));
        j->ZapiszBut->click();
        QCOMPARE(totals(anna), QStringList({"4|2|0|0|0|0|0|0"}));
        // A new click loads the stored row and the next save updates it too.
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        QCOMPARE(j->EdNdni->text(), QStringLiteral("4"));
        QCOMPARE(j->EdObdni->text(), QStringLiteral("16"));
        j->EdOSDni->setText(QStringLiteral("1"));
        j->ZapiszBut->click();
        QCOMPARE(totals(anna), QStringList({"4|2|1|0|0|0|0|0"}));
    }

    // The list opens on its first row, and the header and the totals are that
    // person's, as after a click on the row: a save goes to the person named.
    void openingShowsTheHighlightedPerson_data()
    {
        QTest::addColumn<bool>("previous");
        QTest::newRow("current month") << false;
        QTest::newRow("previous months") << true;
    }
    void openingShowsTheHighlightedPerson()
    {
        QFETCH(bool, previous);
        storedTotals(bartek, QStringLiteral("2, 1, 1, 0, 0, 0, 0, 0"));
        // The same checks run in both modes, since the person shown at opening must not depend on
        // whether the current or the previous months are listed.
        TKalendarzR *j = f->openMonthly(1, previous ? JournalMode::Previous : JournalMode::Current);
        QCOMPARE(JournalFixture::listed(j).value(0), QStringLiteral("Kowal Bartek"));
        QCOMPARE(j->SMDBGrid1->currentIndex().row(), 0);
        QCOMPARE(j->LDziecko->text(), QStringLiteral("Bartek Kowal"));
        QCOMPARE(j->person(), bartek);
        QCOMPARE(j->EdLdni->text(), QStringLiteral("20"));
        QCOMPARE(j->EdNdni->text(), QStringLiteral("2"));
        QCOMPARE(j->EdObdni->text(), QStringLiteral("18"));
        QVERIFY(f->boxes->shown.isEmpty());
        j->EdNdni->setText(QStringLiteral("3"));
        j->ZapiszBut->click();
        // Compares just the first 21 characters, the words "Dane zostały zapisane", because the
        // rest of the confirmation may differ between the two modes.
        QCOMPARE(f->boxes->lastText().left(21), QStringLiteral("Dane zostały zapisane"));
        QCOMPARE(totals(bartek), QStringList({"3|1|1|0|0|0|0|0"}));
        QCOMPARE(totals(anna), QStringList());
    }

    // Bad input must be refused with the same message whether or not a row is stored. Both "2,5"
    // and "1.5" are reported as not whole, whichever decimal separator is used, while "x" gets the
    // other message because it is no number at all.
    void sameChecksOnInsertAndUpdate_data()
    {
        QTest::addColumn<bool>("rowStored");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The two-argument arg fills the field's label and the typed text in one pass, so the
        // message must quote the input exactly as entered.
        const QString fraction = QStringLiteral("Pole „%1”: '%2' nie jest poprawną liczbą całkowitą.");
        QTest::newRow("days, insert") << false << "EdNdni" << "2,5" << fraction.arg("nieobecnych (Liczba dni)", "2,5");
        QTest::newRow("days, update") << true << "EdNdni" << "2,5" << fraction.arg("nieobecnych (Liczba dni)", "2,5");
        QTest::newRow("meal days, update")
            << true << "EdOdni" << "1.5" << fraction.arg("z wyżywienia (Liczba dni odliczonych)", "1.5");
        QTest::newRow("hours, insert") << false << "godz1" << "1,5" << fraction.arg("Ilość godzin, stawka 1", "1,5");
        QTest::newRow("hours, update") << true << "godz2" << "x"
                                       << QStringLiteral("Pole „Ilość godzin, stawka 2”: 'x' nie jest poprawną liczbą.");
    }
    void sameChecksOnInsertAndUpdate()
    {
        QFETCH(bool, rowStored);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        if (rowStored)
            storedTotals(anna, QStringLiteral("1, 1, 1, 0, 0, 0, 0, 0"));
        // Taken before the form opens and empty when no row is stored, so one comparison at the
        // end covers both cases: nothing inserted and nothing changed.
        const QStringList before = totals(anna);
        TKalendarzR *j = f->openMonthly();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        // The data row names the edit by its object name, which lets one test body reach different
        // boxes. A wrong name gives a null pointer, stopped by the QVERIFY before it is used.
        auto *edit = j->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        edit->setText(text);
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->texts(), QStringList({message}));
        QCOMPARE(totals(anna), before);
        // The rejected text stays in the box for the user to correct.
        QCOMPARE(edit->text(), text);
    }

    // While checkWszystkie is ticked, both deductions copy the absent days and are locked. Kowal's
    // 5 is just typed and never saved; the save concerns Nowak.
    void allAbsentDaysDeducted()
    {
        storedTotals(anna, QStringLiteral("2, 1, 0, 0, 0, 0, 0, 0"));
        TKalendarzR *j = f->openMonthly();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Kowal")));
        j->checkWszystkie->setChecked(true);
        j->EdNdni->setText(QStringLiteral("5"));
        QCOMPARE(j->EdOdni->text(), QStringLiteral("5"));
        QCOMPARE(j->EdOSDni->text(), QStringLiteral("5"));
        QVERIFY(!j->EdOdni->isEnabled() && !j->EdOSDni->isEnabled());
        // A person clicked while it is ticked shows his absent days as both deductions.
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        QCOMPARE(j->EdNdni->text(), QStringLiteral("2"));
        QCOMPARE(j->EdOdni->text(), QStringLiteral("2"));
        QCOMPARE(j->EdOSDni->text(), QStringLiteral("2"));
        j->ZapiszBut->click();
        // Her stored row was 2|1|0. With the box ticked it is shown and saved as 2|2|2, so the
        // save writes what the form displays and not the old deductions.
        QCOMPARE(totals(anna), QStringList({"2|2|2|0|0|0|0|0"}));
        j->checkWszystkie->setChecked(false);
        QCOMPARE(j->EdOdni->text(), QStringLiteral("0"));
        QVERIFY(j->EdOdni->isEnabled());
    }

    void hoursBelongToTheLoadedPerson()
    {
        // The hour bands need these settings when the form is built, so they are set before
        // openMonthly. In this state the hours group is visible and EdOSDni is hidden.
        settingsInForce().hourlyType1 = true;
        settingsInForce().refundByHours = true;
        f->elsewhere(QStringLiteral("INSERT INTO STAWKI_GODZ (ID_MIESIACP, KWOTA, OD_GODZ, DO_GODZ, TYPG) "
                                    "VALUES (%1, 2.5, '07:00', '12:00', 1)")
                         .arg(may));
        storedTotals(anna, QStringLiteral("1, 1, 1, 2, 0, 0, 0, 3"));
        TKalendarzR *j = f->openMonthly();
        QVERIFY(j->GroupBox5->isVisible());
        QVERIFY(!j->EdOSDni->isVisible());
        QCOMPARE(j->kw[1]->text(), QStringLiteral("2,5"));
        QCOMPARE(j->od[1]->text(), QStringLiteral("07:00"));
        // One rate was inserted, for the seeded month, so the second band stays empty.
        QCOMPARE(j->do_[2]->text(), QString());
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        QCOMPARE(j->godz[1]->text(), QStringLiteral("2"));
        QCOMPARE(j->godz[5]->text(), QStringLiteral("3"));
        QVERIFY(JournalFixture::click(j, QStringLiteral("Kowal")));
        // Kowal has no stored row. His hours box must be empty, not left at Nowak's 2, or the save
        // below would store her hours under his name.
        QCOMPARE(j->godz[1]->text(), QString());
        j->ZapiszBut->click();
        QCOMPARE(totals(bartek), QStringList({"0|0|0|0|0|0|0|0"}));
        QCOMPARE(totals(anna), QStringList({"1|1|1|2|0|0|0|3"}));
    }

    // The two ways the stored row can change after loading: it was there and was updated, or it
    // was absent and was inserted. In the second the other columns are null since the statement
    // sets just NIEOBECNOSC.
    void changedElsewhereNotOverwritten_data()
    {
        QTest::addColumn<bool>("rowStored");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("after");
        QTest::newRow("row updated") << true << "UPDATE OBECNOSCR SET NIEOBECNOSC=9 WHERE ID_DZIECI=%1"
                                     << "9|1|1|0|0|0|0|0";
        QTest::newRow("row inserted") << false
                                      << "INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC) "
                                         "VALUES (%1, 5, 2006, 7)"
                                      << "7|null|null|null|null|null|null|null";
    }
    void changedElsewhereNotOverwritten()
    {
        QFETCH(bool, rowStored);
        QFETCH(QString, change);
        QFETCH(QString, after);
        if (rowStored)
            storedTotals(anna, QStringLiteral("1, 1, 1, 0, 0, 0, 0, 0"));
        TKalendarzR *j = f->openMonthly();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        // Runs after the click has loaded Anna's totals and before the save, the gap in which the
        // form's picture of the row becomes outdated.
        f->elsewhere(change.arg(anna));
        j->EdNdni->setText(QStringLiteral("4"));
        j->ZapiszBut->click();
        QCOMPARE(f->boxes->shown.size(), 1);
        QVERIFY(f->boxes->lastText().contains(QStringLiteral("na innym stanowisku")));
        // The other workstation's 9 or 7 is still stored and the typed 4 is not, though it remains
        // in the edit.
        QCOMPARE(totals(anna), QStringList({after}));
        QCOMPARE(j->EdNdni->text(), QStringLiteral("4"));
    }

    // Taking a person out of the month leaves the OBECNOSCR row in place, unlike the daily marks,
    // which go with the plan.
    void removalKeepsTheTotals()
    {
        storedTotals(anna, QStringLiteral("1, 1, 1, 0, 0, 0, 0, 0"));
        TKalendarzR *j = f->openMonthly();
        QVERIFY(JournalFixture::click(j, QStringLiteral("Nowak")));
        QCOMPARE(j->EdNdni->text(), QStringLiteral("1"));
        f->boxes->answer(MsgYes);
        j->UsunDzieckoBut->click();
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek"}));
        QCOMPARE(totals(anna), QStringList({"1|1|1|0|0|0|0|0"}));
        // The header and the totals follow the row left highlighted.
        QCOMPARE(j->LDziecko->text(), QStringLiteral("Bartek Kowal"));
        QCOMPARE(j->EdNdni->text(), QStringLiteral("0"));
    }

    // Another workstation opens and charges June while the journal shows May:
    // Anna's removal is refused, since June carries May's 250,00; with the list
    // read again, "Usuń" takes her out and says what June still bills.
    void removalUnderABalanceCarriedMeanwhile()
    {
        f->seed->charges(anna, 5, 2006, QStringLiteral("0"), QStringLiteral("250"));
        TKalendarzR *j = f->openMonthly();
        // June has to be charged after the form has read its list; that is what makes the first
        // removal a refusal. The 250 Anna owes for May is then part of her June balance.
        JournalFixture::chargedElsewhere(6, 2006, {anna});
        QVERIFY(selectPerson(j->SMDBGrid1, QStringLiteral("Nowak")));
        f->boxes->answer(MsgYes);
        j->UsunDzieckoBut->click();
        QCOMPARE(f->boxes->lastText(),
                 QStringLiteral("Na innym stanowisku naliczono w międzyczasie miesiąc czerwiec 2006 tej osoby, do "
                                "którego przeniesiono już jej saldo. Pozycja nie została usunięta; sprawdź rozliczenie "
                                "za czerwiec 2006 i usuń ją ponownie."));
        QCOMPARE(
            selectRows(QStringLiteral("SELECT COUNT(*) FROM NALEZNOSC WHERE ID_DZIECI=%1 AND MIESIAC=5").arg(anna)),
            QStringList{"1"});
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek", "Nowak Anna"}));

        // The refused attempt read the list again, so this second press knows about June. The
        // selection and the Yes answer are given anew for it.
        QVERIFY(selectPerson(j->SMDBGrid1, QStringLiteral("Nowak")));
        f->boxes->answer(MsgYes);
        j->UsunDzieckoBut->click();
        QCOMPARE(f->boxes->lastText(), QStringLiteral("Miesiąc czerwiec 2006 tej osoby był już naliczony: przeniesione "
                                                      "do niego saldo nadal obejmuje usuniętą należność za maj 2006 "
                                                      "(250,00 zł)."));
        QCOMPARE(
            selectRows(QStringLiteral("SELECT COUNT(*) FROM NALEZNOSC WHERE ID_DZIECI=%1 AND MIESIAC=5").arg(anna)),
            QStringList{"0"});
        QCOMPARE(JournalFixture::listed(j), QStringList({"Kowal Bartek"}));
    }
};

QTEST_MAIN(TestMonthlyJournal)
#include "test_monthlyjournal.moc"
