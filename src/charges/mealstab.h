#pragma once
#include <QWidget>

class QCheckBox;
class QDateEdit;
struct ChargeForm;

// Tab "Żywienie": whether and when the person takes meals, and which.
class MealsTab : public QWidget
{
    Q_OBJECT
public:
    explicit MealsTab(QWidget *parent = nullptr);

    QCheckBox *CheckZywienie;
    QDateEdit *ZywienieOd;
    QCheckBox *CheckZywienieB;
    QDateEdit *ZywienieDo;
    QCheckBox *ChS1, *ChS2, *ChO, *ChP, *ChK;

    void reset();                       // nothing ticked, both dates today
    void fill(const ChargeForm &form);  // the plan of C, without running any handler
    void read(ChargeForm &form) const;  // the boxes into the plan of C and the meal period
    // A person written off in P takes no meals: the boxes are locked.
    void lock(bool writtenOff);

signals:
    void mealsChanged();  // "Korzysta z żywienia" or a meal box was clicked
    void periodChanged(); // a date or "bezterminowo" changed

private:
    QList<QCheckBox *> mealBoxes() const { return {ChS1, ChS2, ChO, ChP, ChK}; }
};
