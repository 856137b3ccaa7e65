#pragma once

#include "db/postgresql_export.h"
#include "db/tresult.h"

#include "platform/result.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace zpv {

class TPostGre;

// One database transaction of C++ code. It begins in the constructor and holds the process-wide
// busy lock for its whole life, so no statement of another thread can fall between BEGIN and
// COMMIT; statements of the owning thread on that connection (through the guard, exec, the
// PG* functions, large objects) run inside it. commit() writes it; the destructor rolls back
// whatever was not committed. A guard made while one is open on the same thread becomes a
// savepoint of it. The guard belongs to the thread that made it.
//
//     Transaction tx;                      // on oPg
//     if (!tx.isOpen()) return tx.error();
//     if (auto r = tx.exec(sql, {a, b}); !r) return r.error();
//     return tx.commit();
class POSTGRESQL_EXPORT Transaction
{
public:
    // A null connection means oPg.
    explicit Transaction(std::shared_ptr<TPostGre> connection = {});
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isOpen() const { return m_level > 0; }
    // 1 for the outer transaction, above it the savepoints; 0 when it did not begin.
    int level() const { return m_level; }
    // Why it did not begin.
    const Error &error() const { return m_error; }
    TPostGre *connection() const { return m_connection.get(); }

    Result<ResultPtr> exec(const QString &sql, const QStringList &params = {});
    // A "copy ... from stdin" statement with its rows (TPostGre::copyIn).
    Result<ResultPtr> copyIn(const QString &sql, const QByteArray &rows);
    // Ends the guard either way; an error when nothing was written (the server refused the
    // COMMIT, a statement inside had failed, the connection was lost).
    Result<void> commit();
    void rollback();

private:
    std::shared_ptr<TPostGre> m_connection;
    int m_level = 0;
    Error m_error;
};

// Writes that belong together, the one way to run them: `work` runs inside one Transaction on
// `connection` (oPg when null) and what it wrote is committed when it succeeds. A guard that
// does not begin, an error `work` hands back or a refused COMMIT rolls all of it back; the error
// comes back once the guard is gone, so a box showing it (showFailure) never holds the busy lock.
POSTGRESQL_EXPORT Result<void> writeTogether(const std::function<Result<void>(Transaction &)> &work,
                                             std::shared_ptr<TPostGre> connection = {});

} // namespace zpv
