/*
 * Edits one person's absence totals for a month: absent days, days deducted from meals and from
 * the fixed fee, and hours in five bands. The boxes depend on one another through signals, so a
 * change to the absent days recalculates the present days and, with checkWszystkie ticked, is
 * copied to both deductions. The `loading` flag holds these reactions back while stored values are
 * being put in. m_loaded keeps the stored row of the person shown and decides whether a save
 * updates it or inserts a new one.
 */
#include "tkalendarzr.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/numberbox.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>


namespace {

QLineEdit *numberBox(QWidget *parent, const QString &name, bool readOnly = false)
{
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    e->setMaximumWidth(70);
    return e;
}

QLabel *label(QWidget *parent, const QString &text, const QString &name = QString())
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

} // namespace

TKalendarzR::TKalendarzR(const JournalInput &input, QWidget *parent) : TJournalFrame(input, parent)
{
    setObjectName(QStringLiteral("KalendarzR"));
    Label26->hide();
    EdGodziny->hide();

    auto *groupBox2 = new QGroupBox(QStringLiteral("Liczba dni"), this);
    groupBox2->setObjectName(QStringLiteral("GroupBox2"));
    EdLdni = numberBox(groupBox2, QStringLiteral("EdLdni"), true);
    EdObdni = numberBox(groupBox2, QStringLiteral("EdObdni"), true);
    EdNdni = numberBox(groupBox2, QStringLiteral("EdNdni"));
    auto *days = new QGridLayout(groupBox2);
    days->addWidget(label(groupBox2, QStringLiteral("w miesiącu")), 0, 0);
    days->addWidget(EdLdni, 0, 1);
    days->addWidget(label(groupBox2, QStringLiteral("obecnych")), 1, 0);
    days->addWidget(EdObdni, 1, 1);
    days->addWidget(label(groupBox2, QStringLiteral("nieobecnych")), 2, 0);
    days->addWidget(EdNdni, 2, 1);

    auto *groupBox4 = new QGroupBox(QStringLiteral("Liczba dni odliczonych"), this);
    groupBox4->setObjectName(QStringLiteral("GroupBox4"));
    checkWszystkie = new QCheckBox(QStringLiteral("wszystkie nb"), groupBox4);
    checkWszystkie->setObjectName(QStringLiteral("checkWszystkie"));
    checkWszystkie->setToolTip(
        QStringLiteral("Wszystkie dni nieobecne są odliczane z wyżywienia i opłaty stałej"));
    EdOdni = numberBox(groupBox4, QStringLiteral("EdOdni"));
    EdOSDni = numberBox(groupBox4, QStringLiteral("EdOSDni"));
    Label3 = label(groupBox4, QStringLiteral("z opłaty stałej"), QStringLiteral("Label3"));
    auto *deductions = new QGridLayout(groupBox4);
    deductions->addWidget(checkWszystkie, 0, 0, 1, 2);
    deductions->addWidget(label(groupBox4, QStringLiteral("z wyżywienia")), 1, 0);
    deductions->addWidget(EdOdni, 1, 1);
    deductions->addWidget(Label3, 2, 0);
    deductions->addWidget(EdOSDni, 2, 1);

    GroupBox5 = new QGroupBox(QStringLiteral("Nieobecności - miesięczna liczba godzin"), this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    auto *bands = new QGridLayout(GroupBox5);
    const QStringList titles = {QStringLiteral("Nazwa:"), QStringLiteral("od godz."), QStringLiteral("do godz."),
                                QStringLiteral("Kwota:"), QStringLiteral("Ilość godzin:")};
    for (int c = 0; c < titles.size(); ++c)
        bands->addWidget(label(GroupBox5, titles.at(c)), 0, c);
    // Bands are numbered from 1, so slot 0 of each array stays null and every loop over them has
    // to start at 1.
    od[0] = do_[0] = kw[0] = nullptr;
    godz[0] = nullptr;
    for (int i = 1; i <= 5; ++i) {
        bands->addWidget(label(GroupBox5, QStringLiteral("Stawka %1").arg(i)), i, 0);
        od[i] = label(GroupBox5, QString(), QStringLiteral("od%1").arg(i));
        do_[i] = label(GroupBox5, QString(), QStringLiteral("do%1").arg(i));
        kw[i] = label(GroupBox5, QString(), QStringLiteral("kw%1").arg(i));
        godz[i] = numberBox(GroupBox5, QStringLiteral("godz%1").arg(i));
        godz[i]->setAccessibleName(QStringLiteral("Ilość godzin, stawka %1").arg(i));
        bands->addWidget(od[i], i, 1);
        bands->addWidget(do_[i], i, 2);
        bands->addWidget(kw[i], i, 3);
        bands->addWidget(godz[i], i, 4);
    }

    auto *row = new QHBoxLayout;
    row->addWidget(groupBox2);
    row->addWidget(groupBox4);
    row->addWidget(GroupBox5, 1);
    panelArea()->addLayout(row);

    // textChanged and toggled also fire when the program changes the box, not just the user. The
    // handlers therefore check `loading`, and the loading code depends on which changes reach
    // them.
    connect(EdNdni, &QLineEdit::textChanged, this, [this] { EdNdniChange(); });
    connect(checkWszystkie, &QCheckBox::toggled, this, [this] { checkWszystkieChange(); });
}

void TKalendarzR::openingSetUp()
{
    // The refund setting picks one of two ways of entry: by days, with the fixed-fee deduction box
    // and its label, or by hours, with the band table.
    const bool byHours = DB->data().settings().current().refundByHours;
    EdOSDni->setVisible(!byHours);
    Label3->setVisible(!byHours);
    GroupBox5->setVisible(byHours);
    clearMealPanel(true, QStringLiteral("7"));
    ZapiszBut->setEnabled(true);
    // No person is loaded yet, so the row of an earlier one must not remain as the target of an
    // update.
    m_loaded.reset();
}

bool TKalendarzR::hourlyType() const
{
    return DB->data().settings().current().hourlyFee(groupType());
}

bool TKalendarzR::refreshStep(bool)
{
    // The bands belong to the month and group type rather than to a person, so they are refilled
    // on each refresh, whether opening or not.
    fillHourBands();
    return true;
}

void TKalendarzR::fillHourBands()
{
    // For a type that is not charged by the hour the table is hidden and its labels are left
    // alone. For an hourly type it is shown only if refunds are made by hours.
    if (children()) {
        if (!hourlyType()) {
            GroupBox5->hide();
            return;
        }
        MonthsData &months = DB->data().months();
        // If the month is not found, the rates are looked up under key 0.
        const auto billing = months.findMonth(month, year, groupType());
        int i = 1;
        // In key order, the order in which the charges pair the hours with the bands.
        for (const HourlyRateRow &rate : months.hourlyRates(billing ? billing->ID_MIESIACP : 0)) {
            // `i` counts the rates accepted so far, not the rows read. If the first row is of
            // another type and the next two match, those two fill bands 1 and 2. Matches beyond
            // the fifth are ignored.
            if (rate.TYPG != code(groupType()) || i > 5)
                continue;
            kw[i]->setText(rate.KWOTA ? shortDecimal(*rate.KWOTA) : QString());
            od[i]->setText(rate.OD_GODZ.trimmed());
            do_[i]->setText(rate.DO_GODZ.trimmed());
            ++i;
        }
        // `i` carries on from the loop above, so the bands left without a rate lose the texts of
        // the month shown before.
        for (; i <= 5; ++i)
            for (QLabel *l : {kw[i], od[i], do_[i]})
                l->clear();
        GroupBox5->setVisible(DB->data().settings().current().refundByHours);
    }
}

void TKalendarzR::EdNdniChange()
{
    // Returning here leaves the present days and the deductions untouched while stored values are
    // being loaded.
    if (loading)
        return;
    if (!EdNdni->text().isEmpty()) {
        // A text that is no number is refused at once and leaves the present days.
        float inMonth = 0, absent = 0;
        if (!readNumberBox(EdLdni, &inMonth) || !readNumberBox(EdNdni, &absent))
            return;
        // With 21 days in the month and 3 absent the box shows 18. A fraction is rounded to the
        // nearest whole day, so 21 and 2.5 give 18.5, shown as 19.
        EdObdni->setText(QString::number(qRound(double(inMonth) - double(absent))));
    }
    // An emptied absence box skips the calculation above but still gets here, so the copies become
    // empty too. A refused number does not, and the deductions keep their last values.
    if (checkWszystkie->isChecked()) {
        EdOdni->setText(EdNdni->text());
        EdOSDni->setText(EdNdni->text());
    }
}

void TKalendarzR::checkWszystkieChange()
{
    // Ticking copies the absent days into both deductions, and the user's unticking sets them back
    // to 0. During loading an unticked box changes nothing, which keeps the deductions just read
    // from the row.
    if (checkWszystkie->isChecked()) {
        EdOdni->setText(EdNdni->text());
        EdOSDni->setText(EdNdni->text());
    } else if (!loading) {
        EdOdni->setText(QStringLiteral("0"));
        EdOSDni->setText(QStringLiteral("0"));
    }
    // While the box is ticked the deductions follow the absent days, so they cannot be typed in
    // separately.
    EdOdni->setEnabled(!checkWszystkie->isChecked());
    EdOSDni->setEnabled(!checkWszystkie->isChecked());
}

void TKalendarzR::loadMonthlyTotals(int m)
{
    // The zeros are what the user sees if the person has no row for the month, because the method
    // then returns early.
    EdNdni->setText(QStringLiteral("0"));
    EdOdni->setText(QStringLiteral("0"));
    EdOSDni->setText(QStringLiteral("0"));
    m_loaded = DB->data().attendance().findTotals(person(), m, year);
    if (!m_loaded)
        return;
    const auto text = [](const OptInt &v) { return v ? QString::number(*v) : QString(); };
    // This is set before `loading` is raised so that EdNdniChange runs and works out the present
    // days. With checkWszystkie ticked it also overwrites the deductions, which is why the stored
    // ones are written afterwards.
    EdNdni->setText(text(m_loaded->NIEOBECNOSC));
    loading = true;
    EdOdni->setText(text(m_loaded->ODLICZENIE));
    EdOSDni->setText(text(m_loaded->ODLICZENIES));
    loading = false;
}

void TKalendarzR::loadPerson()
{
    MonthsData &months = DB->data().months();
    const auto billing = months.findMonth(month, year, groupType());
    const QString days = billing && billing->DNI ? QString::number(*billing->DNI) : QStringLiteral("0");
    // EdLdni has to be filled before the totals are loaded, since EdNdniChange subtracts from it.
    // EdObdni is set directly as well: if the absence box already holds "0", setting "0" again
    // emits no signal and nothing would recalculate it.
    EdLdni->setText(days);
    EdObdni->setText(days);
    loadMonthlyTotals(month);
    ZapiszBut->setEnabled(true);
    showMonthPlan(months.findMonthPlan(person(), month, year));
    // The hours always come from this person's row, so a save never writes
    // the previous person's hours into it.
    const OptInt hours[6] = {std::nullopt,
                             m_loaded ? m_loaded->ODLICZONEGS1 : std::nullopt,
                             m_loaded ? m_loaded->ODLICZONEGS2 : std::nullopt,
                             m_loaded ? m_loaded->ODLICZONEGS3 : std::nullopt,
                             m_loaded ? m_loaded->ODLICZONEGS4 : std::nullopt,
                             m_loaded ? m_loaded->ODLICZONEGS5 : std::nullopt};
    for (int i = 1; i <= 5; ++i)
        godz[i]->setText(hours[i] ? QString::number(*hours[i]) : QString());
    // The handler is called directly to bring the boxes in line with checkWszystkie for the new
    // person. Without the flag, an unticked box would replace the loaded deductions with 0. A
    // ticked one still copies the absent days over them.
    loading = true;
    checkWszystkieChange();
    loading = false;
}

void TKalendarzR::ZapiszButClick()
{
    if (!requirePerson())
        return;
    // The order of this list fixes the meaning of `values` below: 0 to 2 are the three day counts
    // and 3 to 7 the hours of bands 1 to 5.
    QList<QLineEdit *> boxes = {EdNdni, EdOdni, EdOSDni};
    for (int i = 1; i <= 5; ++i)
        boxes << godz[i];
    // An hour box is blank when the stored row has no value or there is no row, so blanks are
    // turned into 0 before the numbers are read.
    for (QLineEdit *box : boxes)
        if (box->text().trimmed().isEmpty())
            box->setText(QStringLiteral("0"));
    // Days and hours are whole numbers, whether the row is new or not.
    int values[8] = {};
    // The first box that is refused ends the save before anything is written.
    for (int i = 0; i < boxes.size(); ++i)
        if (!readWholeNumberBox(boxes.at(i), &values[i]))
            return;
    MonthlyTotalsRow row;
    row.ID_DZIECI = person();
    row.MIESIAC = month;
    row.ROK = year;
    row.NIEOBECNOSC = values[0];
    row.ODLICZENIE = values[1];
    row.ODLICZENIES = values[2];
    row.ODLICZONEGS1 = values[3];
    row.ODLICZONEGS2 = values[4];
    row.ODLICZONEGS3 = values[5];
    row.ODLICZONEGS4 = values[6];
    row.ODLICZONEGS5 = values[7];
    AttendanceData &attendance = DB->data().attendance();
    // An update receives the row as it was loaded along with the new one. When nothing was loaded
    // for this person and month, the row is inserted.
    if (!saveUnit([&] { return m_loaded ? attendance.updateTotals(*m_loaded, row) : attendance.insertTotals(row); }))
        return;
    // Further saves of this person and month update the row just written.
    m_loaded = row;
    afterSave();
}
