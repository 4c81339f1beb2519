#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;

// Search by a chosen column, shared by the register lists and the group chooser.
// The column box (`EdWg`) offers fixed captions, each for one column; none is
// chosen until the user picks one. Every change of the search box (`EdSzukaj`)
// runs the list's search, unless the search is suppressed; text typed while no
// column is chosen is refused with a warning and dropped. The list's data
// module matches UPPER(column) LIKE UPPER(pattern), the pattern being the typed
// text with "%" appended: a case-insensitive match at the start of the column,
// in which "%" and "_" typed by the user act as wildcards.
class ListSearch : public QObject
{
    Q_OBJECT
public:
    struct Column
    {
        QString caption;
        QString column; // the name the list's data module takes, e.g. "G.NAZWA"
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

    // While suppressed, a change of the search box runs no search.
    bool suppressed() const { return m_suppressed; }
    void setSuppressed(bool suppressed) { m_suppressed = suppressed; }
    // Empties the search box with the search suppressed, so no search and no
    // warning runs; the caller reloads its list itself.
    void clearQuietly();

    // Handlers bound to the two boxes.
    void EdWgChange();
    void EdSzukajChange();

private:
    QComboBox *m_columnBox;
    QLineEdit *m_textBox;
    std::function<void()> m_search;
    QList<Column> m_columns;
    bool m_suppressed = false;
};
