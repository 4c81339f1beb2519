#pragma once
#include "core/modes.h"

#include <QDate>
#include <QString>

class QWidget;

// What the monthly statement window has chosen when one of its printouts runs.
// The window fills it from its controls; the printouts read nothing else of it.
struct StatementSelection {
    enum class NoticeOrder { PaymentDate, ReceiptNumber, Surname };

    int month = 0;             // month of the statement, 1..12
    int year = 0;
    GroupType groupType = GroupType::All; // the window's type boxes
    qint64 groupId = 0;        // one group, 0 all groups
    bool paid = false;         // "Zapłacone"
    bool unpaid = false;       // "Niezapłacone"
    bool payments = false;     // "Wpłaty"
    bool departingOnly = false; // "Odchodzące"
    int paymentKind = 0;       // 0 any, 1 "Gotówka", 2 "Przelew"
    bool currentRowOnly = false; // one-shot: only the grid's current person
    qint64 currentId = 0;      // person of the grid's current row, 0 when the grid is empty
    QString monthText;         // the month's name as the window shows it
    QString yearText;
    QString monthLabel;        // the window's month caption
    bool interestFixedFeeOnly = false; // the main window's setting
    bool parentsCouncil = false;       // the main window's setting

    // First notice layout only.
    bool useDateRange = false; // "Uwzględnij daty na wydruku Kwitki 1"
    QDate dateFrom;
    QDate dateTo;
    NoticeOrder noticeOrder = NoticeOrder::Surname;
    bool stampAndSignature = false; // "Miejsce na pieczątkę i podpis na kwitkach"
};

// The statement window's three printouts over its selection (one KWIT row per
// selected charges row). Each shows its preview; it returns false, showing the
// reason, when the rows could not be prepared, and then shows no preview.
bool printTransferForms(QWidget *parent, const StatementSelection &selection);
bool printNoticesFirstLayout(QWidget *parent, const StatementSelection &selection);
bool printNoticesSecondLayout(QWidget *parent, const StatementSelection &selection);
