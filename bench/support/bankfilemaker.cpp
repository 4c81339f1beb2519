/*
 * Builds a bank transfer file in memory, then writes the finished bytes to disk as a separate
 * step. Sender, address, bank and account are the same on every line, so lines differ only in
 * running number, date, amount, debtor and title.
 */
#include "bankfilemaker.h"

#include "db/dberror.h"

#include <QFile>

QByteArray bankFileBytes(const QList<BankTransfer> &transfers)
{
    // Texts in the code page's own letters (octal escapes): "Tytuł", "Łucja
    // Wójcik", "ul. Polna 3, Łódź", "Bank Spółdzielczy", "opłata".
    QByteArray out = "\"Data\"|\"Kraj\"|\"Nr\"|\"Data operacji\"|\"Rachunek\"|\"Kwota\"|\"Identyfikator\"|"
                     "\"Nadawca\"|\"Adres\"|\"Bank\"|\"Tytu\263\"|\"Uwagi\"\r\n";
    out.reserve(out.size() + transfers.size() * 150);
    int n = 0;
    for (const BankTransfer &t : transfers) {
        const QByteArrayList values{"1",
                                    "PL",
                                    QByteArray::number(++n),
                                    t.date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1(),
                                    "12345678901234567890123456",
                                    t.grosze.toLatin1(),
                                    t.debtorId.toLatin1(),
                                    "\243ucja W\363jcik",
                                    "ul. Polna 3, \243\363d\237",
                                    "Bank Sp\363\263dzielczy",
                                    t.title.toLatin1(),
                                    "op\263ata"};
        // join() puts the inner separators between the values and the outer quotes are added here,
        // so values A and B come out as "A"|"B".
        out += '"' + values.join("\"|\"") + "\"\r\n";
    }
    return out;
}

void writeBankFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // write() returns the bytes accepted, or -1 on error, so a short write raises the error too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw DbError(QStringLiteral("Cannot write %1").arg(path));
}
