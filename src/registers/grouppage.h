#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;

// "Grupa" of the child card: the child's group as the chooser ("Znajdź") picked it, read only.
class GroupPage : public QWidget
{
    Q_OBJECT
public:
    explicit GroupPage(QWidget *parent = nullptr);

    QLineEdit *EdNazwaG, *EdOpisG, *EdTypG, *EdOpiekunG;
    QPushButton *AddGrupaBut;

    // Fills the boxes in this order: a changed name is announced before the rest is shown.
    void setGroup(const QString &name, const QString &description, const QString &typeName, const QString &teacher);
};
