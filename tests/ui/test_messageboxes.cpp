// The program's message boxes are wide enough for their caption in the title
// bar, with its buttons beside it, and show their text, icon and buttons as asked.
#include "ui/qtmessageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

// A title bar of a common desktop: the caption in bold, the window's icon and
// three buttons (minimise, maximise, close), each a square of the bar's height.
constexpr int kTitleBar = 30;

int titleBarWidth(const QWidget *box, const QString &caption)
{
    QFont bold = box->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(caption) + 4 * kTitleBar;
}

// What a message box looked like while it was shown.
struct Seen
{
    bool shown = false;
    int width = 0;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    int needs = 0; // its caption's title bar
};

// Shows the box as the program does, looks at it, then presses its first button.
Seen showAndLook(const QString &text, const QString &caption, MsgIcon icon, int buttons)
{
    Seen seen;
    QTimer look;
    int tries = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (++tries > 500) // five seconds: give up, and let the test fail
                look.stop();
            return;
        }
        look.stop();
        QApplication::processEvents();
        seen.shown = true;
        seen.width = box->width();
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        seen.needs = titleBarWidth(box, caption);
        box->buttons().constFirst()->click();
    });
    look.start(10);
    QtMessageBoxes().show(text, caption, icon, buttons);
    return seen;
}

// The width Qt gives a box of the same caption, text, icon and buttons.
int qtsOwnWidth(const Seen &seen)
{
    QMessageBox box;
    box.setWindowTitle(seen.caption);
    box.setText(seen.text);
    box.setIcon(seen.icon);
    for (const QString &b : seen.buttons)
        box.addButton(b, QMessageBox::AcceptRole);
    box.show();
    QApplication::processEvents();
    return box.width();
}

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT
private slots:
    void wideEnoughForCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QMessageBox::Icon>("qtIcon");
        QTest::addColumn<QStringList>("buttonTexts");
        // A box whose text is wider than its caption needs is as Qt makes it.
        QTest::addColumn<bool>("asQtSizesIt");
        QTest::newRow("saved") << "Dane zapisane"
                               << "Potwierdzenie" << int(MsgIcon::None) << int(MsgOk) << QMessageBox::NoIcon
                               << QStringList{"OK"} << false;
        QTest::newRow("saved, with an icon") << "Dane zapisane"
                                             << "Potwierdzenie" << int(MsgIcon::Information) << int(MsgOk)
                                             << QMessageBox::Information << QStringList{"OK"} << false;
        QTest::newRow("refused") << "Osoba jest już na liście."
                                 << "Niedozwolona operacja" << int(MsgIcon::Warning) << int(MsgOk)
                                 << QMessageBox::Warning << QStringList{"OK"} << false;
        QTest::newRow("forbidden") << "Nie."
                                   << "Operacja zabroniona!" << int(MsgIcon::Warning) << int(MsgOk)
                                   << QMessageBox::Warning << QStringList{"OK"} << false;
        QTest::newRow("short question") << "Usunąć?"
                                        << "Pytanie" << int(MsgIcon::Question) << int(MsgYes | MsgNo)
                                        << QMessageBox::Question << QStringList{"Tak", "Nie"} << false;
        QTest::newRow("long question") << "Czy na pewno chcesz przenieść wybraną pozycję do archiwum"
                                       << "Przenoszenie" << int(MsgIcon::None) << int(MsgYes | MsgNo)
                                       << QMessageBox::NoIcon << QStringList{"Tak", "Nie"} << true;
        QTest::newRow("engine error")
            << "Nie udało się zapisać zmian. Sprawdź, czy serwer bazy danych działa i czy sieć jest dostępna.\n"
               "lock conflict on no wait transaction; deadlock; update conflicts with concurrent update"
            << "Błąd" << int(MsgIcon::Error) << int(MsgOk) << QMessageBox::Critical << QStringList{"OK"} << true;
    }

    void wideEnoughForCaption()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(QMessageBox::Icon, qtIcon);
        QFETCH(QStringList, buttonTexts);
        QFETCH(bool, asQtSizesIt);
        const Seen seen = showAndLook(text, caption, MsgIcon(icon), buttons);
        QVERIFY2(seen.shown, "no message box was shown");
        QVERIFY2(seen.width >= seen.needs,
                 qPrintable(QStringLiteral("\"%1\" needs %2 px of title bar in a box of %3 px")
                                .arg(caption)
                                .arg(seen.needs)
                                .arg(seen.width)));
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.icon, qtIcon);
        QCOMPARE(seen.buttons, buttonTexts);
        if (asQtSizesIt)
            QCOMPARE(seen.width, qtsOwnWidth(seen));
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "test_messageboxes.moc"
