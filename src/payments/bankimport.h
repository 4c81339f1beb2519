#pragma once
#include "massreport.h"
#include "core/bankfile.h"

#include <QStringList>
#include <functional>

class TDB;

struct BankImportOutcome
{
    bool committed = false; // false: nothing of the file was kept (the user was told why)
    int booked = 0;
    int rejected = 0;
    int bookedBefore = 0;
    MassReportRows report;
};

// Books the lines of a bank mass-payment report (first line a header) as one unit:
// each line is booked on its person's open charges of the title's month, stored as
// rejected with its reason, or recognised as booked by an earlier import of the
// same file. Progress is reported as lines done of all.
class BankImport
{
public:
    using Progress = std::function<void(int done, int all)>;

    BankImport(TDB &db, int interestRounding);
    BankImportOutcome run(const BankFileText &file, const QString &fileMark, const Progress &progress = {});
    // Lines whose text is their own key.
    BankImportOutcome run(const QStringList &lines, const QString &fileMark, const Progress &progress = {})
    {
        return run(BankFileText{lines, lines}, fileMark, progress);
    }

private:
    TDB &m_db;
    int m_interestRounding;
};
