#pragma once
#include "core/modes.h"
#include "rowmap.h"

#include <QList>

class Connection;

// A settings row: GR 0 the general settings, GR 1, 2 and -1 those of a group type.
struct SettingRow
{
    qint64 ID_USTAW = 0;   // INTEGER
    OptInt GR;             // INTEGER, GroupType
    OptInt RODZAJ;         // INTEGER, AbsenceMode
    OptInt ODSDOBIEZ;      // SMALLINT
    QString GODZINOWO;     // CHAR(1)
    QString ZAOKSTZL;      // CHAR(1)
    QString ZAOKST01;      // CHAR(1)
    QString ZAOKODS01;     // CHAR(1)
    QString RADAZD;        // CHAR(1)
    QString ODSDOST;       // CHAR(1)
    QString OPLZABIEZ;     // CHAR(1)
    QString GODZMIES;      // CHAR(1)
    QString ODPISGODZMIES; // CHAR(1)
    QString NRWYC;         // CHAR(1)
};

// The institution's names, addresses and accounts for one group type.
struct InstitutionRow
{
    qint64 ID_PLACOWKA = 0; // INTEGER
    OptInt TYPG;            // INTEGER
    QString NAZWA;          // CHAR(40)
    QString UL;             // CHAR(40)
    QString KOD;            // CHAR(6)
    QString MIEJSCOWOSC;    // CHAR(40)
    QString NIP;            // CHAR(15)
    QString TEL;            // CHAR(20)
    QString FAX;            // CHAR(20)
    QString NAZWAP;         // CHAR(40)
    QString ULP;            // CHAR(40)
    QString KODP;           // CHAR(6)
    QString MIEJSCOWOSCP;   // CHAR(40)
    QString BANK;           // CHAR(50)
    QString NRB;            // CHAR(50)
    QString BANKZ;          // CHAR(50)
    QString NRBZ;           // CHAR(50)
    QString BANKD;          // CHAR(50)
    QString NRBD;           // CHAR(50)
};

const RowMap<SettingRow> &settingRowMap();
const RowMap<InstitutionRow> &institutionRowMap();

// What the stored settings say. A flag is set when its column holds the number 1.
struct Settings
{
    // The general row (GR 0).
    bool interestCurrentMonth = false;                           // ODSDOBIEZ
    FeeRounding feeRounding = FeeRounding::None;                 // ZAOKSTZL before ZAOKST01
    InterestRounding interestRounding = InterestRounding::Grosz; // ZAOKODS01
    bool parentsCouncil = false;                                 // RADAZD
    bool interestFixedFeeOnly = false;                           // ODSDOST
    bool chargeCurrentMonth = false;                             // OPLZABIEZ
    bool hoursPerMonth = false;                                  // GODZMIES
    bool refundByHours = false;                                  // ODPISGODZMIES
    bool showStatementNumber = false;                            // NRWYC
    // GODZINOWO of the kindergarten's and the nursery's rows: hourly fixed fees.
    bool hourlyType1 = false, hourlyType2 = false;
};

// USTAW and PLACOWKA. Never commits.
class SettingsData
{
public:
    explicit SettingsData(Connection &connection);

    // Reads the general row into `settings` column by column, in the order of
    // the record; a column holding no number, or missing from the table, raises
    // DbError and leaves the fields before it read and the rest as they were.
    // A missing row reads as 0s.
    void readGeneral(Settings &settings);
    // GODZINOWO of the type's row (1 or 2) into its hourly flag: 1 or 0 (also a
    // missing row or NULL) sets it, another number leaves it; no number raises DbError.
    void readHourly(GroupType type, Settings &settings);
    // RODZAJ of the group type's row; NotSet when the row is missing or empty.
    AbsenceMode absenceMode(GroupType type);

    QList<SettingRow> settingRows(); // in key order
    std::optional<SettingRow> loadSettingRow(qint64 settingId);
    // False (nothing written) when another workstation changed or deleted the
    // row since `loaded` was read.
    bool updateSettingRow(const SettingRow &loaded, const SettingRow &changed);

    std::optional<InstitutionRow> loadInstitution(qint64 institutionId);
    // The rows of a group type, in key order.
    QList<InstitutionRow> institutionsOfType(int type);
    bool updateInstitution(const InstitutionRow &loaded, const InstitutionRow &changed);

    // GODZMIES of the general row, as the charge window last left its hours box.
    void storeHoursPerMonth(bool perMonth);

private:
    std::optional<SettingRow> rowOf(GroupType type);

    KeyedTable<SettingRow> m_settings;
    KeyedTable<InstitutionRow> m_institutions;
    Statement m_settingOfGroup;
    Statement m_generalRow;
    Statement m_absenceMode;
    Statement m_settingList;
    Statement m_institutionsOfType;
    Statement m_hoursPerMonth;
};
