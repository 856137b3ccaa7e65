// The table cursor's paged mode: the rows wait on the server and come a page at a time.
#include "db/tpgtable.h"

#include "db/pgquery.h"
#include "db/rowmemory_p.h"
#include "db/tresult.h"

#include <QHash>

#include <algorithm>
#include <atomic>

namespace zpv {

namespace {

QString cursorName()
{
    static std::atomic<int> next{0};
    return QStringLiteral("zpv_stranice_%1").arg(++next);
}

// The query as the inner part of another statement; its parameters keep their numbers.
BoundStatement innerStatement(const Value &query)
{
    BoundStatement inner = boundStatement(query);
    inner.text = inner.text.trimmed();
    while (inner.text.endsWith(u';'))
        inner.text = inner.text.chopped(1).trimmed();
    return inner;
}

BoundStatement wrapped(const QString &before, BoundStatement inner, const QString &after = {})
{
    inner.text = before + inner.text + after;
    return inner;
}

} // namespace

TPgTable::~TPgTable()
{
    closePages();
}

int TPgTable::fetchedRows() const
{
    if (keysWaiting())
        return int(
            std::count_if(m_order.begin(), m_order.end(), [](const Value *row) { return row; }));
    if (m_fetched.empty())
        return m_rows;
    int rows = 0;
    for (size_t p = 0; p < m_fetched.size(); ++p)
        if (m_fetched[p])
            rows += std::min(m_pageRows, m_rows - int(p) * m_pageRows);
    return rows;
}

// Declared WITH HOLD, outside a transaction the server runs the query to its end once and
// keeps the rows for the session; the count is a move to the end, the first page a fetch.
bool TPgTable::declarePages(int &rows)
{
    closePages();
    m_declareLater = false;
    const QString name = cursorName();
    if (!PGEXEC(db(), wrapped(QStringLiteral("declare ") + name +
                                  QStringLiteral(" scroll cursor with hold for "),
                              innerStatement(m_query))))
        return false;
    m_cursor = name;
    const ResultPtr moved = PGUSE(db(), Value(QStringLiteral("move forward all in ") + name));
    rows = moved ? moved->cmdTuples().toInt() : 0;
    PGCLOSE(moved);
    return true;
}

std::shared_ptr<TResult> TPgTable::openPages()
{
    int rows = 0;
    if (!declarePages(rows))
        return nullptr;
    const QString &name = m_cursor;
    ResultPtr first =
        PGUSE(db(), Value(QStringLiteral("move absolute 0 in %1; fetch forward %2 from %1")
                              .arg(name)
                              .arg(m_pageRows)));
    m_rows = first ? std::max(rows, first->rows()) : 0;
    return first;
}

void TPgTable::placeFirstPage(const TResult &r)
{
    clearRows();
    m_fetched.assign(size_t((m_rows + m_pageRows - 1) / m_pageRows), false);
    m_order.assign(size_t(m_rows), nullptr);
    const int first = std::min(r.rows(), m_rows);
    if (first == 0)
        return;
    m_blocks.push_back(detail::newRowBlock(size_t(first) * m_stride, false)); // appendRows makes them
    Value *values = m_blocks.back().get();
    for (int i = 0; i < first; ++i)
        m_order[size_t(i)] = values + size_t(i) * m_stride;
    r.appendRows(sourcesIn(r), [this](int row) { return m_order[size_t(row)]; });
    m_fetched[0] = true;
    if (first < std::min(m_pageRows, m_rows))
        fetchRows(first, std::min(m_pageRows, m_rows) - first); // fills what the fetch lacked
}

int TPgTable::loadTail(int rows, const TResult &tail)
{
    return placeCallersRows(rows, tail, true);
}

int TPgTable::loadHead(int rows, const TResult &head)
{
    return placeCallersRows(rows, head, false);
}

// Only pages given whole count as fetched: a page given in part comes whole from the cursor,
// its given rows kept.
int TPgTable::placeCallersRows(int rows, const TResult &r, bool atEnd)
{
    closePages();
    clearRows();
    if (m_pageRows == 0)
        m_pageRows = std::max(r.rows(), 1);
    m_rows = std::max(rows, 0);
    if (m_rows == 0 || m_stride == 0) {
        makeEmpty();
        goTop();
        sendEvent(int(TableChange::Refresh));
        return 0;
    }
    m_declareLater = true;
    m_fetched.assign(size_t((m_rows + m_pageRows - 1) / m_pageRows), false);
    m_order.assign(size_t(m_rows), nullptr);
    const int got = std::min(r.rows(), m_rows);
    m_blocks.push_back(
        detail::newRowBlock(size_t(std::max(r.rows(), 1)) * m_stride, r.rows() == 0));
    Value *values = m_blocks.back().get();
    r.appendRows(sourcesIn(r), [values, this](int row) { return values + size_t(row) * m_stride; });
    for (int i = 0; i < got; ++i) {
        Value *row = values + size_t(i) * m_stride;
        const int n = atEnd ? m_rows - 1 - i : i;
        row[m_stride - 1] = Value(n + 1); // RecId
        m_order[size_t(n)] = row;
    }
    const int pages = int(m_fetched.size());
    const int from = atEnd ? (m_rows - got + m_pageRows - 1) / m_pageRows : 0;
    const int to = atEnd || got == m_rows ? pages : got / m_pageRows;
    for (int p = from; p < to; ++p)
        m_fetched[size_t(p)] = true;
    if (atEnd)
        goBottom();
    else
        goTop();
    sendEvent(int(TableChange::Refresh));
    return got;
}

void TPgTable::closePages()
{
    m_declareLater = false;
    if (m_cursor.isEmpty())
        return;
    // Gone already when the session was lost or its transaction rolled back.
    PGEXEC(db(), Value(QStringLiteral("close ") + m_cursor), false);
    m_cursor.clear();
}

// Rows first to first + count - 1 (from 0) in one fetch and one block; what the server does not
// give (a lost cursor, whose error the user has seen) stays blank rather than unreadable.
void TPgTable::fetchRows(int first, int count)
{
    int declared = 0;
    if (m_declareLater)
        declarePages(declared);
    ResultPtr r;
    if (!m_cursor.isEmpty())
        r = PGUSE(db(), Value(QStringLiteral("move absolute %1 in %3; fetch forward %2 from %3")
                                  .arg(first)
                                  .arg(count)
                                  .arg(m_cursor)));
    const int got = r ? std::min(r->rows(), count) : 0;
    // appendRows makes the values of a whole fetch; blank rows are copied over made ones.
    m_blocks.push_back(detail::newRowBlock(size_t(count) * m_stride, got != count));
    Value *values = m_blocks.back().get();
    for (int i = 0; i < count; ++i) {
        Value *row = values + size_t(i) * m_stride;
        if (!m_order[size_t(first) + size_t(i)])
            m_order[size_t(first) + size_t(i)] = row;
    }
    if (got == count) {
        r->appendRows(sourcesIn(*r), [values, this](int row) { return values + size_t(row) * m_stride; });
    } else {
        for (int i = 0; i < count; ++i)
            std::copy(m_blank.begin(), m_blank.end(), values + size_t(i) * m_stride);
    }
    for (int i = 0; i < count; ++i)
        values[size_t(i) * m_stride + m_stride - 1] = Value(first + i + 1); // RecId
    PGCLOSE(r);
    for (int p = first / m_pageRows; p <= (first + count - 1) / m_pageRows; ++p)
        m_fetched[size_t(p)] = true;
}

// Rows are fetched only through these two; the cursor's reads are const, the rows they bring
// are not part of its state.
void TPgTable::needRow(int n) const
{
    if (keysWaiting()) {
        if (n >= 0 && n < m_rows && !m_order[size_t(n)]) {
            const int first = n - n % m_pageRows;
            const_cast<TPgTable *>(this)->fetchKeyed(first, std::min(m_pageRows, m_rows - first));
        }
        return;
    }
    if (m_fetched.empty() || n < 0 || n >= m_rows || m_fetched[size_t(n / m_pageRows)])
        return;
    const int page = n / m_pageRows;
    auto *self = const_cast<TPgTable *>(this);
    self->fetchRows(page * m_pageRows, std::min(m_pageRows, m_rows - page * m_pageRows));
}

void TPgTable::needAllRows() const
{
    auto *self = const_cast<TPgTable *>(this);
    if (keysWaiting()) {
        self->fetchKeyed(0, m_rows); // in one statement
        self->m_keys.clear();
        return;
    }
    for (size_t p = 0; p < m_fetched.size();) {
        if (m_fetched[p]) {
            ++p;
            continue;
        }
        size_t end = p;
        while (end < m_fetched.size() && !m_fetched[end])
            ++end;
        const int first = int(p) * m_pageRows;
        self->fetchRows(first, std::min(int(end) * m_pageRows, m_rows) - first);
        p = end;
    }
    self->m_fetched.clear(); // everything is here: the cursor reads as an unpaged one
}

// The keyed mode. The oids come from the query itself, so the order and the rows are the
// query's whatever it joins; the planner drops the joins that add no row (left joins by a
// unique key whose columns the oid does not need).
std::shared_ptr<TResult> TPgTable::openKeys(std::vector<qint64> &keys)
{
    closePages();
    keys.clear();
    const ResultPtr r =
        PGUSE(db(), wrapped(QStringLiteral("select oid from ("), innerStatement(m_query),
                            QStringLiteral(") zpv_kljucevi")));
    if (!r)
        return nullptr;
    keys.reserve(size_t(r->rows()));
    for (int i = 0; i < r->rows(); ++i)
        keys.push_back(qint64(r->cell(i, 0).number()));
    PGCLOSE(r);
    m_rows = int(keys.size());
    const int first = std::min(m_pageRows, m_rows);
    return keyedRows(std::span<const qint64>(keys.data(), size_t(first)));
}

void TPgTable::loadKeys(std::vector<qint64> keys)
{
    if (!isKeyed()) {
        refresh();
        return;
    }
    closePages();
    m_rows = int(keys.size());
    const int first = std::min(m_pageRows, m_rows);
    const ResultPtr r =
        m_rows > 0 ? keyedRows(std::span<const qint64>(keys.data(), size_t(first))) : nullptr;
    if (r && m_rows > 0)
        placeKeyedFirstPage(*r, keys);
    else
        makeEmpty();
    PGCLOSE(r);
    goTop();
    sendEvent(int(TableChange::Refresh));
}

// The query's rows of these oids (in the query's order, though they are placed by oid).
std::shared_ptr<TResult> TPgTable::keyedRows(std::span<const qint64> oids) const
{
    QString list;
    list.reserve(qsizetype(oids.size()) * 8 + 2);
    for (const qint64 oid : oids) {
        if (!list.isEmpty())
            list += u',';
        list += QString::number(oid);
    }
    return PGUSE(db(), wrapped(QStringLiteral("select * from ("), innerStatement(m_query),
                               QStringLiteral(") zpv_stranica where zpv_stranica.oid = any ('{") +
                                   list + QStringLiteral("}'::bigint[])")));
}

void TPgTable::placeKeyedFirstPage(const TResult &r, std::vector<qint64> &keys)
{
    clearRows();
    m_keys = std::move(keys);
    m_order.assign(m_keys.size(), nullptr);
    std::vector<int> wanted(size_t(std::min(m_pageRows, m_rows)));
    for (size_t i = 0; i < wanted.size(); ++i)
        wanted[i] = int(i);
    placeKeyed(&r, wanted);
}

// The rows of first to first + count - 1 (from 0) that are not here yet, in one statement.
void TPgTable::fetchKeyed(int first, int count)
{
    std::vector<int> wanted;
    std::vector<qint64> oids;
    for (int n = first; n < first + count; ++n) {
        if (!m_order[size_t(n)]) {
            wanted.push_back(n);
            oids.push_back(m_keys[size_t(n)]);
        }
    }
    if (wanted.empty())
        return;
    const ResultPtr r = keyedRows(oids);
    placeKeyed(r.get(), wanted);
    PGCLOSE(r);
}

// The result's rows go to the wanted places by their oid; a wanted row the result lacks (gone
// from the server, or a failed read whose error the user has seen) is blank but for its oid.
void TPgTable::placeKeyed(const TResult *r, const std::vector<int> &wanted)
{
    const int oidCol = colPos(QStringLiteral("oid")) - 1;
    QHash<qint64, int> place;
    place.reserve(qsizetype(wanted.size()));
    for (const int n : wanted)
        place.insert(m_keys[size_t(n)], n);
    if (r && r->rows() > 0 && oidCol >= 0) {
        m_blocks.push_back(
            detail::newRowBlock(size_t(r->rows()) * m_stride, false)); // appendRows makes them
        Value *values = m_blocks.back().get();
        r->appendRows(sourcesIn(*r),
                      [values, this](int row) { return values + size_t(row) * m_stride; });
        for (int i = 0; i < r->rows(); ++i) {
            Value *row = values + size_t(i) * m_stride;
            const auto it = place.find(qint64(row[oidCol].number()));
            if (it == place.end() || m_order[size_t(it.value())]) {
                std::fill_n(row, m_stride, Value()); // not asked for: its texts are let go
                continue;
            }
            row[m_stride - 1] = Value(it.value() + 1); // RecId
            m_order[size_t(it.value())] = row;
        }
    }
    int missing = 0;
    for (const int n : wanted)
        missing += m_order[size_t(n)] ? 0 : 1;
    if (missing == 0)
        return;
    m_blocks.push_back(detail::newRowBlock(size_t(missing) * m_stride));
    Value *blank = m_blocks.back().get();
    for (const int n : wanted) {
        if (m_order[size_t(n)])
            continue;
        std::copy(m_blank.begin(), m_blank.end(), blank);
        if (oidCol >= 0)
            blank[oidCol] = Value(double(m_keys[size_t(n)]));
        blank[m_stride - 1] = Value(n + 1);
        m_order[size_t(n)] = blank;
        blank += m_stride;
    }
}

// One row of a writing cursor read again by its oid: in the keyed mode through the query
// itself, so a query without "#OID" is read for that row alone too.
std::shared_ptr<TResult> TPgTable::reread(qint64 oid)
{
    if (!isKeyed())
        return requery(oid);
    return keyedRows(std::span<const qint64>(&oid, 1));
}

} // namespace zpv
