/*
 * Turns the lines of a bank report into payment rows inside one unit that ends in a commit or a
 * rollback. It holds billing for three group types, reads the lookups, then takes the lines in
 * order through a chain of checks: booked earlier, readable, known debtor, usable title, open
 * charge, amount limit. The first check that fails settles the line, and a line that passes them
 * is booked. The cached open charges change along with the database, so a later line sees what an
 * earlier one paid. A rejected line does not stop the loop, but a database error drops the whole
 * file.
 */
#include "bankimport.h"

#include "core/bankfile.h"
#include "core/calendar.h"
#include "core/charset.h"
#include "core/messages.h"
#include "core/modes.h"
#include "core/money.h"
#include "data/bankdata.h"
#include "data/billinglock.h"
#include "data/datamodules.h"
#include "db/dberror.h"
#include "db/tdb.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// What a booking needs of the person behind a debtor id. The id here is the person's key
// (ID_DZIECI), not the id the bank writes.
struct Debtor
{
    qint64 id = 0;
    GroupType groupType = GroupType::All;
    QString firstName, surname;
};

// SHA-1 of the line's UTF-8 bytes as upper-case hex, 40 characters. It is compared with marks left
// by earlier imports, so another encoding, hash or letter case would make lines already booked
// look new.
QString fingerprintOf(const QString &line)
{
    return QString::fromLatin1(QCryptographicHash::hash(line.toUtf8(), QCryptographicHash::Sha1).toHex()).toUpper();
}

// Built from whole grosze with two decimal places, so no rounding comes in: 12345 gives 123.45.
// Where the line may be unreadable, ask amountRead() first.
Decimal amountOf(const BankLine &line)
{
    return Decimal(line.grosze, 2);
}

// False for the two problems that leave no usable amount. A line with another problem, such as a
// bad title, still has one to store and report.
bool amountRead(const BankLine &line)
{
    return line.problem != BankLineProblem::BadAmount && line.problem != BankLineProblem::TooFewValues;
}

// The amount column of the report for a line that may hold no readable amount.
QString amountText(const BankLine &line)
{
    return amountRead(line) ? reportMoney(amountOf(line)) : line.amountText;
}

// Stored as the reason of a rejected line and also passed to unknownDebtors() to find earlier
// ones, so rows stored under an older wording would no longer match a changed text.
const QString kUnknownDebtor = QStringLiteral("Identyfikator dłużnika nie przypisany do żadnej osoby.");
} // namespace

BankImport::BankImport(TDB &db, int interestRounding) : m_db(db), m_interestRounding(interestRounding) {}

// Look at committed before using the rest of the outcome: after an error in mid-file the counts
// and the report still hold lines that the rollback has undone.
BankImportOutcome BankImport::run(const BankFileText &file, const QString &fileMark, const Progress &progress)
{
    BankImportOutcome out;
    DataModules &data = m_db.data();
    BankData &bank = data.bank();
    const QString storedMark = storableText(fileMark);
    // A file may pay for persons of every type: nothing is booked while a month
    // is being opened or charged, or the quarter's interest charged, on another
    // workstation (data/billinglock.h).
    try {
        for (GroupType type : {GroupType::Kindergarten, GroupType::Nursery, GroupType::Employees})
            if (!data.billing().hold(code(type)))
                throw BillingBusy(QStringLiteral("Na innym stanowisku trwa właśnie naliczanie miesiąca, naliczanie "
                                                 "odsetek („Nalicz wszystkim”) albo zapis płatności. Spróbuj "
                                                 "ponownie po zakończeniu naliczania."));
    } catch (const DbError &e) {
        // Rolled back before the message, so the unit does not stay open while the user reads it.
        m_db.rollbackWork();
        showMessage(QStringLiteral("Nie zaksięgowano żadnej wpłaty z pliku.\n") + e.text(), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        return out;
    }
    // Declared outside the try block so that the catch below can name the line at which the import
    // stopped.
    int lineNo = 0;
    try {
        // A debtor id shared by several persons goes to the first the database gives.
        QHash<QString, Debtor> debtors;
        for (const DebtorRow &d : data.persons().debtors())
            if (!debtors.contains(d.ID_DLUZNIKA))
                debtors.insert(d.ID_DLUZNIKA, {d.ID_DZIECI, GroupType(d.TYP), d.IMIE, d.NAZWISKO});

        const QSet<QString> bookedBefore = bank.bookedLines();
        // Read before the loop stores rejects of its own, which keeps those of earlier imports
        // apart from this file's in the report.
        for (const DebtorAmount &r : bank.unknownDebtors(kUnknownDebtor))
            out.report.earlierUnknownDebtor.append({r.ID_DLUZNIKA, r.KWOTA});
        // Open rows of each title month, read once a month and kept as the import books.
        QHash<QString, QHash<qint64, QList<ChargesRow>>> openRows; // month/year -> person -> rows
        // Numbers equal lines within the file. Two identical payments become #1 and #2, so both
        // can be booked, and importing the file again recognises both.
        QHash<QString, int> occurrences;
        // A month that was not found is kept too, as an empty optional, so it is not looked up
        // again.
        QHash<QString, std::optional<BillingMonthRow>> months; // month/year/type
        // Months charged after a title month carry on its balance as it was
        // before this import. Each person's latest charged month after the
        // earliest title month so far; read, like the open rows, only once every
        // type's billing is held, so none is charged while the import books.
        QHash<qint64, MonthRef> latestCharged;
        MonthRef latestReadAfter;
        // The heading's date: of the lines booked, else of a line whose date
        // could be read, else as the file writes it.
        QString bookedDate, readDate, writtenDate;
        const QStringList &lines = file.lines;
        const int all = lines.size() - 1;
        for (lineNo = 1; lineNo < lines.size(); ++lineNo) {
            if (progress && (lineNo % 50 == 0 || lineNo == all))
                progress(lineNo, all);
            QString text = lines.at(lineNo);
            // The text is parsed, while the key identifies the line. Both lists are read by the
            // same index, so keys needs an entry for each line.
            QString key = file.keys.at(lineNo);
            while (text.endsWith(QLatin1Char('\r')))
                text.chop(1);
            // Stripped before hashing, so a file with other line endings gives the same
            // fingerprints.
            while (key.endsWith(QLatin1Char('\r')))
                key.chop(1);
            if (text.trimmed().isEmpty())
                continue; // a blank line (the file's last) holds no payment

            const BankLine line = readBankLine(text);
            if (line.problem != BankLineProblem::TooFewValues)
                writtenDate = line.paymentDateText;
            if (line.paymentDate.isValid())
                readDate = line.paymentDateText;

            const QString fingerprint = fingerprintOf(key);
            const int occurrence = ++occurrences[fingerprint];
            // Booked lines alone carry a mark, so a line rejected last time is tried again here,
            // for instance once its debtor id has been assigned to a person.
            if (bookedBefore.contains(fingerprint + QLatin1Char('#') + QString::number(occurrence))) {
                out.report.bookedBefore.append({lineNo + 1, line.debtorId, amountText(line),
                                                QStringLiteral("Wpłata zaksięgowana już wcześniej.")});
                ++out.bookedBefore;
                continue;
            }

            // Kept with what the database can hold of it; the report shows the line as read.
            auto store = [&](const QString &reason) {
                RejectedBankLineRow row;
                // Cut after the conversion, so the length limit applies to the text that is really
                // stored.
                row.ID_DLUZNIKA = storableText(line.debtorId).left(kDebtorIdLength);
                if (amountRead(line))
                    row.KWOTA = amountOf(line);
                row.DATA_WPLATY = line.paymentDate;
                row.DATA_CSV = storedMark;
                row.PRZYCZYNA = reason;
                bank.insertRejected(row);
                ++out.rejected;
            };
            // For rejects without a report list of their own. Unknown debtors and bad titles call
            // store() directly and fill their own lists.
            auto reject = [&](const QString &reason) {
                store(reason);
                out.report.otherRejects.append({lineNo + 1, line.debtorId, amountText(line), reason});
            };

            // A bad title is let through for now, so that the debtor is looked up first and the
            // line can be reported under the person's name. Past this point the amount is
            // readable.
            if (line.problem != BankLineProblem::None && line.problem != BankLineProblem::BadTitle) {
                reject(bankLineProblemText(line.problem));
                continue;
            }
            const auto debtor = debtors.constFind(line.debtorId);
            // An empty id is refused outright, as it could otherwise match a person stored without
            // one.
            if (line.debtorId.isEmpty() || debtor == debtors.constEnd()) {
                store(kUnknownDebtor);
                out.report.unknownDebtor.append({line.debtorId, amountOf(line), lineNo + 1});
                continue;
            }
            if (line.problem == BankLineProblem::BadTitle) {
                store(bankLineProblemText(line.problem));
                out.report.badTitle.append({debtor->firstName, debtor->surname, amountOf(line), lineNo + 1});
                continue;
            }

            const QString period = QStringLiteral("%1/%2").arg(line.month).arg(line.year);
            if (!openRows.contains(period)) {
                QHash<qint64, QList<ChargesRow>> &byPerson = openRows[period];
                for (const ChargesRow &r : data.charges().openForPayment(line.month, line.year))
                    byPerson[r.ID_DZIECI.value_or(0)].append(r);
                const MonthRef title{line.month, line.year};
                // Reads only when the title month is earlier than those covered so far. With
                // titles 5, 3 and 4 of one year, the first two read and the third is already
                // covered. The max below keeps a later month found before.
                if (latestReadAfter.isNone() || title < latestReadAfter) {
                    for (const LaterChargesRow &r :
                         data.charges().chargedAfter(line.month, line.year, latestReadAfter)) {
                        MonthRef &m = latestCharged[r.ID_DZIECI];
                        m = std::max(m, MonthRef{r.MIESIAC.value_or(0), r.ROK.value_or(0)});
                    }
                    latestReadAfter = title;
                }
            }
            // Fetched after the month's entry is in place, since adding to the hash may move its
            // values. A person without open charges gets an empty list.
            QList<ChargesRow> &open = openRows[period][debtor->id];
            if (open.isEmpty()) {
                reject(QStringLiteral("Brak nierozliczonej należności za %1/%2.").arg(line.month).arg(line.year));
                continue;
            }
            // The whole amount goes on the first open row and is not split over several.
            ChargesRow &row = open.first();
            // Earlier payments count towards the limit: 60 000,00 already paid plus 40 000,00 is
            // refused. The check comes before the charge is touched, so the line can still be
            // rejected.
            const Decimal paid = (row.WPLATA.value_or(Decimal(0, 2)) + amountOf(line)).rescaled(2);
            if (Decimal(kLargestBankGrosze, 2) < paid) {
                reject(QStringLiteral("Wpłaty na należność przekroczyłyby 99 999,99 zł."));
                continue;
            }

            // Interest for paying after the due date goes on the payment row only.
            int days = 0;
            float interest = 0;
            const QString monthKey =
                QStringLiteral("%1/%2/%3").arg(line.month).arg(line.year).arg(code(debtor->groupType));
            auto cached = months.find(monthKey);
            if (cached == months.end())
                cached =
                    months.insert(monthKey, data.months().findMonth(line.month, line.year, debtor->groupType));
            const std::optional<BillingMonthRow> &month = *cached;
            // Needs a charged month with a due date, and a payment strictly after it. Due on the
            // 10th and paid on the 15th gives 5 days; paid on the 10th gives none.
            if (month && month->NALICZANIE.trimmed() == QLatin1String("TAK") && month->DATAPL.isValid()
                && line.paymentDate > month->DATAPL) {
                days = int(month->DATAPL.daysTo(line.paymentDate));
                const float rate = month->ODSETKI ? float(month->ODSETKI->toDouble()) : 0.0f;
                interest = bankPaymentInterest(days, line.amount, rate, m_interestRounding);
            }

            // A refusal means the cached row is out of date, so the whole file is given up rather
            // than this line alone.
            if (!data.charges().recordPayment(row, paid, line.paymentDate))
                throw DbError(QStringLiteral("Inne stanowisko zmieniło w tym czasie należność tej osoby."));
            // Copied now, because removeFirst() below may destroy the row that these values come
            // from.
            const qint64 chargesId = row.ID_NALEZNOSC;
            const int departing = row.ODCH.value_or(code(WriteOff::Regular));
            row.WPLATA = paid;
            // With 300.00 due, a payment of 200.00 leaves the row open and a further 100.00 closes
            // it. An overpaid row stays in the list and takes the person's next line for that
            // month.
            if (row.RAZEMPL.value_or(Decimal(0, 2)) == paid)
                open.removeFirst(); // paid exactly: no longer open

            PaymentRow payment;
            payment.ID_NALEZNOSC = chargesId;
            payment.KWOTA = amountOf(line);
            payment.DATA = line.paymentDate;
            payment.DNI = days;
            payment.ODSETKI = Decimal::fromDouble(interest, 2);
            payment.NRA = 0;
            // The year of the payment, not of the title: 12/2024 paid in January 2025 gets 2025.
            payment.ROKW = line.paymentDate.year();
            payment.ODCH = departing;
            payment.MASOWA = QStringLiteral("1");
            const qint64 paymentId = data.payments().insert(payment);
            // Marked in the same unit as the payment, so neither can be kept without the other.
            bank.markBooked(fingerprint, occurrence, paymentId);
            ++out.booked;
            // A line for 3/2024 whose person is already charged for 5/2024 is reported with
            // "5/2024"; without a later charged month the text is empty.
            const MonthRef later = latestCharged.value(debtor->id);
            out.report.booked.append({{debtor->firstName, debtor->surname, amountOf(line), lineNo + 1},
                                      MonthRef{line.month, line.year} < later
                                          ? QStringLiteral("%1/%2").arg(later.MIESIAC).arg(later.ROK)
                                          : QString()});
            bookedDate = line.paymentDateText;
        }
        out.report.dateText = !bookedDate.isEmpty() ? bookedDate : !readDate.isEmpty() ? readDate : writtenDate;
    } catch (const DbError &e) {
        // This also removes the rejected rows stored so far, so the file can be imported again
        // from the start.
        m_db.rollbackWork();
        showMessage(QStringLiteral("Nie zaksięgowano żadnej wpłaty z pliku: błąd przy wierszu %1.\n%2")
                        .arg(lineNo + 1)
                        .arg(e.text()),
                    QStringLiteral("Błąd"), MsgIcon::Error);
        return out;
    }
    out.committed = m_db.commitWork();
    return out;
}
