/*
 * Builds the common frame of a list window and keeps its shared state: the archive view, the
 * remembered row and the one-time set-up. A text change reaches the subclass's refreshList through
 * ListSearch, and the first showing reaches its FormShow, both inside guardDb. A subclass calls
 * setList before it asks for keys, and setViewButtons before showArchiveView, or the button
 * captions stay as they were.
 */
#include "listwindow.h"
#include "listmodel.h"
#include "core/messages.h"
#include "dbguard.h"
#include "tmainbase.h"
#include "windowfinish.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TListWindow::TListWindow(QWidget *parent) : QWidget(parent)
{
    EdWg = new QComboBox(this);
    EdWg->setObjectName(QStringLiteral("EdWg"));
    EdWg->setEditable(false);
    EdWg->setMinimumWidth(120);
    EdSzukaj = new QLineEdit(this);
    EdSzukaj->setObjectName(QStringLiteral("EdSzukaj"));
    CheckArch = new QCheckBox(QStringLiteral("Archiwum"), this);
    CheckArch->setObjectName(QStringLiteral("CheckArch"));
    SMDBGrid1 = new DbGrid(this);
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));

    // refreshList is pure virtual here, so the callback may run only once the subclass is built;
    // creating the search does not call it.
    m_search = new ListSearch(EdWg, EdSzukaj, [this] { guardDb([this] { refreshList(); }); }, this);

    auto *label = new QLabel(QStringLiteral("Szukaj wg"), this);
    label->setBuddy(EdWg);
    m_filterBar = new QHBoxLayout;
    m_filterBar->addWidget(label);
    m_filterBar->addWidget(EdWg);
    m_filterBar->addWidget(EdSzukaj, 1);
    m_filterBar->addWidget(CheckArch);

    auto *left = new QVBoxLayout;
    left->addLayout(m_filterBar);
    left->addWidget(SMDBGrid1, 1);

    m_buttons = new QVBoxLayout;
    // The stretch and "Zamknij" must stay the last two items of the column: addSideWidget counts
    // back from the end.
    m_buttons->addStretch(1);
    m_buttons->addWidget(ZamknijBut);

    auto *outer = new QHBoxLayout(this);
    outer->addLayout(left, 1);
    outer->addLayout(m_buttons);

    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    closesThrough(this, [this] { ZamknijBut->click(); });
}

QPushButton *TListWindow::addButton(const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    addSideWidget(b);
    return b;
}

QString nobodyName()
{
    return QStringLiteral("Imię i Nazwisko");
}

QLabel *TListWindow::addNameLabel()
{
    auto *label = new QLabel(nobodyName(), this);
    label->setObjectName(QStringLiteral("LDziecko"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    m_filterBar->addWidget(label, 1);
    return label;
}

void TListWindow::addSideWidget(QWidget *widget)
{
    // The index is that of the stretch. With only the stretch and "Zamknij" the count is 2 and the
    // widget goes to 0, the next one to 1, so widgets stand above the stretch in the order they
    // were added.
    m_buttons->insertWidget(m_buttons->count() - 2, widget);
}

void TListWindow::setList(ListModel *list)
{
    m_list = list;
    SMDBGrid1->setList(list);
}

int TListWindow::currentKey() const
{
    // Without a list the key is 0, which requireRow refuses and rememberRow treats as no row.
    return m_list ? static_cast<int>(m_list->currentKey()) : 0;
}

void TListWindow::rememberRow()
{
    const int key = currentKey();
    // With no usable key an earlier memory is wiped too, so the list cannot return to a row from a
    // previous action.
    m_remembered = key > 0 ? QVariant(key) : QVariant();
}

void TListWindow::returnToRememberedRow()
{
    if (m_list && m_remembered.isValid())
        m_list->locateKey(m_remembered.toLongLong());
    // The key is dropped even when its row was not found, so a later reload does not jump to it.
    m_remembered = QVariant();
}

void TListWindow::setViewButtons(QPushButton *newButton, QPushButton *editButton, QPushButton *archiveButton)
{
    m_newButton = newButton;
    m_editButton = editButton;
    m_archiveButton = archiveButton;
}

void TListWindow::showArchiveView(bool archive)
{
    m_archiveView = archive;
    // The charge window and the day and hour summaries still bind their group
    // lists to the register lists' archive switch.
    Main->archiveView = archive ? 1 : 0;
    if (m_archiveButton)
        m_archiveButton->setText(archive ? QStringLiteral("Przywróć") : QStringLiteral("Archiwum"));
    if (m_editButton)
        m_editButton->setText(archive ? QStringLiteral("Pokaż") : QStringLiteral("Popraw"));
    if (m_newButton)
        m_newButton->setEnabled(!archive);
}

bool TListWindow::requireRow(int key)
{
    if (key > 0)
        return true;
    showMessage(QStringLiteral("Musisz wybrać pozycję."), QStringLiteral("Błąd"), MsgIcon::Warning);
    return false;
}

bool TListWindow::refuseTyping(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Arrows, Tab, Enter and Esc carry no printable character and pass through; a letter, a digit
    // or a space is refused.
    if (key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    QApplication::beep();
    showMessage(QStringLiteral("Nie można tu nic wpisywać ręcznie, należy wybrać z listy."), QStringLiteral("Błąd"),
                MsgIcon::Warning);
    return true;
}

void TListWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is created per use: its set-up runs when it is first shown.
    if (event->spontaneous() || m_formShown)
        return;
    // Set before FormShow, so the set-up is not repeated when the window is hidden and shown
    // again, even if a database error ended it early.
    m_formShown = true;
    TMainBase::maximiseWithoutButtons(this);
    guardDb([this] { FormShow(); });
}

void TListWindow::ZamknijButClick()
{
    Main->dialogOpen = 0;
    closeWindow();
}

void TListWindow::closeWindow() { closeWhole(this); }
