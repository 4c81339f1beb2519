#pragma once
#include "formdialog.h"

class DbGrid;
class ListSearch;
class QComboBox;
class QLineEdit;
class QPushButton;

// Base of the modal dialogs that pick one person from a list on the data
// module's Query2: "Szukaj wg" (`EdWg`, "Imię" or "Nazwisko") with the search
// box (`EdSzukaj`), the grid `SMDBGrid1` (surname and first name), "Wybierz"
// and "Zamknij". A double click on a row does what "Wybierz" does. The subclass
// lists the persons and runs the search, which ListSearch starts on every change
// of the box once a column is chosen.
class TPersonPicker : public FormDialog
{
    Q_OBJECT
public:
    TPersonPicker(QWidget *parent, const QString &objectName, const QString &title, int surnameWidth,
                  int nameWidth);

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
    // ID_DZIECI of the list's current row, 0 for an empty list.
    static qint32 chosenPerson();

private:
    ListSearch *m_search;
};
