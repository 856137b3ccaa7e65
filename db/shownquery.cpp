#include "db/shownquery.h"

#include "db/refusal.h"
#include "db/pgmessage.h"
#include "db/tpostgre.h"
#include "platform/eventlog.h"

#include <cmath>

namespace zpv {

namespace {

Result<ResultPtr> run(TPostGre *connection, const QString &sql, const QStringList &params)
{
    std::shared_ptr<TPostGre> holder;
    if (!connection) {
        holder = defaultConnection();
        connection = holder.get();
    }
    if (!connection)
        return makeError(QStringLiteral("Nema veze sa bazom podataka."));
    return connection->query(sql, params);
}

} // namespace

QString failureText(const Error &error, const QString &action)
{
    // The server's own sentence; the code page's refusal keeps the program's explanation.
    QString server = error.detail.isEmpty() || error.sqlState == QLatin1String("22P05") ? error.message
                                                                                       : error.detail;
    server = server.remove(QStringLiteral("FATAL_ERROR\r\n")).trimmed();
    // Our words first, the server's beside them.
    const QString words = refusalSentence(error.sqlState, error.detail);
    // ("Iznos je prevelik." before "Iznos je prevelik: polje prima ..." would say it twice)
    if (!words.isEmpty() && !server.startsWith(words.chopped(1)))
        server = words + QStringLiteral("\r\n") + server;
    if (action.isEmpty())
        return server;
    return server.isEmpty() ? action : action + QStringLiteral("\r\n") + server;
}

void showFailure(const Error &error, const QString &action)
{
    showFailure(failureText(error, action));
}

void showFailure(const QString &text)
{
    eventLog().write(EventLog::Type::Error,
                     detail::titleError() + QLatin1String("\r\n\r\n") + text);
    TPostGre::showError(text);
}

Result<ResultPtr> expectRows(Result<ResultPtr> result, int rows)
{
    if (!result)
        return result;
    const ResultPtr &r = result.value();
    if (r && r->cmdTuples().toLongLong() >= rows)
        return result;
    if (r)
        r->destroy();
    return makeError(QStringLiteral("Zapis više ne postoji."));
}

Result<ResultPtr> shownQuery(TPostGre *connection, const QString &sql, const QStringList &params,
                             const QString &action)
{
    Result<ResultPtr> r = run(connection, sql, params);
    if (!r)
        showFailure(r.error(), action);
    return r;
}

Result<ResultPtr> shownWrite(TPostGre *connection, const QString &sql, const QStringList &params,
                             const QString &action, int rows)
{
    Result<ResultPtr> r = expectRows(run(connection, sql, params), rows);
    if (!r)
        showFailure(r.error(), action);
    return r;
}

Result<Value> shownValue(TPostGre *connection, const QString &sql, const QStringList &params,
                         const QString &action)
{
    const Result<ResultPtr> r = shownQuery(connection, sql, params, action);
    if (!r)
        return r.error();
    const ResultPtr &rows = r.value();
    if (!rows || rows->cols() == 0)
        return Value();
    return rows->exist() ? rows->cell(0, 0) : emptyForGet(rows->group(0));
}

QString boundText(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Text:
        return value.text();
    case Value::Kind::Bytes:
        return QString::fromUtf8(value.byteData());
    case Value::Kind::Number:
        return std::isfinite(value.number()) ? formatNumber(value.number()) : QString();
    case Value::Kind::Logical:
        return value.logical() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Date:
        return value.date().isNull() ? QString()
                                     : value.date().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return {};
    }
}

QString boundArray(const QStringList &items)
{
    QString out = QStringLiteral("{");
    for (qsizetype i = 0; i < items.size(); ++i) {
        QString item = items[i];
        item.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        out += (i > 0 ? QStringLiteral(",\"") : QStringLiteral("\"")) + item + u'"';
    }
    return out + u'}';
}

} // namespace zpv
