/*
 * Hands out the Firebird client's root interfaces and turns its status vectors into DbError.
 * Everything starts at fbMaster(), so the environment is prepared before the first of these
 * interfaces is fetched.
 */
#include "fbutil.h"
#include "connection.h"

#include <QString>
#include <ibase.h>

using namespace Firebird;

IMaster *fbMaster()
{
    static IMaster *master = [] {
        prepareFirebirdEnvironment();
        return fb_get_master_interface();
    }();
    return master;
}

IUtil *fbUtil() { return fbMaster()->getUtilInterface(); }

IProvider *fbProvider()
{
    static IProvider *provider = fbMaster()->getDispatcher();
    return provider;
}

CheckStatus::CheckStatus() : m_wrapper(fbMaster()->getStatus()) {}

CheckStatus::CheckStatus(IStatus *kept) : m_wrapper(kept), m_owned(false) { kept->init(); }

// A kept status is still in use by its owner, so just one obtained from the master is disposed.
CheckStatus::~CheckStatus()
{
    if (m_owned)
        m_wrapper.dispose();
}

DbError toDbError(const FbException &e)
{
    char buf[2048];
    fbUtil()->formatStatus(buf, sizeof buf, e.getStatus());
    const intptr_t *errors = e.getStatus()->getErrors();
    const int sqlcode = static_cast<int>(isc_sqlcode(errors));
    const long gds = (errors && errors[0] == isc_arg_gds) ? static_cast<long>(errors[1]) : 0;
    DbError error(QString::fromLocal8Bit(buf).trimmed(), sqlcode, gds);
    QList<long> codes;
    QList<long> system;
    for (const intptr_t *p = errors; p && *p != isc_arg_end;) {
        if (*p == isc_arg_gds)
            codes << static_cast<long>(p[1]);
        else if (*p == isc_arg_unix || *p == isc_arg_win32)
            system << static_cast<long>(p[1]);
        // An entry is a tag and one value, except a counted string, which has a length and a
        // pointer after its tag; a wrong step would read values as tags.
        p += (*p == isc_arg_cstring) ? 3 : 2;
    }
    error.setGdscodes(codes);
    error.setSystemErrors(system);
    return error;
}
