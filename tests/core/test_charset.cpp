// What the database's character set holds, and how pasted typography is folded.
#include "core/charset.h"

#include <QtTest>

// Folding typographic signs and finding a character the database can't hold are tested separately;
// folding changes the text, the search reports just the first offender.
class TestCharset : public QObject
{
    Q_OBJECT
private slots:
    void plainTypography_data();
    void plainTypography();
    void firstUnstorableChar_data();
    void firstUnstorableChar();
};

void TestCharset::plainTypography_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("Polish quotes") << "„Słoneczko”" << "\"Słoneczko\"";
    QTest::newRow("English and single quotes") << "“a” ‘b’ ‚c‛ «d» ‹e›" << "\"a\" 'b' 'c' \"d\" 'e'";
    // The no-break hyphen and the minus sign become a plain hyphen as well, not just the two
    // dashes.
    QTest::newRow("dashes and minus") << "3–5 — x ‑ −2" << "3-5 - x - -2";
    QTest::newRow("ellipsis") << "itd…" << "itd...";
    QTest::newRow("narrow and thin spaces") << "1\u202F000\u2009zł" << "1 000 zł";
    QTest::newRow("Polish letters and no-break space stay") << "Żółć\u00A0ĄĘ" << "Żółć\u00A0ĄĘ";
}

void TestCharset::plainTypography()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    // The leading colons are needed: inside the class the bare name would find the test slot,
    // which takes no argument.
    QCOMPARE(::plainTypography(text), plain);
}

void TestCharset::firstUnstorableChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::newRow("every Polish letter") << "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ äöüß §°" << "";
    QTest::newRow("euro sign") << "10 € i ¥" << "€";
    // The emoji takes two QChars; returning one would give half a character.
    QTest::newRow("a character beyond 16 bits, whole") << "ok 😀" << "😀";
    QTest::newRow("Cyrillic") << "Анна" << "А";
    // Folding has to come first, or ordinary pasted quotes would be reported.
    QTest::newRow("typographic quote before folding") << "„a”" << "„";
}

void TestCharset::firstUnstorableChar()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QCOMPARE(::firstUnstorableChar(text), first);
}

QTEST_GUILESS_MAIN(TestCharset)
#include "test_charset.moc"
