/*
 * Makes Firebird databases filled with years of billing history, keeps the finished files in a
 * cache folder and hands out a kept file or a private copy of one. A file is looked up by its
 * shape and a hash of the schema; when absent it is generated under a temporary name, and its
 * indexes are brought in line on every request. The generator writes the registers first and then
 * month after month in calendar order, because a month's charges read the balance of the month
 * before. Nothing is random: names, absences and payments follow from running numbers and row ids.
 */
#include "historyseed.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#ifndef PV_BENCH_CACHE_DEFAULT
// Must be a string literal, because cacheFolder() passes it to QStringLiteral. The default is a
// relative path, so it depends on the directory the program is started in.
#define PV_BENCH_CACHE_DEFAULT "bench-cache"
#endif

namespace {

// Changes whenever the generator writes different rows: the kept files of an
// older generator are then made anew.
const char *const kGeneratorVersion = "history-2";

// 24 first names and 60 surnames: person() steps through them by 5 and by 7, which share no factor
// with those lengths, so a full round uses every name once. Changing a list's length can break
// that.
const char *const kFirstNames[] = {"Zofia", "Jan", "Łucja", "Mikołaj", "Hanna", "Antoni", "Maja", "Jakub",
                                   "Zuzanna", "Szymon", "Julia", "Franciszek", "Lena", "Filip", "Alicja", "Aleksander",
                                   "Oliwia", "Wojciech", "Pola", "Stanisław", "Amelia", "Kacper", "Ewa", "Jędrzej"};
const char *const kSurnames[] = {"Nowak", "Kowalski", "Wiśniewski", "Wójcik", "Kowalczyk", "Kamiński", "Lewandowski",
                                 "Zieliński", "Szymański", "Woźniak", "Dąbrowski", "Kozłowski", "Jankowski", "Mazur",
                                 "Kwiatkowski", "Krawczyk", "Piotrowski", "Grabowski", "Nowakowski", "Pawłowski",
                                 "Michalski", "Nowicki", "Adamczyk", "Dudek", "Zając", "Wieczorek", "Jabłoński",
                                 "Król", "Majewski", "Olszewski", "Jaworski", "Wróbel", "Malinowski", "Pawlak",
                                 "Witkowski", "Walczak", "Stępień", "Górski", "Rutkowski", "Michalak", "Sikora",
                                 "Ostrowski", "Baran", "Duda", "Szewczyk", "Tomaszewski", "Pietrzak", "Marciniak",
                                 "Wróblewski", "Zalewski", "Jakubowski", "Jasiński", "Zawadzki", "Sadowski", "Bąk",
                                 "Chmielewski", "Włodarczyk", "Borkowski", "Czarnecki", "Sawicki"};
const char *const kGroupNames[] = {"Motylki", "Biedronki", "Pszczółki", "Misie", "Żabki", "Słoneczka", "Krasnale",
                                   "Jeżyki"};
const char *const kStreets[] = {"Polna", "Leśna", "Słoneczna", "Krótka", "Szkolna", "Ogrodowa", "Lipowa", "Łąkowa"};
const char *const kTowns[] = {"Łódź", "Zgierz", "Pabianice", "Konstantynów Łódzki"};

// A new group is opened for every 25 children, so 200 children fill 8 groups and 201 open a ninth.
const int kPersonsPerGroup = 25;
// Used both as the due date of the charges and as the limit after which payments() counts a
// payment as late; the two must stay the same day.
const int kDueDay = 10;

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// N is deduced from the array, so the index wraps at the list's real length. i must not be
// negative, since % would then give a negative index.
template <int N>
QString pick(const char *const (&list)[N], int i)
{
    return text(list[i % N]);
}

Decimal money(double amount) { return Decimal::fromDouble(amount, 2); }

// Public holidays on fixed dates: the days off a month opening is given.
bool holiday(const QDate &d)
{
    // Dates are coded as month * 100 + day, so 3 May is 503 and 11 November is 1111.
    static const QSet<int> days = {101, 106, 501, 503, 815, 1101, 1111, 1225, 1226};
    return days.contains(d.month() * 100 + d.day());
}

// Holidays that fall on Monday to Friday only; 11 November 2023, a Saturday, is left out. Together
// with workingDays() this covers every weekday of the month exactly once.
QList<int> daysOff(int month, int year)
{
    QList<int> out;
    for (QDate d(year, month, 1); d.month() == month; d = d.addDays(1))
        if (d.dayOfWeek() < 6 && holiday(d))
            out << d.day();
    return out;
}

// The size of this list is the day count that fees and meals are divided and multiplied by, and
// absences() picks its sixth to eighth entries, so both must come from the same list.
QList<int> workingDays(int month, int year)
{
    QList<int> out;
    for (QDate d(year, month, 1); d.month() == month; d = d.addDays(1))
        if (d.dayOfWeek() < 6 && !holiday(d))
            out << d.day();
    return out;
}

// How a type is charged: its monthly fee, the day's meal price of its plans and
// its absence entry mode.
struct TypeRates
{
    // 1 for kindergarten, 2 for nursery, -1 for employees; the same codes are stored in the TYP
    // and TYPG columns.
    int type = 0;
    double fee = 0;
    double mealDay = 0;
    // True gives a row for each absent day in OBECNOSC, false a single monthly row with the total
    // in OBECNOSCR.
    bool dailyMarks = false;
    // Parallel to activityFees: registers() reads both by the same index, so they need equal
    // lengths.
    QStringList activities; // catalogue, with fees
    QList<double> activityFees;
};

// Types without persons are left out, so no months or calendar rows are written for them. For the
// children the meal price is the sum of the rates billingMonth() stores (2, 1.5, 5, 1.5, 4) over
// the flags person() sets: type 1 has S1, O and P, 2 + 5 + 1.5 = 8.5, and type 2 has all five, 14.
// Change the three places together.
QList<TypeRates> typesOf(const HistoryShape &s)
{
    QList<TypeRates> out;
    if (s.kindergarten > 0)
        out << TypeRates{1, 250, 2 + 5 + 1.5, true, {"Rytmika", "Angielski", "Basen"}, {40, 60, 80}};
    if (s.nursery > 0)
        out << TypeRates{2, 600, 2 + 1.5 + 5 + 1.5 + 4, false, {"Rytmika", "Sensoryka", "Basen"}, {30, 50, 70}};
    if (s.employees > 0)
        out << TypeRates{-1, 0, 8, false, {}, {}};
    return out;
}

// A person's absence in a month: persons of one fifth are absent three days,
// of another fifth one day, the rest none.
const char *const kAbsentDays = "CASE MOD(DM.ID_DZIECI + CAST(:I AS INTEGER), 5) WHEN 0 THEN 3 WHEN 1 THEN 1 ELSE 0 END";
// Begins and ends with a space because it is pasted straight between "DM" and the next keyword. It
// needs a table aliased DM before it, and the statement itself must then filter on G.TYP.
const char *const kOfType = " JOIN DZIECI D ON D.ID_DZIECI = DM.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA ";

// Fills an empty schema through one connection. Most rows are made inside the database by INSERT
// ... SELECT over a whole type, so the work is a few statements a month instead of one a person.
// It keeps references to the connection and the shape, which must outlive it, and its cached
// statements belong to that connection, so it has to be destroyed before the connection is
// detached.
class Generator
{
public:
    Generator(Connection &c, const HistoryShape &s) : m_c(c), m_s(s), m_types(typesOf(s)) {}

    // i counts months from 0 over the whole history and does not restart in January. It shifts the
    // remainders that choose absent persons and payment days, so these move from month to month.
    void run()
    {
        QElapsedTimer t;
        t.start();
        registers();
        int i = 0;
        for (int year = m_s.firstYear; year <= m_s.lastYear(); ++year) {
            for (int month = 1; month <= 12; ++month, ++i)
                billingMonth(i, month, year);
            std::fprintf(stderr, "  %d done (%.0f s)\n", year, t.elapsed() / 1000.0);
        }
        m_c.commit();
    }

private:
    // Keeps one Query for each distinct SQL text and reuses it. Values therefore belong in
    // parameters: a text with values built in would add a statement on every call. The previous
    // result is closed before the statement is handed out, so a caller must finish reading before
    // asking for the same text again.
    Query &stmt(const QString &sql)
    {
        auto &q = m_statements[sql];
        if (!q) {
            q = std::make_unique<Query>(&m_c, QStringLiteral("seed"));
            q->setSql(sql);
        }
        q->close();
        return *q;
    }

    void exec(const QString &sql, const QList<QPair<const char *, QVariant>> &params = {})
    {
        Query &q = stmt(sql);
        for (const auto &p : params)
            q.setParam(QString::fromLatin1(p.first), p.second);
        q.exec();
    }

    // The statement must end in RETURNING with the new key as its first column, which is read from
    // the first row.
    qint64 insert(const QString &sql, const QList<QPair<const char *, QVariant>> &params)
    {
        Query &q = stmt(sql);
        for (const auto &p : params)
            q.setParam(QString::fromLatin1(p.first), p.second);
        q.exec();
        return q.value(0, 0).toLongLong();
    }

    // The activities come before the persons, because person() stores an activity's key in the
    // person's plan. They are inserted with ID_MIESIACP 0, which marks them as belonging to no
    // month until activities() assigns them to the first one.
    void registers()
    {
        exec("UPDATE USTAW SET RODZAJ = IIF(GR = 1, 1, 2) WHERE GR <> 0");
        exec("UPDATE PLACOWKA SET NAZWA = 'Przedszkole Miejskie nr 7', UL = 'ul. Kwiatowa 3', KOD = '90-001', "
             "MIEJSCOWOSC = 'Łódź', NAZWAP = 'Przedszkole Miejskie nr 7', ULP = 'ul. Kwiatowa 3', KODP = '90-001', "
             "MIEJSCOWOSCP = 'Łódź', BANK = 'Bank Spółdzielczy', NRB = '12 3456 7890 1234 5678 9012 3456', "
             "BANKZ = 'Bank Spółdzielczy', NRBZ = '12 3456 7890 1234 5678 9012 3457', BANKD = '', NRBD = ''");
        for (const TypeRates &t : m_types)
            for (int k = 0; k < t.activities.size(); ++k)
                m_activities[t.type] << insert(
                    "INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) "
                    "VALUES (:NAZWA, :OPLATA, 0, 0, :T, 0, 0) RETURNING ID_ZDODATKOWE",
                    {{"NAZWA", t.activities.at(k)}, {"OPLATA", QVariant::fromValue(money(t.activityFees.at(k)))},
                     {"T", t.type}});
        // Runs on across the types, unlike p, so debtor ids and the other numbers derived from it
        // do not repeat between children and employees.
        int n = 0;
        for (const TypeRates &t : m_types) {
            const int count = t.type == 1 ? m_s.kindergarten : t.type == 2 ? m_s.nursery : m_s.employees;
            qint64 group = 1; // the employees' group
            for (int p = 0; p < count; ++p, ++n) {
                // p = 0 meets the condition too, so a child is never put in the employees' group.
                // For kindergarten p = 200 gives k = 8, which wraps to the first name and makes
                // "Motylki 2"; nursery groups start from the fifth name.
                if (t.type != -1 && p % kPersonsPerGroup == 0) {
                    const int k = p / kPersonsPerGroup;
                    QString name = pick(kGroupNames, k + (t.type == 2 ? 4 : 0));
                    if (k >= 8)
                        name += QStringLiteral(" %1").arg(k / 8 + 1);
                    group = insert("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) "
                                   "VALUES (:NAZWA, '', :T, 'Anna Nowak', 0, 0) RETURNING ID_GRUPA",
                                   {{"NAZWA", name}, {"T", t.type}});
                }
                person(n, group, t);
            }
        }
        m_c.commit();
    }

    void person(int n, qint64 group, const TypeRates &t)
    {
        // The added n / 60 shifts the surnames by one after each full round. Without it, and the
        // matching n / 24 for first names, persons 0 and 120 would share a full name, as 120 is a
        // multiple of both lengths; with it they are Zofia Nowak and Antoni Wiśniewski.
        const QString surname = pick(kSurnames, n * 7 + n / 60);
        // The parent takes the child's surname and address through the same parameters. Days stay
        // within 1 to 28 so that every month accepts them: n = 30 gives 03.07.2012. The postal
        // code's second part runs from 100 to 999, so it always has three digits: n = 1234 gives
        // 94-434.
        const qint64 id = insert(
            "INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ULICA, KOD, MIEJSCOWOSC, DATAUR, MIEJSCEUR, IMIEOP1, "
            "NAZWISKOOP1, ULICAOP1, KODOP1, MIEJSCOWOSCOP1, KOMOP1, ARCH, US, ID_DLUZNIKA, PESEL) VALUES (:G, :IMIE, "
            ":NAZWISKO, :ULICA, :KOD, :MIASTO, :DATAUR, :MIASTO, 'Anna', :NAZWISKO, :ULICA, :KOD, :MIASTO, "
            "'600100200', 0, 0, :DLUZNIK, :PESEL) RETURNING ID_DZIECI",
            {{"G", group},
             {"IMIE", pick(kFirstNames, n * 5 + n / 24)},
             {"NAZWISKO", surname},
             {"ULICA", QStringLiteral("ul. %1 %2").arg(pick(kStreets, n), QString::number(1 + n % 97))},
             {"KOD", QStringLiteral("9%1-%2").arg(n % 10).arg(100 + n % 900)},
             {"MIASTO", pick(kTowns, n / 3)},
             {"DATAUR", QStringLiteral("%1.%2.%3").arg(1 + n % 28, 2, 10, QLatin1Char('0')).arg(1 + n % 12, 2, 10,
                                                                                              QLatin1Char('0')).arg(2012 + n % 6)},
             {"DLUZNIK", QStringLiteral("D%1").arg(n, 7, 10, QLatin1Char('0'))},
             {"PESEL", QStringLiteral("%1").arg(12000000000LL + n)}});
        const bool child = t.type != -1;
        const QList<qint64> &acts = m_activities.value(t.type);
        // Remainders 1 to 3 take the first to third activity, and 0 takes none. plans() repeats
        // the same rule in SQL with MOD(ID_DZIECI, 4), so the two must be changed together.
        const int slot = int(id % 4);
        exec("INSERT INTO DZIECIMG (ID_DZIECI, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, P, K, GODZINY, "
             "PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, KWSTALEJD, STAWKA1, STAWKA2, STAWKA3, STAWKA4, STAWKA5, "
             "STAWKA6, STAWKA7, STAWKA8, SG1, SG2, SG3, SG4, SG5, ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, ZD10) "
             "VALUES (:ID, 1, '2015-09-01', '2035-08-31', 1, :S1, :S2, 1, :S1, :K, :GODZ, 100, 100, 0, 0, 0, 1, 0, 0, "
             "0, 0, 0, 0, 0, 0, :SG1, 0, 0, 0, 0, :ZD1, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
             {{"ID", id},
              {"S1", child ? 1 : 0},
              {"S2", t.type == 2 ? 1 : 0},
              {"K", t.type == 2 ? 1 : 0},
              {"GODZ", QVariant::fromValue(Decimal(child ? 7 + n % 4 : 0, 0))},
              {"SG1", QVariant::fromValue(Decimal(child && n % 3 == 0 ? 150 : 0, 2))},
              {"ZD1", slot > 0 && slot <= acts.size() ? acts.at(slot - 1) : 0}});
    }

    // Writes one month for every type, in an order the statements depend on: the month row gives
    // the key for the activities, plans refer to those activities, absences and charges select
    // from the plans, and payments select from the charges. The totals paid are set after that,
    // then the arrears, and the month is committed as a whole.
    void billingMonth(int i, int month, int year)
    {
        const QList<int> off = daysOff(month, year);
        const QList<int> work = workingDays(month, year);
        // January looks back to December of the year before. In the first month of the history no
        // such charges exist and the carried balance becomes 0.
        const int previous = month == 1 ? 12 : month - 1;
        const int previousYear = month == 1 ? year - 1 : year;
        QHash<int, qint64> monthIds;
        for (const TypeRates &t : m_types) {
            const qint64 mp = insert(
                "INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, OPLATASTALA, MINH, PRZYGPOSILKI, ZWROTWYZ, S1, S2, O, P, K, "
                "NALICZANIE, ODSETKI, TYPODS, DATAPL, DNI, STAWKA1, STAWKA2, STAWKA3, STAWKA4, ODLSTAL, KWSTALEJ, "
                "KWSTALEJ2, STAWKA5, STAWKA6, STAWKA7, STAWKA8, DODGKW, STALAGODZ, DODDNI) VALUES (:M, :R, :T, :FEE, "
                "5, 3, 100, 2, 1.5, 5, 1.5, 4, 'TAK', 0.05, 1, :DATAPL, :DNI, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                ":GODZ, 0) RETURNING ID_MIESIACP",
                {{"M", month},
                 {"R", year},
                 {"T", t.type},
                 {"FEE", QVariant::fromValue(money(t.fee))},
                 {"DATAPL", QDate(year, month, kDueDay)},
                 {"DNI", int(work.size())},
                 {"GODZ", t.type == 1 ? QStringLiteral("1") : QStringLiteral("0")}});
            monthIds.insert(t.type, mp);
            for (int day : off)
                exec("INSERT INTO KALENDARZ (DZIEN, MIESIAC, ROK, TYPG) VALUES (:D, :M, :R, :T)",
                     {{"D", day}, {"M", month}, {"R", year}, {"T", t.type}});
            // Five hourly bands, of which two are filled: 06,00 to 07,00 at 1.50 and 16,00 to
            // 17,00 at 2.50. The other three hold the blank time mask and a rate of 0.
            if (t.type == 1)
                for (int b = 0; b < 5; ++b)
                    exec("INSERT INTO STAWKI_GODZ (ID_MIESIACP, KWOTA, OD_GODZ, DO_GODZ, TYPG) "
                         "VALUES (:MP, :K, :OD, :DO, 1)",
                         {{"MP", mp},
                          {"K", QVariant::fromValue(money(b < 2 ? 1.5 + b : 0))},
                          {"OD", b < 2 ? QStringLiteral("%1,00").arg(6 + b * 10, 2, 10, QLatin1Char('0')) : QStringLiteral("__,__")},
                          {"DO", b < 2 ? QStringLiteral("%1,00").arg(7 + b * 10, 2, 10, QLatin1Char('0')) : QStringLiteral("__,__")}});
            activities(t.type, mp);
            plans(t.type, month, year);
            absences(t, i, month, year, work);
            charges(t, i, month, year, previous, previousYear, work.size());
            payments(i, month, year, t.type);
        }
        // Sums the payments back into the charges of all types at once. It must run before
        // arrears(), which compares RAZEMPL with WPLATA, and before the next month's charges,
        // which carry the difference over. GOTOWKA becomes 1 when there is a receipt number and 2
        // for a transfer; without a payment it stays null and WPLATA is 0.
        exec("UPDATE NALEZNOSC N SET "
             "WPLATA = COALESCE((SELECT SUM(W.KWOTA) FROM WPLATY W WHERE W.ID_NALEZNOSC = N.ID_NALEZNOSC), 0), "
             "DATAZAP = (SELECT MAX(W.DATA) FROM WPLATY W WHERE W.ID_NALEZNOSC = N.ID_NALEZNOSC), "
             "GOTOWKA = (SELECT MAX(IIF(W.NRA > 0, 1, 2)) FROM WPLATY W WHERE W.ID_NALEZNOSC = N.ID_NALEZNOSC) "
             "WHERE N.MIESIAC = :M AND N.ROK = :R",
             {{"M", month}, {"R", year}});
        for (const TypeRates &t : m_types)
            arrears(t.type, monthIds.value(t.type), month, year);
        m_c.commit();
    }

    // The type's activities: the catalogue's are taken by the first month, then
    // each month copies those of the month before.
    void activities(int type, qint64 mp)
    {
        // A reference, because the keys are replaced in place below: slot order stays that of the
        // catalogue while the keys move on to the current month's rows.
        QList<qint64> &keys = m_activities[type];
        if (keys.isEmpty())
            return;
        if (!m_activityMonth.contains(type)) {
            exec("UPDATE ZDODATKOWE SET ID_MIESIACP = :MP WHERE ID_MIESIACP = 0 AND TYPG = :T", {{"MP", mp}, {"T", type}});
        } else {
            // ID_POPRZEDNI records the row each copy was made from. The query below reads it back
            // to map old keys to new ones, so no order of the inserted rows has to be assumed.
            exec("INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS) "
                 "SELECT NAZWA, OPLATA, ARCH, US, TYPG, :MP, ID_ZDODATKOWE, 0 FROM ZDODATKOWE "
                 "WHERE ID_MIESIACP = :OLD AND TYPG = :T",
                 {{"MP", mp}, {"OLD", m_activityMonth.value(type)}, {"T", type}});
            Query &q = stmt("SELECT ID_ZDODATKOWE, ID_POPRZEDNI FROM ZDODATKOWE WHERE ID_MIESIACP = :MP");
            q.setParam(QStringLiteral("MP"), mp);
            q.open();
            QHash<qint64, qint64> copies;
            for (q.first(); !q.eof(); q.next())
                copies.insert(q.asInt(QStringLiteral("ID_POPRZEDNI")), q.asInt(QStringLiteral("ID_ZDODATKOWE")));
            q.close();
            for (qint64 &k : keys)
                k = copies.value(k);
        }
        // Set last, since the copy above still needs the month before as its source.
        m_activityMonth.insert(type, mp);
    }

    // Returns 0, meaning no activity, for a slot past the end of the list; employees get it for
    // every slot. charges() then finds no matching row and adds nothing.
    QVariant activity(int type, int slot) const
    {
        const QList<qint64> keys = m_activities.value(type);
        return slot < keys.size() ? keys.at(slot) : 0;
    }

    // Copies the standing plans in DZIECIMG into the month for persons neither archived nor
    // deleted. ZD1 is not copied but chosen again, because the standing plan still holds the first
    // month's activity key. activities() must have run for this month already.
    void plans(int type, int month, int year)
    {
        exec("INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ODPIS, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, "
             "S2, O, P, K, GODZINY, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, KWSTALEJD, WYZZW, STAWKA1, STAWKA2, "
             "STAWKA3, STAWKA4, STAWKA5, STAWKA6, STAWKA7, STAWKA8, SG1, SG2, SG3, SG4, SG5, ZD1, ZD2, ZD3, ZD4, ZD5, "
             "ZD6, ZD7, ZD8, ZD9, ZD10, ZD1G, ZD2G, ZD3G, ZD4G, ZD5G, ZD6G, ZD7G, ZD8G, ZD9G, ZD10G) "
             "SELECT DM.ID_DZIECI, :M, :R, 0, DM.ZYWIENIE, DM.ZYWIENIEOD, DM.ZYWIENIEDO, DM.ZYWIENIEDOB, DM.S1, DM.S2, "
             "DM.O, DM.P, DM.K, DM.GODZINY, DM.PROCOPSTAL, DM.PROCOPZYW, DM.ZWOLWYZ, DM.ZOBIAD, DM.ZALL, DM.KWSTALEJD, "
             "0, DM.STAWKA1, DM.STAWKA2, DM.STAWKA3, DM.STAWKA4, DM.STAWKA5, DM.STAWKA6, DM.STAWKA7, DM.STAWKA8, "
             "DM.SG1, DM.SG2, DM.SG3, DM.SG4, DM.SG5, "
             "CASE MOD(DM.ID_DZIECI, 4) WHEN 1 THEN CAST(:A1 AS INTEGER) WHEN 2 THEN CAST(:A2 AS INTEGER) "
             "WHEN 3 THEN CAST(:A3 AS INTEGER) ELSE 0 END, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 "
             "FROM DZIECIMG DM JOIN DZIECI D ON D.ID_DZIECI = DM.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
             "WHERE G.TYP = :T AND D.ARCH = 0 AND D.US = 0",
             {{"M", month}, {"R", year}, {"T", type}, {"A1", activity(type, 0)}, {"A2", activity(type, 1)},
              {"A3", activity(type, 2)}});
    }

    // Both branches must give the counts of kAbsentDays, which charges() uses instead of reading
    // these rows. In the daily branch UPTO is 0, 1, 0: a person with remainder 0 passes on all
    // three days, one with remainder 1 only on the middle day, which makes 3 and 1. The picked
    // days are the sixth to eighth working days, so work needs at least eight entries.
    void absences(const TypeRates &t, int i, int month, int year, const QList<int> &work)
    {
        if (!t.dailyMarks) {
            exec((QStringLiteral(
                     "INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE, ODLICZENIES, "
                     "ODLICZONEGS1, ODLICZONEGS2, ODLICZONEGS3, ODLICZONEGS4, ODLICZONEGS5) "
                     "SELECT DM.ID_DZIECI, :M, :R, %1, %1, %1, 0, 0, 0, 0, 0 FROM DZIECIM DM%2"
                     "WHERE DM.MIESIAC = :M AND DM.ROK = :R AND G.TYP = :T")
                                .arg(QLatin1String(kAbsentDays), QLatin1String(kOfType))),
                 {{"M", month}, {"R", year}, {"T", t.type}, {"I", i}});
            return;
        }
        // Three days of the month's second week: a fifth of the persons is absent
        // on all three, another fifth on the middle one.
        for (int k = 0; k < 3; ++k)
            exec((QStringLiteral("INSERT INTO OBECNOSC (ID_DZIECI, DZIEN, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE) "
                                           "SELECT DM.ID_DZIECI, CAST(:DZ AS INTEGER), :M, :R, 1, 1 FROM DZIECIM DM%1"
                                           "WHERE DM.MIESIAC = :M AND DM.ROK = :R AND G.TYP = :T "
                                           "AND MOD(DM.ID_DZIECI + CAST(:I AS INTEGER), 5) <= :UPTO")
                                .arg(QLatin1String(kOfType))),
                 {{"DZ", work.at(5 + k)}, {"M", month}, {"R", year}, {"T", t.type}, {"I", i}, {"UPTO", k == 1 ? 1 : 0}});
    }

    // Fixed fee less the absent days' share, meals of the working days less the
    // absent ones, the activity of the first slot and the balance of the month
    // before.
    void charges(const TypeRates &t, int i, int month, int year, int previous, int previousYear, int days)
    {
        // The nested selects go from the inside out: Y fetches the rates, absent days and old
        // balance, X multiplies them into amounts, and the outer level adds them up, since a
        // select list cannot use its own aliases. WPLATA starts at 0 and is filled in by
        // billingMonth() after the payments.
        exec((QStringLiteral(
                 "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, DOD, DNIOB, DNINB, DNINZ, DNINSA, DNIZYW, "
                 "STALAKOR, STALANB, STALAINNE, STALAPL, WYZYW, WYZKOR, WYZNB, WYZPL, BIEZ, ZOBIAD, ZALL, ODPISOPS, "
                 "ZAL, ZYWZAL, STALAZAL, ODSETKIPL, ODSETZYW, ODSETSTAL, RAZEMPL, DATAPL, WPLATA) "
                 "SELECT X.ID_DZIECI, :M, :R, 0, X.DOD, :DNI, X.NB, X.NB, X.NB, :DNI - X.NB, X.FEE, X.STALANB, 0, "
                 "X.FEE - X.STALANB, X.WYZYW, X.WYZYW, X.WYZNB, X.WYZYW - X.WYZNB, X.WYZYW, 0, 0, 0, X.ZAL, 0, X.ZAL, "
                 "0, 0, 0, X.FEE - X.STALANB + X.WYZYW - X.WYZNB + X.DOD + X.ZAL, :DATAPL, 0 FROM ("
                 "SELECT Y.*, CAST(Y.FEE * Y.NB / CAST(:DNI AS INTEGER) AS NUMERIC(7,2)) AS STALANB, "
                 "CAST(Y.CENA * CAST(:DNI AS INTEGER) AS NUMERIC(7,2)) AS WYZYW, CAST(Y.CENA * Y.NB AS NUMERIC(7,2)) AS WYZNB FROM ("
                 "SELECT DM.ID_DZIECI, CAST(:FEE AS NUMERIC(9,2)) AS FEE, CAST(:CENA AS NUMERIC(9,2)) AS CENA, "
                 "COALESCE(Z.OPLATA, 0) AS DOD, %1 AS NB, "
                 "COALESCE((SELECT P.RAZEMPL - P.WPLATA FROM NALEZNOSC P WHERE P.ID_DZIECI = DM.ID_DZIECI "
                 "AND P.MIESIAC = :PM AND P.ROK = :PR AND P.ODCH = 0), 0) AS ZAL "
                 "FROM DZIECIM DM%2LEFT JOIN ZDODATKOWE Z ON Z.ID_ZDODATKOWE = DM.ZD1 "
                 "WHERE DM.MIESIAC = :M AND DM.ROK = :R AND G.TYP = :T) Y) X")
                            .arg(QLatin1String(kAbsentDays), QLatin1String(kOfType))),
             {{"M", month},
              {"R", year},
              {"T", t.type},
              {"I", i},
              {"DNI", days},
              {"FEE", QVariant::fromValue(money(t.fee))},
              {"CENA", QVariant::fromValue(money(t.mealDay))},
              {"PM", previous},
              {"PR", previousYear},
              {"DATAPL", QDate(year, month, kDueDay)}});
    }

    // One payment on nearly every charges row (none on one in sixty), mostly the
    // whole amount, between the 1st and the 12th: two in five in cash with the
    // year's next receipt numbers, the rest by transfer, half of them from the
    // bank's file; late ones carry their days and interest.
    void payments(int i, int month, int year, int type)
    {
        // Receipt numbers run through all types of a year, so only the first type in January
        // restarts them. A reset for each type would hand out the same numbers twice.
        if (month == 1 && type == m_types.first().type)
            m_receipts = 0;
        // Days run from 1 to 12, so only the 11th and 12th are late, by one or two days; 400 paid
        // on the 12th carries 400 * 0.0005 * 2 = 0.40 interest. Some payments are 20 short and
        // some 10 over, which gives later months balances to carry, and the condition RAZEMPL > 20
        // keeps a shortened payment above zero. Cash rows are numbered on from NRA in a partition
        // of their own, so transfers leave no gaps: after 40 comes 41.
        exec("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI, ODCH, NRA, ROKW, MASOWA, TYLKOODS, "
             "WPLATAZYW, WPLATASTALA, WPLATADOD, NRWYC) "
             "SELECT X.ID_NALEZNOSC, X.KWOTA, DATEADD(X.DZIEN - 1 DAY TO CAST(:POCZ AS DATE)), "
             "IIF(X.DZIEN > CAST(:TERMIN AS INTEGER), X.DZIEN - CAST(:TERMIN AS INTEGER), 0), "
             "IIF(X.DZIEN > CAST(:TERMIN AS INTEGER), CAST(X.KWOTA * 0.0005 * (X.DZIEN - CAST(:TERMIN AS INTEGER)) AS NUMERIC(7,2)), 0), 0, "
             "IIF(X.GOT = 1, CAST(:NRA AS INTEGER) + ROW_NUMBER() OVER (PARTITION BY X.GOT ORDER BY X.ID_NALEZNOSC), 0), :R, "
             "IIF(X.GOT = 0 AND MOD(X.ID_DZIECI, 2) = 0, '1', '0'), '0', X.WYZPL, X.STALAPL, X.DOD, "
             "'0' FROM ("
             "SELECT N.ID_NALEZNOSC, N.ID_DZIECI, N.WYZPL, N.STALAPL, N.DOD, "
             "N.RAZEMPL + CASE MOD(N.ID_DZIECI * 3 + CAST(:I AS INTEGER), 17) WHEN 0 THEN -20 WHEN 1 THEN 10 ELSE 0 END AS KWOTA, "
             "1 + MOD(N.ID_DZIECI + CAST(:I AS INTEGER) * 7, 12) AS DZIEN, IIF(MOD(N.ID_DZIECI, 5) < 2, 1, 0) AS GOT "
             "FROM NALEZNOSC N JOIN DZIECI D ON D.ID_DZIECI = N.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
             "WHERE N.MIESIAC = :M AND N.ROK = :R AND N.ODCH = 0 AND G.TYP = :T AND MOD(N.ID_DZIECI + CAST(:I AS INTEGER), 60) <> 0 "
             "AND N.RAZEMPL > 20) X",
             {{"POCZ", QDate(year, month, 1)},
              {"TERMIN", kDueDay},
              {"NRA", m_receipts},
              {"R", year},
              {"I", i},
              {"M", month},
              {"T", type}});
        Query &q = stmt("SELECT MAX(W.NRA) AS NRA FROM NALEZNOSC N JOIN WPLATY W ON W.ID_NALEZNOSC = N.ID_NALEZNOSC "
                        "WHERE N.MIESIAC = :M AND N.ROK = :R");
        q.setParam(QStringLiteral("M"), month);
        q.setParam(QStringLiteral("R"), year);
        q.open();
        // A month without cash payments has no number above 0, and qMax then keeps the counter
        // where it was.
        m_receipts = qMax<qint64>(m_receipts, q.asInt(QStringLiteral("NRA")));
        q.close();
    }

    // A late payment settles the arrears that arose the day after the due date
    // and pays its interest; what stays unpaid is an open arrears record,
    // settled three months later.
    void arrears(int type, qint64 mp, int month, int year)
    {
        const QList<QPair<const char *, QVariant>> params = {{"MP", mp}, {"M", month}, {"R", year}, {"T", type}};
        exec("INSERT INTO ZALEGLOSC (ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA) "
             "SELECT N.ID_DZIECI, :MP, 0, W.KWOTA, W.KWOTA, DATEADD(1 DAY TO N.DATAPL) FROM NALEZNOSC N "
             "JOIN WPLATY W ON W.ID_NALEZNOSC = N.ID_NALEZNOSC JOIN DZIECI D ON D.ID_DZIECI = N.ID_DZIECI "
             "JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
             "WHERE N.MIESIAC = :M AND N.ROK = :R AND N.ODCH = 0 AND G.TYP = :T AND W.DNI > 0",
             params);
        // Must stay ahead of the insert of unpaid amounts below. The join takes every arrears row
        // of the person in this month, so someone who paid late and also 20 short would otherwise
        // get the interest twice.
        exec("INSERT INTO ODSETKI (ID_ZALEGLOSC, ID_WPLATY, KWOTA, OPROCENTOWANIE, KWOTA_POKRYCIA, DNI_ZAL, KWART) "
             "SELECT Z.ID_ZALEGLOSC, W.ID_WPLATY, W.ODSETKI, 0.05, W.KWOTA, W.DNI, 0 FROM ZALEGLOSC Z "
             "JOIN NALEZNOSC N ON N.ID_DZIECI = Z.ID_DZIECI AND N.MIESIAC = :M AND N.ROK = :R AND N.ODCH = 0 "
             "JOIN WPLATY W ON W.ID_NALEZNOSC = N.ID_NALEZNOSC AND W.DNI > 0 WHERE Z.ID_MIESIACP = :MP",
             {{"MP", mp}, {"M", month}, {"R", year}});
        // Covers both short payments and charges with no payment at all; KWOTA_UREGULOWANA 0 marks
        // the record as open.
        exec("INSERT INTO ZALEGLOSC (ID_DZIECI, ID_MIESIACP, ID_WPLATY, KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA) "
             "SELECT N.ID_DZIECI, :MP, 0, N.RAZEMPL - N.WPLATA, 0, DATEADD(1 DAY TO N.DATAPL) FROM NALEZNOSC N "
             "JOIN DZIECI D ON D.ID_DZIECI = N.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
             "WHERE N.MIESIAC = :M AND N.ROK = :R AND N.ODCH = 0 AND G.TYP = :T AND N.RAZEMPL > N.WPLATA",
             params);
        // The last three months of each type. When a fourth is appended the oldest is taken out
        // and its open records are settled, so the final three months of the history keep theirs
        // open.
        QList<qint64> &recent = m_recentMonths[type];
        recent << mp;
        if (recent.size() > 3)
            exec("UPDATE ZALEGLOSC SET KWOTA_UREGULOWANA = KWOTA WHERE ID_MIESIACP = :MP AND KWOTA_UREGULOWANA = 0",
                 {{"MP", recent.takeFirst()}});
    }

    Connection &m_c;
    const HistoryShape &m_s;
    const QList<TypeRates> m_types;
    // The pointers keep a returned Query at a fixed address for as long as the generator lives.
    std::map<QString, std::unique_ptr<Query>> m_statements;
    QHash<int, QList<qint64>> m_activities; // the current month's copies of each type's catalogue
    // ID_MIESIACP of the month whose activities are current; a type missing here has not yet had
    // its first month.
    QHash<int, qint64> m_activityMonth;
    QHash<int, QList<qint64>> m_recentMonths;
    // The highest receipt number given out so far in the year.
    qint64 m_receipts = 0;
};

// Sets the forced-writes mode, which gfix stores in the database file itself, so it holds for
// later connections. The call waits for the program to end, and gfix must be found on the PATH.
void runGfix(const QString &mode, const QString &path)
{
    QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), mode, path});
}

void generate(const HistoryShape &s, const QString &path)
{
    std::fprintf(stderr, "making %s (%d persons, %d months); kept for later runs\n",
                 qPrintable(QDir::toNativeSeparators(path)), s.persons(), s.years * 12);
    QFile::remove(path);
    createFreshDatabase(path);
    // Asynchronous writes spare the many commits a wait for the disk.
    runGfix(QStringLiteral("async"), path);
    {
        // The block ends the connection before gfix opens the file again.
        Connection c;
        c.setDatabaseName(path);
        Generator(c, s).run();
        c.detach();
    }
    // A real database writes through to the disk.
    runGfix(QStringLiteral("sync"), path);
}

// The schema's secondary indexes, no more and no fewer, and its unique keys.
void syncIndexes(const QString &path)
{
    Connection c;
    c.setDatabaseName(path);
    Query q(&c, QStringLiteral("indexes"));
    q.setSql(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) AS N FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                            "AND RDB$INDEX_NAME STARTING WITH 'IX_'"));
    q.open();
    QSet<QString> present;
    for (q.first(); !q.eof(); q.next())
        present.insert(q.asString(QStringLiteral("N")));
    q.close();
    // Ends the reading transaction before the indexes are changed.
    c.commit();
    QSet<QString> wanted;
    for (const QString &sql : indexStatements()) {
        // Takes the third word as the name, so CREATE INDEX IX_A ON ... gives IX_A. A statement
        // with another word before INDEX would give the wrong one.
        const QString name = sql.section(QLatin1Char(' '), 2, 2);
        wanted.insert(name);
        if (present.contains(name))
            continue;
        std::fprintf(stderr, "history: creating %s\n", qPrintable(name));
        c.executeImmediate(sql);
        c.commit();
    }
    for (const UniqueKey &key : uniqueKeys()) {
        Query k(&c, QStringLiteral("key"));
        k.setSql(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N"));
        k.setParam(QStringLiteral("N"), key.name);
        k.open();
        const bool missing = k.isEmpty();
        k.close();
        if (missing) {
            std::fprintf(stderr, "history: creating %s\n", qPrintable(key.name));
            c.executeImmediate(key.createSql());
            c.commit();
        }
    }
    for (const QString &name : present)
        if (!wanted.contains(name)) {
            std::fprintf(stderr, "history: dropping %s\n", qPrintable(name));
            c.executeImmediate(QStringLiteral("DROP INDEX %1").arg(name));
            c.commit();
        }
    c.detach();
}

// Becomes part of the file name, so a change in the tables, the seed rows or the generator version
// leads to a new file. Ten hex digits of the hash are kept.
QString schemaKey()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(kGeneratorVersion);
    for (const QString &s : schemaStatements() + seedStatements())
        h.addData(s.toUtf8());
    return QString::fromLatin1(h.result().toHex().left(10));
}

QString cacheFolder()
{
    const QString env = qEnvironmentVariable("PV_BENCH_CACHE");
    return env.isEmpty() ? QStringLiteral(PV_BENCH_CACHE_DEFAULT) : env;
}

} // namespace

// Recomputes the selectivity the optimizer uses to choose between indexes, which Firebird does not
// keep up to date as rows are added. The names are read to the end first, so no cursor is open
// while the statistics are set. Indexes behind primary and unique keys are included.
void computeIndexStatistics(const QString &path)
{
    Connection c;
    c.setDatabaseName(path);
    Query q(&c, QStringLiteral("indexes"));
    q.setSql(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) AS N FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.asString(QStringLiteral("N"));
    q.close();
    for (const QString &n : names)
        c.executeImmediate(QStringLiteral("SET STATISTICS INDEX %1").arg(n));
    c.commit();
    c.detach();
}

// Identifies the shape in the cache, so anything that changes the generated rows must appear here;
// 200, 100 and 10 persons give history-200-100-10- followed by the first year, x and the number of
// years.
QString HistoryShape::name() const
{
    return QStringLiteral("history-%1-%2-%3-%4x%5").arg(kindergarten).arg(nursery).arg(employees).arg(firstYear).arg(years);
}

// 310 persons of all three types; the years are left at the defaults of HistoryShape.
HistoryShape sweepHistory() { return HistoryShape{200, 100, 10}; }
// One type only, 10000 children in 400 groups.
HistoryShape largeHistory() { return HistoryShape{10000, 0, 0}; }

// Gives the process its own Firebird lock directory unless the environment already names one. The
// directory is static so that it lasts until the program ends and is then removed. Call it before
// the first connection, as keptHistory() does.
void isolateBenchLocks()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pv-bench-fblock-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && dir.isValid())
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.path()));
}

QString keptHistory(const HistoryShape &shape)
{
    isolateBenchLocks();
    const QDir dir(cacheFolder());
    QDir().mkpath(dir.path());
    const QString path = dir.filePath(shape.name() + QLatin1Char('-') + schemaKey() + QStringLiteral(".gdb"));
    if (!QFile::exists(path)) {
        // Made under a name of its own: a run stopped half-way keeps nothing.
        const QString making = path + QStringLiteral(".making");
        generate(shape, making);
        if (!QFile::rename(making, path))
            throw DbError(QStringLiteral("Cannot keep %1").arg(path));
        // The same shape made for an older schema or generator is of no more use.
        for (const QString &old : dir.entryList({shape.name() + QStringLiteral("-*.gdb")}, QDir::Files))
            if (dir.filePath(old) != path)
                QFile::remove(dir.filePath(old));
    }
    // Outside the condition, so a file found in the cache is brought up to date as well as a new
    // one.
    syncIndexes(path);
    return path;
}

// For benchmarks that write: the kept file stays as generated.
QString copyOfHistory(const HistoryShape &shape, const QString &folder)
{
    return workingCopy(keptHistory(shape), folder);
}

// The name is fixed, so a folder holds one copy and a second call replaces the first. The folder
// must exist. The old file is removed beforehand because QFile::copy() does not overwrite.
QString workingCopy(const QString &database, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("PAROVENTIS.GDB"));
    QFile::remove(path);
    if (!QFile::copy(database, path))
        throw DbError(QStringLiteral("Cannot copy %1 to %2").arg(database, path));
    // The copy takes over the source's permissions, so a read-only source would otherwise give a
    // database that cannot be written.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}
