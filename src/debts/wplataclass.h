#pragma once
#include <QDate>

// The running payment of one interest settlement: what the payment has left to
// cover the next arrears row, and its date.
class wplataClass
{
public:
    wplataClass(float amount, const QDate &paymentDate) : amount(amount), paymentDate(paymentDate) {}

    float amount;
    QDate paymentDate;
};
