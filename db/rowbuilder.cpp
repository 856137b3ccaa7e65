#include "db/rowbuilder_p.h"

#include "db/pgcell_p.h"
#include "db/pqapi_p.h"
#include "db/rowmemory_p.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace zpv::detail {

namespace {

// "dd.mm.yyyy hh:mm:ss" is never longer.
constexpr int kTimestampLength = 19;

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
        m_texts = textBuffer(units);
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
    const auto byte = [text](int i) { return static_cast<unsigned char>(text[i]); };
    int i = 0;
    // Eight bytes at a time while they are ASCII: the copy of a whole word vectorises.
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, text + i, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
        for (int k = 0; k < 8; ++k)
            out[i + k] = byte(i + k);
    }
    for (; i < length && byte(i) < 0x80; ++i)
        out[i] = byte(i);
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

template<bool Fresh>
void RowBuilder::fill(Value *out, int resultRow, double number)
{
    const pq::Api *pq = pq::api();
    for (const Column &c : m_columns) {
        Value &v = *out++;
        const auto put = [&v](auto &&...value) {
            if constexpr (Fresh)
                new (&v) Value(std::forward<decltype(value)>(value)...);
            else
                v = Value(std::forward<decltype(value)>(value)...);
        };
        if (c.read == Read::Nil) {
            put();
            continue;
        }
        // Text cells end in a zero: numbers and logicals are read without their length.
        const char *text = pq->PQgetvalue(m_res, resultRow, c.source);
        switch (c.read) {
        case Read::Number:
            put(serverNumber(text));
            break;
        case Read::Date:
            put(serverDate(text, pq->PQgetlength(m_res, resultRow, c.source)));
            break;
        case Read::Logical:
            if ((text[0] == 't' || text[0] == 'f') && text[1] == '\0')
                put(text[0] == 't');
            else
                put();
            break;
        case Read::Text:
            put(this->text(text, pq->PQgetlength(m_res, resultRow, c.source)));
            break;
        case Read::Timestamp:
            put(timestamp(text, pq->PQgetlength(m_res, resultRow, c.source)));
            break;
        case Read::Nil:
            break;
        }
    }
    if constexpr (Fresh)
        new (out) Value(number);
    else
        *out = Value(number);
}

void RowBuilder::write(Value *out, int resultRow, double number)
{
    fill<false>(out, resultRow, number);
}

void RowBuilder::construct(Value *out, int resultRow, double number)
{
    fill<true>(out, resultRow, number);
}

ArrayPtr RowBuilder::row(int resultRow, double number)
{
    auto values = std::make_shared<ValueList>(m_columns.size() + 1);
    write(values->data(), resultRow, number);
    return values;
}

} // namespace zpv::detail
