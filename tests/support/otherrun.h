#pragma once
#include "data/billinglock.h"
#include "data/datamodules.h"
#include "db/connection.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <thread>

// Another workstation opening or charging a month of a group type: from before
// its first read until it commits or rolls back it holds the type's billing,
// and what it writes meanwhile is committed with it.
class OtherWorkstationsRun
{
public:
    explicit OtherWorkstationsRun(const QString &database) { m_connection.setDatabaseName(database); }
    ~OtherWorkstationsRun()
    {
        if (m_ending.joinable())
            m_ending.join();
        if (m_watched)
            m_watched->setBeforeStatement({});
    }

    // False when the billing of the type was held elsewhere.
    bool start(int groupType) { return m_data.billing().hold(groupType); }
    DataModules &data() { return m_data; }
    void commit()
    {
        m_connection.commit();
        m_ended = true;
    }
    void rollback()
    {
        m_connection.rollback();
        m_ended = true;
    }
    // Commits `ms` from now, on a thread of its own, while the test goes on.
    void commitIn(int ms)
    {
        m_ending = std::thread([this, ms] {
            QThread::msleep(ms);
            commit();
        });
    }
    // Notes whether `workstation` writes anything before this run ends.
    void watch(Connection &workstation)
    {
        m_watched = &workstation;
        workstation.setBeforeStatement([this](const QString &sql) {
            if (!m_ended && !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                m_writtenMeanwhile = true;
        });
    }
    bool writtenBeforeTheEnd() const { return m_writtenMeanwhile; }
    void waitForCommit()
    {
        if (m_ending.joinable())
            m_ending.join();
    }

private:
    Connection m_connection;
    DataModules m_data{m_connection};
    std::thread m_ending;
    std::atomic<bool> m_ended{false};
    Connection *m_watched = nullptr;
    bool m_writtenMeanwhile = false;
};

// How long units wait for another workstation's hold, for the scope's span.
class BillingWait
{
public:
    explicit BillingWait(int milliseconds) : m_before(billingLockWait()) { setBillingLockWait(milliseconds); }
    ~BillingWait() { setBillingLockWait(m_before); }
    BillingWait(const BillingWait &) = delete;
    BillingWait &operator=(const BillingWait &) = delete;

private:
    int m_before;
};
