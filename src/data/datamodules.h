/*
 * Hands out the access objects of the shared tables from one owner, so that code working on the
 * same connection also shares their statements. Each accessor passes its own slot to one private
 * template, which fills the slot if it is empty and returns the object in it. The modules may be
 * asked for in any order, and one that is never asked for is never built.
 */
#pragma once
#include "arrearsdata.h"
#include "attendancedata.h"
#include "bankdata.h"
#include "billinglock.h"
#include "chargesdata.h"
#include "monthsdata.h"
#include "paymentsdata.h"
#include "personsdata.h"
#include "summariesdata.h"
#include "groupsdata.h"
#include "activitiesdata.h"
#include "settingsdata.h"

#include <memory>

// The modules of the shared tables, bound to one connection: DB->data().charges().
// Each is created on first use; its statements stay prepared until the
// connection detaches.
class DataModules
{
public:
    explicit DataModules(Connection &connection) : m_connection(connection) {}

    PersonsData &persons() { return get(m_persons); }
    MonthsData &months() { return get(m_months); }
    ChargesData &charges() { return get(m_charges); }
    PaymentsData &payments() { return get(m_payments); }
    ArrearsData &arrears() { return get(m_arrears); }
    AttendanceData &attendance() { return get(m_attendance); }
    BankData &bank() { return get(m_bank); }
    BillingLock &billing() { return get(m_billing); }
    SummariesData &summaries() { return get(m_summaries); }
    GroupsData &groups() { return get(m_groups); }
    ActivitiesData &activities() { return get(m_activities); }
    SettingsData &settings() { return get(m_settings); }

private:
    // The slot's type decides which module is built, so a further module needs a slot and an
    // accessor here, and a constructor that takes the connection.
    template <class Module>
    Module &get(std::unique_ptr<Module> &slot)
    {
        if (!slot)
            slot = std::make_unique<Module>(m_connection);
        return *slot;
    }

    // Held by reference and used again whenever a slot is filled, so the connection must outlive
    // this object.
    Connection &m_connection;
    std::unique_ptr<PersonsData> m_persons;
    std::unique_ptr<MonthsData> m_months;
    std::unique_ptr<ChargesData> m_charges;
    std::unique_ptr<PaymentsData> m_payments;
    std::unique_ptr<ArrearsData> m_arrears;
    std::unique_ptr<AttendanceData> m_attendance;
    std::unique_ptr<BankData> m_bank;
    std::unique_ptr<BillingLock> m_billing;
    std::unique_ptr<SummariesData> m_summaries;
    std::unique_ptr<GroupsData> m_groups;
    std::unique_ptr<ActivitiesData> m_activities;
    std::unique_ptr<SettingsData> m_settings;
};

class TDB;
// The modules on db's connection, made on first use: what db.data() gives.
DataModules &dataModules(TDB &db);
