// The one reader of number boxes: what each kind of column takes from a box and
// what it refuses, so that nothing is stored other than what was typed.
#include "scriptedmessages.h"
#include "ui/numberbox.h"

#include <QLineEdit>
#include <QtTest>

// Types a text into a line edit, reads it against one column's limit, first with numberInBox and
// then with readNumberBox, and expects both to agree on taking or refusing it. A taken text must
// come back with the digits the row gives. A refused one must leave both results as they were and
// raise one message, which names the box, the typed text and the reason.
class TestNumberBox : public QObject
{
    Q_OBJECT
private slots:
    void decimalsBeyondTheColumnAreRefused_data();
    void decimalsBeyondTheColumnAreRefused();
};

void TestNumberBox::decimalsBeyondTheColumnAreRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("read"); // empty: refused
    QTest::addColumn<QString>("refusal");
    const QString two = QStringLiteral("ma za dużo miejsc po przecinku. To pole przyjmuje najwyżej 2 miejsca po "
                                       "przecinku.");
    const QString four = QStringLiteral("ma za dużo miejsc po przecinku. To pole przyjmuje najwyżej 4 miejsca po "
                                        "przecinku.");
    QTest::newRow("amount, two decimals") << "12,35" << "amount" << "12.35" << "";
    QTest::newRow("amount, three decimals") << "12,345" << "amount" << "" << two;
    // Must be refused as it stands, not rounded to 0,01 or cut to 0,00.
    QTest::newRow("amount, a grosz and a half") << "0,005" << "amount" << "" << two;
    QTest::newRow("amount, eighteen decimals") << "1,000000000000000001" << "amount" << "" << two;
    // Zeros past the second decimal do not count against the limit, and they are kept: the value
    // prints back as 12.3400, not 12.34.
    QTest::newRow("amount, trailing zeros") << "12,3400" << "amount" << "12.3400" << "";
    QTest::newRow("band rate, three decimals") << "1,005" << "small" << "" << two;
    QTest::newRow("percent, four decimals") << "33,3333" << "decimal" << "33.3333" << "";
    QTest::newRow("percent, five decimals") << "33,33333" << "decimal" << "" << four;
    QTest::newRow("word") << "abc" << "amount" << "" << "nie jest poprawną liczbą.";
}

void TestNumberBox::decimalsBeyondTheColumnAreRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, read);
    QFETCH(QString, refusal);
    // A kind other than "amount" or "small" falls through to the decimal limit.
    const NumberLimit limit = kind == QLatin1String("amount")  ? NumberLimit::amount()
                              : kind == QLatin1String("small") ? NumberLimit::smallNumeric()
                                                               : NumberLimit::decimal();
    ScriptedMessages boxes;
    QLineEdit box;
    box.setAccessibleName(QStringLiteral("Kwota"));
    box.setText(text);
    // No row reads as 7, so a write to either result shows.
    Decimal out(7, 0);
    Decimal quiet(7, 0);
    // The quiet reader a calculation uses takes exactly what the reader takes.
    QCOMPARE(numberInBox(&box, &quiet, limit), !read.isEmpty());
    QCOMPARE(readNumberBox(&box, &out, limit), !read.isEmpty());
    if (read.isEmpty()) {
        // Two refused reads but a single text: numberInBox must stay silent.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Pole „Kwota”: '%1' %2").arg(text, refusal)});
        QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
        QCOMPARE(out, Decimal(7, 0)); // untouched
        QCOMPARE(quiet, Decimal(7, 0));
    } else {
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(out.toString(), read);
        QCOMPARE(quiet.toString(), read);
    }
}

QTEST_MAIN(TestNumberBox)
#include "test_numberbox.moc"
