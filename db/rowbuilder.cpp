#include "db/rowbuilder_p.h"

#include "db/pgcell_p.h"
#include "db/pqapi_p.h"

#include <algorithm>
#include <cstring>

namespace zpv::detail {

RowBuilder::RowBuilder(pg_result *res, std::span<const int> sources,
                       std::span<const PgTypeGroup> groups, int rowCount)
    : m_res(res)
    , m_left(rowCount)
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
                c.cache = int(m_caches.size());
                m_caches.emplace_back();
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

QString RowBuilder::sharedText(Cache &cache, const char *text, int length)
{
    if (length > kShortText || length == 0)
        return serverText(text, length);
    unsigned hash = 2166136261u;
    for (int i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    Entry &e = cache[(hash ^ (hash >> 16)) % cache.size()];
    if (e.length != length || std::memcmp(e.bytes, text, size_t(length)) != 0) {
        e.text = serverText(text, length);
        std::memcpy(e.bytes, text, size_t(length));
        e.length = static_cast<signed char>(length);
    }
    return e.text;
}

ValueList &RowBuilder::nextArray()
{
    if (!m_block || m_used == m_block->size()) {
        m_block = std::make_shared<Block>(size_t(std::clamp(m_left, 1, kRowsPerBlock)));
        m_used = 0;
    }
    --m_left;
    return (*m_block)[m_used++];
}

ArrayPtr RowBuilder::row(int resultRow, double number)
{
    const pq::Api *pq = pq::api();
    ValueList &values = nextArray();
    values.reserve(m_columns.size() + 1);
    for (const Column &c : m_columns) {
        if (c.read == Read::Nil) {
            values.emplace_back();
            continue;
        }
        const char *text = pq->PQgetvalue(m_res, resultRow, c.source);
        const int length = pq->PQgetlength(m_res, resultRow, c.source);
        switch (c.read) {
        case Read::Number:
            values.emplace_back(serverNumber(text, length));
            break;
        case Read::Date:
            values.emplace_back(serverDate(text, length));
            break;
        case Read::Logical:
            if (length == 1 && (text[0] == 't' || text[0] == 'f'))
                values.emplace_back(text[0] == 't');
            else
                values.emplace_back();
            break;
        case Read::Text:
            values.emplace_back(sharedText(m_caches[size_t(c.cache)], text, length));
            break;
        case Read::Timestamp:
            values.emplace_back(serverTimestamp(text, length));
            break;
        case Read::Nil:
            break;
        }
    }
    values.emplace_back(number);
    return ArrayPtr(m_block, &values);
}

} // namespace zpv::detail
