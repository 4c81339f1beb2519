#pragma once
#include "core/modes.h"

#include <QGroupBox>

class QCheckBox;

// The frame "Rodzaj grupy" of the register lists and the group chooser: the
// boxes `CheckPrzedsz` "Przedszkole" and `CheckZlobek` "Żłobek" ("Szkoła" in the
// school variant), at most one of them ticked. A click on a box unticks the
// other; unticking the ticked box leaves both types. Then `clicked` is emitted
// for the window's own reload.
class GroupTypeBoxes : public QGroupBox
{
    Q_OBJECT
public:
    explicit GroupTypeBoxes(QWidget *parent = nullptr);

    QCheckBox *CheckPrzedsz;
    QCheckBox *CheckZlobek;

    // Ticks the box of TMain.defaultGroupType (1: "Przedszkole", else the
    // second) and captions the second box for the variant.
    void tickDefault();
    // The type of the ticked box; GroupType::All when neither is ticked.
    GroupType type() const;

signals:
    void clicked();

private:
    void boxClicked(QCheckBox *box);
};
