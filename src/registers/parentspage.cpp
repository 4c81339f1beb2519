/*
 * Shows and collects the data of a child's two parents or guardians, plus one notes box. The
 * constructor builds both columns through one lambda that creates the boxes and stores them in the
 * page's public pointers. The load and store methods then walk one table that pairs each text box
 * with its column, so the two directions cannot drift apart. The notes are handled beside the
 * table, because their box is of another type.
 */
#include "parentspage.h"
#include "cardboxes.h"
#include "data/personsdata.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Both members are pointers to members and need an object when used: the page for the box, the row
// for the column.
struct TextColumn
{
    QLineEdit *ParentsPage::*box;
    QString PersonRow::*column;
};
// A new text field needs an entry here, or it is neither shown nor saved.
const TextColumn kTextColumns[] = {
    {&ParentsPage::EdImieop1, &PersonRow::IMIEOP1},
    {&ParentsPage::EdNazwiskoop1, &PersonRow::NAZWISKOOP1},
    {&ParentsPage::EdUlicaop1, &PersonRow::ULICAOP1},
    {&ParentsPage::EdKodop1, &PersonRow::KODOP1},
    {&ParentsPage::EdMiejscowoscop1, &PersonRow::MIEJSCOWOSCOP1},
    {&ParentsPage::EdTeldomop1, &PersonRow::TELDOMOP1},
    {&ParentsPage::EdTelpracaop1, &PersonRow::TELPRACAOP1},
    {&ParentsPage::EdKomop1, &PersonRow::KOMOP1},
    {&ParentsPage::EdImieop2, &PersonRow::IMIEOP2},
    {&ParentsPage::EdNazwiskoop2, &PersonRow::NAZWISKOOP2},
    {&ParentsPage::EdUlicaop2, &PersonRow::ULICAOP2},
    {&ParentsPage::EdKodop2, &PersonRow::KODOP2},
    {&ParentsPage::EdMiejscowoscop2, &PersonRow::MIEJSCOWOSCOP2},
    {&ParentsPage::EdTeldomop2, &PersonRow::TELDOMOP2},
    {&ParentsPage::EdTelpracaop2, &PersonRow::TELPRACAOP2},
    {&ParentsPage::EdKomop2, &PersonRow::KOMOP2}};

} // namespace

ParentsPage::ParentsPage(QWidget *parent) : QWidget(parent)
{
    // Addresses of the page's own pointers, so that the lambda can fill them. All eight have the
    // same type, so the compiler would not notice two swapped entries in the lists passed below.
    struct Boxes
    {
        QLineEdit **imie, **nazwisko, **ulica, **kod, **miejscowosc, **teldom, **telpraca, **kom;
    };
    auto parentGroup = [this](const QString &title, const QString &n, const Boxes &b) {
        auto *group = new QGroupBox(title, this);
        auto *form = new QFormLayout(group);
        const struct { QLineEdit **box; const char *name; const char *caption; int length; } rows[] = {
            {b.imie, "EdImieop", "Imię", 30},           {b.nazwisko, "EdNazwiskoop", "Nazwisko", 30},
            {b.ulica, "EdUlicaop", "Ulica", 50},        {b.kod, "EdKodop", "Kod", 6},
            {b.miejscowosc, "EdMiejscowoscop", "Miejscowość", 45}, {b.teldom, "EdTeldomop", "Tel. domowy", 15},
            {b.telpraca, "EdTelpracaop", "Tel. praca", 15}, {b.kom, "EdKomop", "Tel. kom.", 15}};
        // The suffix makes the object name unique: "EdImieop" with "1" becomes EdImieop1, with "2"
        // EdImieop2.
        for (const auto &r : rows) {
            *r.box = cardLineEdit(group, QString::fromLatin1(r.name) + n, r.length);
            form->addRow(QString::fromUtf8(r.caption), *r.box);
        }
        return group;
    };
    QGroupBox *mother = parentGroup(QStringLiteral("Matka/Opiekunka"), QStringLiteral("1"),
                                    {&EdImieop1, &EdNazwiskoop1, &EdUlicaop1, &EdKodop1, &EdMiejscowoscop1,
                                     &EdTeldomop1, &EdTelpracaop1, &EdKomop1});
    QGroupBox *father = parentGroup(QStringLiteral("Ojciec/Opiekun"), QStringLiteral("2"),
                                    {&EdImieop2, &EdNazwiskoop2, &EdUlicaop2, &EdKodop2, &EdMiejscowoscop2,
                                     &EdTeldomop2, &EdTelpracaop2, &EdKomop2});
    EdUwagiop = cardMemo(this, QStringLiteral("EdUwagiop"), 255);
    auto *both = new QHBoxLayout;
    both->addWidget(mother);
    both->addWidget(father);
    auto *notes = new QFormLayout;
    notes->addRow(QStringLiteral("Uwagi"), EdUwagiop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(both);
    layout->addLayout(notes);
    layout->addStretch();
}

void ParentsPage::load(const PersonRow &person)
{
    for (const TextColumn &t : kTextColumns)
        (this->*t.box)->setText((person.*t.column).trimmed());
    EdUwagiop->setPlainText(person.UWAGIOP.trimmed());
}

// Texts go into the row as typed, while load trims them for display. Columns without a box here
// keep what the caller's row holds.
void ParentsPage::store(PersonRow &person) const
{
    for (const TextColumn &t : kTextColumns)
        person.*t.column = (this->*t.box)->text();
    person.UWAGIOP = EdUwagiop->toPlainText();
}
