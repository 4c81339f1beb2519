#include "monthsfixture.h"
class TestMonthDeletion : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};
QTEST_MAIN(TestMonthDeletion)
#include "test_monthdeletion.moc"
