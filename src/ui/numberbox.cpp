/*
 * Reads numbers from line edits and checks them against what a database column can hold. check()
 * makes the decision for decimal boxes: numberInBox returns it silently, while readNumberBox turns
 * a refusal into a message and moves the user to the box. The message names the field through
 * fieldName, which searches the layouts around the box for a label. The caller's `out` is written
 * only on success, so a refused box leaves the previous value in place.
 */
#include "numberbox.h"
#include "core/messages.h"
#include "core/money.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <climits>

namespace {

// Gives "Kwota" for a label "&Kwota:". A null widget or one that is not a label gives an empty
// text, which callers take as a sign to look further.
QString labelText(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    if (!label)
        return QString();
    QString text = label->text().simplified();
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// Lets labelIn enter only the nested layouts that contain the widget, at whatever depth.
bool layoutHolds(QLayout *layout, const QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && layoutHolds(item->layout(), w))
            return true;
    }
    return false;
}

// The first widget of a form field (a widget, or a row of them).
const QWidget *firstWidget(QLayoutItem *item)
{
    // A form row may lack an item, and a spacer has neither widget nor layout; both give null.
    if (!item)
        return nullptr;
    if (item->widget())
        return item->widget();
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (const QWidget *w = firstWidget(l->itemAt(i)))
                return w;
    return nullptr;
}

// The label of `w` within `layout` (searched through its nested layouts).
QString labelIn(QLayout *layout, const QWidget *w)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
            if (!field)
                continue;
            // A container counts as the field only while it holds at most one line edit. With two,
            // the row's label could not tell them apart, so it goes to a box only when that box is
            // the field's first widget.
            const bool isField = field->widget() == w
                                 || (field->widget() && field->widget()->isAncestorOf(w)
                                     && field->widget()->findChildren<QLineEdit *>().size() <= 1);
            if (isField || firstWidget(field) == w)
                if (QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole))
                    return labelText(label->widget());
        }
    }
    if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        // Starts at 1 because the label is looked for in the item just before the widget, and the
        // first item has none.
        for (int i = 1; i < box->count(); ++i)
            if (box->itemAt(i)->widget() == w)
                if (const QString t = labelText(box->itemAt(i - 1)->widget()); !t.isEmpty())
                    return t;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        // The index is -1 when the widget sits in a nested layout instead of directly in a grid
        // cell; the search below then goes inside.
        const int index = grid->indexOf(const_cast<QWidget *>(w));
        if (index >= 0) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            // Walks left from the box, so the nearest label with a text wins over one further
            // away.
            for (int c = column - 1; c >= 0; --c)
                if (QLayoutItem *item = grid->itemAtPosition(row, c))
                    if (const QString t = labelText(item->widget()); !t.isEmpty())
                        return t;
        }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *inner = layout->itemAt(i)->layout())
            if (layoutHolds(inner, w))
                if (const QString t = labelIn(inner, w); !t.isEmpty())
                    return t;
    return QString();
}

} // namespace

QString fieldName(const QWidget *box)
{
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    // The loop makes two passes at most, for the box and for its parent; going further up could
    // pick the label of an unrelated group.
    QString name;
    // The box itself, or the small widget that holds it with its unit.
    for (const QWidget *w = box; w && name.isEmpty() && w->parentWidget(); w = w->parentWidget()) {
        if (QLayout *layout = w->parentWidget()->layout())
            name = labelIn(layout, w);
        if (w != box)
            break;
    }
    if (name.isEmpty())
        return box->objectName();
    // Only the nearest group box counts: the label "Kwota" inside the frame "Opłaty" becomes
    // "Kwota (Opłaty)", and an untitled frame ends the walk with nothing added.
    for (const QWidget *p = box->parentWidget(); p; p = p->parentWidget())
        if (const auto *group = qobject_cast<const QGroupBox *>(p)) {
            if (!group->title().isEmpty())
                name += QStringLiteral(" (%1)").arg(group->title());
            break;
        }
    return name;
}

void focusBox(QWidget *box)
{
    // Climbs from the box to the window and brings forward the page at each level, so nested tabs
    // all open.
    for (QWidget *w = box; w && w->parentWidget(); w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stack)
            continue;
        // A tab widget keeps its pages in an inner QStackedWidget. The switch must go through the
        // tab widget, or the tab bar would not follow the page.
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
    // isHidden() looks at the box's own state, while isVisible() would also be false when a parent
    // is not shown yet.
    if (box->isEnabled() && !box->isHidden())
        box->setFocus();
}

namespace {

void refuse(QLineEdit *box, const QString &what)
{
    // One arg() call fills all three places in a single pass, so a "%3" typed by the user is shown
    // as typed and not replaced.
    showMessage(QStringLiteral("Pole „%1”: '%2' %3").arg(fieldName(box), box->text(), what), QStringLiteral("Błąd"),
                MsgIcon::Error);
    focusBox(box);
}

const QString kNoNumber = QStringLiteral("nie jest poprawną liczbą.");

bool isEmpty(const QLineEdit *box) { return box->text().trimmed().isEmpty(); }

// True when `value` has digits other than 0 beyond `scale` decimals.
bool roundedToScale(const Decimal &value, int scale)
{
    // For 12345 units at scale 3 and a column of 2 decimals the step is 10 and the remainder 5, so
    // digits would be lost; 12340 leaves 0 and passes. A value with no more decimals than the
    // column keeps step 1 and always passes.
    qint64 step = 1;
    for (int s = scale; s < value.scale(); ++s)
        step *= 10;
    return value.units() % step != 0;
}

enum class Refusal { None, NoNumber, TooLarge, TooSmall, TooManyDecimals };

Refusal check(const QLineEdit *box, Decimal *value, const NumberLimit &limit, EmptyBox empty)
{
    *value = Decimal(0, limit.largest.scale());
    // An empty box under EmptyBox::Zero skips the parser and keeps the zero set above.
    if (!(empty == EmptyBox::Zero && isEmpty(box)) && !Decimal::parse(box->text(), value))
        return Refusal::NoNumber;
    // The column keeps the limit's decimals: compare what it would store.
    const Decimal stored = value->rescaled(limit.largest.scale());
    // Size is tested before decimals, so 99999999,999 in an amount box is reported as too large
    // and not as having too many decimals.
    if (limit.largest < stored)
        return Refusal::TooLarge;
    // The lower bound mirrors the largest value: -21474836,47 for an amount.
    if (stored < Decimal(-limit.largest.units(), limit.largest.scale()))
        return Refusal::TooSmall;
    // A number it would round ("12,345" for an amount) is never stored as what was not typed.
    if (roundedToScale(*value, limit.largest.scale()))
        return Refusal::TooManyDecimals;
    return Refusal::None;
}

// "2 miejsca", "1 miejsce", "5 miejsc".
QString decimalPlaces(int count)
{
    // The last digit alone does not decide: 22 takes "miejsca", but 12 to 14 take "miejsc".
    const int tens = count % 100;
    const int ones = count % 10;
    const char *word = count == 1                                             ? "miejsce"
                       : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? "miejsca"
                                                                              : "miejsc";
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(word));
}

} // namespace

bool numberInBox(const QLineEdit *box, Decimal *out, const NumberLimit &limit, EmptyBox empty)
{
    Decimal value;
    // Shares check() with readNumberBox, so a silent calculation and the later saving agree on
    // what is valid under the same limit and empty rule.
    if (check(box, &value, limit, empty) != Refusal::None)
        return false;
    *out = value;
    return true;
}

bool readNumberBox(QLineEdit *box, Decimal *out, const NumberLimit &limit, EmptyBox empty)
{
    Decimal value;
    const int scale = limit.largest.scale();
    const Refusal refusal = check(box, &value, limit, empty);
    if (refusal == Refusal::None) {
        *out = value;
        return true;
    }
    if (refusal == Refusal::NoNumber) {
        refuse(box, kNoNumber);
        return false;
    }
    if (refusal == Refusal::TooManyDecimals) {
        refuse(box, QStringLiteral("ma za dużo miejsc po przecinku. To pole przyjmuje najwyżej %1 po przecinku.")
                        .arg(decimalPlaces(scale)));
        return false;
    }
    // Only the two size refusals get this far; the other kinds have returned above.
    const bool tooLarge = refusal == Refusal::TooLarge;
    const Decimal smallest(-limit.largest.units(), scale);
    showMessage(QStringLiteral("Pole „%1”: liczba %2 jest za %3. %4 wartość tego pola to %5.")
                    .arg(fieldName(box), box->text().trimmed(),
                         tooLarge ? QStringLiteral("duża") : QStringLiteral("mała"),
                         tooLarge ? QStringLiteral("Największa") : QStringLiteral("Najmniejsza"),
                         formatFixed((tooLarge ? limit.largest : smallest).toLongDouble(), scale)),
                QStringLiteral("Błąd"), MsgIcon::Error);
    focusBox(box);
    return false;
}

bool readNumberBox(QLineEdit *box, float *out, EmptyBox empty)
{
    Decimal value;
    // The text is checked as a decimal with 4 places first; only the accepted value is narrowed to
    // single precision.
    if (!readNumberBox(box, &value, NumberLimit::decimal(), empty))
        return false;
    *out = value.toFloat();
    return true;
}

bool readWholeNumberBox(QLineEdit *box, int *out, EmptyBox empty)
{
    // This zero is the result for an empty box when EmptyBox::Zero lets it skip the parser.
    Decimal value(0, 0);
    if (!(empty == EmptyBox::Zero && isEmpty(box)) && !Decimal::parse(box->text(), &value)) {
        refuse(box, kNoNumber);
        return false;
    }
    const Decimal whole = value.rescaled(0);
    // 3,5 changes when brought to 0 decimals and is refused. The range is tested before the cast,
    // since 3000000000 is whole but does not fit an int.
    if (whole != value || whole.units() > INT_MAX || whole.units() < INT_MIN) {
        refuse(box, QStringLiteral("nie jest poprawną liczbą całkowitą."));
        return false;
    }
    *out = int(whole.units());
    return true;
}

bool numberBoxesRead(const QList<NumberInput> &inputs, EmptyBox empty)
{
    for (const NumberInput &input : inputs) {
        // The values are thrown away: this pass only validates, and because it stops at the first
        // refusal the user gets a single message, for the earliest bad box in the list.
        Decimal ignored;
        if (!readNumberBox(input.box, &ignored, input.limit, empty))
            return false;
    }
    return true;
}
