// The institution data window: both PLACOWKA rows, the copy boxes of the bank
// accounts, and the save as one unit.
#include "otherworkstation.h"
#include "registersfixture.h"
#include "db/concurrentchange.h"
#include "registers/tdaneplac.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Drives one modal window over the two PLACOWKA rows, TYPG 1 for the kindergarten and TYPG 2 for
// the nursery or school. Since a modal showing blocks its caller, the clicks and most checks of
// the open window are passed to show() as a script, and the stored rows and message boxes are
// mostly examined after it returns. The same window object serves all showings within a test, so
// some of its state, such as a ticked box, carries over while the edits are loaded again. Both
// rows have to be saved together or not at all.
class TestInstitution : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegistersFixture> fx;
    // One for the test, as the program keeps one for the run.
    TDanePlac *DanePlac = nullptr;

    // Shows the window modally with a script; gives the dialog's result.
    int show(std::function<void()> script)
    {
        // The script has to be registered before showModal(), which does not return until the
        // dialog ends. That is also why the callers may capture their locals by reference: the
        // script runs while their frame still exists.
        fx->onDialog([script](QDialog *) { script(); });
        return showModal(DanePlac);
    }
    // The order is shared: stored() selects the columns in it, and the edit arrays in
    // savesBothRowsWithTheirColumns() follow it position by position. A column added here needs an
    // edit at the same place in both arrays. The closing nullptr ends the loops, and static
    // storage keeps the returned pointer valid.
    static const char *const *columns()
    {
        static const char *const c[] = {"NAZWA", "UL", "KOD", "MIEJSCOWOSC", "NIP", "TEL", "FAX", "NAZWAP", "ULP",
                                        "KODP", "MIEJSCOWOSCP", "BANK", "NRB", "BANKZ", "NRBZ", "BANKD", "NRBD",
                                        nullptr};
        return c;
    }
    // Gives one string per row found, with the values joined by '|'. Comparing it with a list of
    // one element thus also proves that the type has exactly one row.
    QStringList stored(int type)
    {
        QStringList cols;
        for (const char *const *c = columns(); *c; ++c)
            cols << QString::fromLatin1(*c);
        return fx->rows(QStringLiteral("SELECT %1 FROM PLACOWKA WHERE TYPG=%2").arg(cols.join(", ")).arg(type));
    }

private slots:
    void init()
    {
        fx = std::make_unique<RegistersFixture>();
        // Created before the test body runs, so settings that a test changes on fx->main come
        // after construction and have to take effect when the window is shown.
        DanePlac = new TDanePlac(fx->main.get());
    }
    void cleanup() { fx.reset(); }

    void openingPageAndCaptions_data()
    {
        QTest::addColumn<int>("defaultType");
        QTest::addColumn<bool>("school");
        QTest::addColumn<bool>("council");
        QTest::newRow("kindergarten first") << 1 << false << false;
        // Type 2 serves both the nursery and the school: schoolBuild changes the caption of the
        // first tab, while the page that opens first depends on the default type alone.
        QTest::newRow("school first, parents' council") << 2 << true << true;
        QTest::newRow("nursery first") << 2 << false << false;
    }
    void openingPageAndCaptions()
    {
        QFETCH(int, defaultType);
        QFETCH(bool, school);
        QFETCH(bool, council);
        fx->main->defaultGroupType = defaultType;
        fx->main->schoolBuild = school;
        fx->main->parentsCouncil = council;
        show([&] {
            QCOMPARE(DanePlac->windowTitle(), QString("Dane placówki"));
            // The main form holds 1 while the window is showing and must be back at 0 after the
            // close button.
            QCOMPARE(fx->main->dialogOpen, quint8(1));
            QCOMPARE(DanePlac->PageControl1->tabText(0), QString(school ? "Szkoła" : "Żłobek"));
            QCOMPARE(DanePlac->PageControl1->tabText(1), QString("Przedszkole"));
            QCOMPARE(DanePlac->PageControl1->currentWidget(),
                     defaultType == 1 ? DanePlac->TabPrzedszkole : DanePlac->TabZlobek);
            const QString frame = council ? "Dane do przelewu - rada rodziców" : "Dane do przelewu - zajęcia dodatkowe";
            QCOMPARE(DanePlac->GroupDodatkoweP->title(), frame);
            QCOMPARE(DanePlac->GroupDodatkoweZ->title(), frame);
            DanePlac->ZamknijBut->click();
        });
        QCOMPARE(fx->main->dialogOpen, quint8(0));
    }

    void savesBothRowsWithTheirColumns()
    {
        fx->main->parentsCouncil = 1; // the columns stay BANKD and NRBD
        QList<QLineEdit *> type1, type2;
        QStringList expected1, expected2;
        const int r = show([&] {
            // The type 1 edits in the order of columns(). The numbered ones hold the extra
            // accounts: Edit4 and Edit5 stand for BANKZ and NRBZ, Edit10 and Edit11 for BANKD and
            // NRBD.
            QLineEdit *const e1[] = {DanePlac->EdNazwa, DanePlac->EdUl, DanePlac->EdKod, DanePlac->EdMiejscowosc,
                                     DanePlac->EdNip, DanePlac->EdTel, DanePlac->EdFax, DanePlac->EdNazwaP,
                                     DanePlac->EdUlP, DanePlac->EdKodP, DanePlac->EdMiejscowoscP, DanePlac->EdBank,
                                     DanePlac->EdNrB, DanePlac->Edit4, DanePlac->Edit5, DanePlac->Edit10,
                                     DanePlac->Edit11};
            QLineEdit *const e2[] = {DanePlac->EdNazwaZ, DanePlac->EdUlZ, DanePlac->EdKodZ, DanePlac->EdMiejscowoscZ,
                                     DanePlac->EdNipZ, DanePlac->EdTelZ, DanePlac->EdFaxZ, DanePlac->EdNazwaZP,
                                     DanePlac->EdUlZP, DanePlac->EdKodZP, DanePlac->EdMiejscowoscZP,
                                     DanePlac->EdBankZP, DanePlac->EdNrBZP, DanePlac->Edit16, DanePlac->Edit17,
                                     DanePlac->Edit22, DanePlac->Edit23};
            int i = 0;
            for (const char *const *c = columns(); *c; ++c, ++i) {
                // The text is made from the column name, with "p" for the first row and "ż" for
                // the second, for example "pNIP" and "żNIP". Values that land in the wrong column
                // or the wrong row therefore show up. Cutting to maxLength() keeps the text to
                // what a user could type.
                e1[i]->setText(QStringLiteral("p%1").arg(*c).left(e1[i]->maxLength()));
                e2[i]->setText(QStringLiteral("ż%1").arg(*c).left(e2[i]->maxLength()));
                // The expectation is read back from the edit, so it holds the text that the box
                // really accepted.
                expected1 << e1[i]->text();
                expected2 << e2[i]->text();
            }
            DanePlac->ZapiszBut->click();
            QVERIFY(!DanePlac->isVisible());
        });
        QCOMPARE(r, int(QDialog::Accepted));
        QCOMPARE(stored(1), QStringList{expected1.join('|')});
        QCOMPARE(stored(2), QStringList{expected2.join('|')});
        QCOMPARE(fx->main->dialogOpen, quint8(0)); // the main window may close at once
        QVERIFY(fx->boxes->shown.isEmpty());

        // The next showing reads them back, names trimmed.
        fx->exec({"UPDATE PLACOWKA SET NAZWA='  Przedszkole nr 5  ', BANKZ='  Bank ' WHERE TYPG=1"});
        show([&] {
            QCOMPARE(DanePlac->EdNazwa->text(), QString("Przedszkole nr 5"));
            // The test trims this one itself, so it makes no demand on whether the window strips
            // blanks from a bank name. For EdNazwa above, the window has to do the trimming.
            QCOMPARE(DanePlac->Edit4->text().trimmed(), QString("Bank"));
            // Index 12 in columns() is NRB, so this is the account number of the second row, which
            // the update above did not touch.
            QCOMPARE(DanePlac->EdNrBZP->text(), expected2.at(12));
            DanePlac->ZamknijBut->click();
        });
    }

    void savingEmptyTextsStoresEmptyTexts()
    {
        fx->exec({"UPDATE PLACOWKA SET NAZWA='stara', NRBD='123' WHERE TYPG IN (1, 2)"});
        show([&] {
            for (QLineEdit *e : DanePlac->findChildren<QLineEdit *>())
                e->clear();
            DanePlac->ZapiszBut->click();
        });
        // In SQL a NULL is never equal to '', so a row saved with NULL in one of these columns
        // would drop out of the count. Finding one row for each type proves that texts were
        // stored, and TRIM lets blanks pass as empty.
        QCOMPARE(fx->rows("SELECT TYPG, COUNT(*) FROM PLACOWKA WHERE TRIM(NAZWA)='' and TRIM(NRBD)='' "
                          "and TRIM(BANK)='' GROUP BY TYPG"),
                 QStringList({"1|1", "2|1"}));
    }

    void sameAccountBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("fixedBank");
        QTest::addColumn<QString>("fixedNumber");
        // The names are object names of the window's widgets: the box, the two edits it fills, and
        // the two fixed-fee edits it copies from. Both boxes of a type copy from the same source.
        QTest::newRow("meals, kindergarten") << "chWjakSP" << "Edit4" << "Edit5" << "EdBank" << "EdNrB";
        QTest::newRow("activities, kindergarten") << "chZDjakSP" << "Edit10" << "Edit11" << "EdBank" << "EdNrB";
        QTest::newRow("meals, nursery") << "chWjakSZ" << "Edit16" << "Edit17" << "EdBankZP" << "EdNrBZP";
        QTest::newRow("activities, nursery") << "chZDjakSZ" << "Edit22" << "Edit23" << "EdBankZP" << "EdNrBZP";
    }
    void sameAccountBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, bank);
        QFETCH(QString, number);
        QFETCH(QString, fixedBank);
        QFETCH(QString, fixedNumber);
        // Looked up once, before the first showing. The pointers stay good for the second one
        // because the same window object is shown again.
        auto *check = DanePlac->findChild<QCheckBox *>(box);
        auto *bankEdit = DanePlac->findChild<QLineEdit *>(bank);
        auto *numberEdit = DanePlac->findChild<QLineEdit *>(number);
        show([&] {
            DanePlac->findChild<QLineEdit *>(fixedBank)->setText("PKO BP");
            DanePlac->findChild<QLineEdit *>(fixedNumber)->setText("11 2222 3333");
            check->click();
            QCOMPARE(bankEdit->text(), QString("PKO BP"));
            // Ticking copies the bank and the number at that moment. From here on the source and
            // the copy are separate texts.
            QCOMPARE(numberEdit->text(), QString("11 2222 3333"));
            // A later change of the fixed-fee account is not carried over.
            DanePlac->findChild<QLineEdit *>(fixedNumber)->setText("99");
            QCOMPARE(numberEdit->text(), QString("11 2222 3333"));
            // Unticking by a click empties both.
            check->click();
            QCOMPARE(bankEdit->text(), QString());
            QCOMPARE(numberEdit->text(), QString());
            // A click into an edit lets the box go and keeps the copied texts.
            check->click();
            QTest::mouseClick(numberEdit, Qt::LeftButton);
            QVERIFY(!check->isChecked());
            QCOMPARE(bankEdit->text(), QString("PKO BP"));
            // The second tick copied the account as it stood by then, so the number is "99" and no
            // longer "11 2222 3333". Releasing the box through the edit must not empty it, unlike
            // unticking by a click on the box.
            QCOMPARE(numberEdit->text(), QString("99"));
            QCOMPARE(DanePlac->keepAccountText, 0);
            // Clicking again into an unticked frame changes nothing.
            numberEdit->setText("edited");
            QTest::mouseClick(bankEdit, Qt::LeftButton);
            QCOMPARE(numberEdit->text(), QString("edited"));
            check->click(); // ticked again for the next showing
            DanePlac->ZamknijBut->click();
        });
        // The box stays ticked at the next showing, while its edits show the stored texts.
        show([&] {
            QVERIFY(check->isChecked());
            // The first showing was closed without saving, so the copied account never reached the
            // database. The edits are loaded again, while the tick belongs to the widget and
            // survives.
            QCOMPARE(bankEdit->text().trimmed(), QString());
            QCOMPARE(numberEdit->text().trimmed(), QString());
            DanePlac->ZamknijBut->click();
        });
        QVERIFY(fx->boxes->shown.isEmpty());
    }

    void aRowAnotherWorkstationChangedIsNotOverwritten_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nobody") << "" << false;
        // The user edits just the first type's name below, yet a change to the second row must
        // stop the save: the comparison covers both rows, not the edited one alone.
        QTest::newRow("second type's phone") << "UPDATE PLACOWKA SET TEL='22 111' WHERE TYPG=2" << true;
        QTest::newRow("an account left empty") << "UPDATE PLACOWKA SET NRBD=NULL WHERE TYPG=1" << true;
    }
    void aRowAnotherWorkstationChangedIsNotOverwritten()
    {
        QFETCH(QString, other);
        QFETCH(bool, refused);
        // Gives NRBD a value in both rows, so that setting it to NULL later is a real change from
        // what the window has read.
        fx->exec({"UPDATE PLACOWKA SET NAZWA='przed', NRBD='11 2222' WHERE TYPG IN (1, 2)"});
        OtherWorkstation workstation(fx->tdb->path());
        const QStringList before = fx->rows("SELECT TYPG, NAZWA, TEL, NRBD FROM PLACOWKA ORDER BY TYPG");
        show([&] {
            // Runs inside the script, when the window has already loaded its rows. This is what
            // makes its copy out of date.
            if (!other.isEmpty())
                workstation.commit({other});
            const QStringList theirs = fx->rows("SELECT TYPG, NAZWA, TEL, NRBD FROM PLACOWKA ORDER BY TYPG");
            DanePlac->EdNazwa->setText("nowa");
            DanePlac->ZapiszBut->click();
            // One comparison serves both outcomes: a refused save leaves the window open, an
            // accepted one closes it.
            QCOMPARE(DanePlac->isVisible(), refused);
            if (refused) {
                QCOMPARE(DanePlac->EdNazwa->text(), QString("nowa"));
                // Neither row is written, not even the one nobody else touched.
                QCOMPARE(fx->rows("SELECT TYPG, NAZWA, TEL, NRBD FROM PLACOWKA ORDER BY TYPG"), theirs);
                // Guards the test itself: if the other workstation's update had changed nothing,
                // the refusal would prove nothing.
                QVERIFY(theirs != before);
            }
        });
        if (refused) {
            QCOMPARE(fx->boxes->texts(), QStringList{concurrentChangeText()});
            QCOMPARE(fx->boxes->lastCaption(), QString("Ostrzeżenie"));
        } else {
            QVERIFY(fx->boxes->shown.isEmpty());
            QCOMPARE(fx->rows("SELECT TYPG, NAZWA FROM PLACOWKA ORDER BY TYPG"), QStringList({"1|nowa", "2|przed"}));
        }
    }

    void aFailedSaveKeepsTheInputAndNoRow()
    {
        // The second row's update fails: the first row's must not stay behind in
        // the transaction either.
        fx->exec({"UPDATE PLACOWKA SET NAZWA='przed' WHERE TYPG IN (1, 2)",
                  "ALTER TABLE PLACOWKA ADD CHECK (TYPG <> 2 OR NAZWA <> 'zła')"});
        const int r = show([&] {
            DanePlac->EdNazwa->setText("nowa");
            DanePlac->EdNazwaZ->setText("zła");
            DanePlac->ZapiszBut->click();
            QVERIFY(DanePlac->isVisible());
            QCOMPARE(DanePlac->EdNazwa->text(), QString("nowa"));
            QCOMPARE(DanePlac->EdNazwaZ->text(), QString("zła"));
        });
        // The script does not click the close button, and the failed save must not have ended the
        // dialog as accepted.
        QCOMPARE(r, int(QDialog::Rejected));
        QCOMPARE(fx->boxes->shown.size(), 1);
        QCOMPARE(fx->boxes->lastCaption(), QString("Błąd"));
        QCOMPARE(fx->rows("SELECT TYPG, NAZWA FROM PLACOWKA ORDER BY TYPG"), QStringList({"1|przed", "2|przed"}));
        QCOMPARE(fx->main->dialogOpen, quint8(1));
        // A later commit by another window does not finish the half save.
        DB->commitWork();
        // Read a second time because an update still pending for the first row would have become
        // permanent with that commit, giving "1|nowa".
        QCOMPARE(fx->rows("SELECT TYPG, NAZWA FROM PLACOWKA ORDER BY TYPG"), QStringList({"1|przed", "2|przed"}));
    }
};

QTEST_MAIN(TestInstitution)
#include "test_institution.moc"
