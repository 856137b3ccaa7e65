#include "db/transaction.h"

#include "db/tpostgre.h"

namespace zpv {

namespace {

Error notOpen()
{
    return makeError(QStringLiteral("Transakcija nije otvorena."));
}

} // namespace

Transaction::Transaction(std::shared_ptr<TPostGre> connection)
    : m_connection(connection ? std::move(connection) : defaultConnection())
{
    if (!m_connection) {
        m_error = makeError(QStringLiteral("Veza sa bazom podataka nije otvorena."));
        return;
    }
    Result<int> level = m_connection->beginLevel();
    if (level)
        m_level = *level;
    else
        m_error = level.error();
}

Transaction::~Transaction()
{
    rollback();
}

Result<ResultPtr> Transaction::exec(const QString &sql, const QStringList &params)
{
    if (!isOpen())
        return notOpen();
    return m_connection->query(sql, params);
}

Result<ResultPtr> Transaction::copyIn(const QString &sql, const QByteArray &rows)
{
    if (!isOpen())
        return notOpen();
    return m_connection->copyIn(sql, rows);
}

Result<void> Transaction::commit()
{
    if (!isOpen())
        return notOpen();
    const int level = std::exchange(m_level, 0);
    return m_connection->endLevel(level, true);
}

void Transaction::rollback()
{
    if (!isOpen())
        return;
    const int level = std::exchange(m_level, 0);
    (void)m_connection->endLevel(level, false);
}

Result<void> writeTogether(const std::function<Result<void>(Transaction &)> &work,
                           std::shared_ptr<TPostGre> connection)
{
    Error failure;
    {
        Transaction tx(std::move(connection));
        if (!tx.isOpen())
            return tx.error();
        Result<void> done = work(tx);
        if (done)
            done = tx.commit();
        if (done)
            return done;
        failure = done.error();
    } // rolled back
    return failure;
}

} // namespace zpv
