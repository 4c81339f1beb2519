#include "bankfilemaker.h"

#include "db/dberror.h"

#include <QFile>

QByteArray bankFileBytes(const QList<BankTransfer> &transfers)
{
    QByteArray out = "\"Data\"|\"Kraj\"|\"Nr\"|\"Data operacji\"|\"Rachunek\"|\"Kwota\"|\"Identyfikator\"|"
                     "\"Nadawca\"|\"Adres\"|\"Bank\"|\"Tytu\xB3\"|\"Uwagi\"\r\n";
    out.reserve(out.size() + transfers.size() * 140);
    int n = 0;
    for (const BankTransfer &t : transfers) {
        // The payer's name in the code page's own letters: "Łucja Wójcik".
        out += "\"1\"|\"PL\"|\"" + QByteArray::number(++n) + "\"|\""
               + t.date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + "\"|\"12345678901234567890123456\"|\""
               + t.grosze.toLatin1() + "\"|\"" + t.debtorId.toLatin1() + "\"|\"\xA3ucja W\xF3jcik\"|\"ul. Polna 3, "
               + "\xA3\xF3" "d\x9F\"|\"Bank Sp\xF3\xB3" "dzielczy\"|\"" + t.title.toLatin1() + "\"|\"op\xB3" "ata\"\r\n";
    }
    return out;
}

void writeBankFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw DbError(QStringLiteral("Cannot write %1").arg(path));
}
