/*
 * Builds the printed report of a payment import: a title with the payment date, then one headed
 * table per outcome. The row lists are turned into text cells and handed to addSection, which
 * writes heading, table and rows to the shared builder, so the order of the calls is the order on
 * paper. The sections for booked lines, wrong titles and unknown debtors are printed even when
 * they have no rows; the others appear only when they have some.
 */
#include "massreport.h"

namespace {
// The cells go to the table's columns by position, so a change of columns has to be made in the
// row lists below too. With no rows the heading is still printed and the table is begun and ended.
void addSection(ReportBuilder &b, const QString &heading, const ReportTable &table, const QVector<QStringList> &rows)
{
    ReportBand head(9);
    head.addText(0, 3, b.bodyWidth(), 5, heading, ReportFont::boldFont(9));
    b.addBand(head);
    b.beginTable(table);
    for (const QStringList &cells : rows)
        b.addBand(table.rowBand(cells));
    b.endTable();
}

QString amountCell(const Decimal &kwota) { return reportMoney(kwota); }
} // namespace

ReportDocument buildMassReport(const MassReportRows &rows)
{
    const QString caption = QStringLiteral("Płatności masowe z dnia");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), caption);

    ReportBand title(12);
    title.addText(0, 2, b.bodyWidth(), 7, caption + QLatin1Char(' ') + rows.dateText, ReportFont::boldFont(12),
                  Qt::AlignCenter);
    b.addBand(title);

    // Every line of the file is listed on its own, by its line number.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const ReportTable linePeople({{QStringLiteral("Wiersz"), 15, right}, {QStringLiteral("Imię"), 50},
                                  {QStringLiteral("Nazwisko"), 70}, {QStringLiteral("Kwota"), 30, right}});
    QVector<QStringList> cells;
    // Booked lines of persons with a later month charged are printed twice: with the other booked
    // lines and again with that month in a fifth column.
    QVector<QStringList> carried;
    for (const MassBookedRow &r : rows.booked) {
        cells.append({QString::number(r.lineNo), r.imie, r.nazwisko, amountCell(r.kwota)});
        // The four cells just appended are copied and the month is put behind them, so both
        // entries agree.
        if (!r.laterMonth.isEmpty())
            carried.append(cells.constLast() + QStringList{r.laterMonth});
    }
    addSection(b, QStringLiteral("Zrealizowane pomyślnie"), linePeople, cells);
    if (!carried.isEmpty())
        addSection(b,
                   QStringLiteral("Uwaga - saldo przeniesione do miesiąca naliczonego wcześniej nie obejmuje "
                                  "tych wpłat"),
                   ReportTable({{QStringLiteral("Wiersz"), 15, right},
                                {QStringLiteral("Imię"), 50},
                                {QStringLiteral("Nazwisko"), 70},
                                {QStringLiteral("Kwota"), 30, right},
                                {QStringLiteral("Miesiąc"), 25, right}}),
                   carried);

    // The list is reused from section to section; without clearing it, the booked lines would be
    // printed again here.
    cells.clear();
    for (const MassPaymentRow &r : rows.badTitle)
        cells.append({QString::number(r.lineNo), r.imie, r.nazwisko, amountCell(r.kwota)});
    addSection(b, QStringLiteral("Niezrealizowane - nieprawidłowo wpisany tytuł przelewu"), linePeople, cells);

    const ReportTable lineDebtors({{QStringLiteral("Wiersz"), 15, right},
                                   {QStringLiteral("Identyfikator dłużnika"), 60},
                                   {QStringLiteral("Kwota"), 30, right}});
    cells.clear();
    for (const MassUnknownDebtorRow &r : rows.unknownDebtor)
        cells.append({QString::number(r.lineNo), r.idDluznika, amountCell(r.kwota)});
    addSection(b, QStringLiteral("Niezrealizowane - identyfikator dłużnika nie przypisany do żadnej osoby"),
               lineDebtors, cells);

    const ReportTable lines({{QStringLiteral("Wiersz"), 15, right},
                             {QStringLiteral("Identyfikator dłużnika"), 40},
                             {QStringLiteral("Kwota"), 25, right},
                             {QStringLiteral("Przyczyna"), 110}});
    if (!rows.otherRejects.isEmpty()) {
        cells.clear();
        // kwota is text here, not a Decimal, and goes in as it stands without amountCell.
        for (const MassLineRow &r : rows.otherRejects)
            cells.append({QString::number(r.lineNo), r.idDluznika, r.kwota, r.reason});
        addSection(b, QStringLiteral("Niezrealizowane - inne przyczyny"), lines, cells);
    }
    if (!rows.bookedBefore.isEmpty()) {
        cells.clear();
        for (const MassLineRow &r : rows.bookedBefore)
            cells.append({QString::number(r.lineNo), r.idDluznika, r.kwota, r.reason});
        addSection(b, QStringLiteral("Pominięte - wpłaty zaksięgowane przy wcześniejszym imporcie"), lines, cells);
    }
    if (!rows.earlierUnknownDebtor.isEmpty()) {
        cells.clear();
        // Payments of earlier imports have no line in this file, so this table leaves the line
        // number out.
        for (const MassUnknownDebtorRow &r : rows.earlierUnknownDebtor)
            cells.append({r.idDluznika, amountCell(r.kwota)});
        addSection(b,
                   QStringLiteral("Wcześniejsze importy - identyfikator dłużnika nadal nie przypisany do żadnej osoby"),
                   ReportTable({{QStringLiteral("Identyfikator dłużnika"), 60}, {QStringLiteral("Kwota"), 30, right}}),
                   cells);
    }
    return b.finish();
}
