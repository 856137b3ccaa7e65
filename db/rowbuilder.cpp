#include "db/rowbuilder_p.h"

#include "db/pgcell_p.h"
#include "db/pqapi_p.h"

#include <algorithm>
#include <cstring>

namespace zpv::detail {

namespace {

// "dd.mm.yyyy hh:mm:ss" is never longer.
constexpr int kTimestampLength = 19;
// A text buffer's size in UTF-16 units: small enough for the allocator to hand back the
// memory of a freed one, large enough to hold thousands of cells.
constexpr qsizetype kTextBuffer = 128 * 1024;

} // namespace

RowBuilder::RowBuilder(pg_result *res, std::span<const int> sources,
                       std::span<const PgTypeGroup> groups)
    : m_res(res)
{
    const pq::Api *pq = pq::api();
    const int cols = pq && res ? pq->PQnfields(res) : 0;
    m_columns.reserve(sources.size());
    for (const int source : sources) {
        Column c;
        if (source >= 0 && source < cols) {
            c.source = source;
            switch (groups.empty() ? PgTypeGroup::Text : groups[size_t(source)]) {
            case PgTypeGroup::Number:
                c.read = Read::Number;
                break;
            case PgTypeGroup::Date:
                c.read = Read::Date;
                break;
            case PgTypeGroup::Logical:
                c.read = Read::Logical;
                break;
            case PgTypeGroup::Text:
                c.read = Read::Text;
                break;
            case PgTypeGroup::Timestamp:
                c.read = Read::Timestamp;
                break;
            case PgTypeGroup::None:
                break;
            }
        }
        m_columns.push_back(c);
    }
}

char16_t *RowBuilder::room(qsizetype units)
{
    if (m_end - m_next < units) {
        m_texts = QString(std::max(units, kTextBuffer), Qt::Uninitialized);
        // Taken once: a non-const data() after the first slice would copy the buffer.
        m_next = m_texts.data_ptr().data();
        m_end = m_next + m_texts.size();
    }
    return m_next;
}

QString RowBuilder::slice(const char16_t *begin, const char16_t *end)
{
    *const_cast<char16_t *>(end) = u'\0'; // utf16() hands the data out as it is
    m_next = const_cast<char16_t *>(end) + 1;
    QString::DataPointer part = m_texts.data_ptr(); // a copy takes a reference
    part.ptr = const_cast<char16_t *>(begin);
    part.size = end - begin;
    return QString(std::move(part));
}

Value RowBuilder::text(const char *text, int length)
{
    if (length <= 0)
        return Value(serverText(text, length));
    // UTF-8 never takes fewer bytes than UTF-16 code units.
    char16_t *out = room(qsizetype(length) + 1);
    int i = 0;
    while (i < length && static_cast<unsigned char>(text[i]) < 0x80) {
        out[i] = static_cast<unsigned char>(text[i]);
        ++i;
    }
    char16_t *end = out + i;
    if (i < length)
        end = reinterpret_cast<char16_t *>(
            m_utf8.appendToBuffer(reinterpret_cast<QChar *>(end), QByteArrayView(text + i, length - i)));
    return Value(slice(out, end));
}

Value RowBuilder::timestamp(const char *text, int length)
{
    const QString s = serverTimestamp(text, length);
    char16_t *out = room(kTimestampLength + 1);
    const qsizetype n = std::min<qsizetype>(s.size(), kTimestampLength);
    std::memcpy(out, s.utf16(), size_t(n) * sizeof(char16_t));
    return Value(slice(out, out + n));
}

void RowBuilder::write(Value *out, int resultRow, double number)
{
    const pq::Api *pq = pq::api();
    for (const Column &c : m_columns) {
        Value &v = *out++;
        if (c.read == Read::Nil) {
            v = Value();
            continue;
        }
        const char *text = pq->PQgetvalue(m_res, resultRow, c.source);
        const int length = pq->PQgetlength(m_res, resultRow, c.source);
        switch (c.read) {
        case Read::Number:
            v = Value(serverNumber(text, length));
            break;
        case Read::Date:
            v = Value(serverDate(text, length));
            break;
        case Read::Logical:
            if (length == 1 && (text[0] == 't' || text[0] == 'f'))
                v = Value(text[0] == 't');
            else
                v = Value();
            break;
        case Read::Text:
            v = this->text(text, length);
            break;
        case Read::Timestamp:
            v = timestamp(text, length);
            break;
        case Read::Nil:
            break;
        }
    }
    *out = Value(number);
}

ArrayPtr RowBuilder::row(int resultRow, double number)
{
    auto values = std::make_shared<ValueList>(m_columns.size() + 1);
    write(values->data(), resultRow, number);
    return values;
}

} // namespace zpv::detail
