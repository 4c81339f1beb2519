#pragma once
// Bank mass-payment files for the benchmarks, as the bank writes them: a header
// line, then a line a transfer with twelve wrapped values, in the Windows
// Central European code page (1250), each line ended with "\r\n".
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

struct BankTransfer
{
    QDate date;
    QString grosze; // as written in the file: normally a whole number
    QString debtorId;
    QString title; // "12/2025" for a month's fees
};

QByteArray bankFileBytes(const QList<BankTransfer> &transfers);

// Writes the bytes to `path`; raises DbError when it cannot.
void writeBankFile(const QString &path, const QByteArray &bytes);
