// What every window shares: the program's own icon, whole dialog titles, Enter
// and Tab as office workers expect, card boxes of a readable width, and the
// main window's title after a card closes.
#include "admin/tsave.h"
#include "admin/tserwer.h"
#include "admin/tustawienia.h"
#include "app/tmain.h"
#include "charges/taddodpis.h"
#include "months/taddnowe.h"
#include "months/tkasowanie.h"
#include "payments/taddplatnosc.h"
#include "registers/tadddodatkowe.h"
#include "registers/tadddzieci.h"
#include "registers/taddgrupy.h"
#include "registers/taddpracownik.h"
#include "registers/tdaneplac.h"
#include "registers/tdodatkowe.h"
#include "registers/tdzieci.h"
#include "registers/tgrupa.h"
#include "registers/tzdodatkowe.h"
#include "scriptedmessages.h"
#include "summaries/twybdzieci.h"
#include "tempdatabase.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// The person picker of the settlement, made per use by the program, made here for each test.
QDialog *personPicker = nullptr;

// The dialogs the program makes per use, made here for each test.
QMap<QString, QDialog *> perUseDialogs;

// Every dialog of the program, by its name.
QDialog *dialogNamed(const QString &name)
{
    if (perUseDialogs.contains(name))
        return perUseDialogs.value(name);
    const QMap<QString, QDialog *> all = {
        {"AddPlatnosc", AddPlatnosc},
        {"WybDzieci", personPicker},
    };
    return all.value(name);
}

// Where the user types before pressing Enter: a text box, else a check box; none in a chooser.
QWidget *firstEntryBox(QDialog *dialog)
{
    for (QLineEdit *e : dialog->findChildren<QLineEdit *>())
        if (e->isVisible() && e->isEnabled())
            return e;
    for (QCheckBox *c : dialog->findChildren<QCheckBox *>())
        if (c->isVisible() && c->isEnabled())
            return c;
    return nullptr;
}

} // namespace

class TestWindowFinish : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<ScriptedMessages> boxes;
    TMain *main = nullptr;

private slots:
    void initTestCase() { installWindowFinish(*qApp); }
    void init()
    {
        tdb = std::make_unique<TempDatabase>();
        boxes = std::make_unique<ScriptedMessages>();
        main = new TMain;
        main->resize(1000, 700);
        main->show();
        perUseDialogs = {
            {"AddGrupy", new TAddGrupy(EditMode::New, GroupRow{}, false, main)},
            {"Grupa", new TGrupa(GroupPickMode::ForChildCard, {}, main)},
            {"Dodatkowe", new TDodatkowe(ActivityPick{GroupType::Kindergarten}, main)},
            {"DanePlac", new TDanePlac(main)},
            {"ZDodatkowe", new TZDodatkowe(main)},
            {"AddDodatkowe", new TAddDodatkowe(EditMode::New, ActivityRow{}, GroupType::Kindergarten, 0, main)},
            {"Serwer", new TSerwer(main)},
            {"Save", new TSave(SaveMode::Copy, main)},
            {"Ustawienia", new TUstawienia(SettingsScope::Children, main)},
            {"AddNowe", new TAddNowe(PersonToMonth{GroupType::Kindergarten, 0, 0, {}}, main)},
            {"AddOdpis", new TAddOdpis(main)},
            {"Kasowanie", new TKasowanie(main)},
        };
        AddPlatnosc = new TAddPlatnosc(main);
        personPicker = new TWybDzieci(main);
    }
    void cleanup()
    {
        perUseDialogs.clear(); // freed with the main window
        delete main; // and the dialogs made with it as parent
        personPicker = nullptr;
        boxes.reset();
        tdb.reset();
    }

    void ownIcon()
    {
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        // Drawn by us: the ghost of Qt's logo is green on white, ours is a dark green square.
        const QImage small = icon.pixmap(16, 16).toImage();
        QCOMPARE(small.pixelColor(8, 2).green() > small.pixelColor(8, 2).red(), true);
        QVERIFY(small.pixelColor(8, 2).lightness() < 160);
    }

    void wholeTitle_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("saveMode");
        for (const char *name : {"AddGrupy", "Grupa", "Dodatkowe", "DanePlac", "ZDodatkowe", "AddDodatkowe",
                                 "AddPlatnosc", "AddNowe", "Kasowanie", "Serwer", "Ustawienia", "AddOdpis",
                                 "WybDzieci"})
            QTest::newRow(name) << name << 0;
        QTest::newRow("Save, copy") << "Save" << int(SaveMode::Copy);
        QTest::newRow("Save, restore") << "Save" << int(SaveMode::Restore);
    }
    void wholeTitle()
    {
        QFETCH(QString, dialog);
        QFETCH(int, saveMode);
        QDialog *d = dialogNamed(dialog);
        if (auto *save = qobject_cast<TSave *>(d))
            save->setMode(SaveMode(saveMode));
        d->show();
        QVERIFY(!d->windowTitle().isEmpty());
        // The title in the title bar's font, with room for the icon and the close button.
        const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
        const int text = fm.horizontalAdvance(d->windowTitle());
        QVERIFY2(d->width() >= text + 100, qPrintable(QStringLiteral("%1 < %2").arg(d->width()).arg(text + 100)));
        QVERIFY(d->minimumWidth() >= text + 100);
        d->hide();
    }

    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        QTest::newRow("group card") << "AddGrupy" << "ZapiszBut";
        QTest::newRow("group chooser") << "Grupa" << "WybierzBut";
        QTest::newRow("activity chooser") << "Dodatkowe" << "WybierzBut";
        QTest::newRow("institution") << "DanePlac" << "ZapiszBut";
        QTest::newRow("activity card") << "AddDodatkowe" << "ZapiszBut";
        QTest::newRow("payment") << "AddPlatnosc" << "ZapiszBut";
        QTest::newRow("person to month") << "AddNowe" << "WybierzBut";
        QTest::newRow("departing employee") << "AddOdpis" << "WybierzBut";
        QTest::newRow("child to settle") << "WybDzieci" << "WybierzBut";
        QTest::newRow("server") << "Serwer" << "ZapiszBut";
        QTest::newRow("settings") << "Ustawienia" << "ZapiszBut";
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        QDialog *d = dialogNamed(dialog);
        d->show();
        auto *defaultButton = d->findChild<QPushButton *>(button);
        auto *close = d->findChild<QPushButton *>(QStringLiteral("ZamknijBut"));
        QVERIFY(defaultButton && close);
        QVERIFY(defaultButton->isDefault());
        QSignalSpy pressed(defaultButton, &QPushButton::clicked);
        QSignalSpy closed(close, &QPushButton::clicked);

        QWidget *box = firstEntryBox(d);
        QTest::keyClick(box ? box : d, Qt::Key_Return); // a chooser with only its list takes it itself
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(closed.count(), 0);

        // Enter on the button that has the focus presses that one.
        d->show();
        QTest::keyClick(close, Qt::Key_Return);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(pressed.count(), 1);
        d->hide();
    }

    // A deleting or restoring dialog is never run by Enter.
    void noDefaultWhereEnterWouldDestroy_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("month deletion") << "Kasowanie";
        QTest::newRow("archive") << "Save";
    }
    void noDefaultWhereEnterWouldDestroy()
    {
        QFETCH(QString, dialog);
        QDialog *d = dialogNamed(dialog);
        if (auto *save = qobject_cast<TSave *>(d))
            save->setMode(SaveMode::Restore);
        d->show();
        for (QPushButton *b : d->findChildren<QPushButton *>())
            QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));
        d->hide();
    }

    // A card over its list: on a wide screen its boxes keep a readable width,
    // Tab leaves the notes, and when it closes the main title names the list again.
    void cardOverItsList()
    {
        main->resize(2400, 1000);
        auto *list = new TDzieci;
        main->showAsMdiChild(list);
        QCOMPARE(main->windowTitle(), QStringLiteral("Paroventis 2.1.039 - [Dzieci]"));

        list->NowyBut->click();
        TAddDzieci *card = AddDzieci;
        QVERIFY(card);
        QCOMPARE(main->windowTitle(), QStringLiteral("Paroventis 2.1.039 - [Dodawanie kartoteki dziecka]"));
        QVERIFY(card->width() > 2000);
        const int readable = card->fontMetrics().averageCharWidth() * 70;
        for (QLineEdit *e : card->findChildren<QLineEdit *>())
            QVERIFY2(e->width() <= readable, qPrintable(e->objectName()));
        for (QPlainTextEdit *m : card->findChildren<QPlainTextEdit *>())
            QVERIFY2(m->width() <= readable * 3 / 2, qPrintable(m->objectName()));

        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        for (const char *name : {"EdUwagid", "EdUwagiop"}) {
            auto *notes = card->findChild<QPlainTextEdit *>(name);
            card->PageControl1->setCurrentWidget(notes->parentWidget());
            notes->setFocus();
            QVERIFY(notes->hasFocus());
            QTest::keyClick(notes, Qt::Key_Tab);
            QVERIFY(!notes->hasFocus());
            QCOMPARE(notes->toPlainText(), QString());
        }

        card->ZamknijButClick();
        QTRY_VERIFY(!AddDzieci);
        QTRY_COMPARE(main->windowTitle(), QStringLiteral("Paroventis 2.1.039 - [Dzieci]"));
        list->ZamknijButClick();
        QTRY_COMPARE(main->mdiArea()->subWindowList().size(), 0);
        QTRY_COMPARE(main->windowTitle(), QStringLiteral("Paroventis 2.1.039"));
    }

    void employeeNotesLetTabThrough()
    {
        auto *card = new TAddPracownik(CardInput{});
        main->showAsMdiChild(card);
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        card->EdUwagid->setFocus();
        QTest::keyClick(card->EdUwagid, Qt::Key_Tab);
        QVERIFY(!card->EdUwagid->hasFocus());
        QCOMPARE(card->EdUwagid->toPlainText(), QString());
        card->close();
    }
};

QTEST_MAIN(TestWindowFinish)
#include "test_windowfinish.moc"
