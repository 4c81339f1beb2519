#pragma once
// Internal helpers around Firebird's client interface; not for windows.
#include "dberror.h"

#include <firebird/Interface.h>

Firebird::IMaster *fbMaster();
Firebird::IUtil *fbUtil();
Firebird::IProvider *fbProvider();

// A status for one call sequence, disposed at scope end; or, over a status its
// owner keeps for many (a statement's), cleared here and left to the owner.
class CheckStatus
{
public:
    CheckStatus();
    explicit CheckStatus(Firebird::IStatus *kept);
    ~CheckStatus();
    CheckStatus(const CheckStatus &) = delete;
    CheckStatus &operator=(const CheckStatus &) = delete;
    Firebird::ThrowStatusWrapper *wrapper() { return &m_wrapper; }

private:
    Firebird::ThrowStatusWrapper m_wrapper;
    bool m_owned = true;
};

DbError toDbError(const Firebird::FbException &e);
