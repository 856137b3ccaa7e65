#include "db/tpgtable.h"

#include "db/pgmessage.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/rowmemory_p.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include "platform/codeblock.h"
#include "platform/errorhandler.h"
#include "platform/modalservice.h"
#include "platform/script/script.h"

#include <QObject>
#include <QPointer>

#include <algorithm>

namespace zpv {

namespace {

QString kindOf(const QString &typeName)
{
    if (typeName.isEmpty())
        return QString();
    if (QStringLiteral("_numeric _int2 _int4 _int8 _float4 _float8 _oid").contains(typeName))
        return QStringLiteral("N");
    if (QStringLiteral("_bpchar _char _name _timestamp").contains(typeName))
        return QStringLiteral("C");
    if (QStringLiteral("_text").contains(typeName))
        return QStringLiteral("M");
    if (QStringLiteral("_date").contains(typeName))
        return QStringLiteral("D");
    if (QStringLiteral("_time").contains(typeName))
        return QStringLiteral("C");
    if (QStringLiteral("_bool").contains(typeName))
        return QStringLiteral("L");
    return typeName;
}

Value blankOf(const QString &kind, int width)
{
    if (kind == QLatin1String("C"))
        return Value(QString(width, u' '));
    if (kind == QLatin1String("M"))
        return Value(QStringLiteral("MEMO"));
    if (kind == QLatin1String("N"))
        return Value(0.0);
    if (kind == QLatin1String("D"))
        return Value::emptyDate();
    if (kind == QLatin1String("L"))
        return Value(false);
    return Value();
}

// A cursor without rows answers a known column with the empty value of its kind.
Value emptyOfKind(const QString &kind)
{
    if (kind == QLatin1String("C") || kind == QLatin1String("M"))
        return Value(QString());
    if (kind == QLatin1String("N"))
        return Value(0.0);
    if (kind == QLatin1String("D"))
        return Value::emptyDate();
    return Value();
}

const Value &nilText()
{
    static const Value v(QStringLiteral("NIL"));
    return v;
}

int kindRank(const Value &v)
{
    return v.isNil() ? 0 : int(v.kind()) + 1;
}

bool lessThan(const Value &a, const Value &b)
{
    if (const auto c = compareValues(a, b, true))
        return *c < 0;
    return kindRank(a) < kindRank(b);
}

Value addValues(const Value &a, const Value &b)
{
    if (a.isNumber() && b.isNumber())
        return Value(a.number() + b.number());
    if (a.isText() && b.isText())
        return Value(a.text() + b.text());
    if (a.isNil())
        return b;
    return a;
}

// A listener that is skipped once its guard object is gone.
class GuardedListener final : public Dyn
{
public:
    GuardedListener(QObject *guard, std::function<void(int)> fn)
        : m_guard(guard)
        , m_fn(std::move(fn))
    {
    }
    QString className() const override { return QStringLiteral("TableListener"); }
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override
    {
        if (!sameName(name, u"HandleEvent"))
            return false;
        if (m_guard && args.size() >= 2)
            m_fn(args[1].toInt());
        result = Value();
        return true;
    }

private:
    QPointer<QObject> m_guard;
    std::function<void(int)> m_fn;
};

} // namespace

std::shared_ptr<TPgTable> TPgTable::create(std::shared_ptr<TPostGre> db, const Value &query,
                                           const QString &table)
{
    std::shared_ptr<TPgTable> t(new TPgTable);
    t->m_db = std::move(db);
    t->m_query = query.isNil() ? Value(QString()) : query;
    t->m_table = table;
    return t;
}

TPostGre *TPgTable::db() const
{
    return m_db.get(); // nullptr: the statement functions take oPg
}

TPgTable &TPgTable::load()
{
    m_edit = !m_table.isEmpty();
    if (!m_query.isObject() && m_query.text().isEmpty()) {
        clearRows();
        m_curTuple = m_rows = 0;
        m_eof = m_bof = true;
        showMessage(detail::titleAttention(), QStringLiteral("Zadati upit nije ispravan !"));
    } else {
        const bool paged = isPaged(), keyed = isKeyed();
        if (!paged)
            closePages();
        std::vector<qint64> keys;
        const ResultPtr r = paged   ? openPages()
                            : keyed ? openKeys(keys)
                                    : PGUSE(db(), boundStatement(m_query));
        const int cols = r ? r->cols() : 0;
        const bool hasRows = r && r->exist();
        m_column = r ? r->fieldNames() : QStringList();
        m_struct->clear();
        m_blank.clear();
        for (int c = 0; c < cols; ++c) {
            const QString kind = kindOf(r->fieldTypes().value(c));
            int width = 0, decimals = 0;
            // A type of none of the five kinds has no width.
            if (hasRows && kind.size() == 1) {
                const QString raw = r->rawText(0, c);
                width = kind == QLatin1String("L") ? 1 : int(raw.size());
                const int dot = int(raw.indexOf(u'.'));
                if (kind == QLatin1String("N") && dot >= 0)
                    decimals = width - dot - 1;
            }
            m_struct->push_back(Value::list(m_column[c], kind, width, decimals));
            m_blank.push_back(blankOf(kind, width));
        }
        m_column << QStringLiteral("RecId");
        m_struct->push_back(Value::list(QStringLiteral("RecId"), QStringLiteral("N"), 10, 0));
        m_blank.push_back(Value(0));
        m_stride = m_blank.size();
        if (keyed ? !r || m_rows == 0 : !hasRows || (paged && m_rows == 0)) {
            makeEmpty();
        } else {
            if (paged)
                placeFirstPage(*r);
            else if (keyed)
                placeKeyedFirstPage(*r, keys);
            else
                loadRows(*r);
            m_curTuple = 1;
            m_eof = m_bof = false;
        }
        PGCLOSE(r);
    }
    goTop();
    m_created = true;
    return *this;
}

void TPgTable::makeEmpty()
{
    m_stride = m_blank.size();
    clearRows();
    addRows(1);
    std::copy(m_blank.begin(), m_blank.end(), m_order.front());
    m_curTuple = m_rows = 0;
    m_eof = m_bof = true;
}

std::vector<int> TPgTable::sourcesIn(const TResult &r) const
{
    // Re-reads take columns by name; the loader's own result has them in place.
    const int n = colCount() - 1;
    const QStringList &names = r.fieldNames();
    const bool samePlaces = names.size() == n;
    std::vector<int> sources(size_t(std::max(n, 0)));
    for (int c = 0; c < n; ++c)
        sources[size_t(c)] = samePlaces && names.at(c) == m_column.at(c)
                                 ? c
                                 : int(names.indexOf(m_column.at(c)));
    return sources;
}

ArrayPtr TPgTable::rowFrom(const TResult &r, int resultRow, double recId) const
{
    return r.rowArray(resultRow, sourcesIn(r), recId);
}

Value TPgTable::rowCopy(int n) const
{
    const Value *values = rowAt(n);
    return Value::array(ValueList(values, values + m_stride));
}

void TPgTable::replaceRow(int n, const TResult &r, int resultRow)
{
    Value *values = rowAt(n);
    const ArrayPtr fresh = rowFrom(r, resultRow, values[m_stride - 1].number());
    std::move(fresh->begin(), fresh->end(), values);
}

void TPgTable::clearRows()
{
    m_fetched.clear();
    m_keys.clear();
    m_order.clear();
    m_blocks.clear();
}

void TPgTable::addRows(int rows, bool nil)
{
    // Whole kept blocks for all but a few rows; a row never spans two blocks.
    const size_t blockValues = detail::rowBlockValues();
    const int perBlock = int(std::max<size_t>(blockValues / m_stride, 1));
    m_order.reserve(m_order.size() + size_t(rows));
    while (rows > 0) {
        const int n = std::min(rows, perBlock);
        m_blocks.push_back(detail::newRowBlock(size_t(n) * m_stride, nil));
        Value *values = m_blocks.back().get();
        for (int i = 0; i < n; ++i)
            m_order.push_back(values + size_t(i) * m_stride);
        rows -= n;
    }
}

void TPgTable::loadRows(const TResult &r)
{
    clearRows(); // the old rows go before the new ones are made
    addRows(r.rows(), false);
    r.appendRows(sourcesIn(r), [this](int row) { return m_order[size_t(row)]; });
    m_rows = r.rows();
}

QString TPgTable::colName(int n) const
{
    return n >= 1 && n <= colCount() ? m_column.at(n - 1).toLower() : QString();
}

int TPgTable::colPos(const QString &name) const
{
    // Compared without case and without a lowered copy: loops look columns up row by row.
    for (int i = 0; i < int(m_struct->size()); ++i)
        if (m_struct->at(i).at(0).text().compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

void TPgTable::goTop()
{
    if (m_rows > 0) {
        m_curTuple = 1;
        m_bof = true;
        m_eof = false;
        m_found = true;
    } else {
        m_curTuple = 0;
        m_bof = m_eof = true;
        m_found = false;
    }
}

void TPgTable::goBottom()
{
    if (m_rows > 0) {
        m_curTuple = m_rows;
        m_bof = false;
        m_eof = true;
        m_found = true;
    } else {
        goTop();
    }
}

void TPgTable::goTo(int n)
{
    if (n < 1)
        goTop();
    else if (n > m_rows)
        goBottom();
    else {
        m_curTuple = n;
        m_bof = m_eof = false;
        m_found = true;
    }
}

int TPgTable::skip(int n)
{
    if (m_rows == 0)
        return 0;
    int move;
    if (m_curTuple + n < 1) {
        move = 1 - m_curTuple;
        m_bof = true;
        m_eof = false;
    } else if (m_curTuple + n > m_rows) {
        move = m_rows - m_curTuple;
        m_bof = false;
        m_eof = true;
    } else {
        move = n;
        m_bof = m_eof = false;
    }
    m_found = true;
    m_curTuple += move;
    return move;
}

int TPgTable::position() const
{
    return m_rows > 0 ? recNo() * 100 / m_rows : 0;
}

int TPgTable::goPosition(double percent)
{
    m_curTuple = std::min(int(m_rows * percent / 100.0), m_rows);
    if (m_rows > 0 && m_curTuple < 1)
        m_curTuple = 1;
    return m_curTuple;
}

Value TPgTable::get(const Value &column) const
{
    if (!column.isText() && !column.isNumber())
        return Value();
    const int pos = column.isText() ? colPos(column.text()) : column.toInt();
    const int limit = m_rows > 0 ? colCount() : int(m_struct->size());
    if (pos < 1 || pos > limit)
        return nilText();
    if (m_rows == 0)
        return emptyOfKind(m_struct->at(pos - 1).at(1).text());
    needRow(m_curTuple - 1);
    return rowAt(m_curTuple - 1)[pos - 1];
}

Value TPgTable::cell(int row, int column) const
{
    if (row < 1 || row > m_rows || column < 1 || column > colCount())
        return Value();
    needRow(row - 1);
    return rowAt(row - 1)[column - 1];
}

void TPgTable::setCell(int row, int column, const Value &value)
{
    if (row >= 1 && row <= m_rows && column >= 1 && column <= colCount()) {
        needRow(row - 1);
        rowAt(row - 1)[column - 1] = value;
    }
}

void TPgTable::set(const QString &name, const Value &value)
{
    const int pos = colPos(name);
    if (pos > 0 && m_rows > 0 && m_curTuple >= 1 && m_curTuple <= m_rows) {
        needRow(m_curTuple - 1);
        rowAt(m_curTuple - 1)[pos - 1] = value;
    }
}

Value TPgTable::row() const
{
    if (m_rows == 0 || m_curTuple < 1 || m_curTuple > m_rows)
        return Value();
    needRow(m_curTuple - 1);
    return rowCopy(m_curTuple - 1);
}

Value TPgTable::getData(const QString &prefix) const
{
    ValueList pairs;
    for (int i = 1; i <= colCount(); ++i)
        pairs.push_back(Value::list(prefix + m_column.at(i - 1), get(Value(i))));
    return Value::array(std::move(pairs));
}

Value TPgTable::block(int column) const
{
    std::weak_ptr<const TPgTable> self = weak_from_this();
    return makeBlock([self, column](std::span<const Value>) -> Value {
        const auto t = self.lock();
        if (!t || t->m_order.empty())
            return Value();
        t->needRow(t->recNo() - 1);
        const Value *r = t->rowAt(t->m_rows == 0 ? 0 : t->recNo() - 1);
        return column >= 1 && column <= int(t->m_stride) ? r[column - 1] : Value();
    });
}

Value TPgTable::imgBlock(int column, int resFalse, int resTrue, int resIdle) const
{
    const Value inner = block(column);
    return makeBlock([inner, resFalse, resTrue, resIdle](std::span<const Value>) {
        const Value v = evalValue(inner);
        return Value(v.isNil() ? resIdle : v.logical() ? resTrue : resFalse);
    });
}

bool TPgTable::refuseInViewMode() const
{
    if (m_edit)
        return false;
    showMessage(detail::titleAttention(),
                QStringLiteral("Operacija nije dozvoljena u View modu !"));
    return true;
}

qint64 TPgTable::currentOid() const
{
    if (m_rows == 0 || m_curTuple < 1 || m_curTuple > m_rows)
        return 0;
    const Value oid = get(Value(QStringLiteral("oid")));
    return oid.isNumber() ? qint64(oid.number()) : 0;
}

std::shared_ptr<TResult> TPgTable::requery(qint64 oid)
{
    if (m_query.isObject())
        zpv::setMember(m_query, u"Oid", Value(double(oid)));
    ResultPtr r = PGUSE(db(), boundStatement(m_query));
    if (m_query.isObject())
        zpv::setMember(m_query, u"Oid", Value(0));
    return r;
}

// The re-read row that carries the oid; a query without "#OID" returns all its rows, and
// taking the first of them would put another record under this row.
int TPgTable::findOidRow(const TResult &r, qint64 oid) const
{
    const int oidCol = int(r.fieldNames().indexOf(QStringLiteral("oid")));
    if (oidCol < 0)
        return r.rows() == 1 ? 0 : -1;
    const QString wanted = QString::number(oid);
    for (int row = 0; row < r.rows(); ++row)
        if (r.rawText(row, oidCol) == wanted)
            return row;
    return -1;
}

namespace {

// A record (anything answering GetData with {name, value} pairs) or two parallel arrays.
void unpack(const Value &fields, const Value &values, QStringList &names, ValueList &vals)
{
    if (fields.isObject()) {
        const Value pairs = callMethod(fields, u"GetData");
        for (int i = 0; i < pairs.size(); ++i) {
            names << pairs.at(i).at(0).text().toLower();
            vals.push_back(pairs.at(i).at(1));
        }
        return;
    }
    for (int i = 0; i < fields.size(); ++i)
        names << fields.at(i).text();
    for (int i = 0; i < values.size(); ++i)
        vals.push_back(values.at(i));
}

} // namespace

bool TPgTable::append(const Value &fields, const Value &values)
{
    if (refuseInViewMode())
        return false;
    QStringList names;
    ValueList vals;
    unpack(fields, values, names, vals);
    const qint64 oid = PGAPPEND(db(), m_table, names, vals);
    if (oid == 0)
        return false;
    if (!appendRead(oid))
        sendEvent(int(TableChange::Append)); // written, though the query does not show it
    return true;
}

bool TPgTable::update(const Value &fields, const Value &values)
{
    if (refuseInViewMode() || m_rows == 0)
        return false;
    QStringList names;
    ValueList vals;
    unpack(fields, values, names, vals);
    const int at = recNo();
    const qint64 oid = currentOid();
    if (!PGUPDATE(db(), m_table, oid, names, vals))
        return false;
    const ResultPtr r = reread(oid);
    const int found = r ? findOidRow(*r, oid) : -1;
    if (found >= 0) {
        replaceRow(at - 1, *r, found);
    } else {
        // The row left the query: keep what was written rather than blank values.
        for (int i = 0; i < names.size(); ++i)
            set(names.at(i), i < int(vals.size()) ? vals[size_t(i)] : Value());
    }
    PGCLOSE(r);
    sendEvent(int(TableChange::Update));
    return true;
}

bool TPgTable::remove()
{
    if (refuseInViewMode())
        return false;
    if (m_rows < 1 || m_curTuple < 1 || m_curTuple > m_rows)
        return false;
    if (!PGDELETE(db(), m_table, currentOid()))
        return false;
    if (m_rows == 1) {
        makeEmpty();
        goTop();
    } else {
        std::fill_n(rowAt(m_curTuple - 1), m_stride, Value()); // its texts are let go
        m_order.erase(m_order.begin() + (m_curTuple - 1));
        if (keysWaiting())
            m_keys.erase(m_keys.begin() + (m_curTuple - 1));
        --m_rows;
        goTo(std::min(m_curTuple, m_rows));
    }
    sendEvent(int(TableChange::Delete));
    return true;
}

bool TPgTable::zap()
{
    if (refuseInViewMode() || m_rows == 0)
        return false;
    needAllRows();
    const int oidPos = colPos(QStringLiteral("oid"));
    if (oidPos == 0)
        return false;
    QStringList oids;
    for (int i = 0; i < m_rows; ++i) {
        const Value &oid = rowAt(i)[oidPos - 1];
        if (!oid.isNumber() || oid.number() <= 0)
            return false; // never send a list that could name other rows
        oids << QString::number(qint64(oid.number()));
    }
    if (!isPlainIdentifier(m_table, true))
        return false;
    goTop();
    if (!PGEXEC(db(), Value(QStringLiteral("delete from ") + m_table
                            + QStringLiteral(" where oid in (") + oids.join(u',') + QStringLiteral(");"))))
        return false;
    makeEmpty();
    sendEvent(int(TableChange::Zap));
    return true;
}

void TPgTable::refresh()
{
    const bool paged = isPaged(), keyed = isKeyed();
    std::vector<qint64> keys;
    const ResultPtr r = paged   ? openPages()
                        : keyed ? openKeys(keys)
                                : PGUSE(db(), boundStatement(m_query));
    if (paged && r && m_rows > 0) {
        placeFirstPage(*r);
    } else if (keyed && r && m_rows > 0) {
        placeKeyedFirstPage(*r, keys);
    } else if (!keyed && !paged && r && r->exist()) {
        loadRows(*r);
    } else {
        makeEmpty();
    }
    PGCLOSE(r);
    goTop();
    sendEvent(int(TableChange::Refresh));
}

bool TPgTable::appendRead(qint64 oid)
{
    if (oid <= 0)
        return false;
    if (!keysWaiting())
        needAllRows(); // a held cursor's rows: the new one goes after all of them
    const ResultPtr r = reread(oid);
    const int found = r ? findOidRow(*r, oid) : -1;
    if (found >= 0) {
        if (m_rows == 0)
            clearRows();
        const ArrayPtr fresh = rowFrom(*r, found, m_rows + 1);
        addRows(1);
        std::move(fresh->begin(), fresh->end(), m_order.back());
        if (keysWaiting())
            m_keys.push_back(oid);
        ++m_rows;
        goBottom();
    }
    PGCLOSE(r);
    if (found < 0)
        return false;
    sendEvent(int(TableChange::Append));
    return true;
}

bool TPgTable::refreshCurrent()
{
    if (refuseInViewMode() || m_rows == 0)
        return false;
    const int at = recNo();
    const qint64 oid = currentOid();
    if (oid <= 0)
        return false;
    const ResultPtr r = reread(oid);
    const int found = r ? findOidRow(*r, oid) : -1;
    if (found >= 0)
        replaceRow(at - 1, *r, found);
    PGCLOSE(r);
    if (found < 0)
        return false;
    sendEvent(int(TableChange::RefreshCurrent));
    return true;
}

int TPgTable::indexOn(const Value &column, const QString &order)
{
    m_idx = 0;
    if (column.isText()) {
        for (int i = 0; i < int(m_struct->size()); ++i)
            if (m_struct->at(i).at(0).text().toUpper() == column.text().toUpper()) {
                m_idx = i + 1;
                break;
            }
    } else if (column.isNumber() && column.toInt() >= 1 && column.toInt() <= int(m_struct->size())) {
        m_idx = column.toInt();
    }
    if (m_idx == 0)
        return 0;
    const bool descending = order.left(3).toUpper() == QLatin1String("DES");
    needAllRows();
    if (m_rows > 0) {
        const size_t k = size_t(m_idx - 1);
        std::stable_sort(m_order.begin(), m_order.end(), [&](const Value *a, const Value *b) {
            return descending ? lessThan(b[k], a[k]) : lessThan(a[k], b[k]);
        });
    }
    goTop();
    return m_idx;
}

bool TPgTable::seek(const Value &key)
{
    if (m_idx <= 0) {
        showMessage(detail::titleAttention(),
                    QStringLiteral("Nema aktivnog indeksa u DataSet-u !"));
        return m_found;
    }
    m_found = false;
    needAllRows();
    for (int i = 0; i < m_rows; ++i) {
        if (valuesEqual(rowAt(i)[m_idx - 1], key, true).value_or(false)) {
            m_found = true;
            m_curTuple = i + 1;
            break;
        }
    }
    return m_found;
}

Value TPgTable::sum(const Value &fields, const Value &filter)
{
    return totals(fields, filter, false);
}

Value TPgTable::count(const Value &fields, const Value &filter)
{
    return totals(fields, filter, true);
}

namespace {

// "::" stands for the cursor: the text becomes the body of a block of one parameter.
Result<BlockPtr> compileOverCursor(const Value &expression)
{
    if (expression.isBlock())
        return expression.block();
    QString body = expression.text();
    body.replace(QStringLiteral("::"), QStringLiteral("ds:"));
    return script::compileBlock(QStringLiteral("{|ds| ") + body + u'}');
}

ErrorInfo sumError(const Error &error)
{
    ErrorInfo info;
    info.description = error.message;
    info.operation = QStringLiteral("TPgTable:Sum");
    return info;
}

} // namespace

Value TPgTable::totals(const Value &fields, const Value &filter, bool isCount)
{
    ValueList items;
    if (fields.isArray())
        items = *fields.arrayPtr(); // a copy: the caller's array stays as it was
    else
        items.push_back(fields);
    QStringList names;
    std::vector<BlockPtr> blocks;
    ValueList sums;
    bool compiled = true;
    for (size_t i = 0; i < items.size(); ++i) {
        Value expression = items[i];
        QString name = QStringLiteral("Expr%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        if (expression.isText()) {
            const QString text = expression.text();
            const qsizetype as = text.toUpper().indexOf(QStringLiteral(" AS "));
            if (as >= 0) {
                name = text.mid(as + 4);
                expression = Value(text.left(as));
            }
        }
        names << name;
        sums.push_back(isCount ? Value() : Value(0));
        const Result<BlockPtr> block = compileOverCursor(expression);
        compiled = compiled && block.ok();
        blocks.push_back(block.ok() ? block.value() : nullptr);
        if (!block.ok())
            raiseError(sumError(block.error()));
    }
    const Result<BlockPtr> filterBlock =
        compileOverCursor(filter.isNil() ? Value(QStringLiteral(".T.")) : filter);
    if (!filterBlock.ok()) {
        raiseError(sumError(filterBlock.error()));
        compiled = false;
    }
    if (compiled) {
        needAllRows(); // in one fetch, not page by page
        const Value self{ObjectPtr(shared_from_this())};
        const std::vector<Value> args{self};
        const int remembered = recNo();
        int passed = 0;
        goTop();
        while (!eof()) {
            const Result<Value> pass = script::run(filterBlock.value(), args);
            if (!pass.ok())
                break;
            if (pass.value().logical()) {
                ++passed;
                for (size_t i = 0; i < blocks.size(); ++i) {
                    const Result<Value> v = script::run(blocks[i], args);
                    const Value value = v.ok() ? v.value() : Value();
                    sums[i] = isCount && passed == 1 ? value : addValues(sums[i], value);
                }
            }
            skip();
        }
        goTo(remembered);
    }
    ValueList pairs;
    for (size_t i = 0; i < sums.size(); ++i)
        pairs.push_back(Value::list(names.at(int(i)), sums[i]));
    return Value::array(std::move(pairs));
}

void TPgTable::onChange(QObject *guard, std::function<void(int)> handler)
{
    m_listeners->push_back(Value(ObjectPtr(std::make_shared<GuardedListener>(guard, std::move(handler)))));
}

void TPgTable::sendEvent(int code)
{
    const ValueList listeners = *m_listeners; // a listener may register another meanwhile
    const std::vector<Value> args{Value(kDataSetChanged), Value(code)};
    for (const Value &l : listeners)
        zpv::callMethod(l, u"HandleEvent", args);
}

bool TPgTable::getMember(QStringView name, Value &out) const
{
    const auto is = [&](QStringView m) { return sameName(name, m); };
    if (is(u"DB"))
        out = m_db ? Value(ObjectPtr(m_db)) : Value();
    else if (is(u"Query"))
        out = m_query;
    else if (is(u"Table"))
        out = Value(m_table);
    else if (is(u"Created"))
        out = Value(m_created);
    else if (is(u"Edit"))
        out = Value(m_edit);
    else if (is(u"Blank"))
        out = Value::array(m_blank);
    else if (is(u"Struct"))
        out = Value(m_struct);
    else if (is(u"Column"))
        out = Value::array(ValueList(m_column.cbegin(), m_column.cend()));
    else if (is(u"Data")) {
        needAllRows();
        ValueList rows;
        for (int i = 0; i < int(m_order.size()); ++i)
            rows.push_back(rowCopy(i));
        out = Value::array(std::move(rows));
    } else if (is(u"curTuple"))
        out = Value(m_curTuple);
    else if (is(u"Rows"))
        out = Value(m_rows);
    else if (is(u"Idx"))
        out = Value(m_idx);
    else if (is(u"RegisterEvent"))
        out = Value(m_listeners);
    else if (is(u"eofMark"))
        out = Value(m_eof);
    else if (is(u"bofMark"))
        out = Value(m_bof);
    else if (is(u"foundMark"))
        out = Value(m_found);
    else
        out = get(Value(name.toString())); // GetNoIVar: a column of the current row
    return true;
}

bool TPgTable::setMember(QStringView name, const Value &value)
{
    const auto is = [&](QStringView m) { return sameName(name, m); };
    if (is(u"Idx"))
        m_idx = value.toInt();
    else if (is(u"Query"))
        m_query = value;
    else if (is(u"Table"))
        m_table = value.text();
    else if (is(u"RegisterEvent") && value.isArray())
        m_listeners = value.arrayPtr();
    else
        set(name.toString(), value); // SetNoIVar: memory only
    return true;
}

bool TPgTable::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    const auto is = [&](QStringView m) { return sameName(name, m); };
    result = Value();
    if (is(u"New") || is(u"Init")) {
        m_db = std::dynamic_pointer_cast<TPostGre>(arg(0).object());
        m_query = arg(1).isNil() ? Value(QString()) : arg(1);
        m_table = arg(2).text();
        result = Value(ObjectPtr(shared_from_this()));
    } else if (is(u"Create")) {
        if (arg(0).isObject())
            m_db = std::dynamic_pointer_cast<TPostGre>(arg(0).object());
        if (!arg(1).isNil())
            m_query = arg(1);
        if (!arg(2).isNil())
            m_table = arg(2).text();
        load();
        result = Value(ObjectPtr(shared_from_this()));
    } else if (is(u"Destroy")) {
        clearRows();
        closePages();
        m_rows = m_curTuple = 0;
        m_created = false;
        m_listeners = std::make_shared<ValueList>();
    } else if (is(u"IsCreated"))
        result = Value(m_created);
    else if (is(u"Empty"))
        result = Value(m_rows == 0);
    else if (is(u"Append"))
        result = Value(append(arg(0), arg(1)));
    else if (is(u"Update"))
        result = Value(update(arg(0), arg(1)));
    else if (is(u"Delete"))
        result = Value(remove());
    else if (is(u"Zap"))
        result = Value(zap());
    else if (is(u"ReFresh"))
        refresh();
    else if (is(u"ReFreshCurrent"))
        result = Value(refreshCurrent());
    else if (is(u"GoTop"))
        goTop();
    else if (is(u"GoBottom"))
        goBottom();
    else if (is(u"GoTo"))
        goTo(arg(0).toInt());
    else if (is(u"Skip"))
        result = Value(skip(arg(0).isNil() ? 1 : arg(0).toInt()));
    else if (is(u"Skipper"))
        result = Value(m_rows > 0 ? skip(int(arg(0).number() * 100 / m_rows)) : 0);
    else if (is(u"Eof"))
        result = Value(m_eof);
    else if (is(u"Bof"))
        result = Value(m_bof);
    else if (is(u"Found"))
        result = Value(m_found);
    else if (is(u"RecNo"))
        result = Value(recNo());
    else if (is(u"Position"))
        result = Value(position());
    else if (is(u"GoPosition"))
        result = Value(goPosition(arg(0).number()));
    else if (is(u"Get") || is(u"GetField") || is(u"GetNoIVar"))
        result = get(arg(0));
    else if (is(u"SetNoIVar"))
        set(arg(0).text(), arg(1));
    else if (is(u"GetRow"))
        result = row();
    else if (is(u"GetData"))
        result = getData(arg(0).text());
    else if (is(u"Block"))
        result = block(arg(0).toInt());
    else if (is(u"ImgBlock"))
        result = imgBlock(arg(0).toInt(), arg(1).isNil() ? 22 : arg(1).toInt(),
                          arg(2).isNil() ? 21 : arg(2).toInt(), arg(3).isNil() ? 20 : arg(3).toInt());
    else if (is(u"RowCount"))
        result = Value(m_rows);
    else if (is(u"ColCount"))
        result = Value(colCount());
    else if (is(u"ColName"))
        result = Value(colName(arg(0).toInt()));
    else if (is(u"ColPos"))
        result = Value(colPos(arg(0).text()));
    else if (is(u"Structure"))
        result = Value(m_struct);
    else if (is(u"IndexOn"))
        result = Value(indexOn(arg(0), arg(1).isNil() ? QStringLiteral("ASCENDING") : arg(1).text()));
    else if (is(u"Seek"))
        result = Value(seek(arg(0)));
    else if (is(u"Sum"))
        result = sum(arg(0), arg(1));
    else if (is(u"Count"))
        result = count(arg(0), arg(1));
    else if (is(u"SendEvent"))
        sendEvent(arg(0).toInt());
    else if (is(u"Export"))
        ;
    else
        return false;
    return true;
}

} // namespace zpv
