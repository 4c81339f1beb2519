#pragma once
#include "formdialog.h"
#include "listmodel.h"

class DbGrid;
class ListSearch;
class QComboBox;
class QLineEdit;
class QPushButton;

// Base of the modal dialogs that pick one person from a list: "Szukaj wg"
// (`EdWg`, "Imię" or "Nazwisko") with the search box (`EdSzukaj`), the grid
// `SMDBGrid1` (surname and first name), "Wybierz" and "Zamknij". A double click
// on a row does what "Wybierz" does. The subclass gives the list, fills it and
// runs the search, which ListSearch starts on every change of the box once a
// column is chosen.
class TPersonPicker : public FormDialog
{
    Q_OBJECT
public:
    TPersonPicker(QWidget *parent, const QString &objectName, const QString &title);

    QComboBox *EdWg;
    QLineEdit *EdSzukaj;
    DbGrid *SMDBGrid1;
    QPushButton *WybierzBut;
    QPushButton *ZamknijBut;

    virtual void WybierzButClick() = 0;

protected:
    // Lists the persons matching the search box (columns D.IMIE, D.NAZWISKO).
    virtual void search() = 0;
    ListSearch &personSearch() { return *m_search; }
    // The grid shows `list`, keyed by ID_DZIECI.
    void showList(ListModel *list);
    // ID_DZIECI of the list's current row, 0 for an empty list.
    qint64 chosenPerson() const;

private:
    ListSearch *m_search;
    ListModel *m_list = nullptr;
};

// A list of persons (a record with ID_DZIECI, IMIE and NAZWISKO) keyed by
// ID_DZIECI, showing the surname, then the first name.
template <class Row>
RowList<Row> *personList(int surnameWidth, int nameWidth, QObject *parent)
{
    return new RowList<Row>(
        {PV_LIST_FIELD(Row, NAZWISKO).grid(QStringLiteral("NAZWISKO"), surnameWidth),
         PV_LIST_FIELD(Row, IMIE).grid(QStringLiteral("IMIĘ"), nameWidth)},
        [](const Row &r) { return r.ID_DZIECI; }, parent);
}
