#pragma once
#include "massreport.h"
#include "ui/reportpreview.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;
class QLabel;
class QPushButton;
class ReportPreview;

// "Płatności masowe": books the transfers of the bank's mass-payment report on the
// persons' charges. A modeless window created per use; closing only hides it.
class TMasowe : public QWidget
{
    Q_OBJECT
public:
    explicit TMasowe(QWidget *parent = nullptr);

    QLabel *LMDSimpleLabel1, *LMDSimpleLabel2, *LMDSimpleLabel3, *LMDSimpleLabel4;
    QLabel *LMDSimpleLabel5, *LMDSimpleLabel6, *LMDSimpleLabel7;
    QLabel *LPrzyczyna; // why the chosen file cannot be imported
    QPushButton *LMDSpeedButton1; // "Wybierz plik"
    QPushButton *LMDButton1;      // "Wykonaj"
    QPushButton *ZamknijBut;      // "Wyjdź"
    QFileDialog *OpenDialog1;

    QString fileName;

    void FormShow();
    void LMDSpeedButton1Click();
    void OpenDialog1SelectionChange(const QString &name);
    void LMDButton1Click();
    void ZamknijButClick();

    // The report of the last import, as shown (for the office's reprint and for tests).
    const ReportDocument &lastReport() const { return m_lastReport; }
    ReportPreview *lastPreview() const { return m_preview; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_dialogName; // the dialog's current file name
    ReportDocument m_lastReport;
    QPointer<ReportPreview> m_preview;
    bool m_shown = false;
};

// Whether a chosen file may be a bank report: its name holds "CSV". The 12
// characters of its name from the first "MP" (the label), and the 6 that follow
// "MP" (stored with each rejected line); empty without "MP". Letters of either
// case, in the file's name without its folder.
bool isBankFileName(const QString &path);
QString massFileLabel(const QString &fileName);
QString massFileMark(const QString &fileName);
