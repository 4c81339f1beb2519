// The one reader of number boxes: what each kind of column takes from a box and
// what it refuses, so that nothing is stored other than what was typed.
#include "scriptedmessages.h"
#include "ui/numberbox.h"

#include <QLineEdit>
#include <QtTest>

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
    QTest::addColumn<QString>("read"); // empty: refused as no number
    QTest::newRow("amount, two decimals") << "12,35" << "amount" << "12.35";
    QTest::newRow("amount, three decimals") << "12,345" << "amount" << "";
    QTest::newRow("amount, a grosz and a half") << "0,005" << "amount" << "";
    QTest::newRow("amount, eighteen decimals") << "1,000000000000000001" << "amount" << "";
    QTest::newRow("amount, trailing zeros") << "12,3400" << "amount" << "12.3400";
    QTest::newRow("band rate, three decimals") << "1,005" << "small" << "";
    QTest::newRow("percent, four decimals") << "33,3333" << "decimal" << "33.3333";
    QTest::newRow("percent, five decimals") << "33,33333" << "decimal" << "";
}

void TestNumberBox::decimalsBeyondTheColumnAreRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, read);
    const NumberLimit limit = kind == QLatin1String("amount")  ? NumberLimit::amount()
                              : kind == QLatin1String("small") ? NumberLimit::smallNumeric()
                                                               : NumberLimit::decimal();
    ScriptedMessages boxes;
    QLineEdit box;
    box.setAccessibleName(QStringLiteral("Kwota"));
    box.setText(text);
    Decimal out(7, 0);
    QCOMPARE(readNumberBox(&box, &out, limit), !read.isEmpty());
    if (read.isEmpty()) {
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Pole „Kwota”: '%1' nie jest poprawną liczbą.").arg(text)});
        QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
        QCOMPARE(out, Decimal(7, 0)); // untouched
    } else {
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(out.toString(), read);
    }
}

QTEST_MAIN(TestNumberBox)
#include "test_numberbox.moc"
