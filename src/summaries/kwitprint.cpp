/*
 * Prepares and runs the slip printouts of the statement. kwitFilter turns the window's selection
 * into a query filter, and kwitRowOf and selectedAmount draw a slip's data from a charges row.
 * noticeHeading collects what stands above the rows, taking the account lines from noticePayee.
 * runKwitPrintout ties a run together: it lets the caller fill KWIT, then read it back into a
 * document, and opens the preview only when both steps succeed.
 */
#include "kwitprint.h"
#include "core/modes.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/report.h"
#include "ui/reportpreview.h"

KwitChargesFilter kwitFilter(const StatementSelection &s, KwitPrintout printout)
{
    const bool forms = printout == KwitPrintout::TransferForms;
    KwitChargesFilter f;
    f.month = s.month;
    f.year = s.year;
    f.groupType = s.groupType;
    f.groupId = s.groupId;
    // With anyKind set, both regular and departing rows are wanted, although departing still gets
    // a value. Forms never set it, so for them departing alone decides the kind.
    f.anyKind = !forms && !s.departingOnly;
    f.departing = code(s.departingOnly ? WriteOff::Departing : WriteOff::Regular);
    // Paid wins when both flags are set; 0 stands for no restriction by settlement.
    f.settled = s.paid ? 1 : (s.unpaid ? 2 : 0);
    f.paymentKind = forms ? 0 : s.paymentKind;
    // With no current person (id 0) the forms fall back to the whole selection, while the notices
    // keep the one-person restriction with id 0.
    f.onePerson = s.currentRowOnly && (!forms || s.currentId != 0);
    f.personId = s.currentId;
    f.previousMonth = printout == KwitPrintout::SecondLayout;
    return f;
}

Decimal selectedAmount(const StatementSelection &s, const KwitCharges &row)
{
    // The order of the tests matters: with both paid and payments set, the total is returned. With
    // neither, a total of 250 and payments of 100 give 150, and an overpayment gives a negative
    // amount.
    if (s.paid)
        return row.RAZEMPL;
    if (s.payments)
        return row.WPLATA;
    return row.RAZEMPL - row.WPLATA;
}

int payeeInstitution(const StatementSelection &s)
{
    return s.groupType == GroupType::Nursery ? 2 : 1;
}

namespace {

// Accounts are CHAR columns: one that starts with three blanks counts as not set.
bool accountSet(const QString &stored)
{
    return !stored.startsWith(QLatin1String("   ")) && !stored.trimmed().isEmpty();
}

// Trimmed because CHAR values may carry padding that would make equal accounts differ. Two blank
// accounts count as the same.
bool sameAccount(const QString &a, const QString &b) { return a.trimmed() == b.trimmed(); }

} // namespace

NoticePayee noticePayee(const KwitPayee &p, bool parentsCouncil)
{
    NoticePayee out;
    out.name = p.NAZWAP.trimmed();
    out.address = QStringList{p.ULP.trimmed(), p.KODP.trimmed(), p.MIEJSCOWOSCP.trimmed()}.join(QLatin1Char(' '));

    const QString twelve(12, QLatin1Char(' '));
    QString fixedFee = QStringLiteral("opłata stała:") + twelve + p.NRB.trimmed();
    const QString meals = QStringLiteral("wyżywienie:") + twelve + p.NRBZ.trimmed();
    const QString activities = (parentsCouncil ? QStringLiteral("rada rodziców:") + QString(8, QLatin1Char(' '))
                                               : QStringLiteral("zajęcia dodatkowe: "))
        + p.NRBD.trimmed();
    // A line that repeats the fixed-fee account, or names none, is left out; a
    // single account left reads as the institution's one account.
    int shown = 3;
    const bool showMeals = !(sameAccount(p.NRBZ, p.NRB) || !accountSet(p.NRBZ));
    if (!showMeals)
        --shown;
    const bool showActivities = !(sameAccount(p.NRBD, p.NRB) || !accountSet(p.NRBD));
    if (!showActivities)
        --shown;
    // At this point 1 means that only the fixed-fee line remains, which is why this is tested
    // before NRB itself is checked. If all three accounts are equal, the count goes 3, 2, 1 and
    // the line reads "nr konta:". If none is set, it drops to 0 below and accountLines stays
    // empty.
    if (shown == 1)
        fixedFee = QStringLiteral("nr konta: ") + p.NRB.trimmed();
    if (!accountSet(p.NRB))
        --shown;
    if (shown == 0)
        return out;
    out.accountLines << QStringLiteral("Konta bankowe:") << fixedFee;
    if (showMeals)
        out.accountLines << meals;
    if (showActivities)
        out.accountLines << activities;
    return out;
}

NoticeHeading noticeHeading(KwitData &kwit, const StatementSelection &s)
{
    NoticeHeading h;
    // The same parentsCouncil flag picks the label of the account line and the caption below, so
    // the two agree on a notice.
    h.payee = noticePayee(kwit.payee(payeeInstitution(s)), s.parentsCouncil);
    h.activitiesCaption = s.parentsCouncil ? QStringLiteral("Rada Rodziców:") : QStringLiteral("Opł. dodatkowe:");
    h.stampAndSignature = s.stampAndSignature;
    return h;
}

KwitRow kwitRowOf(const KwitCharges &c)
{
    KwitRow k;
    k.ID_DZIECI = c.ID_DZIECI;
    k.ID_NALEZNOSC = c.ID_NALEZNOSC;
    k.IMIE = c.IMIE;
    k.NAZWISKO = c.NAZWISKO;
    k.ULICA = c.ULICA;
    k.KOD = c.KOD;
    k.MIEJSCOWOSC = c.MIEJSCOWOSC;
    k.ZAL = c.ZAL;
    k.STALAPL = c.STALAPL;
    k.WYZPL = c.WYZPL;
    k.ODSETKIPL = c.ODSETKIPL;
    k.DOD = c.DOD;
    return k;
}

QString noticeDate(const QDate &date)
{
    static const char *const names[] = {"sty", "lut", "mar", "kwi", "maj", "cze",
                                        "lip", "sie", "wrz", "paź", "lis", "gru"};
    // An invalid QDate has month 0, which would index the names at -1. October gives index 9,
    // "paź"; that name is not ASCII, hence fromUtf8.
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(names[date.month() - 1]))
        .arg(date.year());
}

void addStampAndSignature(ReportBand &band, qreal x, qreal y, qreal width)
{
    // Each caption is centred under its dotted line. For a width of 80 the lines run from 2 to 38
    // and from 44 to 78, with the captions centred at 20 and 61.
    const qreal half = width / 2;
    const ReportFont small = ReportFont::normal(7);
    band.addLine(x + 2, y, x + half - 2, y, Qt::DotLine);
    band.addText(x, y + 0.5, half, 4, QStringLiteral("pieczątka"), small, Qt::AlignHCenter | Qt::AlignTop);
    band.addLine(x + half + 4, y, x + width - 2, y, Qt::DotLine);
    band.addText(x + half + 2, y + 0.5, half - 2, 4, QStringLiteral("podpis"), small, Qt::AlignHCenter | Qt::AlignTop);
}

bool runKwitPrintout(QWidget *parent, bool commit, const std::function<void(KwitData &)> &fill,
                     const std::function<ReportDocument(KwitData &)> &read)
{
    KwitData kwit(DB->IBD);
    if (commit) {
        if (!commitUnit([&] { fill(kwit); }))
            return false;
    } else {
        // Without commit the rows are written in the current transaction and this function does
        // not end it on success, so they are still uncommitted when read runs on the same
        // KwitData.
        try {
            fill(kwit);
        } catch (const DbError &e) {
            // Undone before the message appears, so a partly filled KWIT does not remain while the
            // user reads the error.
            DB->rollbackWork();
            showDbError(e);
            return false;
        }
    }
    ReportDocument doc;
    if (!guardDb([&] { doc = read(kwit); }))
        return false;
    showReportPreview(doc, parent);
    return true;
}
