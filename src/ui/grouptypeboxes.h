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

    // Ticks the box of the default type ("Przedszkole" for the kindergarten,
    // else the second) and captions the second box, as the variant names it.
    void tickDefault(GroupType defaultType, const QString &secondCaption);
    // The type of the ticked box; GroupType::All when neither is ticked.
    GroupType type() const;

signals:
    void clicked();

private:
    void boxClicked(QCheckBox *box);
};
