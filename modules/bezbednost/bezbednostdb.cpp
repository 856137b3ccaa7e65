#include "modules/bezbednost/bezbednostdb.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/message.h"
#include "platform/modalservice.h"

namespace zpv::bezbednost {

std::shared_ptr<TPostGre> db()
{
    return defaultConnection();
}

bool forEachRow(const QString &sql, const std::function<void(const TResult &, int)> &row)
{
    return forEachRow(BoundStatement{sql, {}}, row);
}

bool forEachRow(const BoundStatement &statement,
                const std::function<void(const TResult &, int)> &row)
{
    const auto read = shownQuery(db().get(), statement.text, statement.params);
    if (!read || !read.value())
        return false;
    const TResult &r = *read.value();
    for (int i = 0; i < r.rows(); ++i)
        row(r, i);
    read.value()->destroy();
    return true;
}

Value rowRecord(const TResult &result, int row)
{
    Value record = TType::newObject();
    TType *t = TType::from(record);
    for (int c = 0; c < result.cols(); ++c)
        t->set(result.fieldNames().at(c), result.cell(row, c));
    return record;
}

Value firstRecord(const BoundStatement &statement)
{
    Value record;
    forEachRow(statement, [&](const TResult &r, int row) {
        if (record.isNil())
            record = rowRecord(r, row);
    });
    return record;
}

QString firstText(const BoundStatement &statement)
{
    QString text;
    bool first = true;
    forEachRow(statement, [&](const TResult &r, int row) {
        if (first && !r.isNull(row, 0))
            text = r.rawText(row, 0);
        first = false;
    });
    return text;
}

bool writeRow(const QString &sql, const QString &action, const QStringList &params)
{
    return shownWrite(db().get(), sql, params, action).ok();
}

bool writeRow(const BoundStatement &statement, const QString &action)
{
    return writeRow(statement.text, action, statement.params);
}

Value writtenRecord(const BoundStatement &statement, const QString &action)
{
    const auto written = shownWrite(db().get(), statement.text, statement.params, action);
    if (!written || !written.value() || written.value()->rows() == 0)
        return {};
    Value record = rowRecord(*written.value(), 0);
    written.value()->destroy();
    return record;
}

BoundStatement queryText(std::initializer_list<QStringView> lines,
                         std::initializer_list<std::pair<QStringView, Value>> params)
{
    TQuery q;
    for (QStringView line : lines)
        q.addLine(line);
    for (const auto &[name, value] : params)
        q.setParam(name, value);
    TQuery::Bound b = q.bound();
    return {std::move(b.text), std::move(b.values)};
}

QString nextCode(const QString &table, int width)
{
    // The table name is one of this module's own, never typed text.
    const QString top =
        firstText({QStringLiteral("select max(sifra) as sifra from %1;").arg(table), {}});
    bool ok = false;
    const int next = (top.trimmed().isEmpty() ? 0 : top.trimmed().toInt(&ok)) + 1;
    if (!top.trimmed().isEmpty() && !ok)
        return {};
    const QString code = QString::number(next).rightJustified(width, u'0');
    return code.size() > width ? QString() : code;
}

bool hasRow(const TPgTable &ds, const QString &column, const QString &value)
{
    const int col = ds.colPos(column);
    for (int row = 1; row <= ds.rowCount(); ++row) {
        const Value cell = ds.cell(row, col);
        if ((cell.isNumber() ? QString::number(cell.number()) : cell.text().trimmed()) == value.trimmed())
            return true;
    }
    return false;
}

bool isAdministrator()
{
    return firstText({QStringLiteral("select funkcije.administrator()::text;"), {}}) == u"true";
}

bool Writes::failed(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message.trimmed();
    return false;
}

bool Writes::exec(const QString &sql, const QStringList &params)
{
    const auto conn = db();
    if (!conn)
        return failed(QStringLiteral("Nema veze sa bazom."));
    const ExecOutcome out = params.isEmpty() ? conn->exec(sql, false) : conn->execParams(sql, params, false);
    if (out.result)
        out.result->destroy();
    return out.ok || failed(out.message);
}

bool Writes::rows(const QString &sql, const std::function<void(const TResult &, int)> &row)
{
    const auto conn = db();
    if (!conn)
        return failed(QStringLiteral("Nema veze sa bazom."));
    const ExecOutcome out = conn->exec(sql, false);
    if (!out.ok || !out.result)
        return failed(out.message);
    for (int i = 0; i < out.result->rows(); ++i)
        row(*out.result, i);
    out.result->destroy();
    return true;
}

Result<void> Writes::outcome(bool ok) const
{
    if (ok)
        return {};
    return makeError(m_error);
}

} // namespace zpv::bezbednost
