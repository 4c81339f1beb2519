#pragma once
#include "rowmap.h"

#include <QList>

class Connection;

// A note of one group and month (GRUPAMIES) as a window loaded it.
struct GroupNote
{
    qint64 id = 0;   // ID_GRUPAMIES; 0 when the group had no note of the month
    QVariant stored; // UWAGI as stored (CHAR: padded); invalid for NULL or no row
    QString text() const; // without the padding
};

// A row of the day table of "Osobodni" as it was last printed (OSD): every
// cell as its text.
struct MealDayTableRow
{
    QString DATA;
    QString DZIEN;
    QString S1;
    QString S2;
    QString O;
    QString P;
    QString K;
};

// A row of the fixed-fee summary's working table (TEMP).
struct FixedFeeTableRow
{
    QString NAZWISKO; // CHAR(30)
    QString IMIE;     // CHAR(30)
    OptDecimal WPLATA;
    OptDecimal STO;  // the fee of a full-rate row
    OptDecimal INNE; // the fee of any other row
    QDate DATAZAP;
    OptDecimal ODSETSTAL;
    OptDecimal STALAZAL;
    OptDecimal STALANB;
    OptDecimal STALPLUS;
    OptDecimal STALMINUS;
    OptInt IDSTALEJ;
    OptDecimal STALAPL;
};

const RowMap<MealDayTableRow> &mealDayTableRowMap();
const RowMap<FixedFeeTableRow> &fixedFeeTableRowMap();

// What the summaries keep of their own: the group-month notes (GRUPAMIES) and
// the working tables OSD and TEMP, whose rows each attachment sees alone.
// Never commits.
class SummariesData
{
public:
    explicit SummariesData(Connection &connection);

    static constexpr int NoteMaxLength = 200; // UWAGI CHAR(200)

    // Group 0 (no group chosen) has no note.
    GroupNote loadNote(qint64 groupId, int month, int year);
    // Writes `text` as the note of the group and month, over `loaded`. Raises
    // ConcurrentChange when another workstation wrote or removed that note since
    // it was loaded, so the caller's unit writes nothing.
    void saveNote(const GroupNote &loaded, qint64 groupId, int month, int year, const QString &text);

    // Replaces this attachment's rows of OSD.
    void replaceMealDayTable(const QList<MealDayTableRow> &rows);
    QList<MealDayTableRow> mealDayTable();

    // Replaces this attachment's rows of TEMP.
    void replaceFixedFeeTable(const QList<FixedFeeTableRow> &rows);
    // This attachment's rows of TEMP by surname and first name.
    QList<FixedFeeTableRow> fixedFeeTable();

private:
    Statement m_findNote;
    Statement m_insertNote;
    Statement m_updateNote;
    Statement m_clearMealDays;
    Statement m_insertMealDay;
    Statement m_mealDays;
    Statement m_clearFixedFees;
    Statement m_insertFixedFee;
    Statement m_fixedFees;
};
