/*
 * Tells whether a person's later months were charged after a window read its rows. The window
 * keeps the key set from laterChargesSeen; requireNoLaterCharge then reads the later charges again
 * and looks for keys outside that set.
 */
#include "latercharges.h"
#include "data/datamodules.h"

#include <algorithm>

QSet<qint64> laterChargesSeen(DataModules &data, int month, int year)
{
    QSet<qint64> keys;
    for (const LaterChargesRow &r : data.charges().chargedAfter(month, year))
        keys.insert(r.ID_NALEZNOSC);
    return keys;
}

QSet<qint64> laterChargesSeen(DataModules &data, qint64 personId, int month, int year)
{
    QSet<qint64> keys;
    for (const LaterChargesRow &r : data.charges().chargedAfter(personId, month, year))
        keys.insert(r.ID_NALEZNOSC);
    return keys;
}

MonthRef requireNoLaterCharge(DataModules &data, qint64 personId, int month, int year, const QSet<qint64> &seen,
                              const QString &notDone, const QString &advice)
{
    // Both start as none. With key 10 (May 2013) seen and key 11 (June 2013) not, latestUnseen
    // becomes June and the call throws; with both seen it returns June.
    MonthRef latest, latestUnseen;
    for (const LaterChargesRow &r : data.charges().chargedAfter(personId, month, year)) {
        const MonthRef m{r.MIESIAC.value_or(0), r.ROK.value_or(0)};
        latest = std::max(latest, m);
        if (!seen.contains(r.ID_NALEZNOSC))
            latestUnseen = std::max(latestUnseen, m);
    }
    if (!latestUnseen.isNone())
        throw ChargedMeanwhile(QStringLiteral("Na innym stanowisku naliczono w międzyczasie miesiąc %1 tej osoby, do "
                                              "którego przeniesiono już jej saldo. %2; %3.")
                                   .arg(monthText(latestUnseen), notDone, advice.arg(monthText(latestUnseen))));
    return latest;
}

QString monthText(const MonthRef &m)
{
    const QStringList names = polishMonthNames();
    // Month 5 takes index 4; a number outside the list, such as 0 or 13, is written as digits
    // instead of indexing past the names.
    const QString name =
        m.MIESIAC >= 1 && m.MIESIAC <= names.size() ? names.at(m.MIESIAC - 1).toLower() : QString::number(m.MIESIAC);
    return name + QLatin1Char(' ') + QString::number(m.ROK);
}
