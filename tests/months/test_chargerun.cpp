#include "monthsfixture.h"
class TestChargeRun : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};
QTEST_MAIN(TestChargeRun)
#include "test_chargerun.moc"
