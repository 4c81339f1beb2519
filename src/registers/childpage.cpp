/*
 * Holds the child's own data in text boxes and copies them from a PersonRow and back. Most boxes
 * are paired with their columns in one table, which load and store both walk; the PESEL, commune,
 * debtor id and notes are copied by hand because they are treated differently. Nothing is checked
 * or saved here: store only fills the row it is given.
 */
#include "childpage.h"
#include "cardboxes.h"
#include "core/textutil.h"
#include "data/personsdata.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The boxes shown trimmed, and their columns.
struct TextColumn
{
    // Pointers to members, so one entry serves both directions: load follows it from column to
    // box, store from box to column.
    QLineEdit *ChildPage::*box;
    QString PersonRow::*column;
};
// A box listed here is shown trimmed. One that has to appear exactly as stored must stay out and
// be copied separately in load and store.
const TextColumn kTextColumns[] = {
    {&ChildPage::EdImie, &PersonRow::IMIE},           {&ChildPage::EdImie2, &PersonRow::IMIE2},
    {&ChildPage::EdNazwisko, &PersonRow::NAZWISKO},   {&ChildPage::EdUlica, &PersonRow::ULICA},
    {&ChildPage::EdKod, &PersonRow::KOD},             {&ChildPage::EdMiejscowosc, &PersonRow::MIEJSCOWOSC},
    {&ChildPage::EdDataur, &PersonRow::DATAUR},       {&ChildPage::EdMiejsceur, &PersonRow::MIEJSCEUR}};

} // namespace

// The maximum lengths limit what the user can type, and setText cuts longer text as well, so a
// stored value beyond the limit would come back shortened by store.
ChildPage::ChildPage(QWidget *parent) : QWidget(parent)
{
    EdImie = cardLineEdit(this, QStringLiteral("EdImie"), 30);
    EdImie2 = cardLineEdit(this, QStringLiteral("EdImie2"), 30);
    EdNazwisko = cardLineEdit(this, QStringLiteral("EdNazwisko"), 30);
    EdUlica = cardLineEdit(this, QStringLiteral("EdUlica"), 50);
    EdKod = cardLineEdit(this, QStringLiteral("EdKod"), 6);
    EdMiejscowosc = cardLineEdit(this, QStringLiteral("EdMiejscowosc"), 45);
    // The columns hold 30 and 11 characters: the boxes take no more.
    EdGmina = cardLineEdit(this, QStringLiteral("EdGmina"), 30);
    EdPesel = cardLineEdit(this, QStringLiteral("EdPesel"), 11);
    EdDataur = cardLineEdit(this, QStringLiteral("EdDataur"), 14);
    EdMiejsceur = cardLineEdit(this, QStringLiteral("EdMiejsceur"), 45);
    EdDluznik = cardLineEdit(this, QStringLiteral("EdDluznik"), 30);
    EdUwagid = cardMemo(this, QStringLiteral("EdUwagid"), 255);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Imię"), EdImie);
    form->addRow(QStringLiteral("Imię drugie"), EdImie2);
    form->addRow(QStringLiteral("Nazwisko"), EdNazwisko);
    form->addRow(QStringLiteral("Ulica"), EdUlica);
    auto *place = new QHBoxLayout;
    EdKod->setMaximumWidth(80);
    place->addWidget(EdKod);
    place->addWidget(new QLabel(QStringLiteral("Miejscowość"), this));
    // The stretch of 1 lets the town box take the width that the postal code, held to 80 pixels,
    // leaves over.
    place->addWidget(EdMiejscowosc, 1);
    place->addStretch(1); // the box follows its caption when it reaches its readable width
    form->addRow(QStringLiteral("Kod"), place);
    form->addRow(QStringLiteral("Gmina"), EdGmina);
    form->addRow(QStringLiteral("Pesel"), EdPesel);
    form->addRow(QStringLiteral("Data urodzenia"), EdDataur);
    form->addRow(QStringLiteral("Miejsce urodzenia"), EdMiejsceur);
    auto *debtor = new QVBoxLayout;
    debtor->addWidget(EdDluznik);
    auto *debtorNote = new QLabel(QStringLiteral("Dotyczy płatności masowych"), this);
    debtorNote->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // stays under its box
    debtor->addWidget(debtorNote);
    form->addRow(QStringLiteral("Identyfikator dłużnika"), debtor);
    form->addRow(QStringLiteral("Uwagi"), EdUwagid);
    // The rows keep together at the top of a tall card.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

// Fills every box, so nothing of a child shown before remains.
void ChildPage::load(const PersonRow &person)
{
    for (const TextColumn &t : kTextColumns)
        (this->*t.box)->setText((person.*t.column).trimmed());
    EdUwagid->setPlainText(person.UWAGID.trimmed());
    // These three are shown as stored.
    EdDluznik->setText(person.ID_DLUZNIKA);
    EdPesel->setText(person.PESEL);
    EdGmina->setText(person.GMINA);
}

// Writes only the columns that have a box here; the others keep what the caller's row held. Values
// trimmed by load go back without their outer spaces, while spaces typed since then are kept.
void ChildPage::store(PersonRow &person) const
{
    for (const TextColumn &t : kTextColumns)
        person.*t.column = (this->*t.box)->text();
    person.PESEL = EdPesel->text();
    person.GMINA = EdGmina->text();
    person.UWAGID = EdUwagid->toPlainText();
    // Spaces typed to group the id are dropped: "12 34" is stored as "1234".
    person.ID_DLUZNIKA = stripSpaces(EdDluznik->text());
    // QString tells null from empty; a null result is replaced, so this column never leaves here
    // as null.
    if (person.ID_DLUZNIKA.isNull())
        person.ID_DLUZNIKA = QStringLiteral("");
}
