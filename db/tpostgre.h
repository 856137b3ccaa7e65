#pragma once

#include "db/postgresql_export.h"

#include "platform/dyn.h"
#include "platform/result.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

struct pg_conn;

namespace zpv {

class TResult;

// What one statement did, handed to the caller that ran it (so a statement of another thread
// can never replace it). stage/message are the two texts of LastError.
struct ExecOutcome
{
    bool ok = false;
    std::shared_ptr<TResult> result; // none when the client library gave no result at all
    QString stage;
    QString message; // the text of the error box
    QString detail;  // the server's or the client library's own words
    QString sqlState;
    bool connectionLost = false;
};

// The C++ form of an outcome: the result set, or the error with its SQLSTATE.
POSTGRESQL_EXPORT Result<std::shared_ptr<TResult>> toResult(const ExecOutcome &outcome);

using ConnectParams = QList<std::pair<QString, QString>>;

// The system's database connection (oPg). Statements run under the process-wide BusyLock,
// sent with PQsendQuery/PQsendQueryParams and waited for in short slices that call the modal
// service's busy tick. The C++ layer shows no box unless asked (showErrors): the script-facing
// PG* functions ask. A connection the server dropped is noticed; the next statement (or the
// keep-alive) reconnects and replays the session set-up, never inside an open transaction.
class POSTGRESQL_EXPORT TPostGre final : public Dyn, public std::enable_shared_from_this<TPostGre>
{
public:
    static std::shared_ptr<TPostGre> create();
    ~TPostGre() override;
    TPostGre(const TPostGre &) = delete;
    TPostGre &operator=(const TPostGre &) = delete;

    // The client library was loaded (the Handle of the platform).
    bool hasLibrary() const;

    // Keyword/value pairs (host, port, dbname, user, password, ...); never a pasted text.
    // client_encoding UTF8 is added and checked after connecting. Empties Types and Tables.
    bool connect(const ConnectParams &params);
    void disconnect();
    // Reconnects and replays the session set-up.
    bool reset();
    // Connected by connect() and not closed since; a link the server dropped still counts,
    // as the next statement re-establishes it (isLost() tells).
    bool isConnected() const;
    // The server dropped the connection; the next statement tries to reconnect.
    bool isLost() const { return m_lost.load(); }

    // Runs SQL text (one or several statements); Result and LastError describe it afterwards.
    // With params it is one statement with $1, $2, ... bound.
    ExecOutcome exec(const QString &sql, bool showErrors = false, const QStringList &params = {});
    // Runs one statement with text parameters bound ($1, $2, ...): for secrets such as a login.
    // Touches neither Result nor LastError.
    ExecOutcome execParams(const QString &sql, const QStringList &params, bool showErrors = false);
    // The C++ road: no box, Result and LastError untouched. Without params the text may hold
    // several statements; with them it is one statement with $1, $2, ...
    Result<std::shared_ptr<TResult>> query(const QString &sql, const QStringList &params = {});
    // The keep-alive tick: skipped (false) while any statement runs; a lost connection is
    // re-established here; errors are logged, never shown; Result and LastError untouched.
    bool keepAlive(const QString &sql = QStringLiteral("select 1;"));

    // The session set-up: runs the statement now and remembers it under key (a later step of
    // the same key replaces it in place); a reconnect replays the steps in order, then checks
    // standard_conforming_strings. connect() forgets them all.
    // An Identity step continues the login (its statement answers true). When a reconnect
    // cannot continue it, the connection refuses every statement with msgIdentityLost() until
    // that step is removed (the logout) or given again (a new login), and the handler is told.
    enum class StepKind { Setting, Identity };
    Result<void> addSessionStep(const QString &key, const QString &sql,
                                const QStringList &params = {},
                                StepKind kind = StepKind::Setting);
    void removeSessionStep(const QString &key);
    bool identityLost() const { return m_identityLost.load(); }
    // Called once per lost identity, on the thread whose statement met it and with the busy
    // lock held: it may only hand the news on (to the GUI thread), never run a statement.
    void setIdentityLostHandler(std::function<void(const QString &message)> handler);
    static QString msgIdentityLost();

    QStringList lastError() const;
    std::shared_ptr<TResult> result() const;
    void setResult(std::shared_ptr<TResult> result);
    // Shared arrays, changed in place by PGTYPES and the schema catalogue.
    const ArrayPtr &types() const { return m_types; }
    const ArrayPtr &tables() const { return m_tables; }
    int pid() const { return m_pid.load(); }
    QString ip() const { return m_ip; }
    int serverVersion() const;
    QString parameter(const char *name) const;

    QString escapeString(const QString &text) const;
    QString escapeBytea(const QByteArray &bytes) const;
    QByteArray unescapeBytea(const QString &text) const;
    QString quoteIdentifier(const QString &name) const;
    // The server's password verifier (SCRAM), made on this side so the password itself never
    // travels in a statement.
    QString encryptPassword(const QString &password, const QString &user) const;

    // Large objects: each call claims the busy lock for itself (or runs inside the owning
    // thread's Transaction).
    std::pair<int, int> loOpen(unsigned oid);
    int loClose(int fd);
    QByteArray loRead(int fd, bool *ok = nullptr);
    bool loWrite(int fd, const QByteArray &bytes);
    qint64 loSeek(int fd, qint64 offset, int whence);
    unsigned loCreat();
    unsigned loCreate(unsigned oid);
    qint64 loTell(int fd);
    int loTruncate(int fd, qint64 length);
    int loUnlink(unsigned oid);
    unsigned loImport(const QString &fileName);
    int loExport(unsigned oid, const QString &fileName);

    // Runs work while holding the busy lock (one transaction of large-object calls); false and
    // no call when the lock cannot be had (re-entry on this thread).
    bool withLock(const std::function<void(pg_conn *)> &work);

    // Shows a failure in the database's error box (title "Greška").
    static void showError(const QString &text);

    QString className() const override { return QStringLiteral("TPostGre"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    friend class Transaction;
    struct SessionStep
    {
        QString key;
        QString sql;
        QStringList params;
        StepKind kind = StepKind::Setting;
    };
    enum class Wait { Block, Try };

    TPostGre();
    // Claims the lock (or runs inside this thread's transaction) and runs the statement.
    ExecOutcome run(const QString &sql, const QStringList *params, Wait wait);
    // With the lock held: a lost connection first, then the statement.
    ExecOutcome runHeld(const QString &sql, const QStringList *params, bool gui);
    ExecOutcome sendAndFinish(const QString &sql, const QStringList *params, bool gui);
    ExecOutcome finishStatement(bool gui);
    ExecOutcome refusedAfterLossInTransaction(const QString &sql);
    Result<void> reconnectHeld(bool gui);
    Result<void> loseIdentity(const QString &key, const QString &detail);
    void resetPolled(bool gui);
    bool ownsTransaction() const;
    // Transaction levels (1 the outer BEGIN, above it savepoints).
    Result<int> beginLevel();
    Result<void> endLevel(int level, bool commit);
    void recordOutcome(const ExecOutcome &outcome);
    QString queryOneText(const QString &sql);

    pg_conn *m_conn = nullptr;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_lost{false};
    bool m_lostInTransaction = false; // under the busy lock
    bool m_serverInTransaction = false; // under the busy lock
    bool m_running = false;           // a statement is on the wire (re-entry check)
    std::atomic<bool> m_identityLost{false};
    std::function<void(const QString &)> m_identityLostHandler; // under m_stateMutex
    QString m_lostIdentityKey;                                   // under m_stateMutex
    std::atomic<Qt::HANDLE> m_txThread{nullptr};
    int m_txDepth = 0;
    QList<SessionStep> m_session;     // under m_stateMutex
    std::atomic<int> m_pid{0};
    QString m_ip;
    ArrayPtr m_version;
    ArrayPtr m_types;
    ArrayPtr m_tables;
    mutable std::mutex m_stateMutex; // Result and LastError: read by the caller, set by exec
    std::shared_ptr<TResult> m_result;
    QString m_lastStage;
    QString m_lastMessage;
};

// The process-wide connection oPg (an object Value in the globals); nullptr when unset.
POSTGRESQL_EXPORT std::shared_ptr<TPostGre> defaultConnection();
POSTGRESQL_EXPORT void setDefaultConnection(const std::shared_ptr<TPostGre> &connection);
// The given connection, or oPg when none is given.
POSTGRESQL_EXPORT std::shared_ptr<TPostGre> connectionOrDefault(const Value &argument);

} // namespace zpv
