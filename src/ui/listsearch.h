#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;

// Search by a chosen column, shared by the register lists and the group chooser.
// The column box (`EdWg`) offers fixed captions, each for one column; none is
// chosen until the user picks one. Every change of the search box (`EdSzukaj`)
// runs the list's search, unless TMain.searchSuppressed is 1; text typed while
// no column is chosen is refused with a warning and dropped. The condition is
// UPPER(column) LIKE UPPER(:pattern), the pattern being the typed text with "%"
// appended: a case-insensitive match at the start of the column, in which "%"
// and "_" typed by the user act as wildcards.
class ListSearch : public QObject
{
    Q_OBJECT
public:
    struct Column
    {
        QString caption;
        QString column; // as it stands in the list statement, e.g. "G.NAZWA"
    };

    ListSearch(QComboBox *columnBox, QLineEdit *textBox, std::function<void()> search,
               QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);

    // The chosen column, empty when none is chosen.
    QString column() const;
    int columnIndex() const;
    // Chooses a column by its caption (empty: none) without running the search.
    void chooseColumn(const QString &caption);
    QString text() const;
    bool hasText() const;
    // The text with "%" appended, for the LIKE parameter.
    QString pattern() const;
    // The condition " and UPPER(<column>) like UPPER(:<param>)", or empty when no
    // column is chosen or `always` is false and the text is empty.
    QString condition(const QString &param, bool always = false) const;

    // Empties the search box with TMain.searchSuppressed raised, so no search and
    // no warning runs; the caller reloads its list itself.
    void clearQuietly();

    // Handlers bound to the two boxes.
    void EdWgChange();
    void EdSzukajChange();

private:
    QComboBox *m_columnBox;
    QLineEdit *m_textBox;
    std::function<void()> m_search;
    QList<Column> m_columns;
};
