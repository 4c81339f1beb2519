/*
 * Fills a year list and reads a year back from the box's text. Both readers go through the same
 * parse, so they agree on what is a number and differ in how they treat zero, negatives and
 * failure.
 */
#include "yearbox.h"
#include "core/messages.h"

#include <QSignalBlocker>

void listYears(QComboBox *box, const QList<int> &years, int latest, int shown)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (int y : years)
        box->addItem(QString::number(y));
    // With `latest` 2025 the added entry is 2026.
    box->addItem(QString::number(latest + 1));
    const QString text = QString::number(shown);
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text));
}

YearBox::YearBox(QWidget *parent, bool editable) : QComboBox(parent)
{
    setObjectName(QStringLiteral("EdRok"));
    setEditable(editable);
}

bool YearBox::readYear(int *year) const
{
    const std::optional<int> typed = typedYear();
    if (!typed) {
        showMessage(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(currentText()), QStringLiteral("Błąd"),
                    MsgIcon::Error);
        return false;
    }
    *year = *typed;
    return true;
}

int YearBox::yearOr(int last) const
{
    const std::optional<int> year = typedYear();
    // A typed 0 or -5 parses, yet gives `last` here; readYear accepts both.
    return year && *year > 0 ? *year : last;
}

std::optional<int> YearBox::typedYear() const
{
    bool ok = false;
    const int year = currentText().trimmed().toInt(&ok);
    return ok ? std::optional<int>(year) : std::nullopt;
}
