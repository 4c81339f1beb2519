// The year box every month choice uses: what it takes as a year, what it
// refuses, and how it shows a year it does not list.
#include "scriptedmessages.h"
#include "ui/yearbox.h"

#include <QtTest>

// Drives a YearBox through its edit text and its year list, and checks three ways of reading it.
// readYear reports bad text in a message and returns false, yearOr falls back silently to the year
// it is given, and typedYear silently returns an empty optional. ScriptedMessages records the
// messages shown, so each reading test can also check that none appeared where none should.
class TestYearBox : public QObject
{
    Q_OBJECT
private slots:
    void readYear_data();
    void readYear();
    void yearOrKeepsTheLastWithoutAYear_data();
    void yearOrKeepsTheLastWithoutAYear();
    void listsTheYearsAndTheNext();
    void typedYearTakesAnyWholeNumber_data();
    void typedYearTakesAnyWholeNumber();
};

void TestYearBox::readYear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("message");
    QTest::newRow("a listed year") << "2026" << 2026 << QString();
    QTest::newRow("blanks round it") << " 2027 " << 2027 << QString();
    // 1999 is what the test puts in the variable beforehand, so refused rows expect it back
    // untouched.
    QTest::newRow("emptied") << "" << 1999 << "'' nie jest poprawną liczbą całkowitą.";
    QTest::newRow("half typed over") << "20x6" << 1999 << "'20x6' nie jest poprawną liczbą całkowitą.";
    QTest::newRow("a fraction") << "2026,5" << 1999 << "'2026,5' nie jest poprawną liczbą całkowitą.";
}

void TestYearBox::readYear()
{
    QFETCH(QString, text);
    QFETCH(int, year);
    QFETCH(QString, message);
    ScriptedMessages boxes;
    YearBox box(nullptr);
    box.setEditText(text);
    int read = 1999;
    // An empty message column marks a row that must succeed, so one column decides both the return
    // value and the messages expected.
    QCOMPARE(box.readYear(&read), message.isEmpty());
    QCOMPARE(read, year);
    QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
        QCOMPARE(boxes.shown.last().icon, MsgIcon::Error);
    }
}

void TestYearBox::yearOrKeepsTheLastWithoutAYear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("year");
    QTest::newRow("typed") << "2027" << 2027;
    QTest::newRow("emptied") << "" << 2025;
    // Zero is a whole number, yet yearOr falls back to 2025 here, while typedYear returns 0 for
    // the same text.
    QTest::newRow("year 0 is none") << "0" << 2025;
    QTest::newRow("half typed over") << "20x" << 2025;
}

void TestYearBox::yearOrKeepsTheLastWithoutAYear()
{
    QFETCH(QString, text);
    QFETCH(int, year);
    ScriptedMessages boxes;
    YearBox box(nullptr);
    box.setEditText(text);
    QCOMPARE(box.yearOr(2025), year);
    QVERIFY(boxes.shown.isEmpty());
}

void TestYearBox::listsTheYearsAndTheNext()
{
    YearBox typed(nullptr);
    // Connected before the list is filled, so a change signal sent during filling would be
    // counted.
    QSignalSpy typedChanges(&typed, &QComboBox::currentTextChanged);
    // The second argument sets where the list ends: 2025 adds 2026 after 2024 and 2025, making
    // three entries. The third is the year to show, here 2030, which is not listed.
    typed.listYears({2024, 2025}, 2025, 2030);
    QCOMPARE(typed.count(), 3);
    QCOMPARE(typed.itemText(2), QStringLiteral("2026"));
    QCOMPARE(typed.currentText(), QStringLiteral("2030")); // typed boxes show any year
    QCOMPARE(typedChanges.count(), 0);

    YearBox list(nullptr, false);
    list.listYears({2024, 2025}, 2025, 2025);
    // 2025 is the second entry, so its index is 1.
    QCOMPARE(list.currentIndex(), 1);
    list.listYears({}, 0, 0); // no month yet: only year 1 listed, nothing shown
    QCOMPARE(list.count(), 1);
    // Year 0 is not in the list, which holds only 0 + 1 = 1, so nothing is selected.
    QCOMPARE(list.currentIndex(), -1);
}

// A window that follows typing takes year 0 as typed and ignores what is no
// whole number.
void TestYearBox::typedYearTakesAnyWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("year");
    QTest::newRow("typed") << "2027" << true << 2027;
    QTest::newRow("year 0") << "0" << true << 0;
    QTest::newRow("blanks round it") << " 2026 " << true << 2026;
    // The year column is a filler where nothing is taken; the test does not compare it.
    QTest::newRow("emptied") << "" << false << 0;
    QTest::newRow("half typed over") << "20x" << false << 0;
}

void TestYearBox::typedYearTakesAnyWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(int, year);
    ScriptedMessages boxes;
    YearBox box(nullptr);
    box.setEditText(text);
    const std::optional<int> typed = box.typedYear();
    QCOMPARE(typed.has_value(), taken);
    // Dereferencing an empty optional is undefined, so the value is read only in rows that expect
    // one.
    if (taken)
        QCOMPARE(*typed, year);
    QVERIFY(boxes.shown.isEmpty());
}

QTEST_MAIN(TestYearBox)
#include "test_yearbox.moc"
