#include "query.h"
#include "connection.h"
#include "fbutil.h"
#include "core/charset.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstring>

using namespace Firebird;

namespace {

const unsigned kCharsetIso88592 = 22;

enum SqlType {
    T_VARYING = 448, T_TEXT = 452, T_DOUBLE = 480, T_FLOAT = 482, T_LONG = 496, T_SHORT = 500,
    T_TIMESTAMP = 510, T_BLOB = 520, T_D_FLOAT = 530, T_TIME = 560, T_DATE = 570, T_INT64 = 580,
    T_BOOLEAN = 32764, T_NULL = 32766,
};

bool isDdl(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(CREATE|ALTER|RECREATE|DROP|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+GENERATOR|"
                       "EXECUTE\\s+BLOCK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

} // namespace

QByteArray toIso88592(const QString &text)
{
    // Quotes and dashes pasted from a word processor are stored plain, whichever
    // window saves them.
    const QString plain = plainTypography(text);
    QByteArray out;
    out.reserve(plain.size());
    for (QChar c : plain) {
        const int byte = iso88592Byte(c.unicode());
        if (byte < 0)
            throw DbError(QStringLiteral("Znaku „%1” nie można zapisać w bazie danych. Usuń go lub zastąp innym.")
                              .arg(firstUnstorableChar(plain)));
        out.append(static_cast<char>(byte));
    }
    return out;
}

QString fromIso88592(const char *data, int length)
{
    QString s(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        s[i] = QChar(iso88592Char(static_cast<unsigned char>(data[i])));
    return s;
}

QString rewriteNamedParams(const QString &sql, QStringList *names)
{
    names->clear();
    if (isDdl(sql))
        return sql;
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n
                   && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')
                             || sql.at(j) == QLatin1Char('$')))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('?');
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

Query::Query(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    setObjectName(name);
    m_connection->registerQuery(this);
}

Query::~Query()
{
    unprepare();
    m_connection->unregisterQuery(this);
}

void Query::setSql(const QString &sql)
{
    close();
    unprepare();
    m_sql = sql;
    QStringList order;
    m_positionalSql = rewriteNamedParams(sql, &order);
    m_paramNames.clear();
    m_paramOrder.clear();
    for (const QString &name : order) {
        int idx = m_paramNames.indexOf(name);
        if (idx < 0) {
            m_paramNames.append(name);
            idx = m_paramNames.size() - 1;
        }
        m_paramOrder.append(idx);
    }
    m_values = QVector<QVariant>(m_paramNames.size());
    m_bound = QVector<bool>(m_paramNames.size(), false);
}

bool Query::hasParam(const QString &name) const
{
    return m_paramNames.contains(name.toUpper());
}

void Query::setParam(const QString &name, const QVariant &value)
{
    const int idx = m_paramNames.indexOf(name.toUpper());
    if (idx < 0)
        throw DbError(QStringLiteral("Parametr %1 nie istnieje w zapytaniu %2.").arg(name, objectName()));
    m_values[idx] = value;
    m_bound[idx] = true;
}

void Query::clearParams()
{
    m_values.fill(QVariant());
    m_bound.fill(false);
}

void Query::prepare()
{
    ensurePrepared();
}

void Query::ensurePrepared()
{
    if (m_stmt)
        return;
    ITransaction *tra = m_connection->transaction();
    CheckStatus st;
    try {
        const QByteArray text = toIso88592(m_positionalSql);
        m_stmt = m_connection->attachment()->prepare(st.wrapper(), tra, text.size(), text.constData(), 3,
                                                     IStatement::PREPARE_PREFETCH_METADATA);
    } catch (const FbException &e) {
        m_stmt = nullptr;
        throw toDbError(e);
    }
}

void Query::unprepare()
{
    if (!m_stmt)
        return;
    CheckStatus st;
    try {
        m_stmt->free(st.wrapper());
    } catch (const FbException &) {
        m_stmt->release();
    }
    m_stmt = nullptr;
}

void Query::close()
{
    const bool wasOpen = m_open || !m_rows.isEmpty();
    m_open = false;
    m_rows.clear();
    m_fields.clear();
    m_row = 0;
    if (wasOpen)
        emit closed();
}

void Query::open()
{
    close();
    runStatement(true);
    m_open = true;
    m_row = 0;
    emit opened();
}

void Query::exec()
{
    close();
    runStatement(false);
    if (!m_rows.isEmpty()) {
        m_open = true;
        emit opened();
    }
}

namespace {

struct Buffer
{
    QByteArray data;
    unsigned char *at(unsigned offset) { return reinterpret_cast<unsigned char *>(data.data()) + offset; }
};

QVariant readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD *id, bool text)
{
    CheckStatus st;
    IBlob *blob = att->openBlob(st.wrapper(), tra, id, 0, nullptr);
    QByteArray bytes;
    char chunk[8192];
    for (;;) {
        unsigned len = 0;
        const int r = blob->getSegment(st.wrapper(), sizeof chunk, chunk, &len);
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
            bytes.append(chunk, static_cast<int>(len));
        else
            break;
    }
    blob->close(st.wrapper());
    if (text)
        return fromIso88592(bytes.constData(), bytes.size());
    return bytes;
}

ISC_QUAD writeBlob(IAttachment *att, ITransaction *tra, const QByteArray &bytes)
{
    CheckStatus st;
    ISC_QUAD id;
    IBlob *blob = att->createBlob(st.wrapper(), tra, &id, 0, nullptr);
    for (int pos = 0; pos < bytes.size(); pos += 32000) {
        const int len = qMin(32000, static_cast<int>(bytes.size()) - pos);
        blob->putSegment(st.wrapper(), static_cast<unsigned>(len), bytes.constData() + pos);
    }
    blob->close(st.wrapper());
    return id;
}

qint64 pow10i(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

void Query::runStatement(bool wantRows)
{
    for (int i = 0; i < m_paramNames.size(); ++i)
        if (!m_bound.at(i))
            throw DbError(QStringLiteral("Parametr %1 nie ma wartości.").arg(m_paramNames.at(i)));
    ensurePrepared();
    ITransaction *tra = m_connection->transaction();
    IAttachment *att = m_connection->attachment();
    CheckStatus st;
    IMessageMetadata *inMeta = nullptr;
    IMessageMetadata *outMeta = nullptr;
    IMetadataBuilder *builder = nullptr;
    IResultSet *rs = nullptr;
    try {
        // Input: each value travels in its own type; the server converts it to the
        // parameter's type and reports overflow, truncation or a bad conversion.
        IMessageMetadata *declared = m_stmt->getInputMetadata(st.wrapper());
        const unsigned count = declared->getCount(st.wrapper());
        if (count != static_cast<unsigned>(m_paramOrder.size())) {
            declared->release();
            throw DbError(QStringLiteral("Liczba parametrów zapytania %1 nie zgadza się.").arg(objectName()));
        }
        QVector<QByteArray> texts(static_cast<int>(count));
        Buffer in;
        if (count > 0) {
            builder = declared->getBuilder(st.wrapper());
            for (unsigned i = 0; i < count; ++i) {
                const QVariant &v = m_values.at(m_paramOrder.at(static_cast<int>(i)));
                const unsigned declType = declared->getType(st.wrapper(), i) & ~1u;
                if (!v.isValid() || v.isNull()) {
                    continue; // keeps the declared type; only the null flag is set
                }
                const int typeId = v.userType();
                if (typeId == qMetaTypeId<Decimal>()) {
                    builder->setType(st.wrapper(), i, T_INT64 + 1);
                    builder->setSubType(st.wrapper(), i, 0);
                    builder->setLength(st.wrapper(), i, 8);
                    builder->setScale(st.wrapper(), i, -v.value<Decimal>().scale());
                } else if (typeId == QMetaType::QDate) {
                    builder->setType(st.wrapper(), i, T_DATE + 1);
                    builder->setLength(st.wrapper(), i, 4);
                    builder->setScale(st.wrapper(), i, 0);
                } else if (typeId == QMetaType::QDateTime) {
                    builder->setType(st.wrapper(), i, T_TIMESTAMP + 1);
                    builder->setLength(st.wrapper(), i, 8);
                    builder->setScale(st.wrapper(), i, 0);
                } else if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
                    builder->setType(st.wrapper(), i, T_DOUBLE + 1);
                    builder->setLength(st.wrapper(), i, 8);
                    builder->setScale(st.wrapper(), i, 0);
                } else if (typeId == QMetaType::Int || typeId == QMetaType::LongLong
                           || typeId == QMetaType::UInt || typeId == QMetaType::Short
                           || typeId == QMetaType::Bool) {
                    builder->setType(st.wrapper(), i, T_INT64 + 1);
                    builder->setSubType(st.wrapper(), i, 0);
                    builder->setLength(st.wrapper(), i, 8);
                    builder->setScale(st.wrapper(), i, 0);
                } else if (declType == T_BLOB) {
                    // Text for a BLOB parameter goes in as a blob of its own.
                } else {
                    const QByteArray bytes = typeId == QMetaType::QByteArray ? v.toByteArray()
                                                                             : toIso88592(v.toString());
                    texts[static_cast<int>(i)] = bytes;
                    builder->setType(st.wrapper(), i, T_VARYING + 1);
                    builder->setLength(st.wrapper(), i, static_cast<unsigned>(qMax(1, static_cast<int>(bytes.size()))));
                    builder->setScale(st.wrapper(), i, 0);
                    builder->setCharSet(st.wrapper(), i, kCharsetIso88592);
                }
            }
            inMeta = builder->getMetadata(st.wrapper());
            builder->release();
            builder = nullptr;
            in.data = QByteArray(static_cast<int>(inMeta->getMessageLength(st.wrapper())), '\0');
            for (unsigned i = 0; i < count; ++i) {
                const QVariant &v = m_values.at(m_paramOrder.at(static_cast<int>(i)));
                const unsigned off = inMeta->getOffset(st.wrapper(), i);
                short *nullFlag = reinterpret_cast<short *>(in.at(inMeta->getNullOffset(st.wrapper(), i)));
                if (!v.isValid() || v.isNull()) {
                    *nullFlag = -1;
                    continue;
                }
                *nullFlag = 0;
                const unsigned type = inMeta->getType(st.wrapper(), i) & ~1u;
                switch (type) {
                case T_INT64: {
                    const qint64 n = v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().units()
                                                                           : v.toLongLong();
                    std::memcpy(in.at(off), &n, 8);
                    break;
                }
                case T_DATE: {
                    const QDate d = v.toDate();
                    const ISC_DATE date = fbUtil()->encodeDate(static_cast<unsigned>(d.year()),
                                                               static_cast<unsigned>(d.month()),
                                                               static_cast<unsigned>(d.day()));
                    std::memcpy(in.at(off), &date, sizeof date);
                    break;
                }
                case T_TIMESTAMP: {
                    const QDateTime dt = v.toDateTime();
                    ISC_TIMESTAMP ts;
                    ts.timestamp_date = fbUtil()->encodeDate(static_cast<unsigned>(dt.date().year()),
                                                             static_cast<unsigned>(dt.date().month()),
                                                             static_cast<unsigned>(dt.date().day()));
                    const QTime t = dt.time();
                    ts.timestamp_time = fbUtil()->encodeTime(static_cast<unsigned>(t.hour()),
                                                             static_cast<unsigned>(t.minute()),
                                                             static_cast<unsigned>(t.second()),
                                                             static_cast<unsigned>(t.msec() * 10));
                    std::memcpy(in.at(off), &ts, sizeof ts);
                    break;
                }
                case T_DOUBLE: {
                    const double d = v.toDouble();
                    std::memcpy(in.at(off), &d, 8);
                    break;
                }
                case T_BLOB: {
                    const QByteArray bytes = v.userType() == QMetaType::QByteArray ? v.toByteArray()
                                                                                   : toIso88592(v.toString());
                    const ISC_QUAD id = writeBlob(att, tra, bytes);
                    std::memcpy(in.at(off), &id, sizeof id);
                    break;
                }
                case T_VARYING: {
                    const QByteArray &bytes = texts.at(static_cast<int>(i));
                    const unsigned short len = static_cast<unsigned short>(bytes.size());
                    std::memcpy(in.at(off), &len, 2);
                    std::memcpy(in.at(off + 2), bytes.constData(), len);
                    break;
                }
                default:
                    throw DbError(QStringLiteral("Nieobsługiwany typ parametru %1.").arg(type));
                }
            }
        }
        declared->release();

        outMeta = m_stmt->getOutputMetadata(st.wrapper());
        const unsigned outCount = outMeta->getCount(st.wrapper());
        m_fields.clear();
        for (unsigned i = 0; i < outCount; ++i)
            m_fields << QString::fromUtf8(outMeta->getAlias(st.wrapper(), i)).toUpper();
        Buffer out;
        out.data = QByteArray(static_cast<int>(outMeta->getMessageLength(st.wrapper())), '\0');

        auto readRow = [&]() {
            QVector<QVariant> row(static_cast<int>(outCount));
            for (unsigned i = 0; i < outCount; ++i) {
                const short isNull = *reinterpret_cast<short *>(out.at(outMeta->getNullOffset(st.wrapper(), i)));
                if (isNull)
                    continue;
                const unsigned off = outMeta->getOffset(st.wrapper(), i);
                const unsigned type = outMeta->getType(st.wrapper(), i) & ~1u;
                const int scale = outMeta->getScale(st.wrapper(), i);
                const unsigned len = outMeta->getLength(st.wrapper(), i);
                QVariant v;
                switch (type) {
                case T_TEXT:
                    v = fromIso88592(reinterpret_cast<const char *>(out.at(off)), static_cast<int>(len));
                    break;
                case T_VARYING: {
                    unsigned short l;
                    std::memcpy(&l, out.at(off), 2);
                    v = fromIso88592(reinterpret_cast<const char *>(out.at(off + 2)), l);
                    break;
                }
                case T_SHORT: case T_LONG: case T_INT64: {
                    qint64 n = 0;
                    if (type == T_SHORT) { qint16 s; std::memcpy(&s, out.at(off), 2); n = s; }
                    else if (type == T_LONG) { qint32 s; std::memcpy(&s, out.at(off), 4); n = s; }
                    else std::memcpy(&n, out.at(off), 8);
                    if (scale < 0)
                        v = QVariant::fromValue(Decimal(n, -scale));
                    else if (scale > 0)
                        v = n * pow10i(scale);
                    else
                        v = n;
                    break;
                }
                case T_FLOAT: { float f; std::memcpy(&f, out.at(off), 4); v = static_cast<double>(f); break; }
                case T_DOUBLE: case T_D_FLOAT: { double d; std::memcpy(&d, out.at(off), 8); v = d; break; }
                case T_DATE: {
                    ISC_DATE d; std::memcpy(&d, out.at(off), sizeof d);
                    unsigned y, m, dd;
                    fbUtil()->decodeDate(d, &y, &m, &dd);
                    v = QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(dd));
                    break;
                }
                case T_TIME: {
                    ISC_TIME t; std::memcpy(&t, out.at(off), sizeof t);
                    unsigned h, mi, s, frac;
                    fbUtil()->decodeTime(t, &h, &mi, &s, &frac);
                    v = QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(frac / 10));
                    break;
                }
                case T_TIMESTAMP: {
                    ISC_TIMESTAMP ts; std::memcpy(&ts, out.at(off), sizeof ts);
                    unsigned y, m, dd, h, mi, s, frac;
                    fbUtil()->decodeDate(ts.timestamp_date, &y, &m, &dd);
                    fbUtil()->decodeTime(ts.timestamp_time, &h, &mi, &s, &frac);
                    v = QDateTime(QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(dd)),
                                  QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(frac / 10)));
                    break;
                }
                case T_BOOLEAN: v = *out.at(off) != 0; break;
                case T_BLOB: {
                    ISC_QUAD id; std::memcpy(&id, out.at(off), sizeof id);
                    v = readBlob(att, tra, &id, outMeta->getSubType(st.wrapper(), i) == 1);
                    break;
                }
                default:
                    break;
                }
                row[static_cast<int>(i)] = v;
            }
            m_rows.append(row);
        };

        const unsigned stmtType = m_stmt->getType(st.wrapper());
        const bool isSelect = stmtType == isc_info_sql_stmt_select || stmtType == isc_info_sql_stmt_select_for_upd;
        m_rows.clear();
        if (isSelect) {
            rs = m_stmt->openCursor(st.wrapper(), tra, inMeta, inMeta ? in.data.data() : nullptr, outMeta, 0);
            while (rs->fetchNext(st.wrapper(), out.data.data()) == IStatus::RESULT_OK)
                readRow();
            rs->close(st.wrapper());
            rs = nullptr;
            m_rowsAffected = m_rows.size();
        } else {
            m_stmt->execute(st.wrapper(), tra, inMeta, inMeta ? in.data.data() : nullptr,
                            outCount ? outMeta : nullptr, outCount ? out.data.data() : nullptr);
            if (outCount)
                readRow();
            m_rowsAffected = static_cast<int>(m_stmt->getAffectedRecords(st.wrapper()));
        }
        (void)wantRows;
        outMeta->release();
        if (inMeta)
            inMeta->release();
    } catch (...) {
        // Free what the failed call left behind; a Firebird error becomes a DbError.
        if (rs)
            rs->release();
        if (builder)
            builder->release();
        if (outMeta)
            outMeta->release();
        if (inMeta)
            inMeta->release();
        m_rows.clear();
        try {
            throw;
        } catch (const FbException &e) {
            throw toDbError(e);
        }
    }
}

void Query::setRow(int row)
{
    m_row = qBound(0, row, static_cast<int>(m_rows.size()));
    emit rowChanged(m_row);
}

bool Query::locate(const QString &field, const QVariant &value)
{
    const int col = fieldIndex(field);
    if (col < 0)
        return false;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant &v = m_rows.at(r).at(col);
        bool same;
        if (v.userType() == qMetaTypeId<Decimal>() || value.userType() == qMetaTypeId<Decimal>()) {
            Decimal a, b;
            same = Decimal::parse(v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString() : v.toString(), &a)
                && Decimal::parse(value.userType() == qMetaTypeId<Decimal>() ? value.value<Decimal>().toString() : value.toString(), &b)
                && a == b;
        } else if (v.userType() == QMetaType::LongLong) {
            bool ok = false;
            const qint64 n = value.toLongLong(&ok);
            same = ok && n == v.toLongLong();
        } else {
            same = v == value;
        }
        if (same) {
            setRow(r);
            return true;
        }
    }
    return false;
}

int Query::fieldIndex(const QString &field) const
{
    return m_fields.indexOf(field.toUpper());
}

QVariant Query::value(const QString &field) const
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw DbError(QStringLiteral("Pole %1 nie istnieje w zapytaniu %2.").arg(field, objectName()));
    if (m_row >= m_rows.size())
        return QVariant();
    return m_rows.at(m_row).at(col);
}

qint64 Query::asInt(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid())
        return 0;
    if (v.userType() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(v.toString()));
        return n;
    }
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().rescaled(0).units();
    return v.toLongLong();
}

QString Query::asString(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid())
        return QString();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toString();
    if (v.userType() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

long double Query::asNumber(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid())
        return 0;
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toLongDouble();
    if (v.userType() == QMetaType::QString) {
        Decimal d;
        if (!Decimal::parse(v.toString(), &d))
            throw DbError(QStringLiteral("'%1' nie jest poprawną liczbą.").arg(v.toString()));
        return d.toLongDouble();
    }
    return static_cast<long double>(v.toDouble());
}

Decimal Query::asDecimal(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid())
        return Decimal();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    if (v.userType() == QMetaType::LongLong)
        return Decimal(v.toLongLong(), 0);
    if (v.userType() == QMetaType::Double)
        return Decimal::fromDouble(v.toDouble(), 4);
    Decimal d;
    if (!Decimal::parse(v.toString(), &d))
        throw DbError(QStringLiteral("'%1' nie jest poprawną liczbą.").arg(v.toString()));
    return d;
}

QDate Query::asDate(const QString &field) const
{
    const QVariant v = value(field);
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}
