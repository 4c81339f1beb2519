/*
 * Ties a column box and a text box to a list's search callback. A text change passes the
 * suppression flag, then the check for a chosen column, and only then reaches the callback. The
 * owner calls setColumns first, because captions and m_columns are matched by position.
 */
#include "listsearch.h"
#include "core/messages.h"

#include <QComboBox>
#include <QLineEdit>

ListSearch::ListSearch(QComboBox *columnBox, QLineEdit *textBox, std::function<void()> search,
                       QObject *parent)
    : QObject(parent), m_columnBox(columnBox), m_textBox(textBox), m_search(std::move(search))
{
    // Only the user's choice of a column empties the box; choosing from code does not.
    connect(columnBox, QOverload<int>::of(&QComboBox::activated), this, [this] { EdWgChange(); });
    connect(textBox, &QLineEdit::textChanged, this, [this] { EdSzukajChange(); });
}

void ListSearch::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    m_columnBox->clear();
    for (const Column &c : columns)
        m_columnBox->addItem(c.caption);
    // The first item added to an empty box becomes current by itself, so the choice is set back to
    // none.
    m_columnBox->setCurrentIndex(-1);
}

int ListSearch::columnIndex() const
{
    return m_columnBox->currentIndex();
}

QString ListSearch::column() const
{
    const int i = m_columnBox->currentIndex();
    return i >= 0 && i < m_columns.size() ? m_columns.at(i).column : QString();
}

void ListSearch::chooseColumn(const QString &caption)
{
    m_columnBox->setCurrentIndex(caption.isEmpty() ? -1 : m_columnBox->findText(caption));
}

QString ListSearch::text() const
{
    return m_textBox->text();
}

bool ListSearch::hasText() const
{
    return !m_textBox->text().isEmpty();
}

QString ListSearch::pattern() const
{
    return m_textBox->text() + QLatin1Char('%');
}

void ListSearch::clearQuietly()
{
    // clear() emits textChanged at once, so the flag must be up before it.
    m_suppressed = true;
    m_textBox->clear();
    m_suppressed = false;
}

void ListSearch::EdWgChange()
{
    // Emptying a box that held text sends a change and so searches with "%"; an already empty box
    // sends none.
    m_textBox->clear();
}

void ListSearch::EdSzukajChange()
{
    if (m_suppressed)
        return;
    if (column().isEmpty()) {
        showMessage(QStringLiteral("Musisz wybrać według której kolumny chcesz szukać."),
                    QStringLiteral("Błąd"), MsgIcon::Warning);
        clearQuietly();
        return;
    }
    if (m_search)
        m_search();
}
