/*
 * Runs one SQL statement repeatedly through Firebird's client interface. The constructor prepares
 * it and sizes one input and one output message from its metadata; the setters write values into
 * the input message by parameter position, and execute() or fetch() sends that message as it
 * stands. Values stay there between calls, so a caller sets again only what changes. Each fetched
 * row overwrites the one before it.
 */
#pragma once
// The baseline of the benchmarks: Firebird's own interface with a statement
// prepared once, its message built once from the declared parameters and only
// the values changed per call.
#include "db/connection.h"
#include "db/fbutil.h"
#include "db/query.h"

#include <ibase.h>

#include <QDate>
#include <cstring>
#include <vector>

class RawStatement
{
public:
    RawStatement(Connection &c, const char *sql) : m_c(c)
    {
        QStringList names;
        const QByteArray text = rewriteNamedParams(QString::fromLatin1(sql), &names).toLatin1();
        m_stmt = c.attachment()->prepare(m_st.wrapper(), c.transaction(), static_cast<unsigned>(text.size()),
                                         text.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        m_in = m_stmt->getInputMetadata(m_st.wrapper());
        m_out = m_stmt->getOutputMetadata(m_st.wrapper());
        // The resize zero-fills the message, so a parameter that was never set goes out as zero
        // bytes, not as NULL.
        m_inBuf.resize(m_in->getMessageLength(m_st.wrapper()));
        m_outBuf.resize(m_out->getMessageLength(m_st.wrapper()));
    }
    ~RawStatement()
    {
        m_in->release();
        m_out->release();
        // free() also releases the statement's interface, so no release() follows it.
        m_stmt->free(m_st.wrapper());
    }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    // An integer, or the units of an exact number in the parameter's own scale.
    void set(unsigned i, qint64 units)
    {
        // The lowest bit of a type code marks it nullable; masking it lets 497 match SQL_LONG,
        // 496. For a scale of 2, 12.50 is passed as 1250. The units must fit the declared width,
        // since the casts keep only the low bits.
        const unsigned type = m_in->getType(m_st.wrapper(), i) & ~1u;
        unsigned char *at = slot(i);
        if (type == SQL_SHORT) {
            const qint16 v = static_cast<qint16>(units);
            std::memcpy(at, &v, 2);
        } else if (type == SQL_LONG) {
            const qint32 v = static_cast<qint32>(units);
            std::memcpy(at, &v, 4);
        } else {
            std::memcpy(at, &units, 8);
        }
    }
    void setDate(unsigned i, const QDate &d)
    {
        const ISC_DATE date = fbUtil()->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                                                   static_cast<unsigned>(d.day()));
        std::memcpy(slot(i), &date, sizeof date);
    }
    void execute()
    {
        m_stmt->execute(m_st.wrapper(), m_c.transaction(), m_in, m_inBuf.data(), nullptr, nullptr);
    }
    int fetch() // rows read into the output buffer
    {
        Firebird::IResultSet *rs = m_stmt->openCursor(m_st.wrapper(), m_c.transaction(), m_in, m_inBuf.data(), m_out, 0);
        int rows = 0;
        while (rs->fetchNext(m_st.wrapper(), m_outBuf.data()) == Firebird::IStatus::RESULT_OK)
            ++rows;
        rs->close(m_st.wrapper());
        return rows;
    }
    // The same, handing each row's output message to `row`.
    template <class F>
    int fetch(F &&row)
    {
        // The pointer given to `row` is good until the next fetch; fields are found in it by the
        // offsets of output().
        Firebird::IResultSet *rs = m_stmt->openCursor(m_st.wrapper(), m_c.transaction(), m_in, m_inBuf.data(), m_out, 0);
        int rows = 0;
        while (rs->fetchNext(m_st.wrapper(), m_outBuf.data()) == Firebird::IStatus::RESULT_OK) {
            row(static_cast<const unsigned char *>(m_outBuf.data()));
            ++rows;
        }
        rs->close(m_st.wrapper());
        return rows;
    }
    // Borrowed: the destructor releases it, so it must not outlive this object.
    Firebird::IMessageMetadata *output() const { return m_out; }

private:
    // Marks parameter i as not NULL and returns where its value goes.
    unsigned char *slot(unsigned i)
    {
        *reinterpret_cast<short *>(m_inBuf.data() + m_in->getNullOffset(m_st.wrapper(), i)) = 0;
        return m_inBuf.data() + m_in->getOffset(m_st.wrapper(), i);
    }

    Connection &m_c;
    CheckStatus m_st;
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IMessageMetadata *m_in = nullptr;
    Firebird::IMessageMetadata *m_out = nullptr;
    std::vector<unsigned char> m_inBuf, m_outBuf;
};
