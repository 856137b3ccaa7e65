#include "db/tresult.h"

#include "db/pgmessage.h"
#include "db/pqapi_p.h"
#include "db/rowbuilder_p.h"
#include "db/tpostgre.h"

#include "platform/codeblock.h"
#include "platform/modalservice.h"

#include <QThread>

#include <algorithm>
#include <system_error>
#include <thread>

namespace zpv {

namespace {

// Below this many rows per slice a helper thread costs more than it saves.
constexpr int kRowsPerSlice = 4096;
constexpr int kMaxSlices = 4;

QString fromClient(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

TResult::TResult(const std::shared_ptr<TPostGre> &connection, pg_result *res, const ArrayPtr &types)
    : m_connection(connection)
    , m_res(res)
{
    const pq::Api *pq = pq::api();
    if (!pq || !m_res)
        return;
    m_rows = pq->PQntuples(m_res);
    m_cols = pq->PQnfields(m_res);
    m_eof = m_bof = (m_rows == 0);
    m_fieldNames.reserve(m_cols);
    for (int c = 0; c < m_cols; ++c)
        m_fieldNames << fromClient(pq->PQfname(m_res, c)).toLower();
    m_groups.assign(m_cols, PgTypeGroup::None);
    if (types && !types->empty()) {
        for (int c = 0; c < m_cols; ++c) {
            const double typeOid = double(pq->PQftype(m_res, c));
            QString name;
            for (const Value &pair : *types) {
                if (pair.at(0).number() == typeOid) {
                    name = pair.at(1).text();
                    break;
                }
            }
            m_fieldTypes << name;
            m_groups[c] = typeGroupOf(name);
        }
    }
}

TResult::~TResult()
{
    destroy();
}

void TResult::destroy()
{
    if (m_res) {
        if (const pq::Api *pq = pq::api())
            pq->PQclear(m_res);
        m_res = nullptr;
    }
}

PgTypeGroup TResult::group(int col) const
{
    return col >= 0 && col < int(m_groups.size()) ? m_groups[col] : PgTypeGroup::None;
}

int TResult::fieldNumber(const Value &field) const
{
    if (field.isNumber())
        return field.toInt();
    if (field.isText())
        return int(m_fieldNames.indexOf(field.text().toLower())) + 1;
    return 0;
}

Value TResult::cell(int row, int col) const
{
    if (!m_res || row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return Value();
    const pq::Api *pq = pq::api();
    const char *text = pq->PQgetvalue(m_res, row, col);
    const int length = pq->PQgetlength(m_res, row, col);
    if (m_fieldTypes.isEmpty())
        return Value(QString::fromUtf8(text, length));
    return cellValue(text, length, m_groups[col]);
}

ArrayPtr TResult::rowArray(int row, std::span<const int> sources, double number) const
{
    if (!m_res || row < 0 || row >= m_rows)
        return nullptr;
    const std::span<const PgTypeGroup> groups =
        m_fieldTypes.isEmpty() ? std::span<const PgTypeGroup>() : m_groups;
    return detail::RowBuilder(m_res, sources, groups).row(row, number);
}

void TResult::appendRows(std::span<const int> sources,
                         const std::function<Value *(int row)> &place) const
{
    if (!m_res)
        return;
    const std::span<const PgTypeGroup> groups =
        m_fieldTypes.isEmpty() ? std::span<const PgTypeGroup>() : m_groups;
    // The result is complete and only read here, so a long one is converted in slices on
    // several threads, each slice with its own builder (and its own text buffers).
    const auto convert = [&](int from, int to) {
        detail::RowBuilder builder(m_res, sources, groups);
        for (int row = from; row < to; ++row)
            builder.construct(place(row), row, row + 1);
    };
    // The cores this process may run on, not those of the machine.
    const int cores = std::clamp(QThread::idealThreadCount(), 1, kMaxSlices);
    const int slices = std::clamp(m_rows / kRowsPerSlice, 1, cores);
    if (slices == 1) {
        convert(0, m_rows);
        return;
    }
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(slices - 1));
    const auto bound = [&](int slice) { return int(qint64(m_rows) * slice / slices); };
    for (int slice = 1; slice < slices; ++slice) {
        try {
            helpers.emplace_back(convert, bound(slice), bound(slice + 1));
        } catch (const std::system_error &) {
            convert(bound(slice), bound(slice + 1)); // no thread to be had: this one does it
        }
    }
    convert(0, bound(1));
    for (std::thread &t : helpers)
        t.join();
}

bool TResult::isNull(int row, int col) const
{
    if (!m_res || row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return true;
    return pq::api()->PQgetisnull(m_res, row, col) == 1;
}

QString TResult::rawText(int row, int col) const
{
    if (!m_res || row < 0 || row >= m_rows || col < 0 || col >= m_cols)
        return QString();
    const pq::Api *pq = pq::api();
    return QString::fromUtf8(pq->PQgetvalue(m_res, row, col), pq->PQgetlength(m_res, row, col));
}

Value TResult::fieldGet(const Value &field, int row) const
{
    const int number = fieldNumber(field);
    if (number <= 0 || number > m_cols) {
        showMessage(detail::titleAttention(), QStringLiteral("Trazeno polje ne postoji [") +
                                                  field.toDisplayString() + QStringLiteral("] !"));
        return Value();
    }
    if (m_rows == 0)
        return m_fieldTypes.isEmpty() ? Value() : emptyValueOf(m_groups[number - 1]);
    return cell(row > 0 ? row - 1 : m_curTuple, number - 1);
}

QString TResult::fieldValue(const Value &field) const
{
    const int number = fieldNumber(field);
    if (number <= 0 || number > m_cols || m_rows == 0)
        return QString();
    return rawText(m_curTuple, number - 1);
}

Value TResult::getData() const
{
    ValueList pairs;
    pairs.reserve(m_cols);
    for (int c = 1; c <= m_cols; ++c)
        pairs.push_back(Value::list(fname(c - 1), fieldGet(Value(c))));
    return Value::array(std::move(pairs));
}

Value TResult::fieldBlock(const QString &name) const
{
    if (m_rows > 0 && m_fieldNames.contains(name.toLower())) {
        std::weak_ptr<const TResult> self = weak_from_this();
        return makeBlock([self, name](std::span<const Value>) {
            if (auto r = self.lock())
                return r->fieldGet(Value(name));
            return Value(QString());
        });
    }
    return makeBlock([](std::span<const Value>) { return Value(QString()); });
}

int TResult::skip(int n)
{
    int move;
    if (m_rows == 0) {
        move = 0;
        m_bof = m_eof = true;
    } else if (m_curTuple + n < 0) {
        move = -m_curTuple;
        m_bof = true;
        m_eof = false;
    } else if (m_curTuple + n > m_rows - 1) {
        move = m_rows - m_curTuple - 1;
        m_bof = false;
        m_eof = true;
    } else {
        move = n;
        m_bof = m_eof = false;
    }
    m_curTuple += move;
    return move;
}

void TResult::goTop()
{
    m_curTuple = 0;
    m_eof = m_bof = false;
    if (m_curTuple > m_rows - 1) {
        m_curTuple = m_rows - 1;
        m_eof = true;
    }
}

int TResult::goTo(int index)
{
    if (index >= 0 && index <= m_rows - 1) {
        m_curTuple = index;
        m_eof = m_bof = false;
    } else if (index < 0) {
        m_bof = true;
        m_eof = false;
    } else {
        m_eof = true;
        m_bof = false;
    }
    return m_curTuple;
}

void TResult::goBottom()
{
    m_curTuple = m_rows - 1;
    m_eof = m_bof = false;
}

double TResult::position() const
{
    return m_rows > 0 ? recNo() * 100.0 / m_rows : 0.0;
}

int TResult::goPosition(double percent)
{
    m_curTuple = int(m_rows * percent / 100.0);
    if (m_curTuple > m_rows - 1)
        m_curTuple = m_rows - 1;
    return m_curTuple;
}

QString TResult::fname(int col) const
{
    return m_res ? fromClient(pq::api()->PQfname(m_res, col)) : QString();
}

int TResult::fnumber(const QString &name) const
{
    return m_res ? pq::api()->PQfnumber(m_res, name.toUtf8().constData()) : -1;
}

unsigned TResult::ftype(int col) const
{
    return m_res ? pq::api()->PQftype(m_res, col) : 0;
}

int TResult::fmod(int col) const
{
    return m_res ? pq::api()->PQfmod(m_res, col) : 0;
}

int TResult::fsize(int col) const
{
    return m_res ? pq::api()->PQfsize(m_res, col) : 0;
}

int TResult::getLength(int row, int col) const
{
    return m_res ? pq::api()->PQgetlength(m_res, row, col) : 0;
}

bool TResult::binaryTuples() const
{
    return m_res && pq::api()->PQbinaryTuples(m_res) == 1;
}

QString TResult::cmdStatus() const
{
    return m_res ? fromClient(pq::api()->PQcmdStatus(m_res)) : QString();
}

QString TResult::cmdTuples() const
{
    return m_res ? fromClient(pq::api()->PQcmdTuples(m_res)) : QString();
}

qint64 TResult::oidValue() const
{
    return m_res ? qint64(pq::api()->PQoidValue(m_res)) : 0;
}

QString TResult::oidStatus() const
{
    return m_res ? fromClient(pq::api()->PQoidStatus(m_res)) : QString();
}

int TResult::resultStatus() const
{
    return m_res ? int(pq::api()->PQresultStatus(m_res)) : int(PGRES_FATAL_ERROR);
}

QString TResult::resStatus(int status)
{
    const pq::Api *pq = pq::api();
    return pq ? fromClient(pq->PQresStatus(ExecStatusType(status))) : QString();
}

QString TResult::resultErrorMessage() const
{
    return m_res ? fromClient(pq::api()->PQresultErrorMessage(m_res)) : QString();
}

QString TResult::resultErrorField(int code) const
{
    return m_res ? fromClient(pq::api()->PQresultErrorField(m_res, code)) : QString();
}

bool TResult::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"rows"))
        out = Value(m_rows);
    else if (sameName(name, u"cols"))
        out = Value(m_cols);
    else if (sameName(name, u"curTuple"))
        out = Value(m_curTuple);
    else if (sameName(name, u"FieldNames"))
        out = Value::array(ValueList(m_fieldNames.cbegin(), m_fieldNames.cend()));
    else if (sameName(name, u"FieldTypes"))
        out = Value::array(ValueList(m_fieldTypes.cbegin(), m_fieldTypes.cend()));
    else if (sameName(name, u"resID"))
        out = m_res ? Value(qint64(reinterpret_cast<quintptr>(m_res))) : Value();
    else if (sameName(name, u"Handle"))
        out = Value(pq::api() ? 1 : 0);
    else if (sameName(name, u"connID"))
        out = [&] { const auto c = connection(); return c ? Value(ObjectPtr(c)) : Value(); }();
    else if (sameName(name, u"message"))
        out = Value();
    else
        out = fieldGet(Value(name.toString())); // GetNoIVar: a column of the current row
    return true;
}

bool TResult::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    const auto is = [&](QStringView m) { return sameName(name, m); };
    if (is(u"FieldGet") || is(u"Get"))
        result = fieldGet(arg(0), arg(1).toInt());
    else if (is(u"GetNoIVar"))
        result = fieldGet(arg(0));
    else if (is(u"FieldValue") || is(u"Value"))
        result = fieldValue(arg(0));
    else if (is(u"GetData"))
        result = getData();
    else if (is(u"FieldBlock") || is(u"Block"))
        result = fieldBlock(arg(0).text());
    else if (is(u"GetFieldNames"))
        result = Value::array(ValueList(m_fieldNames.cbegin(), m_fieldNames.cend()));
    else if (is(u"exist"))
        result = Value(exist());
    else if (is(u"Skip"))
        result = Value(skip(arg(0).isNil() ? 1 : arg(0).toInt()));
    else if (is(u"GoTop"))
        goTop(), result = Value();
    else if (is(u"GoTo"))
        result = arg(0).isNumber() ? Value(goTo(arg(0).toInt())) : Value(m_curTuple);
    else if (is(u"GoBottom"))
        goBottom(), result = Value();
    else if (is(u"Eof"))
        result = Value(eof());
    else if (is(u"Bof"))
        result = Value(bof());
    else if (is(u"RecNo"))
        result = Value(recNo());
    else if (is(u"Position"))
        result = Value(position());
    else if (is(u"GoPosition"))
        result = Value(goPosition(arg(0).number()));
    else if (is(u"destroy") || is(u"clear"))
        destroy(), result = Value();
    else if (is(u"fname"))
        result = fname(arg(0).toInt());
    else if (is(u"fnumber"))
        result = Value(fnumber(arg(0).text()));
    else if (is(u"ftype"))
        result = Value(double(ftype(arg(0).toInt())));
    else if (is(u"fmod"))
        result = Value(fmod(arg(0).toInt()));
    else if (is(u"fsize"))
        result = Value(fsize(arg(0).toInt()));
    else if (is(u"getValue"))
        result = rawText(arg(0).toInt(), arg(1).toInt());
    else if (is(u"getLength"))
        result = Value(getLength(arg(0).toInt(), arg(1).toInt()));
    else if (is(u"getIsNULL"))
        result = Value(isNull(arg(0).toInt(), arg(1).toInt()));
    else if (is(u"binaryTuples"))
        result = Value(binaryTuples());
    else if (is(u"cmdStatus"))
        result = cmdStatus();
    else if (is(u"cmdTuples"))
        result = cmdTuples();
    else if (is(u"oidValue"))
        result = Value(oidValue());
    else if (is(u"oidStatus"))
        result = oidStatus();
    else if (is(u"resultStatus"))
        result = Value(resultStatus());
    else if (is(u"resStatus"))
        result = resStatus(arg(0).toInt());
    else if (is(u"resultErrorMessage"))
        result = resultErrorMessage();
    else if (is(u"resultErrorField"))
        result = resultErrorField(arg(0).toInt());
    else if (const auto conn = connection(); is(u"escapeString") && conn)
        result = conn->escapeString(arg(0).text());
    else if (is(u"escapeBytea") && conn)
        result = conn->escapeBytea(arg(0).byteData());
    else if (is(u"unescapeBytea") && conn)
        result = Value::bytes(conn->unescapeBytea(arg(0).text()));
    else
        return false;
    return true;
}

} // namespace zpv
