/*
 * Runs SQL text with :NAME parameters on a Firebird attachment and gives the result back by field
 * name. setSql takes the parsed text from the connection and sizes the value slots, and the
 * setters fill them. open, exec and fetchRows all go through runStatement, which borrows a
 * prepared statement, lays the values out in an input message and executes it. Rows are then kept
 * in m_rows for the readers by name, or handed one at a time to a handler as a FetchedRow over the
 * output message. Every parameter needs a value before a run, if only a null one.
 */
#include "query.h"
#include "connection.h"
#include "fbutil.h"
#include "prepared.h"
#include "core/charset.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstring>

using namespace Firebird;

namespace {

// Declared for each text parameter in inputLayout, so the server knows which encoding the bytes
// from toIso88592 are in.
const unsigned kCharsetIso88592 = 22;
// The longest VARCHAR in bytes; textLength stops its doubling here.
const unsigned kMaxVarchar = 32765;

// The codes are all even: Firebird keeps the lowest bit of a type for "may be null". Types are
// stored here with that bit masked off, and inputLayout adds it back with type + 1.
enum SqlType {
    T_VARYING = 448, T_TEXT = 452, T_DOUBLE = 480, T_FLOAT = 482, T_LONG = 496, T_SHORT = 500,
    T_TIMESTAMP = 510, T_BLOB = 520, T_D_FLOAT = 530, T_TIME = 560, T_DATE = 570, T_INT64 = 580,
    T_BOOLEAN = 32764, T_NULL = 32766,
};

} // namespace

// Looks only at the first words after leading white space. EXECUTE BLOCK and SET GENERATOR are in
// the list too, so rewriteNamedParams leaves the colons in a block's body alone. The \b keeps a
// longer word such as CREATED from matching.
bool isDdlStatement(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(CREATE|ALTER|RECREATE|DROP|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+GENERATOR|"
                       "EXECUTE\\s+BLOCK)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Gives one byte for each QChar, or throws a DbError naming a character that has no byte, so a
// caller never gets a partly converted text.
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

// Each byte becomes one character, which is why the string can be sized up front and left
// uninitialized until the loop fills it. The cast to unsigned char matters where char is signed:
// byte 0xB1 (ą) must look up 177, not a negative number.
QString fromIso88592(const char *data, int length)
{
    QString s(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        s[i] = QChar(iso88592Char(static_cast<unsigned char>(data[i])));
    return s;
}

// Replaces each :NAME by '?' and appends the name in upper case once per occurrence, repeats
// included. "A = :x OR B = ':y' OR C = :x" becomes "A = ? OR B = ':y' OR C = ?" with the names X,
// X. DDL comes back unchanged with no names.
QString rewriteNamedParams(const QString &sql, QStringList *names)
{
    names->clear();
    if (isDdlStatement(sql))
        return sql;
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote stays inside the literal, so 'it''s :x' is copied whole. With no
            // closing quote j ends at n, mid() stops at the end of the text and the outer loop
            // finishes.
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
            // The line break itself is not part of the copy; the next pass takes it as an ordinary
            // character.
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
            // The first character had to be a letter or underscore, so a colon before a digit, as
            // in the array bounds 1:5, is copied as it stands. Digits and '$' count from the
            // second character on.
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

namespace {

// A list seen before is mostly the same list (a map's own), found by its address.
bool sameList(const QStringList &a, const QStringList &b)
{
    // The address test holds because the cache keeps its own copy of the list: while that copy
    // shares the data, the memory can't be reused, and a caller who changes his list gets a new
    // block. Equal lists at different addresses are still found by content.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

// The connection is used without a check from here to the destructor, so it must outlive the
// query.
Query::Query(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    setObjectName(name);
    m_connection->registerQuery(this);
}

Query::~Query()
{
    // The statement goes back to the connection before the query is struck off its register.
    unprepare();
    m_connection->unregisterQuery(this);
}

// Setting the same text again drops the rows and values but keeps the prepared statement, the
// parameter names and both index caches, so repeated use costs no new prepare. A new text replaces
// all of them.
void Query::setSql(const QString &sql)
{
    close();
    if (sql == m_sql) {
        clearParams();
        return;
    }
    unprepare();
    m_sql = sql;
    const ParsedSql &parsed = m_connection->parse(sql);
    m_positionalSql = parsed.positional;
    m_positionalBytes = parsed.bytes;
    m_paramNames = parsed.names;
    m_paramOrder = parsed.order;
    // One slot per unique name, not per '?': for "A = :X OR B = :X" there is one value, and
    // m_paramOrder is 0, 0.
    m_values = QVector<QVariant>(m_paramNames.size());
    m_bound = QVector<bool>(m_paramNames.size(), false);
    // The cached indexes point into the old m_paramNames. The field cache has already been emptied
    // by unprepare().
    m_indexCache.clear();
}

// Bound once per column per row in runs over many persons: no copy of the name.
int Query::paramIndex(const QString &name) const
{
    // Names come as written in the statement, so the same spelling is tried
    // first (a byte compare) and letter case ignored only after.
    for (int i = 0; i < m_paramNames.size(); ++i)
        if (m_paramNames.at(i) == name)
            return i;
    // Comparing sizes first rejects most names cheaply before the slower comparison without case.
    for (int i = 0; i < m_paramNames.size(); ++i) {
        const QString &p = m_paramNames.at(i);
        if (p.size() == name.size() && p.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Query::hasParam(const QString &name) const
{
    return paramIndex(name) >= 0;
}

// A null value counts as bound too. Values stay for later runs until they are overwritten or
// clearParams() is called, so a loop need set only what changes.
void Query::setParam(const QString &name, const QVariant &value)
{
    const int idx = paramIndex(name);
    if (idx < 0)
        throw DbError(QStringLiteral("Parametr %1 nie istnieje w zapytaniu %2.").arg(name, objectName()));
    m_values[idx] = value;
    m_bound[idx] = true;
}

// The index counts the unique names, not the '?' marks. The -1 that paramIndexes() gives for an
// unknown name ends in the exception here.
void Query::setParamAt(int index, const QVariant &value)
{
    if (index < 0 || index >= m_values.size())
        throw DbError(QStringLiteral("Parametr nr %1 nie istnieje w zapytaniu %2.").arg(index).arg(objectName()));
    m_values[index] = value;
    m_bound[index] = true;
}

// Looks a whole list of names up once, so that row loops can go on with setParamAt(). An unknown
// name gets -1 instead of an exception. The result refers into the cache, which setSql() empties,
// so it must not be held across a new text.
const QVector<int> &Query::paramIndexes(const QStringList &names) const
{
    for (const auto &cached : qAsConst(m_indexCache))
        if (sameList(cached.first, names))
            return cached.second;
    QVector<int> indexes;
    indexes.reserve(names.size());
    for (const QString &name : names)
        indexes << paramIndex(name);
    m_indexCache.append(qMakePair(names, indexes));
    return m_indexCache.last().second;
}

void Query::clearParams()
{
    // fill() keeps the sizes, so the slots stay and the next run refuses to start until each has
    // been set again.
    m_values.fill(QVariant());
    m_bound.fill(false);
}

void Query::prepare()
{
    ensurePrepared();
}

void Query::ensurePrepared()
{
    // The bytes are empty when the text can't be encoded. Converting it again here then raises the
    // DbError that names the character, so a bad text fails at prepare and not in setSql().
    if (!m_prepared)
        m_prepared = m_connection->acquireStatement(m_positionalBytes.isEmpty() ? toIso88592(m_positionalSql)
                                                                                : m_positionalBytes);
}

void Query::unprepare()
{
    // The cached columns belong to the statement being let go; the next one may have others, even
    // for the same text.
    m_fieldCache.clear();
    if (!m_prepared)
        return;
    PreparedStatement *statement = m_prepared;
    // Cleared before the call, so that the query never holds a pointer to a statement it has
    // already given back.
    m_prepared = nullptr;
    m_connection->releaseStatement(statement);
}

// Ends the result, not the statement: the prepared statement and the bound values remain for
// another run.
void Query::close()
{
    m_open = false;
    m_rows.clear();
    m_fields.clear();
    m_row = 0;
}

// All rows are in m_rows when this returns. The query counts as open even with no rows, but stays
// closed when the run throws.
void Query::open()
{
    close();
    runStatement(nullptr);
    m_open = true;
    m_row = 0;
}

// Unlike open(), leaves the query open only when the statement gave a row, as INSERT ... RETURNING
// does, so that its fields can be read.
void Query::exec()
{
    close();
    runStatement(nullptr);
    if (!m_rows.isEmpty())
        m_open = true;
}

namespace {

// A message the statement keeps (not shared, so writing to it copies nothing).
struct Buffer
{
    unsigned char *base = nullptr;
    unsigned char *at(unsigned offset) { return base + offset; }
};

Buffer messageOf(QByteArray &kept) { return {reinterpret_cast<unsigned char *>(kept.data())}; }

QVariant readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD *id, bool text)
{
    // RESULT_SEGMENT means that the segment is longer than the chunk and its rest comes with the
    // next call, so those bytes are appended just like a full segment. Any other result ends the
    // loop.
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

// The blob is created in the given transaction, and the statement that stores the returned id has
// to run in the same one. Empty input still creates a blob, with no segment in it.
ISC_QUAD writeBlob(IAttachment *att, ITransaction *tra, const QByteArray &bytes)
{
    CheckStatus st;
    ISC_QUAD id;
    IBlob *blob = att->createBlob(st.wrapper(), tra, &id, 0, nullptr);
    // A segment's length is a 16-bit number, so long content is split: 70000 bytes go as 32000,
    // 32000 and 6000.
    for (int pos = 0; pos < bytes.size(); pos += 32000) {
        const int len = qMin(32000, static_cast<int>(bytes.size()) - pos);
        blob->putSegment(st.wrapper(), static_cast<unsigned>(len), bytes.constData() + pos);
    }
    blob->close(st.wrapper());
    return id;
}

// Gives 1 for zero or a negative n. 18 is the largest exponent whose result fits a qint64.
qint64 pow10i(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

namespace {

// How a bound value travels: N null, D decimal, d date, t timestamp, f double,
// i integer, B a blob parameter's text or bytes, s text.
char valueKind(const QVariant &v, unsigned declaredType)
{
    // Comes before the type checks, since a QVariant can have a type and still be null.
    // runStatement repeats this test for the null flag, and the two must agree: an 'N' parameter
    // keeps its declared type, so a value must not be written to it.
    if (!v.isValid() || v.isNull())
        return 'N';
    const int typeId = v.userType();
    if (typeId == qMetaTypeId<Decimal>())
        return 'D';
    switch (typeId) {
    case QMetaType::QDate: return 'd';
    case QMetaType::QDateTime: return 't';
    case QMetaType::Double: case QMetaType::Float: return 'f';
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short:
    case QMetaType::Bool: return 'i';
    // The declared type counts only for values not matched above; a number bound to a blob
    // parameter still travels as a number. Types without a case, such as QTime, go as text.
    default: return declaredType == T_BLOB ? 'B' : 's';
    }
}

// The length a text of `size` bytes travels in.
unsigned textLength(int size)
{
    // Doubles from 32: 20 bytes travel in 32, 33 in 64. For 20000 the doubling reaches 32768, over
    // the limit, so the result is 32765. A text of 40000 bytes keeps its own length.
    const unsigned bytes = static_cast<unsigned>(size);
    unsigned length = 32;
    while (length < bytes)
        length *= 2;
    return length > kMaxVarchar ? qMax(bytes, kMaxVarchar) : length;
}

// The input message of a statement for the types of the values bound: each value
// travels in its own type and the server converts it to the parameter's type,
// reporting overflow, truncation or a bad conversion. A text travels as VARCHAR
// of a rounded-up length, so that texts of similar length share one message.
// `kinds` are the values' valueKind().
InputLayout &inputLayout(PreparedStatement &s, const QVariant *const *values, const char *kinds,
                         const QByteArray *texts, int count, CheckStatus &st)
{
    // The key holds whatever changes the message's shape: the kind, a decimal's scale, a text's
    // rounded length. An integer and a text of 10 bytes give 'i', 's' and the four bytes of 32; a
    // text of 30 bytes gives the same key and reuses the layout.
    QVarLengthArray<char, 256> keyBytes;
    for (int i = 0; i < count; ++i) {
        const char kind = kinds[i];
        keyBytes.append(kind);
        if (kind == 'D') {
            keyBytes.append(static_cast<char>(values[i]->value<Decimal>().scale()));
        } else if (kind == 's') {
            const unsigned length = textLength(texts[i].size());
            keyBytes.append(reinterpret_cast<const char *>(&length), sizeof length);
        }
    }
    // Looked up without a copy of the key; a new layout keeps one.
    const QByteArray key = QByteArray::fromRawData(keyBytes.constData(), static_cast<int>(keyBytes.size()));
    const auto found = s.layouts.find(key);
    if (found != s.layouts.end())
        return found.value();
    // Keeps the number of layouts bounded by dropping them all at 16. clear() would not release
    // the metadata, which are plain pointers, so that is done first. A layout from an earlier run
    // must not be held beyond this point.
    if (s.layouts.size() >= 16) {
        for (const InputLayout &old : qAsConst(s.layouts))
            old.meta->release();
        s.layouts.clear();
    }

    // The builder starts from the server's own description, so a parameter that the switch leaves
    // alone keeps its declared type and length.
    IMetadataBuilder *builder = s.input->getBuilder(st.wrapper());
    InputLayout layout;
    try {
        for (int n = 0; n < count; ++n) {
            const unsigned i = static_cast<unsigned>(n);
            const auto describe = [&](unsigned type, unsigned length, int scale) {
                // The added bit marks the parameter as able to be null, whatever the server
                // declared.
                builder->setType(st.wrapper(), i, type + 1);
                // A parameter declared NUMERIC or DECIMAL carries a sub type, which would
                // otherwise remain from the server's description.
                if (type == T_INT64)
                    builder->setSubType(st.wrapper(), i, 0);
                builder->setLength(st.wrapper(), i, length);
                builder->setScale(st.wrapper(), i, scale);
            };
            switch (kinds[n]) {
            case 'N': // keeps the declared type; only the null flag is set
            case 'B': // a blob parameter gets a blob of its own
                break;
            case 'D':
                // Decimal counts decimals upwards and Firebird as a negative exponent: 12.34 is
                // 1234 units with scale 2 and is described with -2.
                describe(T_INT64, 8, -values[n]->value<Decimal>().scale());
                break;
            case 'i':
                describe(T_INT64, 8, 0);
                break;
            case 'd':
                describe(T_DATE, 4, 0);
                break;
            case 't':
                describe(T_TIMESTAMP, 8, 0);
                break;
            case 'f':
                describe(T_DOUBLE, 8, 0);
                break;
            default:
                describe(T_VARYING, textLength(texts[n].size()), 0);
                builder->setCharSet(st.wrapper(), i, kCharsetIso88592);
            }
        }
        layout.meta = builder->getMetadata(st.wrapper());
        builder->release();
        // Nulled so that the catch block does not release the builder a second time if a later
        // call throws.
        builder = nullptr;
        layout.length = layout.meta->getMessageLength(st.wrapper());
        layout.message = QByteArray(static_cast<int>(layout.length), '\0');
        for (unsigned i = 0; i < static_cast<unsigned>(count); ++i) {
            PreparedColumn p;
            // Type and offsets are read once and kept, so a run that finds its layout needs no
            // metadata calls to fill the message.
            p.type = layout.meta->getType(st.wrapper(), i) & ~1u;
            p.offset = layout.meta->getOffset(st.wrapper(), i);
            p.nullOffset = layout.meta->getNullOffset(st.wrapper(), i);
            layout.params.append(p);
        }
    } catch (...) {
        // Both are plain counted pointers that nothing else would release. The layout is not in
        // the hash yet, so it leaves no trace.
        if (builder)
            builder->release();
        if (layout.meta)
            layout.meta->release();
        throw;
    }
    // The hash entry now owns the metadata. The returned reference is for the current run, since
    // later insertions or the clearing above can end it.
    return s.layouts.insert(QByteArray(key.constData(), key.size()), layout).value();
}

// The caller must have checked the null flag, as the bytes of a null column mean nothing. Values
// are copied out with memcpy, which asks nothing of their alignment in the message.
QVariant readValue(const PreparedColumn &c, const unsigned char *data, IAttachment *att, ITransaction *tra)
{
    const unsigned char *at = data + c.offset;
    switch (c.type) {
    // CHAR comes in its full declared length and nothing is trimmed: "AB" in a CHAR(5) reads with
    // three blanks behind it.
    case T_TEXT:
        return fromIso88592(reinterpret_cast<const char *>(at), static_cast<int>(c.length));
    // VARCHAR is a two-byte length followed by that many bytes.
    case T_VARYING: {
        unsigned short l;
        std::memcpy(&l, at, 2);
        return fromIso88592(reinterpret_cast<const char *>(at + 2), l);
    }
    case T_SHORT: case T_LONG: case T_INT64: {
        qint64 n = 0;
        if (c.type == T_SHORT) { qint16 v; std::memcpy(&v, at, 2); n = v; }
        else if (c.type == T_LONG) { qint32 v; std::memcpy(&v, at, 4); n = v; }
        else std::memcpy(&n, at, 8);
        // A stored 1234 with scale -2 becomes Decimal(1234, 2), that is 12.34; a stored 5 with
        // scale 2 becomes 500. Whole numbers of every width come out as qint64, which is why
        // locate() and asDecimal() test for LongLong alone.
        if (c.scale < 0)
            return QVariant::fromValue(Decimal(n, -c.scale));
        if (c.scale > 0)
            return n * pow10i(c.scale);
        return n;
    }
    case T_FLOAT: { float f; std::memcpy(&f, at, 4); return static_cast<double>(f); }
    case T_DOUBLE: case T_D_FLOAT: { double d; std::memcpy(&d, at, 8); return d; }
    case T_DATE: {
        ISC_DATE d; std::memcpy(&d, at, sizeof d);
        unsigned y, m, dd;
        fbUtil()->decodeDate(d, &y, &m, &dd);
        return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(dd));
    }
    case T_TIME: {
        ISC_TIME t; std::memcpy(&t, at, sizeof t);
        unsigned h, mi, s, frac;
        fbUtil()->decodeTime(t, &h, &mi, &s, &frac);
        // Firebird counts fractions in ten-thousandths of a second: 1234 becomes 123 ms, and the
        // last digit is lost.
        return QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(frac / 10));
    }
    case T_TIMESTAMP: {
        ISC_TIMESTAMP ts; std::memcpy(&ts, at, sizeof ts);
        unsigned y, m, dd, h, mi, s, frac;
        fbUtil()->decodeDate(ts.timestamp_date, &y, &m, &dd);
        fbUtil()->decodeTime(ts.timestamp_time, &h, &mi, &s, &frac);
        return QDateTime(QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(dd)),
                         QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(frac / 10)));
    }
    case T_BOOLEAN:
        return *at != 0;
    case T_BLOB: {
        ISC_QUAD id; std::memcpy(&id, at, sizeof id);
        // Sub type 1 is a text blob and gives a QString; the others give their bytes as a
        // QByteArray.
        return readBlob(att, tra, &id, c.subType == 1);
    }
    default:
        return QVariant();
    }
}

// Gives the stored number without its scale. Types other than SHORT and LONG are read as eight
// bytes, so this is for whole-number columns only.
qint64 integerAt(const PreparedColumn &c, const unsigned char *at)
{
    switch (c.type) {
    case T_SHORT: {
        qint16 v;
        std::memcpy(&v, at, 2);
        return v;
    }
    case T_LONG: {
        qint32 v;
        std::memcpy(&v, at, 4);
        return v;
    }
    default: {
        qint64 v;
        std::memcpy(&v, at, 8);
        return v;
    }
    }
}

} // namespace

// A FetchedRow reads straight from the statement's output message, which the next fetch
// overwrites. It is good only during the handler call it was passed to.
int FetchedRow::count() const { return m_statement.columns.size(); }

// Tells which typed getter fits the column; for Other, such as timestamps and blobs, value() is
// the one to use. It looks at the column's type, not at the row, so isNull() has to be asked
// separately.
FetchedRow::Kind FetchedRow::kind(int column) const
{
    const PreparedColumn &c = m_statement.columns.at(column);
    switch (c.type) {
    case T_SHORT: case T_LONG: case T_INT64:
        return c.scale < 0 ? Exact : Integer;
    case T_TEXT: case T_VARYING:
        return Text;
    case T_DATE:
        return Date;
    case T_FLOAT: case T_DOUBLE: case T_D_FLOAT:
        return Real;
    default:
        return Other;
    }
}

bool FetchedRow::isNull(int column) const
{
    short flag;
    std::memcpy(&flag, m_data + m_statement.columns.at(column).nullOffset, sizeof flag);
    return flag != 0;
}

// For columns of kind Integer. Neither the kind nor the null flag is checked, here or in the other
// typed getters, and a negative scale is ignored: 12.34 would give 1234.
qint64 FetchedRow::integer(int column) const
{
    const PreparedColumn &c = m_statement.columns.at(column);
    const qint64 n = integerAt(c, m_data + c.offset);
    return c.scale > 0 ? n * pow10i(c.scale) : n;
}

Decimal FetchedRow::exact(int column) const
{
    const PreparedColumn &c = m_statement.columns.at(column);
    return Decimal(integerAt(c, m_data + c.offset), -c.scale);
}

// Any type but CHAR is read as VARCHAR, so the column must be of kind Text.
QString FetchedRow::text(int column) const
{
    const PreparedColumn &c = m_statement.columns.at(column);
    const unsigned char *at = m_data + c.offset;
    if (c.type == T_TEXT)
        return fromIso88592(reinterpret_cast<const char *>(at), static_cast<int>(c.length));
    unsigned short length;
    std::memcpy(&length, at, 2);
    return fromIso88592(reinterpret_cast<const char *>(at + 2), length);
}

QDate FetchedRow::date(int column) const
{
    const PreparedColumn &c = m_statement.columns.at(column);
    ISC_DATE d;
    std::memcpy(&d, m_data + c.offset, sizeof d);
    unsigned y, m, day;
    fbUtil()->decodeDate(d, &y, &m, &day);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day));
}

double FetchedRow::real(int column) const
{
    const PreparedColumn &c = m_statement.columns.at(column);
    // A FLOAT takes four bytes in the message; reading eight would take in bytes that belong to
    // something else.
    if (c.type == T_FLOAT) {
        float f;
        std::memcpy(&f, m_data + c.offset, 4);
        return f;
    }
    double d;
    std::memcpy(&d, m_data + c.offset, 8);
    return d;
}

// Works for any kind and checks for null itself. Blobs are why a row carries the attachment and
// transaction: the message holds only their id.
QVariant FetchedRow::value(int column) const
{
    if (isNull(column))
        return QVariant();
    return readValue(m_statement.columns.at(column), m_data, m_attachment, m_transaction);
}

// A cursor's rows are not collected, so long results need little memory. The query stays closed
// afterwards and, with m_fields emptied, value() by name throws.
void Query::fetchRows(const std::function<void(const FetchedRow &)> &row)
{
    close();
    runStatement(&row);
    m_fields.clear();
}

// Prepares the statement if needed, so columns can be looked up before the first run or inside a
// fetchRows() handler. A missing field gets -1, and of two equal names the first wins. The
// reference ends with unprepare(), which clears the cache.
const QVector<int> &Query::fieldIndexes(const QStringList &names)
{
    for (const auto &cached : qAsConst(m_fieldCache))
        if (sameList(cached.first, names))
            return cached.second;
    ensurePrepared();
    const QStringList &fields = m_prepared->fields;
    QVector<int> indexes;
    indexes.reserve(names.size());
    for (const QString &name : names) {
        int at = -1;
        for (int i = 0; i < fields.size() && at < 0; ++i)
            if (fields.at(i).size() == name.size() && fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                at = i;
        indexes << at;
    }
    m_fieldCache.append(qMakePair(names, indexes));
    return m_fieldCache.last().second;
}

void Query::runStatement(const std::function<void(const FetchedRow &)> *handler)
{
    // Checked before the connection is asked for anything, so a forgotten parameter costs no
    // server call.
    for (int i = 0; i < m_paramNames.size(); ++i)
        if (!m_bound.at(i))
            throw DbError(QStringLiteral("Parametr %1 nie ma wartości.").arg(m_paramNames.at(i)));
    m_connection->beforeStatement(m_sql);
    ensurePrepared();
    PreparedStatement &s = *m_prepared;
    ITransaction *tra = m_connection->transaction();
    IAttachment *att = m_connection->attachment();
    // The server counts '?' marks, so a name used twice counts twice on both sides.
    const int count = s.inputTypes.size();
    if (count != m_paramOrder.size())
        throw DbError(QStringLiteral("Liczba parametrów zapytania %1 nie zgadza się.").arg(objectName()));
    // keep is cleared so that the statement is freed once released, and the connection is told of
    // the change before the statement runs.
    if (s.type == isc_info_sql_stmt_ddl) {
        s.keep = false;
        m_connection->schemaChanging(this);
    }
    if (m_connection->statementTrace()) {
        QVector<QVariant> values(count);
        // Spread out to one value per '?', matching the text passed along: with m_paramOrder 0, 1,
        // 0 the first value appears twice.
        for (int i = 0; i < count; ++i)
            values[i] = m_values.at(m_paramOrder.at(i));
        m_connection->statementTrace()(s.text, values);
    }
    CheckStatus st(s.status);
    IResultSet *rs = nullptr;
    // Tells the catch block whether an exception came from the caller's handler or from the
    // statement itself.
    bool inHandler = false;
    m_rows.clear();
    try {
        InputLayout *layout = nullptr;
        Buffer in;
        if (count > 0) {
            // Pointers into m_values save a copy of each value. The encoded texts are kept because
            // they are needed twice, for the length in the layout and for the bytes in the
            // message.
            QVarLengthArray<const QVariant *, 64> values(count);
            QVarLengthArray<char, 64> kinds(count);
            QVarLengthArray<QByteArray, 64> texts(count);
            for (int i = 0; i < count; ++i) {
                const QVariant &v = m_values.at(m_paramOrder.at(i));
                values[i] = &v;
                kinds[i] = valueKind(v, s.inputTypes.at(i));
                if (kinds[i] == 's')
                    texts[i] = v.userType() == QMetaType::QByteArray ? v.toByteArray() : toIso88592(v.toString());
            }
            layout = &inputLayout(s, values.constData(), kinds.constData(), texts.constData(), count, st);
            // Every parameter sets its null flag and, when not null, its value.
            in = messageOf(layout->message);
            for (int i = 0; i < count; ++i) {
                const QVariant &v = *values[i];
                const PreparedColumn &p = layout->params.at(i);
                // Under a null flag the value's bytes are left as an earlier run wrote them, since
                // the server does not read them.
                short *nullFlag = reinterpret_cast<short *>(in.at(p.nullOffset));
                if (!v.isValid() || v.isNull()) {
                    *nullFlag = -1;
                    continue;
                }
                *nullFlag = 0;
                const unsigned off = p.offset;
                switch (p.type) {
                case T_INT64: {
                    // The units fit the described scale because the scale is part of the layout's
                    // key. A bool travels as 0 or 1.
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
                    // The reverse of the reading side: 123 ms are sent as 1230 ten-thousandths.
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
                    // A QByteArray is stored byte for byte, anything else as encoded text. The
                    // blob has to exist before execution, since the message carries only its id.
                    const QByteArray bytes = v.userType() == QMetaType::QByteArray ? v.toByteArray()
                                                                                   : toIso88592(v.toString());
                    const ISC_QUAD id = writeBlob(att, tra, bytes);
                    std::memcpy(in.at(off), &id, sizeof id);
                    break;
                }
                case T_VARYING: {
                    const QByteArray &bytes = texts.at(i);
                    // The text fits its place, as the layout's length was rounded up from this
                    // same text's size.
                    const unsigned short len = static_cast<unsigned short>(bytes.size());
                    std::memcpy(in.at(off), &len, 2);
                    std::memcpy(in.at(off + 2), bytes.constData(), len);
                    break;
                }
                // Not reached with the present kinds; it catches a type described in inputLayout
                // without a case here.
                default:
                    throw DbError(QStringLiteral("Nieobsługiwany typ parametru %1.").arg(p.type));
                }
            }
        }
        // A statement without parameters gets null for both metadata and message.
        IMessageMetadata *inMeta = layout ? layout->meta : nullptr;
        void *inData = in.base;

        // Set before the first fetch, so fieldIndex() already works inside a handler, and the
        // field names are known even when no row comes.
        m_fields = s.fields;
        const int outCount = s.columns.size();
        Buffer out = messageOf(s.outputMessage);
        auto readRow = [&]() {
            QVector<QVariant> row(outCount);
            unsigned char *data = out.at(0);
            for (int i = 0; i < outCount; ++i) {
                const PreparedColumn &c = s.columns.at(i);
                // A null column keeps the invalid QVariant the row was created with.
                if (*reinterpret_cast<const short *>(data + c.nullOffset))
                    continue;
                row[i] = readValue(c, data, att, tra);
            }
            m_rows.append(row);
        };

        if (s.type == isc_info_sql_stmt_select || s.type == isc_info_sql_stmt_select_for_upd) {
            rs = s.stmt->openCursor(st.wrapper(), tra, inMeta, inData, s.output, 0);
            int fetched = 0;
            // Each fetch writes over the same message, so a row must be read or handled before the
            // next one.
            while (rs->fetchNext(st.wrapper(), out.base) == IStatus::RESULT_OK) {
                ++fetched;
                if (handler) {
                    inHandler = true;
                    (*handler)(FetchedRow(s, out.at(0), att, tra));
                    inHandler = false;
                } else {
                    readRow();
                }
            }
            rs->close(st.wrapper());
            rs = nullptr;
            m_rowsAffected = fetched;
        } else {
            // Statements such as EXECUTE PROCEDURE or one with RETURNING give their single row
            // directly into the output message, without a cursor.
            s.stmt->execute(st.wrapper(), tra, inMeta, inData, outCount ? s.output : nullptr,
                            outCount ? out.base : nullptr);
            if (outCount)
                readRow();
            // Here the server's count of changed records; after a cursor it is the number of rows
            // fetched.
            m_rowsAffected = static_cast<int>(s.stmt->getAffectedRecords(st.wrapper()));
        }
    } catch (...) {
        // A cursor a failed fetch left open is closed here, so that the statement
        // can be used again; a Firebird error becomes a DbError.
        if (rs) {
            // A status of its own keeps an error from this close apart from the one being handled.
            CheckStatus cst;
            try {
                rs->close(cst.wrapper());
            } catch (const FbException &) {
                // A successful close also releases the cursor; after a failed one the reference
                // must be given up by hand.
                rs->release();
            }
        }
        // Rows read before the failure are dropped, so a broken result never looks like a short
        // one.
        m_rows.clear();
        // The statement is not trusted again (unless what failed was the
        // handling of a row it gave): the next run prepares it anew.
        if (m_prepared && !inHandler) {
            m_prepared->keep = false;
            unprepare();
        }
        // Throwing the current exception again sorts it by type: an FbException is translated,
        // while a DbError or whatever a handler threw goes on unchanged.
        try {
            throw;
        } catch (const FbException &e) {
            throw toDbError(e);
        }
    }
}

void Query::setRow(int row)
{
    // The row count itself is allowed and means "past the end", where value() gives an invalid
    // QVariant. With 3 rows, setRow(9) ends at 3.
    m_row = qBound(0, row, static_cast<int>(m_rows.size()));
}

// Searches from the first row whatever the current one is, and leaves the current row alone when
// nothing matches.
bool Query::locate(const QString &field, const QVariant &value)
{
    const int col = fieldIndex(field);
    if (col < 0)
        return false;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant &v = m_rows.at(r).at(col);
        bool same;
        // If either side is a Decimal, both go through their text, so a typed "12.50" can be
        // compared with a NUMERIC column. Text that does not parse matches nothing.
        if (v.userType() == qMetaTypeId<Decimal>() || value.userType() == qMetaTypeId<Decimal>()) {
            Decimal a, b;
            same = Decimal::parse(v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString() : v.toString(), &a)
                && Decimal::parse(value.userType() == qMetaTypeId<Decimal>() ? value.value<Decimal>().toString() : value.toString(), &b)
                && a == b;
        } else if (v.userType() == QMetaType::LongLong) {
            bool ok = false;
            // The ok flag keeps a value that is no number from being taken for 0.
            const qint64 n = value.toLongLong(&ok);
            same = ok && n == v.toLongLong();
        } else {
            // Text is compared exactly, including letter case and the trailing blanks of a CHAR
            // column.
            same = v == value;
        }
        if (same) {
            setRow(r);
            return true;
        }
    }
    return false;
}

// Fields are read by name per row in long reads: no upper-cased copy of the name.
int Query::fieldIndex(const QString &field) const
{
    // m_fields is filled by a run and emptied by close(), so a closed query finds no field.
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString &f = m_fields.at(i);
        if (f.size() == field.size() && f.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A wrong name throws, while a right name with no current row gives an invalid QVariant, the same
// as a null column.
QVariant Query::value(const QString &field) const
{
    const int col = fieldIndex(field);
    if (col < 0)
        throw DbError(QStringLiteral("Pole %1 nie istnieje w zapytaniu %2.").arg(field, objectName()));
    if (m_row >= m_rows.size())
        return QVariant();
    return m_rows.at(m_row).at(col);
}

// Null and "no row" both give 0; call value() where the difference matters.
qint64 Query::asInt(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid())
        return 0;
    if (v.userType() == QMetaType::QString) {
        bool ok = false;
        // Trimmed because CHAR columns arrive padded with blanks. Text that is empty or no whole
        // number throws instead of passing as 0.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(v.toString()));
        return n;
    }
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().rescaled(0).units();
    return v.toLongLong();
}

// Null gives an empty string, and dates come out in ISO form, such as 2024-03-05.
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

// Null gives 0, but text that Decimal can't parse throws.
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

// Null gives a default Decimal. Whole numbers and doubles are converted directly; whatever is left
// goes through its text and throws when that does not parse.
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

// Needs no null check, since an invalid QVariant converts to an invalid QDate. A timestamp loses
// its time of day.
QDate Query::asDate(const QString &field) const
{
    const QVariant v = value(field);
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}
