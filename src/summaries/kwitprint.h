#pragma once
// What the statement's three slip printouts (transfer forms, notices of the
// first and of the second layout) share: the selection of charges rows, the
// payee heading with its account lines, and the run that fills KWIT before
// the preview.

#include "data/kwitdata.h"
#include "statementselection.h"

#include <QStringList>
#include <functional>

class ReportBand;
struct ReportDocument;

enum class KwitPrintout { TransferForms, FirstLayout, SecondLayout };

// The statement's selection as a printout reads it: the forms print the
// regular rows or, under "Odchodzące", the departing settlements; the notices
// both kinds unless "Odchodzące" is ticked, and only they filter by payment
// kind. "Current row only" keeps the grid's person; the forms ignore it on an
// empty grid.
KwitChargesFilter kwitFilter(const StatementSelection &selection, KwitPrintout printout);

// The selection's amount column: the total under "Zapłacone", the payments
// under "Wpłaty", what is still to pay otherwise.
Decimal selectedAmount(const StatementSelection &selection, const KwitCharges &row);

// PLACOWKA row of the selection's type: 2 for the nursery, 1 for everything else.
int payeeInstitution(const StatementSelection &selection);

// The heading of a notice: the payee at the left, the accounts at the right.
struct NoticePayee
{
    QString name;    // NAZWAP
    QString address; // ULP KODP MIEJSCOWOSCP
    // "Konta bankowe:" and the account lines that show, in order; empty when
    // no account is set.
    QStringList accountLines;
};
NoticePayee noticePayee(const KwitPayee &payee, bool parentsCouncil);

// What both notice layouts print besides the rows.
struct NoticeHeading
{
    NoticePayee payee;
    QString activitiesCaption; // "Rada Rodziców:" or "Opł. dodatkowe:"
    bool stampAndSignature = false;
};
NoticeHeading noticeHeading(KwitData &kwit, const StatementSelection &selection);

// A KWIT row with the person and the amounts every slip carries (arrears,
// fixed fee, meals, interest, activities) of a selected charges row.
KwitRow kwitRowOf(const KwitCharges &charges);

// A date as the notices print it: "05 mar 2026".
QString noticeDate(const QDate &date);

// The stamp and signature places at the right of a notice, `width` mm wide in all.
void addStampAndSignature(ReportBand &band, qreal x, qreal y, qreal width);

// Runs a printout: `fill` writes the run's KWIT rows (committed when `commit`),
// `read` reads them back and builds the document, which is then shown. A
// database error in either step is shown, the fill is rolled back, and no
// preview appears: false.
bool runKwitPrintout(QWidget *parent, bool commit, const std::function<void(KwitData &)> &fill,
                     const std::function<ReportDocument(KwitData &)> &read);
