/*
 * Builds the shared window of the person pickers and routes its events to the subclass. The
 * constructor makes the widgets, lays them out and connects them; a button click or an activated
 * row ends in the subclass's handlers. The list arrives later through showList(), and
 * chosenPerson() reads the key from that same list.
 */
#include "personpicker.h"
#include "dbgrid.h"
#include "dbguard.h"
#include "listmodel.h"
#include "listsearch.h"
#include "windowfinish.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPersonPicker::TPersonPicker(QWidget *parent, const QString &objectName, const QString &title) : FormDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    resize(520, 420);
    EdWg = new QComboBox(this);
    EdWg->setObjectName(QStringLiteral("EdWg"));
    EdSzukaj = new QLineEdit(this);
    EdSzukaj->setObjectName(QStringLiteral("EdSzukaj"));
    SMDBGrid1 = new DbGrid(this);
    WybierzBut = makeButton(QStringLiteral("WybierzBut"), QStringLiteral("Wybierz"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    makeDefaultButton(WybierzBut);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Szukaj wg"), this));
    searchRow->addWidget(EdWg);
    searchRow->addWidget(EdSzukaj, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(SMDBGrid1, 1);
    layout->addLayout(buttonRow({WybierzBut}, {ZamknijBut}));

    // The callback reaches the pure virtual search(), so it may run only once the subclass is
    // constructed. Each search goes through guardDb.
    m_search = new ListSearch(EdWg, EdSzukaj, [this] { guardDb([this] { search(); }); }, this);
    m_search->setColumns({{QStringLiteral("Imię"), QStringLiteral("D.IMIE")},
                          {QStringLiteral("Nazwisko"), QStringLiteral("D.NAZWISKO")}});

    connect(WybierzBut, &QPushButton::clicked, this, [this] { WybierzButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { WybierzButClick(); });
}

void TPersonPicker::showList(ListModel *list)
{
    m_list = list;
    SMDBGrid1->setList(list);
}

// Before showList() has been called there is no list, which also gives 0.
qint64 TPersonPicker::chosenPerson() const { return m_list ? m_list->currentKey() : 0; }
