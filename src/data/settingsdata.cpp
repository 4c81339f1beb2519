/*
 * Reads and writes the settings rows of USTAW and the institution rows of PLACOWKA. A row map for
 * each table lists its columns once, and the constructor prepares the members from these maps or
 * from SQL of its own. Settings reach a caller either as whole rows or decoded into a Settings,
 * which readGeneral fills from the general row and readHourly from a group type's row. The
 * statements are members reused from call to call, so each method sets its parameters before
 * running one.
 */
#include "settingsdata.h"

#include <QScopeGuard>

const RowMap<SettingRow> &settingRowMap()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for whoever holds it.
    static const RowMap<SettingRow> map(
        QStringLiteral("USTAW"), QStringLiteral("ID_USTAW"), false,
        {PV_COLUMN(SettingRow, ID_USTAW), PV_COLUMN(SettingRow, GR), PV_COLUMN(SettingRow, RODZAJ),
         PV_COLUMN(SettingRow, ODSDOBIEZ), PV_COLUMN(SettingRow, GODZINOWO), PV_COLUMN(SettingRow, ZAOKSTZL),
         PV_COLUMN(SettingRow, ZAOKST01), PV_COLUMN(SettingRow, ZAOKODS01), PV_COLUMN(SettingRow, RADAZD),
         PV_COLUMN(SettingRow, ODSDOST), PV_COLUMN(SettingRow, OPLZABIEZ), PV_COLUMN(SettingRow, GODZMIES),
         PV_COLUMN(SettingRow, ODPISGODZMIES), PV_COLUMN(SettingRow, NRWYC)});
    return map;
}

const RowMap<InstitutionRow> &institutionRowMap()
{
    static const RowMap<InstitutionRow> map(
        QStringLiteral("PLACOWKA"), QStringLiteral("ID_PLACOWKA"), false,
        {PV_COLUMN(InstitutionRow, ID_PLACOWKA), PV_COLUMN(InstitutionRow, TYPG), PV_COLUMN(InstitutionRow, NAZWA),
         PV_COLUMN(InstitutionRow, UL), PV_COLUMN(InstitutionRow, KOD), PV_COLUMN(InstitutionRow, MIEJSCOWOSC),
         PV_COLUMN(InstitutionRow, NIP), PV_COLUMN(InstitutionRow, TEL), PV_COLUMN(InstitutionRow, FAX),
         PV_COLUMN(InstitutionRow, NAZWAP), PV_COLUMN(InstitutionRow, ULP), PV_COLUMN(InstitutionRow, KODP),
         PV_COLUMN(InstitutionRow, MIEJSCOWOSCP), PV_COLUMN(InstitutionRow, BANK), PV_COLUMN(InstitutionRow, NRB),
         PV_COLUMN(InstitutionRow, BANKZ), PV_COLUMN(InstitutionRow, NRBZ), PV_COLUMN(InstitutionRow, BANKD),
         PV_COLUMN(InstitutionRow, NRBD)});
    return map;
}

namespace {

// The number a flag column holds: 0 when NULL; text that is no number raises DbError.
qint64 numberIn(const QString &text)
{
    // NULL has to be caught before the conversion, which fails on a null string and would turn an
    // unset flag into an error.
    if (text.isNull())
        return 0;
    bool ok = false;
    // Surrounding blanks are dropped, so " 1" gives 1; a column of blanks only is left with no
    // digits and raises DbError.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw DbError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(text));
    return n;
}

} // namespace

SettingsData::SettingsData(Connection &c)
    : m_settings(c, settingRowMap()),
      m_institutions(c, institutionRowMap()),
      m_settingOfGroup(c, settingRowMap().selectSql(QStringLiteral("WHERE GR = :GR ORDER BY ID_USTAW"))),
      // Every column the table has, so that one an older database lacks stops
      // the read at that column rather than failing the whole row.
      m_generalRow(c, QStringLiteral("SELECT * FROM USTAW WHERE GR = 0 ORDER BY ID_USTAW")),
      m_absenceMode(c, QStringLiteral("SELECT RODZAJ FROM USTAW WHERE GR = :GR ORDER BY ID_USTAW")),
      m_settingList(c, settingRowMap().selectSql(QStringLiteral("ORDER BY ID_USTAW"))),
      m_institutionsOfType(c, institutionRowMap().selectSql(QStringLiteral("WHERE TYPG = :TYPG ORDER BY ID_PLACOWKA"))),
      m_hoursPerMonth(c, QStringLiteral("UPDATE USTAW SET GODZMIES = :GODZMIES WHERE GR = 0"))
{
}

std::optional<SettingRow> SettingsData::rowOf(GroupType type)
{
    m_settingOfGroup->setParam(QStringLiteral("GR"), code(type));
    const QList<SettingRow> rows = m_settings.rows(m_settingOfGroup);
    // The statement orders by ID_USTAW, so if a type has several rows the one with the lowest key
    // counts.
    return rows.isEmpty() ? std::nullopt : std::optional<SettingRow>(rows.first());
}

void SettingsData::readGeneral(Settings &s)
{
    m_generalRow->open();
    // A column that cannot be read throws out of the middle of this method; the guard still closes
    // the statement, which the next call opens again.
    const auto close = qScopeGuard([this] { m_generalRow->close(); });
    // Only exactly 1 switches a flag on; 0, 2 or any other number reads as off.
    const auto isOn = [this](const char *column) { return m_generalRow->asInt(QString::fromLatin1(column)) == 1; };
    s.interestCurrentMonth = isOn("ODSDOBIEZ");
    // Whole zloty wins over one decimal. With ZAOKSTZL at 1, ZAOKST01 is not read at all, so its
    // content cannot raise an error then.
    if (isOn("ZAOKSTZL"))
        s.feeRounding = FeeRounding::WholeZloty;
    else
        s.feeRounding = isOn("ZAOKST01") ? FeeRounding::OneDecimal : FeeRounding::None;
    s.interestRounding = isOn("ZAOKODS01") ? InterestRounding::OneDecimal : InterestRounding::Grosz;
    s.parentsCouncil = isOn("RADAZD");
    s.interestFixedFeeOnly = isOn("ODSDOST");
    s.chargeCurrentMonth = isOn("OPLZABIEZ");
    s.hoursPerMonth = isOn("GODZMIES");
    s.refundByHours = isOn("ODPISGODZMIES");
    s.showStatementNumber = isOn("NRWYC");
}

void SettingsData::readHourly(GroupType type, Settings &s)
{
    const std::optional<SettingRow> row = rowOf(type);
    // Converted before the flag is touched, so text that is no number throws with `s` unchanged.
    const qint64 value = row ? numberIn(row->GODZINOWO) : 0;
    // Every type but Kindergarten selects hourlyType2, so call this only for the two types that
    // have an hourly flag.
    bool &flag = type == GroupType::Kindergarten ? s.hourlyType1 : s.hourlyType2;
    if (value == 1)
        flag = true;
    else if (value == 0)
        flag = false;
}

AbsenceMode SettingsData::absenceMode(GroupType type)
{
    // Selects RODZAJ alone, so the answer does not depend on the other columns of USTAW. The first
    // row by key decides, as in rowOf.
    m_absenceMode->setParam(QStringLiteral("GR"), code(type));
    m_absenceMode->open();
    const qint64 mode = m_absenceMode->asInt(QStringLiteral("RODZAJ"));
    m_absenceMode->close();
    return static_cast<AbsenceMode>(mode);
}

QList<SettingRow> SettingsData::settingRows() { return m_settings.rows(m_settingList); }
std::optional<SettingRow> SettingsData::loadSettingRow(qint64 settingId) { return m_settings.load(settingId); }
bool SettingsData::updateSettingRow(const SettingRow &loaded, const SettingRow &changed)
{
    // `loaded` must be the row as it was read, not an edited copy, because it is what reveals
    // another workstation's change.
    return m_settings.update(loaded, changed);
}

std::optional<InstitutionRow> SettingsData::loadInstitution(qint64 institutionId)
{
    return m_institutions.load(institutionId);
}

QList<InstitutionRow> SettingsData::institutionsOfType(int type)
{
    m_institutionsOfType->setParam(QStringLiteral("TYPG"), type);
    return m_institutions.rows(m_institutionsOfType);
}

bool SettingsData::updateInstitution(const InstitutionRow &loaded, const InstitutionRow &changed)
{
    return m_institutions.update(loaded, changed);
}

void SettingsData::storeHoursPerMonth(bool perMonth)
{
    // Stored as the text "1" or "0" to suit the CHAR(1) column; readGeneral reads "1" back as on.
    // Unlike updateSettingRow, this compares no loaded values, so the last writer wins.
    m_hoursPerMonth->setParam(QStringLiteral("GODZMIES"), perMonth ? QStringLiteral("1") : QStringLiteral("0"));
    m_hoursPerMonth->exec();
}
