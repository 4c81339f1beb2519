#pragma once
#include <QDialog>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;

// Base of the program's modal dialogs: FormShow runs each time the dialog is
// shown (a database error there is shown and ends only the set-up), and Esc or
// the window's close box runs the dialog's own "Zamknij" handler.
class FormDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FormDialog(QWidget *parent = nullptr);

    virtual void FormShow() {}
    // Closes without saving; a dialog that keeps state on closing overrides it.
    virtual void ZamknijButClick();

protected:
    // A button named after its role. Enter in a box presses only the button the
    // dialog names its default (makeDefaultButton, ui/windowfinish.h).
    QPushButton *makeButton(const QString &objectName, const QString &caption);
    // A row of buttons: `left` at the left edge, `right` at the right edge.
    QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> left, std::initializer_list<QPushButton *> right);

    void showEvent(QShowEvent *event) override;
    void reject() override;
};
