#include "payments/bankimport.h"
#include "payments/tmasowe.h"
#include "payments/tprzplatnosci.h"
#include "months/tkasowanie.h"
#include "ui/reportpreview.h"
#include "ui/reportrender.h"

#include "db/query.h"
#include "pdftext.h"
#include "personrows.h"
#include "printedlines.h"
#include "scriptedmessages.h"
#include "seed.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "testsql.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QCryptographicHash>
#include <QtTest>

namespace {
const QString kHeader = QStringLiteral("\"Data\"|\"Konto\"|\"X\"|\"Data operacji\"|\"a\"|\"Kwota\"|\"Id\"|\"b\"|\"c\"|\"d\"|\"Tytuł\"|\"e\"");

QString line(const QString &date, const QString &grosze, const QString &debtor, const QString &title,
             const QString &reference = QStringLiteral("r"))
{
    return QStringLiteral("\"1\"|\"PL\"|\"%5\"|\"%1\"|\"a\"|\"%2\"|\"%3\"|\"b\"|\"c\"|\"d\"|\"%4\"|\"e\"")
        .arg(date, grosze, debtor, title, reference);
}

QStringList rows(const QString &sql)
{
    return selectRows(sql);
}

// The report as printed (pdftotext -layout).
QString printed(const MassReportRows &report)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    saveReportPdf(buildMassReport(report), pdf);
    return pdfText(pdf);
}

// The printed rows of one section of the report: from its heading to the next.
QString printedSection(const QString &text, const QString &heading)
{
    const qsizetype at = text.indexOf(heading);
    if (at < 0)
        return QString();
    const qsizetype start = at + heading.size();
    static const QRegularExpression next(
        QStringLiteral("^\\s*(Zrealizowane|Uwaga|Niezrealizowane|Pominięte|Wcześniejsze) -?"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = next.match(text, start);
    return text.mid(start, m.hasMatch() ? m.capturedStart() - start : -1);
}

// A file of the header and the lines, ended as the bank ends it.
QByteArray fileOf(const QStringList &dataLines)
{
    return (QStringList{kHeader} + dataLines).join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Puts a path into the open-file dialog's name box as soon as it shows (as when
// it is pasted there) and confirms it with Enter.
void typeIntoFileDialog(QFileDialog *dialog, const QString &path)
{
    QTimer::singleShot(0, dialog, [dialog, path] {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Two children of the kindergarten with charges for December 2012 and April 2013
// (300,00 each, due on the 15th, interest 0,05 % a day), an employee with a
// regular and a departing settlement row for April 2013.
struct Fixture
{
    TempDatabase tdb;
    Seed seed{tdb.db()};
    qint64 ala = 0, ola = 0, jan = 0;

    Fixture()
    {
        const qint64 group = seed.group(1);
        const qint64 staff = seed.group(-1, QStringLiteral("Pracownicy"));
        PersonRow a, o, j;
        a.ID_DLUZNIKA = QStringLiteral("123456");
        o.ID_DLUZNIKA = QStringLiteral("777");
        j.ID_DLUZNIKA = QStringLiteral("900");
        ala = seed.person(group, QStringLiteral("Ala"), QStringLiteral("Nowak"), std::nullopt, a);
        ola = seed.person(group, QStringLiteral("Ola"), QStringLiteral("Kowalska"), std::nullopt, o);
        jan = seed.person(staff, QStringLiteral("Jan"), QStringLiteral("Zieliński"), std::nullopt, j);
        BillingMonthRow m;
        m.DATAPL = QDate(2013, 4, 15);
        seed.month(1, 4, 2013, QStringLiteral("0,05"), m);
        seed.month(-1, 4, 2013, QStringLiteral("0"), m);
        m.DATAPL = QDate(2012, 12, 15);
        seed.month(1, 12, 2012, QStringLiteral("0,05"), m);
        for (qint64 p : {ala, ola})
            for (auto [mo, y] : {std::pair{4, 2013}, std::pair{12, 2012}})
                seed.chargedMonth(p, mo, y, QStringLiteral("0"), QStringLiteral("300"));
        seed.monthPlan(jan, 4, 2013);
        seed.charges(jan, 4, 2013, QStringLiteral("0"), QStringLiteral("100"));
        ChargesRow departing;
        departing.ODCH = 1;
        seed.charges(jan, 4, 2013, QStringLiteral("0"), QStringLiteral("40"), departing);
    }

    BankImportOutcome import(const QStringList &dataLines, int rounding = 1)
    {
        BankImport run(tdb.db(), rounding);
        return run.run(QStringList{kHeader} + dataLines, QStringLiteral("130415"));
    }

    // April 2013 of the kindergarten as opening and charging it again leave it.
    void reopenApril()
    {
        BillingMonthRow m;
        m.DATAPL = QDate(2013, 4, 15);
        seed.month(1, 4, 2013, QStringLiteral("0,05"), m);
        for (qint64 p : {ala, ola})
            seed.chargedMonth(p, 4, 2013, QStringLiteral("0"), QStringLiteral("300"));
    }
};

} // namespace

class TestMasowe : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void titlesBookOnTheirMonth();
    void badLinesAreReportedAndTheRestBooked();
    void sameFileTwiceBooksOnce();
    void regularRowBeforeDepartingRow();
    void latePaymentEarnsInterest_data();
    void latePaymentEarnsInterest();
    void windowImportsAndShowsTheReport();
    void everyLineIsBookedOrListed_data();
    void everyLineIsBookedOrListed();
    void reportListsWhatThisImportBooked_data();
    void reportListsWhatThisImportBooked();
    void emptyDebtorIdsAreStoredAlike();
    void unstorableValuesLeaveTheRestBooked_data();
    void unstorableValuesLeaveTheRestBooked();
    void paymentDeletedInTheReviewIsBookedAgain();
    void paymentsOfADeletedMonthAreBookedAgain();
    void fileNameInEitherCase_data();
    void fileNameInEitherCase();

private:
    std::unique_ptr<::TestMain> main;
};

void TestMasowe::initTestCase()
{
    main = std::make_unique<::TestMain>();
    Main = main.get();
}

void TestMasowe::titlesBookOnTheirMonth()
{
    Fixture f;
    ScriptedMessages boxes;
    const BankImportOutcome out = f.import({
        line("2013-04-10", "10000", "123456", "4/13"),
        line("2013-04-11", "2000", "12 34 56", "04\\2013"),
        line("2013-04-12", "3000", "123456", "12/2012"),
        line("2013-04-13", "500", "777", "04 / 2013"),
    });
    QVERIFY(out.committed);
    QCOMPARE(out.booked, 4);
    QCOMPARE(out.rejected, 0);
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(rows(QStringLiteral("SELECT D.IMIE, N.MIESIAC, N.ROK, N.WPLATA, N.DATAZAP FROM NALEZNOSC N JOIN DZIECI D "
                                 "ON D.ID_DZIECI = N.ID_DZIECI ORDER BY D.IMIE, N.ROK, N.MIESIAC")),
             QStringList({"Ala|12|2012|30.00|2013-04-12", "Ala|4|2013|120.00|2013-04-11", "Jan|4|2013|0.00|null",
                          "Jan|4|2013|0.00|null", "Ola|12|2012|0.00|null", "Ola|4|2013|5.00|2013-04-13"}));
    // Transfers: no receipt number, the year of the payment, from the bank file;
    // December paid in April is 118 days late.
    QCOMPARE(rows(QStringLiteral("SELECT KWOTA, DATA, DNI, ODSETKI, NRA, ROKW, ODCH, MASOWA FROM WPLATY ORDER BY ID_WPLATY")),
             QStringList({"100.00|2013-04-10|0|0.00|0|2013|0|1", "20.00|2013-04-11|0|0.00|0|2013|0|1",
                          "30.00|2013-04-12|118|1.77|0|2013|0|1", "5.00|2013-04-13|0|0.00|0|2013|0|1"}));
}

void TestMasowe::badLinesAreReportedAndTheRestBooked()
{
    Fixture f;
    ScriptedMessages boxes;
    const BankImportOutcome out = f.import({
        line("2013-04-10", "1000", "123456", "4/3"),           // title: one digit of year
        line("2013-04-10", "1100", "123456", "IV/2013"),       // title: month no number
        line("2013-04-10", "1200", "555", "4/2013"),           // nobody's debtor id
        line("2013-04-10", "12,00", "777", "4/2013"),          // amount no number
        line("2013-13-10", "1300", "777", "4/2013"),           // no such date
        QStringLiteral("\"1\"|\"2\"|\"3\"|\"2013-04-10\"|\"5\"|\"1400\"|\"777\""), // too short
        QStringLiteral("\"1\"|\"2\"|\"3\"|\"2013-04-10\"||\"1500\"|\"777\"|\"8\"|\"9\"|\"10\"|\"4/2013\"|\"12\""),
        line("2013-04-10", "1600", "777", "3/2013"),           // March not charged
        line("2013-04-10", "1700", "123456", "4/2013"),
        QString(),                                             // the file's last line
    });
    QVERIFY(out.committed);
    QCOMPARE(out.booked, 2); // the "||" line and the last one
    QCOMPARE(out.rejected, 7);
    QCOMPARE(rows(QStringLiteral("SELECT KWOTA FROM WPLATY ORDER BY ID_WPLATY")), QStringList({"15.00", "17.00"}));

    QCOMPARE(out.report.dateText, QStringLiteral("2013-04-10"));
    QCOMPARE(out.report.booked.size(), 2);
    QStringList titles;
    for (const MassPaymentRow &r : out.report.badTitle)
        titles << r.imie + QLatin1Char(' ') + reportMoney(r.kwota);
    titles.sort();
    QCOMPARE(titles, QStringList({"Ala 10,00", "Ala 11,00"}));
    QCOMPARE(out.report.unknownDebtor.size(), 1);
    QCOMPARE(out.report.unknownDebtor.first().idDluznika, QStringLiteral("555"));
    QStringList other;
    for (const MassLineRow &r : out.report.otherRejects)
        other << QStringLiteral("%1 %2 %3").arg(r.lineNo).arg(r.kwota, r.reason);
    QCOMPARE(other, QStringList({"5 12,00 Kwota nie jest liczbą groszy.", "6 13,00 Nieprawidłowa data wpłaty.",
                                 "7  Wiersz ma za mało pól.", "9 16,00 Brak nierozliczonej należności za 3/2013."}));
    // Every rejected line is kept, with its reason.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*), COUNT(PRZYCZYNA) FROM BLEDNE_MASOWE WHERE DATA_CSV = '130415'")),
             QStringList{"7|7"});
}

void TestMasowe::sameFileTwiceBooksOnce()
{
    Fixture f;
    ScriptedMessages boxes;
    // Two genuine payments of the same amount on the same day stay two payments.
    const QStringList file = {line("2013-04-10", "5000", "777", "4/2013", QStringLiteral("A")),
                              line("2013-04-10", "5000", "777", "4/2013", QStringLiteral("A")),
                              line("2013-04-10", "5000", "777", "4/2013", QStringLiteral("B"))};
    QCOMPARE(f.import(file).booked, 3);
    const BankImportOutcome again = f.import(file);
    QVERIFY(again.committed);
    QCOMPARE(again.booked, 0);
    QCOMPARE(again.bookedBefore, 3);
    QCOMPARE(again.report.bookedBefore.first().reason, QStringLiteral("Wpłata zaksięgowana już wcześniej."));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*), SUM(KWOTA) FROM WPLATY")), QStringList{"3|150.00"});
    // A later statement that repeats one line and adds a new one books the new one only.
    const BankImportOutcome later = f.import({file.first(), line("2013-04-11", "1000", "777", "4/2013")});
    QCOMPARE(later.booked, 1);
    QCOMPARE(later.bookedBefore, 1);
}

void TestMasowe::regularRowBeforeDepartingRow()
{
    Fixture f;
    ScriptedMessages boxes;
    QCOMPARE(f.import({line("2013-04-10", "10000", "900", "4/2013")}).booked, 1);
    // The regular row is paid off; the settlement keeps its own figures and flag.
    QCOMPARE(rows(QStringLiteral("SELECT ODCH, WPLATA FROM NALEZNOSC WHERE ID_DZIECI = %1 ORDER BY ID_NALEZNOSC").arg(f.jan)),
             QStringList({"0|100.00", "1|0.00"}));
    QCOMPARE(f.import({line("2013-04-11", "4000", "900", "4/2013")}).booked, 1);
    QCOMPARE(rows(QStringLiteral("SELECT ODCH, WPLATA FROM NALEZNOSC WHERE ID_DZIECI = %1 ORDER BY ID_NALEZNOSC").arg(f.jan)),
             QStringList({"0|100.00", "1|40.00"}));
    QCOMPARE(rows(QStringLiteral("SELECT KWOTA, ODCH FROM WPLATY ORDER BY ID_WPLATY")),
             QStringList({"100.00|0", "40.00|1"}));
}

void TestMasowe::latePaymentEarnsInterest_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<QString>("expected"); // DNI|ODSETKI
    QTest::newRow("on the due date") << "2013-04-15" << 1 << "0|0.00";
    QTest::newRow("one day late") << "2013-04-16" << 1 << "1|0.15";
    QTest::newRow("three days late") << "2013-04-18" << 1 << "3|0.45";
    QTest::newRow("ten days, to 10 groszy") << "2013-04-25" << 2 << "10|1.50";
    // 0,45 in single precision lies just below 0,45.
    QTest::newRow("three days, to 10 groszy") << "2013-04-18" << 2 << "3|0.40";
}

void TestMasowe::latePaymentEarnsInterest()
{
    QFETCH(QString, date);
    QFETCH(int, rounding);
    QFETCH(QString, expected);
    Fixture f;
    ScriptedMessages boxes;
    QCOMPARE(f.import({line(date, "30000", "123456", "4/2013")}, rounding).booked, 1);
    QCOMPARE(rows(QStringLiteral("SELECT DNI, ODSETKI FROM WPLATY")), QStringList{expected});
    // The interest is the payment's only: the charges row takes the whole amount.
    QCOMPARE(rows(QStringLiteral("SELECT WPLATA, ODSETKIPL FROM NALEZNOSC WHERE ID_DZIECI = %1 AND MIESIAC = 4")
                      .arg(f.ala)),
             QStringList{"300.00|0.00"});
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM ZALEGLOSC")), QStringList{"0"});
}

void TestMasowe::windowImportsAndShowsTheReport()
{
    Fixture f;
    ScriptedMessages boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RAPORT_MP130415_X.CSV"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((QStringList{kHeader, line("2013-04-10", "10000", "123456", "4/13"),
                            line("2013-04-10", "2000", "555", "4/13"), line("2013-04-10", "2500", "777", "4/3")}
                    .join(QStringLiteral("\r\n"))
                + QStringLiteral("\r\n"))
                   .toLatin1());
    file.close();

    TMasowe window;
    window.show();
    QVERIFY(!window.LMDButton1->isEnabled());
    window.OpenDialog1SelectionChange(path);
    window.fileName = path;
    QVERIFY(window.LMDButton1->isEnabled());
    QCOMPARE(massFileLabel(path), QStringLiteral("MP130415_X.C"));
    QCOMPARE(massFileMark(path), QStringLiteral("130415"));
    window.LMDButton1->click();
    QVERIFY(window.lastPreview());
    QVERIFY(boxes.shown.isEmpty());
    const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
    QVERIFY(window.lastPreview()->savePdf(pdf));
    window.lastPreview()->close();
    const QString text = pdfText(pdf).simplified();
    for (const QString &expected :
         {QStringLiteral("Płatności masowe z dnia 2013-04-10"), QStringLiteral("Zrealizowane pomyślnie"),
          QStringLiteral("Ala Nowak 100,00"),
          QStringLiteral("Niezrealizowane - nieprawidłowo wpisany tytuł przelewu"), QStringLiteral("Ola Kowalska 25,00"),
          QStringLiteral("Niezrealizowane - identyfikator dłużnika nie przypisany do żadnej osoby"),
          QStringLiteral("555 20,00")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    QVERIFY(!text.contains(QStringLiteral("inne przyczyny")));
    QCOMPARE(rows(QStringLiteral("SELECT DATA_CSV FROM BLEDNE_MASOWE")), QStringList({"130415", "130415"}));

    // A file that cannot be read books nothing and says so.
    boxes.clear();
    window.fileName = dir.filePath(QStringLiteral("BRAK_MP1.CSV"));
    window.LMDButton1->click();
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.lastText().startsWith(QStringLiteral("Nie można otworzyć pliku")));
}

// Every line of a file is printed in the report with its line number (the
// file's header is line 1): booked, or why it was not: the section it is in, or
// its reason. Printed rows are given by their cells, blanks left out.
void TestMasowe::everyLineIsBookedOrListed_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("booked");
    QTest::addColumn<QStringList>("listed");
    const QString shortLine = QStringLiteral("\"1\"|\"2\"|\"3\"|\"2013-04-10\"|\"5\"|\"1400\"|\"777\"");
    const QString unwrappedEmptyId =
        QStringLiteral("\"1\"|\"2\"|\"3\"|\"2013-04-10\"|\"5\"|\"1200\"||\"8\"|\"9\"|\"10\"|\"4/2013\"|\"12\"");

    QTest::newRow("bad title dated before the last line")
        << QStringList{line("2013-04-10", "1000", "777", "4/2013"), line("2013-04-09", "1000", "123456", "4/3"),
                       line("2013-04-10", "1100", "777", "4/2013")}
        << 2 << QStringList{"2|Ola|Kowalska|10,00", "3|Ala|Nowak|10,00", "4|Ola|Kowalska|11,00"};
    QTest::newRow("identical rejected lines")
        << QStringList{line("2013-04-10", "1000", "123456", "4/3"), line("2013-04-10", "1000", "123456", "4/3"),
                       line("2013-04-10", "1200", "555", "4/2013"), line("2013-04-10", "1200", "555", "4/2013")}
        << 0 << QStringList{"2|Ala|Nowak|10,00", "3|Ala|Nowak|10,00", "4|555|12,00", "5|555|12,00"};
    QTest::newRow("no payment in")
        << QStringList{line("2013-04-10", "-5000", "777", "4/2013"), line("2013-04-10", "0", "777", "4/2013")} << 0
        << QStringList{"2|777|-50,00|Kwota nie jest większa od zera.", "3|777|0,00|Kwota nie jest większa od zera."};
    QTest::newRow("amounts beyond a charges row")
        << QStringList{line("2013-04-10", "999999999", "777", "4/2013"), line("2013-04-10", "9999999", "777", "4/2013"),
                       line("2013-04-11", "9999999", "777", "4/2013")}
        << 1
        << QStringList{"2|777|9999999,99|Kwota większa niż 99 999,99 zł.", "3|Ola|Kowalska|99999,99",
                       "4|777|99999,99|Wpłaty na należność przekroczyłyby 99 999,99 zł."};
    QTest::newRow("values the database cannot hold")
        << QStringList{line("2013-04-10", "1000", QStringLiteral("€123"), "4/2013"),
                       line("2013-04-10", "1100", "12345678901234567", "4/2013"),
                       line("2013-04-10", "1200", "123456", QStringLiteral("ŻÓŁW/2013")),
                       line("2013-04-10", "1300", "777", "4/2013")}
        << 1
        << QStringList{QStringLiteral("2|€123|10,00|Identyfikator dłużnika ma znak spoza zestawu znaków bazy danych."),
                       "3|12345678901234567|11,00|Identyfikator dłużnika ma więcej niż 16 znaków.", "4|Ala|Nowak|12,00",
                       "5|Ola|Kowalska|13,00"};
    QTest::newRow("short lines and empty debtor ids")
        << QStringList{shortLine, unwrappedEmptyId, line("2013-04-10", "1300", "", "4/2013"), QString(),
                       line("2013-04-10", "1400", "777", "4/2013")}
        << 1 << QStringList{"2|Wiersz ma za mało pól.", "3|12,00", "4|13,00", "6|Ola|Kowalska|14,00"};
}

void TestMasowe::everyLineIsBookedOrListed()
{
    QFETCH(QStringList, lines);
    QFETCH(int, booked);
    QFETCH(QStringList, listed);
    Fixture f;
    ScriptedMessages boxes;
    const BankImportOutcome out = f.import(lines);
    QVERIFY(out.committed);
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(out.booked, booked);
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QString::number(booked)});

    const QString text = printed(out.report);
    for (const QString &row : listed) {
        QStringList cells = row.split(QLatin1Char('|'));
        cells.removeAll(QString());
        QVERIFY2(text.contains(lineOf(cells)), qPrintable(row + QStringLiteral(" not in:\n") + text));
    }
    // Each line is printed once, by its number; the blank one nowhere.
    QList<int> expected;
    for (const QString &row : listed)
        expected << row.section(QLatin1Char('|'), 0, 0).toInt();
    QList<int> numbers = lineNumbers(text, QStringLiteral("\\S"));
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers, expected);
    // Every rejected line is kept, with why.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*), COUNT(PRZYCZYNA) FROM BLEDNE_MASOWE")),
             QStringList{QStringLiteral("%1|%1").arg(out.rejected)});
}

// "Zrealizowane pomyślnie" lists exactly the lines this import booked, by their
// numbers, whatever their dates; the heading gives the date of the last of them.
// Lines an earlier import booked are under "Pominięte" only. A line booked on a
// month whose person has a later month charged already is listed again with
// that month: the balance carried into it does not count the payment.
void TestMasowe::reportListsWhatThisImportBooked_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("importedBefore");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("booked"); // rows of "Zrealizowane pomyślnie"
    QTest::addColumn<QStringList>("carried"); // rows of the later months' section
    QTest::addColumn<QList<int>>("skipped"); // lines under "Pominięte"
    const QStringList twoDates{line("2013-04-10", "1000", "777", "4/2013"),
                               line("2013-04-11", "1100", "123456", "4/13")};
    QTest::newRow("bad date on the last line")
        << QStringList{line("2013-04-10", "1000", "777", "4/2013"), line("12.13.2026", "1100", "777", "4/2013")}
        << false << "2013-04-10" << QStringList{"2|Ola|Kowalska|10,00"} << QStringList() << QList<int>();
    QTest::newRow("two dates") << twoDates << false << "2013-04-11"
                               << QStringList{"2|Ola|Kowalska|10,00", "3|Ala|Nowak|11,00"} << QStringList()
                               << QList<int>();
    QTest::newRow("imported before") << twoDates << true << "2013-04-11" << QStringList() << QStringList()
                                     << QList<int>{2, 3};
    QTest::newRow("later month charged") << QStringList{line("2013-04-12", "3000", "123456", "12/2012"),
                                                        line("2013-04-12", "500", "777", "4/2013")}
                                         << false << "2013-04-12"
                                         << QStringList{"2|Ala|Nowak|30,00", "3|Ola|Kowalska|5,00"}
                                         << QStringList{"2|Ala|Nowak|30,00|4/2013"} << QList<int>();
    QTest::newRow("later month charged, the earlier title last")
        << QStringList{line("2013-04-12", "500", "777", "4/2013"), line("2013-04-12", "3000", "123456", "12/2012")}
        << false << "2013-04-12" << QStringList{"2|Ola|Kowalska|5,00", "3|Ala|Nowak|30,00"}
        << QStringList{"3|Ala|Nowak|30,00|4/2013"} << QList<int>();
}

void TestMasowe::reportListsWhatThisImportBooked()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, importedBefore);
    QFETCH(QString, date);
    QFETCH(QStringList, booked);
    QFETCH(QStringList, carried);
    QFETCH(QList<int>, skipped);
    Fixture f;
    ScriptedMessages boxes;
    if (importedBefore)
        QCOMPARE(f.import(lines).booked, lines.size());
    const BankImportOutcome out = f.import(lines);
    QVERIFY(out.committed);
    QCOMPARE(out.booked, booked.size());

    const QString text = printed(out.report);
    QVERIFY2(text.contains(QStringLiteral("Płatności masowe z dnia ") + date), qPrintable(text));
    const auto rowsOf = [&](const QString &heading, const QStringList &expected) {
        const QString section = printedSection(text, heading);
        QList<int> numbers, wanted;
        for (const QString &row : expected) {
            QVERIFY2(section.contains(lineOf(row.split(QLatin1Char('|')))),
                     qPrintable(row + QStringLiteral(" not in:\n") + text));
            wanted << row.section(QLatin1Char('|'), 0, 0).toInt();
        }
        numbers = lineNumbers(section, QStringLiteral("\\S"));
        QCOMPARE(numbers, wanted);
    };
    rowsOf(QStringLiteral("Zrealizowane pomyślnie"), booked);
    rowsOf(QStringLiteral("Uwaga - saldo przeniesione do miesiąca naliczonego wcześniej nie obejmuje tych wpłat"),
           carried);
    QCOMPARE(lineNumbers(printedSection(text, QStringLiteral("Pominięte")), QStringLiteral("\\S")), skipped);
}

// An id left out (||) and an empty wrapped id ("") are one and the same: empty text.
void TestMasowe::emptyDebtorIdsAreStoredAlike()
{
    Fixture f;
    ScriptedMessages boxes;
    const BankImportOutcome out = f.import(
        {QStringLiteral("\"1\"|\"2\"|\"3\"|\"2013-04-10\"|\"5\"|\"1200\"||\"8\"|\"9\"|\"10\"|\"4/2013\"|\"12\""),
         line("2013-04-10", "1200", "", "4/2013")});
    QCOMPARE(out.rejected, 2);
    QCOMPARE(rows(QStringLiteral("SELECT '[' || TRIM(ID_DLUZNIKA) || ']', KWOTA FROM BLEDNE_MASOWE")),
             QStringList({"[]|12.00", "[]|12.00"}));
    // A later import lists them among the earlier imports' unassigned ids as one pair.
    const BankImportOutcome later = f.import({line("2013-04-11", "1000", "777", "4/2013")});
    QCOMPARE(printed(later.report).count(lineOf({QStringLiteral("12,00")})), 1);
}

// A file read in the office's code page or in UTF-8: a Polish debtor id books; a
// line whose id the database cannot hold is rejected with its reason, the other
// lines are booked.
void TestMasowe::unstorableValuesLeaveTheRestBooked_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("Windows-1250") << QByteArray("cp1250");
    QTest::newRow("UTF-8") << QByteArray("utf8");
    QTest::newRow("UTF-8 with its mark") << QByteArray("utf8bom");
}

void TestMasowe::unstorableValuesLeaveTheRestBooked()
{
    QFETCH(QByteArray, encoding);
    Fixture f;
    ScriptedMessages boxes;
    PersonRow turtle;
    turtle.ID_DLUZNIKA = QStringLiteral("ŻÓŁW1");
    const qint64 zolw = f.seed.person(f.seed.group(1, QStringLiteral("Żółwie")), QStringLiteral("Łucja"),
                                      QStringLiteral("Żółw"), std::nullopt, turtle);
    f.seed.chargedMonth(zolw, 4, 2013, QStringLiteral("0"), QStringLiteral("300"));

    const QStringList lines{line("2013-04-10", "1000", QStringLiteral("ŻÓŁW1"), "4/2013"),
                            line("2013-04-10", "2000", QStringLiteral("€ 99"), "4/2013"),
                            line("2013-04-10", "3000", "777", "4/2013")};
    QByteArray bytes = fileOf(lines);
    if (encoding == "cp1250") {
        // Ż Ó Ł and € in the Central European code page of Windows.
        bytes.replace(QStringLiteral("ŻÓŁW1").toUtf8(), QByteArray("\xAF\xD3\xA3W1"));
        bytes.replace(QStringLiteral("€").toUtf8(), QByteArray("\x80"));
        bytes.replace(QStringLiteral("Tytuł").toUtf8(), QByteArray("Tytu\xB3"));
    } else if (encoding == "utf8bom") {
        bytes.prepend("\xEF\xBB\xBF");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MP130415.CSV"));
    QVERIFY(writeFile(path, bytes));

    TMasowe window;
    window.show();
    window.OpenDialog1SelectionChange(path);
    window.fileName = path;
    window.LMDButton1->click();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.lastText()));
    QCOMPARE(rows(QStringLiteral("SELECT D.NAZWISKO, W.KWOTA FROM WPLATY W JOIN NALEZNOSC N ON N.ID_NALEZNOSC = "
                                 "W.ID_NALEZNOSC JOIN DZIECI D ON D.ID_DZIECI = N.ID_DZIECI ORDER BY W.ID_WPLATY")),
             QStringList({QStringLiteral("Żółw|10.00"), QStringLiteral("Kowalska|30.00")}));
    // What the database can hold of the id is kept with the reason.
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(ID_DLUZNIKA), KWOTA, PRZYCZYNA FROM BLEDNE_MASOWE")),
             QStringList{QStringLiteral("?99|20.00|Identyfikator dłużnika ma znak spoza zestawu znaków bazy danych.")});
    QVERIFY(window.lastPreview());
    window.lastPreview()->close();

    // A booked line is recognised by its bytes taken one to a character, as earlier
    // versions read every file, so a file they booked is never booked again.
    QStringList keys;
    const QList<QByteArray> raw = bytes.split('\n');
    for (int i : {1, 3})
        keys << QString::fromLatin1(QCryptographicHash::hash(QString::fromLatin1(raw.at(i).chopped(1)).toUtf8(),
                                                             QCryptographicHash::Sha1)
                                        .toHex())
                    .toUpper();
    keys.sort();
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(SKROT) FROM MASOWE_WCZYTANE ORDER BY 1")), keys);
    window.LMDButton1->click();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.lastText()));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM WPLATY")), QStringList{QStringLiteral("2")});
    window.lastPreview()->close();
}

// A payment deleted in the review leaves its bank line free: importing the file
// again books that line and skips the ones still booked.
void TestMasowe::paymentDeletedInTheReviewIsBookedAgain()
{
    Fixture f;
    ScriptedMessages boxes;
    const QStringList file{line("2013-04-10", "10000", "123456", "4/2013"),
                           line("2013-04-10", "5000", "777", "4/2013")};
    QCOMPARE(f.import(file).booked, 2);

    auto *review = new TPrzPlatnosci;
    main->show();
    main->showAsMdiChild(review);
    QApplication::processEvents();
    QVERIFY(selectPerson(review->SMDBGrid1, QStringLiteral("Nowak")));
    boxes.answer(MsgYes);
    review->UsunBut->click();
    delete review;
    QCOMPARE(rows(QStringLiteral("SELECT KWOTA FROM WPLATY")), QStringList{"50.00"});
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MASOWE_WCZYTANE")), QStringList{"1"});

    const BankImportOutcome again = f.import(file);
    QVERIFY(again.committed);
    QCOMPARE(again.booked, 1);
    QCOMPARE(again.bookedBefore, 1);
    QCOMPARE(again.report.bookedBefore.first().lineNo, 3);
    QCOMPARE(rows(QStringLiteral("SELECT KWOTA FROM WPLATY ORDER BY ID_WPLATY")), QStringList({"50.00", "100.00"}));

    // A mark whose payment went another way (an older version deleted it) blocks nothing.
    f.tdb.db().IBD.executeImmediate(QStringLiteral("DELETE FROM WPLATY WHERE KWOTA = 50"));
    f.tdb.db().commitWork();
    const BankImportOutcome third = f.import(file);
    QVERIFY(third.committed);
    QCOMPARE(third.booked, 1);
    QCOMPARE(third.bookedBefore, 1);
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MASOWE_WCZYTANE")), QStringList{"2"});
}

// Deleting the month takes its bank payments' marks with it: once the month is
// opened again the same lines book again; lines of other months stay booked.
void TestMasowe::paymentsOfADeletedMonthAreBookedAgain()
{
    Fixture f;
    ScriptedMessages boxes;
    const QStringList file{line("2013-04-10", "10000", "123456", "4/2013"), line("2013-04-10", "5000", "777", "4/2013"),
                           line("2013-04-10", "3000", "123456", "12/2012")};
    QCOMPARE(f.import(file).booked, 3);

    settingsInForce().defaultGroupType = GroupType::Kindergarten;
    TKasowanie deletion;
    deletion.FormShow();
    QCOMPARE(deletion.month, 4);
    boxes.answer(MsgYes);
    deletion.KasujBut->click();
    QCOMPARE(boxes.lastText(), QStringLiteral("Miesiąc skasowany."));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MASOWE_WCZYTANE")), QStringList{"1"});

    f.reopenApril();
    const BankImportOutcome again = f.import(file);
    QVERIFY(again.committed);
    QCOMPARE(again.booked, 2);
    QCOMPARE(again.bookedBefore, 1);
    QCOMPARE(again.report.bookedBefore.first().lineNo, 4);
    QCOMPARE(rows(QStringLiteral("SELECT N.MIESIAC, W.KWOTA FROM WPLATY W JOIN NALEZNOSC N ON N.ID_NALEZNOSC = "
                                 "W.ID_NALEZNOSC ORDER BY W.ID_WPLATY")),
             QStringList({"12|30.00", "4|100.00", "4|50.00"}));
}

// The bank's file is taken whatever the case of its name, also when its path is
// typed into the dialog; a name without "csv" is refused with the reason beside it.
void TestMasowe::fileNameInEitherCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label"); // empty: the file cannot be imported
    QTest::addColumn<QString>("mark");
    QTest::newRow("lower case") << "mp130415.csv" << "mp130415.csv" << "130415";
    QTest::newRow("upper case") << "MP130415.CSV" << "MP130415.CSV" << "130415";
    QTest::newRow("mixed case") << "Raport_Mp130502.Csv" << "Mp130502.Csv" << "130502";
    // The folder (/tmp/...) holds "mp" but is no part of the name.
    QTest::newRow("no mark") << "raport.csv" << "raport.csv" << "";
    QTest::newRow("not a csv") << "mp130415.txt" << "" << "";
}

void TestMasowe::fileNameInEitherCase()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, mark);
    Fixture f;
    ScriptedMessages boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeFile(path, fileOf({line("2013-04-10", "10000", "123456", "4/13"), line("2013-04-10", "2000", "555",
                                                                                          "4/13")})));
    TMasowe window;
    window.show();
    typeIntoFileDialog(window.OpenDialog1, path);
    window.LMDSpeedButton1->click();
    QCOMPARE(window.fileName, path);
    const bool importable = !label.isEmpty();
    QCOMPARE(window.LMDButton1->isEnabled(), importable);
    QVERIFY(window.LMDSimpleLabel7->isVisible());
    QCOMPARE(window.LMDSimpleLabel7->text(), importable ? label : name);
    const auto *reason = window.findChild<QLabel *>(QStringLiteral("LPrzyczyna"));
    QVERIFY(reason);
    QCOMPARE(reason->isVisible(), !importable);
    if (!importable) {
        QCOMPARE(reason->text(), QStringLiteral("Nie można zaimportować tego pliku: jego nazwa nie "
                                                           "zawiera „CSV” (bank zapisuje raport w pliku *.csv)."));
        return;
    }
    window.LMDButton1->click();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.lastText()));
    QCOMPARE(rows(QStringLiteral("SELECT KWOTA FROM WPLATY")), QStringList{"100.00"});
    QCOMPARE(rows(QStringLiteral("SELECT TRIM(DATA_CSV) FROM BLEDNE_MASOWE")), QStringList{mark});
    QVERIFY(window.lastPreview());
    window.lastPreview()->close();
}

QTEST_MAIN(TestMasowe)
#include "test_masowe.moc"
