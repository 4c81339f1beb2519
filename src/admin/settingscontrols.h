#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QVBoxLayout>

// The controls the pages of the settings dialog are made of, and their rules.
namespace settingscontrols {

template <typename W>
W *make(QWidget *parent, const char *name, const QString &text)
{
    auto *w = new W(text, parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

inline QGroupBox *frame(QWidget *parent, const char *name, const QString &title)
{
    auto *g = make<QGroupBox>(parent, name, title);
    new QVBoxLayout(g);
    return g;
}

inline void add(QGroupBox *box, QWidget *w) { box->layout()->addWidget(w); }

// Two controls of one frame, one under the other.
template <typename W>
void twoIn(QGroupBox *box, W *&first, const char *name1, const QString &text1, W *&second, const char *name2,
           const QString &text2)
{
    first = make<W>(box, name1, text1);
    second = make<W>(box, name2, text2);
    add(box, first);
    add(box, second);
}

// A choice among auto-exclusive radios can only be emptied with exclusivity off.
inline void unchoose(QRadioButton *r)
{
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}

inline void choose(QRadioButton *yes, QRadioButton *no, bool first) { (first ? yes : no)->setChecked(true); }

} // namespace settingscontrols
