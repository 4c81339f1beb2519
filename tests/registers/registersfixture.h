#pragma once
// A fresh database with the shipped rows, a main window and scripted message
// boxes for each test; modal dialogs are driven by scripts.
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "typetext.h"
#include "db/query.h"
#include "registers/tdodatkowe.h"
#include "registers/tzdodatkowe.h"
#include "ui/modal.h"
#include "ui/windowlinks.h"

#include <QDialog>
#include <QTest>
#include <functional>
#include <memory>

class RegistersFixture
{
public:
    RegistersFixture()
    {
        tdb = std::make_unique<TempDatabase>();
        boxes = std::make_unique<ScriptedMessages>();
        main = std::make_unique<TestMain>();
        main->defaultGroupType = 1;
        main->show();
        // As the application registers them at start-up.
        windowCommands().openActivityCatalogue = [this](GroupType type) {
            TZDodatkowe catalogue(main.get());
            catalogue.showFor(type);
        };
        windowCommands().pickActivity = addActivityThroughPicker;
        // A modal showing runs the next script on the shown dialog, then returns
        // as the dialog left it (still open: as if closed with "Zamknij").
        setModalRunner([this](QDialog *dialog) {
            dialog->setResult(QDialog::Rejected);
            dialog->show();
            ++modalShowings;
            if (!scripts.isEmpty())
                scripts.takeFirst()(dialog);
            const int result = dialog->result();
            if (dialog->isVisible())
                dialog->hide();
            return result;
        });
        check = std::make_unique<Query>(&DB->IBD, QStringLiteral("check"));
    }
    ~RegistersFixture()
    {
        setModalRunner({});
        windowCommands() = {};
        check.reset();
        main.reset();
        boxes.reset();
        tdb.reset();
    }

    // Runs statements of the test's own set-up and commits them.
    void exec(const QStringList &statements)
    {
        for (const QString &s : statements)
            DB->IBD.executeImmediate(s);
        DB->IBD.commit();
    }
    // The rows of a statement, each row's fields joined with "|", CHAR padding trimmed.
    QStringList rows(const QString &sql)
    {
        check->setSql(sql);
        check->open();
        QStringList out;
        for (check->first(); !check->eof(); check->next()) {
            QStringList fields;
            for (const QString &f : check->fieldNames())
                fields << (check->isNull(f) ? QStringLiteral("null") : check->asString(f).trimmed());
            out << fields.join(QLatin1Char('|'));
        }
        check->close();
        return out;
    }
    QString scalar(const QString &sql)
    {
        const QStringList r = rows(sql);
        return r.isEmpty() ? QString() : r.first();
    }
    // The next modal dialog shown runs this script.
    void onDialog(std::function<void(QDialog *)> script) { scripts.append(std::move(script)); }

    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<TestMain> main;
    std::unique_ptr<Query> check;
    QList<std::function<void(QDialog *)>> scripts;
    int modalShowings = 0;
};
