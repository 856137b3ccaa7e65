#include "db/tpostgre.h"

#include <utility>

#include "db/heldboxes.h"
#include "db/refusal.h"

#include "db/busylock.h"
#include "db/pgmessage.h"
#include "db/pqapi_p.h"
#include "db/tresult.h"

#include "platform/eventlog.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/socketwait.h"
#include "platform/sqltext.h"
#include "platform/zassert.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <optional>
#include <utility>

namespace zpv {

namespace {

constexpr int kPollSliceMs = 100;
constexpr qint64 kReconnectMs = 10000;
// The client library's access mode flags (libpq-fs.h).
constexpr int kLoReadWrite = 0x00040000 | 0x00020000;

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QString fromClient(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QString msgNotConnected()
{
    return QStringLiteral("Veza sa bazom podataka nije otvorena.");
}

QString msgReEntered()
{
    return QStringLiteral("Veza sa bazom podataka je zauzeta upitom iste niti.");
}

QString msgLost()
{
    return QStringLiteral("Veza sa serverom baze podataka je prekinuta. Sledeća naredba će "
                          "pokušati da je ponovo uspostavi.");
}

QString msgNotRestored()
{
    return QStringLiteral("Veza sa serverom baze podataka nije ponovo uspostavljena.");
}

QString msgLostInTransaction()
{
    return QStringLiteral("Veza sa serverom baze podataka je prekinuta usred transakcije: "
                          "ništa od transakcije nije upisano. Naredbe se ne izvršavaju dok "
                          "se transakcija ne završi.");
}

// A COMMIT whose answer never came: the server may have written the transaction or not.
QString msgLostAtCommit()
{
    return QStringLiteral("Veza sa serverom baze podataka je prekinuta pri završetku transakcije: "
                          "nije poznato da li je transakcija upisana. Sledeća naredba će "
                          "pokušati da ponovo uspostavi vezu.");
}

enum class TransactionEnd { None, Commit, Rollback };

// What one statement does to the open transaction; ROLLBACK TO a savepoint ends nothing.
TransactionEnd transactionEnd(QStringView statement)
{
    const QString head = statement.toString().simplified().toUpper();
    const auto starts = [&](const char *word) {
        return head == QLatin1String(word) || head.startsWith(QLatin1String(word) + u' ');
    };
    if (head.startsWith(QLatin1String("ROLLBACK TO"))
        || head.startsWith(QLatin1String("ROLLBACK TRANSACTION TO"))
        || head.startsWith(QLatin1String("ROLLBACK WORK TO")))
        return TransactionEnd::None;
    if (starts("ROLLBACK") || starts("ABORT"))
        return TransactionEnd::Rollback;
    if (starts("COMMIT") || starts("END"))
        return TransactionEnd::Commit;
    return TransactionEnd::None;
}

// The last statement of a text decides whether the text ends the transaction.
TransactionEnd lastStatementEnd(const QString &sql)
{
    const QStringList parts = sql.split(u';', Qt::SkipEmptyParts);
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        if (!it->trimmed().isEmpty())
            return transactionEnd(*it);
    }
    return TransactionEnd::None;
}

QString withDetail(const QString &message, const QString &detail)
{
    return detail.isEmpty() ? message : message + QStringLiteral("\r\n") + detail;
}

QString msgNoLibrary()
{
    return QStringLiteral("Klijentska biblioteka PostgreSQL-a nije učitana: ") + pq::loadError();
}

// Server text for the box: our words for the refusal when we have them, else the status name
// from its seventh character; CR LF, the message without its "ERROR:  " prefixes. A character
// the database's code page lacks gets our words too.
QString fatalText(const QString &serverMessage, const QString &sqlState, const QString &primary)
{
    const QString server = QString(serverMessage).remove(QStringLiteral("ERROR:  "));
    if (sqlState == QLatin1String("22P05"))
        return QStringLiteral("FATAL_ERROR\r\nTekst sadrži znak koji baza podataka ne može da sačuva "
                              "(ćirilica ili drugi znak van kodne strane 1250).\r\n")
               + server;
    const QString words = refusalSentence(sqlState, primary);
    return (words.isEmpty() ? QStringLiteral("FATAL_ERROR") : words) + QStringLiteral("\r\n") + server;
}

void noticeToLog(void *, const char *message)
{
    eventLog().write(EventLog::Type::Information, QString::fromUtf8(message).trimmed());
}

} // namespace

std::shared_ptr<TPostGre> TPostGre::create()
{
    return std::shared_ptr<TPostGre>(new TPostGre);
}

TPostGre::TPostGre()
    : m_version(std::make_shared<ValueList>())
    , m_types(std::make_shared<ValueList>())
    , m_tables(std::make_shared<ValueList>())
{
    pq::api(); // the library is loaded with the first connection object
}

TPostGre::~TPostGre()
{
    if (m_conn) {
        if (const pq::Api *pq = pq::api())
            pq->PQfinish(m_conn);
    }
}

bool TPostGre::hasLibrary() const
{
    return pq::api() != nullptr;
}

bool TPostGre::isConnected() const
{
    return m_connected.load();
}

bool TPostGre::connect(const ConnectParams &params)
{
    m_types->clear();
    m_tables->clear();
    {
        std::lock_guard lock(m_stateMutex);
        m_session.clear(); // a new session has its own set-up
        m_lostIdentityKey.clear();
    }
    const pq::Api *pq = pq::api();
    if (!pq) {
        recordOutcome({false, nullptr, QStringLiteral("CONNECT"), msgNoLibrary(), {}, {}});
        return false;
    }
    BusyGuard guard;
    if (!guard.acquired()) {
        recordOutcome({false, nullptr, QStringLiteral("CONNECT"), msgReEntered(), {}, {}});
        return false;
    }
    if (m_conn) {
        pq->PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_connected = false;
    m_lost = false;
    m_identityLost = false;
    m_lostInTransaction = false;
    m_serverInTransaction = false;

    // The program's statements are short: compiling one (JIT) costs more than it saves, and
    // a list whose plan merely looks costly waited a tenth of a second for it.
    static const QByteArray kNoJit = "-c jit=off";
    QList<QByteArray> keys, values;
    bool options = false;
    for (const auto &[key, value] : params) {
        if (key.compare(u"client_encoding", Qt::CaseInsensitive) == 0)
            continue;
        keys << key.toUtf8();
        values << value.toUtf8();
        if (key.compare(u"options", Qt::CaseInsensitive) == 0) {
            values.last() += ' ' + kNoJit;
            options = true;
        }
    }
    keys << "client_encoding" << "application_name";
    values << "UTF8" << "zpv";
    if (!options) {
        keys << "options";
        values << kNoJit;
    }
    std::vector<const char *> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    pg_conn *conn = pq->PQconnectdbParams(k.data(), v.data(), 0);
    if (pq->PQstatus(conn) != CONNECTION_OK) {
        const QString message = fromClient(pq->PQerrorMessage(conn)).trimmed();
        pq->PQfinish(conn); // a failed connection object is finished too
        guard.release();
        recordOutcome({false, nullptr, QStringLiteral("CONNECT"), message, {}, {}});
        return false;
    }
    if (qstrcmp(pq->PQparameterStatus(conn, "client_encoding"), "UTF8") != 0) {
        const QString message = QStringLiteral("Server nije prihvatio kodnu stranu UTF8 (%1).")
                                    .arg(fromClient(pq->PQparameterStatus(conn, "client_encoding")));
        pq->PQfinish(conn);
        guard.release();
        recordOutcome({false, nullptr, QStringLiteral("CONNECT"), message, {}, {}});
        return false;
    }
    pq->PQsetNoticeProcessor(conn, &noticeToLog, nullptr);
    m_conn = conn;
    m_connected = true;
    m_pid = pq->PQbackendPID(conn);
    const int sv = pq->PQserverVersion(conn);
    *m_version = sv >= 100000
                     ? ValueList{Value(sv / 10000), Value(sv % 10000), Value(0)}
                     : ValueList{Value(sv / 10000), Value(sv / 100 % 100), Value(sv % 100)};
    guard.release();
    // Literals double quotes only, so backslashes must read literally.
    if (parameter("standard_conforming_strings") != QLatin1String("on"))
        exec(QStringLiteral("set standard_conforming_strings to on;"), false);
    m_ip = queryOneText(QStringLiteral(
        "select host(client_addr)::bpchar from pg_stat_activity where pid=pg_backend_pid();"));
    return true;
}

QString TPostGre::queryOneText(const QString &sql)
{
    const ExecOutcome out = exec(sql, false);
    QString text;
    if (out.ok && out.result && out.result->rows() > 0)
        text = out.result->rawText(0, 0).trimmed();
    if (out.result)
        out.result->destroy();
    return text;
}

void TPostGre::disconnect()
{
    if (!m_connected)
        return;
    BusyGuard guard; // never close under a statement of another thread
    if (m_conn)
        pq::api()->PQfinish(m_conn);
    m_conn = nullptr;
    m_connected = false;
    m_lost = false;
}

bool TPostGre::reset()
{
    if (!pq::api() || !m_conn || ownsTransaction())
        return false;
    BusyGuard guard;
    if (!guard.acquired())
        return false;
    const bool ok = reconnectHeld(onGuiThread()).ok();
    if (!ok)
        m_lost = true;
    return ok;
}

Result<void> TPostGre::reconnectHeld(bool gui)
{
    const pq::Api *pq = pq::api();
    resetPolled(gui);
    m_serverInTransaction = false;
    const auto fail = [&](const QString &detail) {
        m_lost = true;
        eventLog().write(EventLog::Type::Error, msgNotRestored() + u' ' + detail);
        return Result<void>(makeError(msgNotRestored(), detail));
    };
    if (pq->PQstatus(m_conn) != CONNECTION_OK) {
        const QString why = fromClient(pq->PQerrorMessage(m_conn)).trimmed();
        return fail(why.isEmpty() ? QStringLiteral("timeout expired") : why);
    }
    if (parameter("client_encoding") != QLatin1String("UTF8"))
        return fail(QStringLiteral("client_encoding ") + parameter("client_encoding"));
    m_pid = pq->PQbackendPID(m_conn);
    QList<SessionStep> steps;
    {
        std::lock_guard lock(m_stateMutex);
        steps = m_session;
    }
    // The same order as after the login; literals rely on standard strings, whatever the
    // database's defaults say.
    steps.prepend({QString(), QStringLiteral("set standard_conforming_strings to on;"), {}});
    const SessionStep *lostIdentity = nullptr;
    QString identityDetail;
    for (const SessionStep &step : steps) {
        const ExecOutcome out = sendAndFinish(step.sql, step.params.isEmpty() ? nullptr
                                                                              : &step.params, gui);
        const bool continued = out.ok && out.result && out.result->rows() > 0
                               && out.result->rawText(0, 0) == u"t";
        if (out.result)
            out.result->destroy();
        if (step.kind == StepKind::Identity && !continued && !lostIdentity) {
            // The link is back, but as nobody; the other steps still set the session up.
            lostIdentity = &step;
            identityDetail = step.key + u": "
                             + (out.ok ? QStringLiteral("the server did not continue the login")
                                       : (out.detail.isEmpty() ? out.message : out.detail));
            continue;
        }
        if (!out.ok)
            return fail(step.key + u": " + (out.detail.isEmpty() ? out.message : out.detail));
    }
    if (parameter("standard_conforming_strings") != QLatin1String("on"))
        return fail(QStringLiteral("standard_conforming_strings ")
                    + parameter("standard_conforming_strings"));
    m_lost = false;
    if (lostIdentity)
        return loseIdentity(lostIdentity->key, identityDetail);
    eventLog().write(EventLog::Type::Information,
                     QStringLiteral("Veza sa serverom baze podataka je ponovo uspostavljena."));
    return {};
}

Result<void> TPostGre::loseIdentity(const QString &key, const QString &detail)
{
    std::function<void(const QString &)> handler;
    {
        std::lock_guard lock(m_stateMutex);
        m_session.removeIf([&](const SessionStep &s) { return s.key == key; });
        m_lostIdentityKey = key;
        m_identityLost = true;
        handler = m_identityLostHandler;
    }
    eventLog().write(EventLog::Type::Error, msgIdentityLost() + u' ' + detail);
    if (handler)
        handler(msgIdentityLost());
    return makeError(msgIdentityLost(), detail);
}

QString TPostGre::msgIdentityLost()
{
    return QStringLiteral("Prijava korisnika se posle prekida veze sa serverom ne može nastaviti. "
                          "Prijavite se ponovo.");
}

void TPostGre::setIdentityLostHandler(std::function<void(const QString &)> handler)
{
    std::lock_guard lock(m_stateMutex);
    m_identityLostHandler = std::move(handler);
}

// PQreset in short slices, like a statement: the busy box goes on painting while a server
// that does not answer is waited for (at most kReconnectMs).
void TPostGre::resetPolled(bool gui)
{
    const pq::Api *pq = pq::api();
    if (!pq->PQresetStart(m_conn))
        return;
    QElapsedTimer clock;
    clock.start();
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    while (status == PGRES_POLLING_READING || status == PGRES_POLLING_WRITING) {
        if (clock.elapsed() > kReconnectMs)
            return;
        const int socket = pq->PQsocket(m_conn);
        const bool ready = status == PGRES_POLLING_READING
                               ? waitSocketReadable(socket, kPollSliceMs)
                               : waitSocketWritable(socket, kPollSliceMs);
        if (gui)
            modalService().busyTick();
        if (ready)
            status = pq->PQresetPoll(m_conn);
    }
}

int TPostGre::serverVersion() const
{
    return m_conn ? pq::api()->PQserverVersion(m_conn) : 0;
}

QString TPostGre::parameter(const char *name) const
{
    return m_conn ? fromClient(pq::api()->PQparameterStatus(m_conn, name)) : QString();
}

ExecOutcome TPostGre::exec(const QString &sql, bool showErrors, const QStringList &params)
{
    ExecOutcome out = run(sql, params.isEmpty() ? nullptr : &params, Wait::Block);
    recordOutcome(out);
    if (!out.ok && showErrors)
        showError(out.message); // after the statement's own claim: a box never blocks another
    return out;
}

ExecOutcome TPostGre::execParams(const QString &sql, const QStringList &params, bool showErrors)
{
    ExecOutcome out = run(sql, &params, Wait::Block);
    if (!out.ok && showErrors)
        showError(out.message);
    return out;
}

Result<std::shared_ptr<TResult>> TPostGre::query(const QString &sql, const QStringList &params)
{
    return toResult(run(sql, params.isEmpty() ? nullptr : &params, Wait::Block));
}

Result<std::shared_ptr<TResult>> TPostGre::copyIn(const QString &sql, const QByteArray &rows)
{
    m_copyRows = &rows;
    Result<std::shared_ptr<TResult>> out = query(sql);
    m_copyRows = nullptr;
    return out;
}

bool TPostGre::keepAlive(const QString &sql)
{
    if (!m_connected)
        return false;
    const bool wasLost = m_lost;
    const ExecOutcome out = run(sql, nullptr, Wait::Try);
    if (out.connectionLost && !wasLost) {
        // Noticed here: re-established at once, so the user's next statement finds it ready.
        BusyGuard guard(BusyGuard::Mode::Try);
        if (guard.acquired() && m_connected && m_lost && !m_lostInTransaction)
            return reconnectHeld(false).ok();
    }
    return out.ok;
}

Result<void> TPostGre::addSessionStep(const QString &key, const QString &sql,
                                      const QStringList &params, StepKind kind)
{
    if (kind == StepKind::Identity)
        removeSessionStep(key); // a new login ends a lost identity: its own step runs now
    const auto done = query(sql, params);
    if (!done)
        return done.error();
    const bool continued = (*done)->rows() > 0 && (*done)->rawText(0, 0) == u"t";
    (*done)->destroy();
    if (kind == StepKind::Identity && !continued)
        return makeError(msgIdentityLost(), QStringLiteral("the server did not continue the login"));
    std::lock_guard lock(m_stateMutex);
    const SessionStep step{key, sql, params, kind};
    for (SessionStep &s : m_session) {
        if (s.key == key) {
            s = step;
            return {};
        }
    }
    m_session.append(step);
    return {};
}

void TPostGre::removeSessionStep(const QString &key)
{
    std::lock_guard lock(m_stateMutex);
    m_session.removeIf([&](const SessionStep &s) { return s.key == key; });
    if (m_identityLost && key == m_lostIdentityKey) {
        m_identityLost = false; // the logout or a new login: statements run again
        m_lostIdentityKey.clear();
    }
}

bool TPostGre::ownsTransaction() const
{
    return m_txThread.load() == QThread::currentThreadId();
}

ExecOutcome TPostGre::run(const QString &sql, const QStringList *params, Wait wait)
{
    const bool gui = onGuiThread();
    std::optional<BusyGuard> guard;
    // The thread that owns an open transaction already holds the lock: its statements run
    // inside that transaction. Everybody else waits for it to end.
    const bool inside = ownsTransaction() && !m_running;
    if (!inside) {
        guard.emplace(wait == Wait::Try ? BusyGuard::Mode::Try : BusyGuard::Mode::Wait);
        if (guard->claim() == BusyLock::Claim::Busy)
            return {false, nullptr, QStringLiteral("EXEC"), msgReEntered(), {}, {}};
        if (guard->claim() == BusyLock::Claim::ReEntered) {
            ZPV_ASSERT(false, (void)0);
            eventLog().write(EventLog::Type::Error, msgReEntered() + u' ' + sql.left(200));
            return {false, nullptr, QStringLiteral("EXEC"), msgReEntered(), {}, {}};
        }
    }
    if (gui)
        modalService().setWaitCursor(true);
    ExecOutcome out = runHeld(sql, params, gui);
    if (gui)
        modalService().setWaitCursor(false);
    return out;
}

ExecOutcome TPostGre::runHeld(const QString &sql, const QStringList *params, bool gui)
{
    const pq::Api *pq = pq::api();
    if (!pq)
        return {false, nullptr, QStringLiteral("EXEC"), msgNoLibrary(), {}, {}};
    if (!m_conn || !m_connected)
        return {false, nullptr, QStringLiteral("EXEC"), msgNotConnected(), {}, {}};
    if (m_identityLost)
        return {false, nullptr, QStringLiteral("EXEC"), msgIdentityLost(), {}, {}};
    if (m_lostInTransaction)
        return refusedAfterLossInTransaction(sql);
    if (m_lost) {
        const Result<void> back = reconnectHeld(gui);
        if (!back) {
            ExecOutcome out{false, nullptr, QStringLiteral("EXEC"),
                            withDetail(back.error().message, back.error().detail),
                            back.error().detail, {}};
            out.connectionLost = true;
            return out;
        }
    }
    ExecOutcome out = sendAndFinish(sql, params, gui);
    if (pq->PQstatus(m_conn) == CONNECTION_BAD) {
        // Whatever was open on the server is gone with it; statements of that transaction
        // must not run outside it after a reconnect, unless this text was its end.
        const TransactionEnd end = m_txDepth > 0 ? TransactionEnd::None : lastStatementEnd(sql);
        m_lostInTransaction = (m_txDepth > 0 || m_serverInTransaction)
                              && end == TransactionEnd::None;
        m_lost = true;
        m_serverInTransaction = false;
        if (out.result)
            out.result->destroy();
        out = {false, nullptr, QStringLiteral("EXEC"), {},
               fromClient(pq->PQerrorMessage(m_conn)).trimmed(), {}};
        out.message = withDetail(m_lostInTransaction    ? msgLostInTransaction()
                                 : end == TransactionEnd::Commit ? msgLostAtCommit()
                                                                 : msgLost(),
                                 out.detail);
        out.connectionLost = true;
        eventLog().write(EventLog::Type::Warning, out.message);
    } else {
        m_serverInTransaction = pq->PQtransactionStatus(m_conn) != PQTRANS_IDLE;
    }
    return out;
}

// After a loss inside a transaction only its end is accepted: ROLLBACK answers success (the
// server already rolled back), COMMIT answers failure, everything else is refused.
ExecOutcome TPostGre::refusedAfterLossInTransaction(const QString &sql)
{
    ExecOutcome out{false, nullptr, QStringLiteral("EXEC"), msgLostInTransaction(), {}, {}};
    out.connectionLost = true;
    switch (transactionEnd(sql.trimmed().section(u';', 0, 0))) {
    case TransactionEnd::Rollback:
        m_lostInTransaction = false;
        out.ok = true;
        out.stage = QStringLiteral("PGRES_COMMAND_OK");
        out.message.clear();
        break;
    case TransactionEnd::Commit:
        m_lostInTransaction = false;
        break;
    case TransactionEnd::None:
        break;
    }
    return out;
}

ExecOutcome TPostGre::sendAndFinish(const QString &sql, const QStringList *params, bool gui)
{
    const pq::Api *pq = pq::api();
    const QByteArray text = sql.toUtf8();
    int sent = 0;
    if (params) {
        QList<QByteArray> bytes;
        std::vector<const char *> values;
        for (const QString &p : *params)
            bytes << p.toUtf8();
        for (const QByteArray &b : bytes)
            values.push_back(b.constData());
        sent = pq->PQsendQueryParams(m_conn, text.constData(), int(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
    } else {
        sent = pq->PQsendQuery(m_conn, text.constData());
    }
    if (!sent) {
        const QString detail = fromClient(pq->PQerrorMessage(m_conn)).trimmed();
        return {false, nullptr, QStringLiteral("EXEC"), detail, detail, {}};
    }
    m_running = true;
    ExecOutcome out = finishStatement(gui);
    m_running = false;
    return out;
}

ExecOutcome TPostGre::finishStatement(bool gui)
{
    const pq::Api *pq = pq::api();
    const int socket = pq->PQsocket(m_conn);
    pg_result *last = nullptr;
    QString copyError;
    for (;;) {
        // Wait for the next result in short slices; the busy box repaints in between.
        while (pq->PQconsumeInput(m_conn) && pq->PQisBusy(m_conn)) {
            waitSocketReadable(socket, kPollSliceMs);
            if (gui)
                modalService().busyTick();
        }
        pg_result *res = pq->PQgetResult(m_conn);
        if (!res)
            break;
        const ExecStatusType status = pq->PQresultStatus(res);
        if (status == PGRES_COPY_IN && m_copyRows) {
            // copyIn's rows, in slices the client library sends as they come.
            const QByteArray &rows = *std::exchange(m_copyRows, nullptr);
            constexpr qsizetype kSlice = qsizetype(256) * 1024;
            bool sent = true;
            for (qsizetype at = 0; sent && at < rows.size(); at += kSlice)
                sent = pq->PQputCopyData(m_conn, rows.constData() + at,
                                         int(std::min(kSlice, rows.size() - at))) == 1;
            if (!sent || pq->PQputCopyEnd(m_conn, nullptr) != 1)
                copyError = fromClient(pq->PQerrorMessage(m_conn)).trimmed();
            pq->PQclear(res);
            continue;
        }
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT) {
            // Only copyIn sends rows; any other copy is ended so the connection stays usable.
            if (status == PGRES_COPY_IN)
                pq->PQputCopyEnd(m_conn, "COPY nije podržan");
            else {
                char *buffer = nullptr;
                while (pq->PQgetCopyData(m_conn, &buffer, 0) > 0)
                    pq->PQfreemem(buffer);
            }
            copyError = QStringLiteral("Naredba COPY nije podržana.");
            pq->PQclear(res);
            continue;
        }
        // Of several statements the last result counts; after an error the server stops.
        if (last && pq->PQresultStatus(last) == PGRES_FATAL_ERROR) {
            pq->PQclear(res);
            continue;
        }
        if (last)
            pq->PQclear(last);
        last = res;
    }
    if (pq->PQstatus(m_conn) == CONNECTION_BAD || !last) {
        if (last)
            pq->PQclear(last);
        if (!copyError.isEmpty())
            return {false, nullptr, QStringLiteral("PGRES_BAD_RESPONSE"), copyError, {}, {}};
        const QString detail = fromClient(pq->PQerrorMessage(m_conn)).trimmed();
        return {false, nullptr, QStringLiteral("EXEC"), detail, detail, {}};
    }
    ExecOutcome out;
    const ExecStatusType status = pq->PQresultStatus(last);
    out.stage = fromClient(pq->PQresStatus(status));
    out.message = fromClient(pq->PQresultErrorMessage(last));
    out.sqlState = fromClient(pq->PQresultErrorField(last, PG_DIAG_SQLSTATE));
    out.detail = fromClient(pq->PQresultErrorField(last, PG_DIAG_MESSAGE_PRIMARY));
    switch (status) {
    case PGRES_EMPTY_QUERY:
    case PGRES_BAD_RESPONSE:
        out.ok = false;
        break;
    case PGRES_FATAL_ERROR: {
        out.ok = false;
        // A table's own rule is said whole in the user's words, the server's English left out.
        const ConstraintFields fields{
            fromClient(pq->PQresultErrorField(last, PG_DIAG_TABLE_NAME)),
            fromClient(pq->PQresultErrorField(last, PG_DIAG_COLUMN_NAME)),
            fromClient(pq->PQresultErrorField(last, PG_DIAG_CONSTRAINT_NAME)),
            fromClient(pq->PQresultErrorField(last, PG_DIAG_MESSAGE_DETAIL))};
        const QString words = constraintRefusal(out.sqlState, out.detail, fields);
        if (!words.isEmpty())
            out.message = out.detail = words;
        else
            out.message = fatalText(out.message, out.sqlState, out.detail);
        break;
    }
    default:
        out.ok = copyError.isEmpty();
        if (!out.ok)
            out.message = copyError;
        break;
    }
    out.result = std::make_shared<TResult>(shared_from_this(), last, m_types);
    return out;
}

void TPostGre::recordOutcome(const ExecOutcome &outcome)
{
    std::lock_guard lock(m_stateMutex);
    m_result = outcome.result;
    m_lastStage = outcome.stage;
    m_lastMessage = outcome.message;
}

namespace {

thread_local HeldErrorBoxes *t_heldBoxes = nullptr;

} // namespace

HeldErrorBoxes::HeldErrorBoxes()
    : m_outer(t_heldBoxes)
{
    t_heldBoxes = this;
}

HeldErrorBoxes::~HeldErrorBoxes()
{
    t_heldBoxes = m_outer;
}

QStringList HeldErrorBoxes::take()
{
    return std::exchange(m_texts, {});
}

void HeldErrorBoxes::showHeld()
{
    for (const QString &text : take())
        showMessage(detail::titleError(), text);
}

void TPostGre::showError(const QString &text)
{
    if (t_heldBoxes) {
        t_heldBoxes->m_texts << text;
        return;
    }
    showMessage(detail::titleError(), text);
}

QStringList TPostGre::lastError() const
{
    std::lock_guard lock(m_stateMutex);
    return {m_lastStage, m_lastMessage};
}

std::shared_ptr<TResult> TPostGre::result() const
{
    std::lock_guard lock(m_stateMutex);
    return m_result;
}

void TPostGre::setResult(std::shared_ptr<TResult> result)
{
    std::lock_guard lock(m_stateMutex);
    m_result = std::move(result);
}

QString TPostGre::escapeString(const QString &text) const
{
    const pq::Api *pq = pq::api();
    if (!pq)
        return QString();
    const QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2 + 1, '\0');
    size_t n;
    if (m_conn)
        n = pq->PQescapeStringConn(m_conn, out.data(), in.constData(), size_t(in.size()), nullptr);
    else
        n = pq->PQescapeString(out.data(), in.constData(), size_t(in.size()));
    return QString::fromUtf8(out.constData(), qsizetype(n));
}

QString TPostGre::escapeBytea(const QByteArray &bytes) const
{
    const pq::Api *pq = pq::api();
    if (!pq)
        return QString();
    size_t length = 0;
    unsigned char *out = m_conn
        ? pq->PQescapeByteaConn(m_conn, reinterpret_cast<const unsigned char *>(bytes.constData()),
                                size_t(bytes.size()), &length)
        : pq->PQescapeBytea(reinterpret_cast<const unsigned char *>(bytes.constData()),
                            size_t(bytes.size()), &length);
    if (!out)
        return QString();
    QString text = QString::fromLatin1(reinterpret_cast<const char *>(out),
                                       length > 0 ? qsizetype(length - 1) : 0);
    pq->PQfreemem(out);
    return text;
}

QByteArray TPostGre::unescapeBytea(const QString &text) const
{
    const pq::Api *pq = pq::api();
    if (!pq)
        return QByteArray();
    const QByteArray in = text.toLatin1();
    size_t length = 0;
    unsigned char *out = pq->PQunescapeBytea(reinterpret_cast<const unsigned char *>(in.constData()),
                                             &length);
    if (!out)
        return QByteArray();
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(length));
    pq->PQfreemem(out);
    return bytes;
}

QString TPostGre::quoteIdentifier(const QString &name) const
{
    return sql::identifier(name);
}

QString TPostGre::encryptPassword(const QString &password, const QString &user) const
{
    const pq::Api *pq = pq::api();
    if (!pq || !m_conn)
        return QString();
    char *verifier = pq->PQencryptPasswordConn(m_conn, password.toUtf8().constData(),
                                               user.toUtf8().constData(), nullptr);
    if (!verifier)
        return QString();
    QString text = QString::fromUtf8(verifier);
    pq->PQfreemem(verifier);
    return text;
}

bool TPostGre::withLock(const std::function<void(pg_conn *)> &work)
{
    std::optional<BusyGuard> guard;
    if (!ownsTransaction() || m_running) {
        guard.emplace();
        if (!guard->acquired())
            return false;
    }
    if (!m_conn || !pq::api() || m_lost || !m_connected)
        return false;
    m_running = true;
    work(m_conn);
    m_running = false;
    if (pq::api()->PQstatus(m_conn) == CONNECTION_BAD) {
        m_lostInTransaction = m_txDepth > 0 || m_serverInTransaction;
        m_lost = true;
    }
    return true;
}

// Large objects: one lock claim per call; the caller frames them in a transaction.
std::pair<int, int> TPostGre::loOpen(unsigned oid)
{
    int fd = -1;
    withLock([&](pg_conn *c) { fd = pq::api()->lo_open(c, oid, kLoReadWrite); });
    return {fd >= 0 ? 1 : 0, fd};
}

int TPostGre::loClose(int fd)
{
    int r = -1;
    withLock([&](pg_conn *c) { r = pq::api()->lo_close(c, fd); });
    return r;
}

QByteArray TPostGre::loRead(int fd, bool *ok)
{
    QByteArray data;
    bool good = false;
    withLock([&](pg_conn *c) {
        const pq::Api *pq = pq::api();
        const pg_int64 size = pq->lo_lseek64(c, fd, 0, SEEK_END);
        if (size < 0)
            return;
        good = true;
        if (size == 0 || pq->lo_lseek64(c, fd, 0, SEEK_SET) < 0) {
            good = size == 0;
            return;
        }
        data.resize(qsizetype(size));
        qsizetype done = 0;
        constexpr size_t chunk = 1 << 20;
        while (done < data.size()) {
            const size_t want = std::min(chunk, size_t(data.size() - done));
            const int n = pq->lo_read(c, fd, data.data() + done, want);
            if (n < 0) {
                good = false;
                break;
            }
            if (n == 0)
                break;
            done += n;
        }
        data.truncate(good ? done : 0); // never pad a short read
    });
    if (ok)
        *ok = good;
    return data;
}

bool TPostGre::loWrite(int fd, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    bool good = false;
    withLock([&](pg_conn *c) {
        const pq::Api *pq = pq::api();
        qsizetype done = 0;
        constexpr size_t chunk = 1 << 20;
        while (done < bytes.size()) {
            const size_t want = std::min(chunk, size_t(bytes.size() - done));
            const int n = pq->lo_write(c, fd, bytes.constData() + done, want);
            if (n <= 0)
                return;
            done += n;
        }
        good = true;
    });
    return good;
}

qint64 TPostGre::loSeek(int fd, qint64 offset, int whence)
{
    qint64 r = -1;
    withLock([&](pg_conn *c) { r = pq::api()->lo_lseek64(c, fd, offset, whence); });
    return r;
}

unsigned TPostGre::loCreat()
{
    unsigned oid = 0;
    withLock([&](pg_conn *c) { oid = pq::api()->lo_creat(c, kLoReadWrite); });
    return oid;
}

unsigned TPostGre::loCreate(unsigned wanted)
{
    unsigned oid = 0;
    withLock([&](pg_conn *c) { oid = pq::api()->lo_create(c, wanted); });
    return oid;
}

qint64 TPostGre::loTell(int fd)
{
    qint64 r = -1;
    withLock([&](pg_conn *c) { r = pq::api()->lo_tell64(c, fd); });
    return r;
}

int TPostGre::loTruncate(int fd, qint64 length)
{
    int r = -1;
    withLock([&](pg_conn *c) { r = pq::api()->lo_truncate64(c, fd, length); });
    return r;
}

int TPostGre::loUnlink(unsigned oid)
{
    int r = -1;
    withLock([&](pg_conn *c) { r = pq::api()->lo_unlink(c, oid); });
    return r;
}

unsigned TPostGre::loImport(const QString &fileName)
{
    unsigned oid = 0;
    const QByteArray name = fileName.toUtf8();
    withLock([&](pg_conn *c) { oid = pq::api()->lo_import(c, name.constData()); });
    return oid;
}

int TPostGre::loExport(unsigned oid, const QString &fileName)
{
    int r = -1;
    const QByteArray name = fileName.toUtf8();
    withLock([&](pg_conn *c) { r = pq::api()->lo_export(c, oid, name.constData()); });
    return r;
}

bool TPostGre::getMember(QStringView name, Value &out) const
{
    const auto is = [&](QStringView m) { return sameName(name, m); };
    if (is(u"Handle"))
        out = Value(hasLibrary() ? 1 : 0);
    else if (is(u"ConnId"))
        out = Value(qint64(reinterpret_cast<quintptr>(m_conn)));
    else if (is(u"Connected"))
        out = Value(isConnected());
    else if (is(u"Pid"))
        out = Value(pid());
    else if (is(u"Ip"))
        out = Value(m_ip);
    else if (is(u"Version"))
        out = Value(m_version);
    else if (is(u"Types"))
        out = Value(m_types);
    else if (is(u"Tables"))
        out = Value(m_tables);
    else if (is(u"LastError")) {
        const QStringList e = lastError();
        out = Value::list(e.at(0), e.at(1));
    } else if (is(u"Result")) {
        const auto r = result();
        out = r ? Value(ObjectPtr(r)) : Value();
    } else
        return false;
    return true;
}

bool TPostGre::setMember(QStringView name, const Value &value)
{
    const auto is = [&](QStringView m) { return sameName(name, m); };
    if (is(u"Version") && value.isArray())
        m_version = value.arrayPtr();
    else if (is(u"Types") && value.isArray())
        m_types = value.arrayPtr();
    else if (is(u"Tables") && value.isArray())
        m_tables = value.arrayPtr();
    else if (is(u"LastError")) {
        std::lock_guard lock(m_stateMutex);
        m_lastStage = value.at(0).text();
        m_lastMessage = value.at(1).text();
    } else if (is(u"Result"))
        setResult(std::dynamic_pointer_cast<TResult>(value.object()));
    else
        return false;
    return true;
}

bool TPostGre::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    const auto is = [&](QStringView m) { return sameName(name, m); };
    const pq::Api *pq = pq::api();
    const auto connText = [&](char *(*fn)(const pg_conn *)) {
        return Value(pq && m_conn ? fromClient(fn(m_conn)) : QString());
    };
    if (is(u"New") || is(u"init")) {
        result = Value(ObjectPtr(shared_from_this()));
    } else if (is(u"Connect")) {
        // Keyword/value pairs, or host, port, dbname, user, password: never a pasted text.
        ConnectParams params;
        if (arg(0).isArray()) {
            for (int i = 0; i < arg(0).size(); ++i)
                params << std::pair{arg(0).at(i).at(0).text(), arg(0).at(i).at(1).toDisplayString()};
        } else if (args.size() >= 2) {
            static const char *keys[] = {"host", "port", "dbname", "user", "password"};
            for (size_t i = 0; i < std::size(keys) && i < args.size(); ++i)
                if (!args[i].isNil())
                    params << std::pair{QString::fromLatin1(keys[i]),
                                        args[i].isNumber() ? args[i].toDisplayString()
                                                           : args[i].text()};
        } else {
            recordOutcome({false, nullptr, QStringLiteral("CONNECT"),
                           QStringLiteral("Parametri veze moraju biti zadati pojedinačno."), {},
                           {}});
            result = Value(false);
            return true;
        }
        result = Value(connect(params));
    } else if (is(u"DisConnect"))
        disconnect(), result = Value();
    else if (is(u"reset"))
        result = Value(reset());
    else if (is(u"exec"))
        result = Value(exec(arg(0).text(), arg(1).isNil() || arg(1).logical()).ok);
    else if (is(u"escapeString"))
        result = escapeString(arg(0).text());
    else if (is(u"escapeBytea") || is(u"escapeByteaConn"))
        result = escapeBytea(arg(0).byteData());
    else if (is(u"unescapeBytea"))
        result = Value::bytes(unescapeBytea(arg(0).text()));
    else if (is(u"db"))
        result = pq ? connText(pq->PQdb) : Value(QString());
    else if (is(u"user"))
        result = pq ? connText(pq->PQuser) : Value(QString());
    else if (is(u"pass"))
        result = Value(QString()); // the password never leaves the password file
    else if (is(u"host"))
        result = pq ? connText(pq->PQhost) : Value(QString());
    else if (is(u"port"))
        result = pq ? connText(pq->PQport) : Value(QString());
    else if (is(u"options"))
        result = pq ? connText(pq->PQoptions) : Value(QString());
    else if (is(u"errorMessage"))
        result = pq ? connText(pq->PQerrorMessage) : Value(QString());
    else if (is(u"status"))
        result = Value(pq && m_conn ? int(pq->PQstatus(m_conn)) : int(CONNECTION_BAD));
    else if (is(u"backendPID"))
        result = Value(pq && m_conn ? pq->PQbackendPID(m_conn) : 0);
    else if (is(u"protocolVersion"))
        result = Value(pq && m_conn ? pq->PQprotocolVersion(m_conn) : 0);
    else if (is(u"serverVersion"))
        result = Value(serverVersion());
    else if (is(u"LoOpen")) {
        const auto [open, fd] = loOpen(unsigned(arg(0).toInt64()));
        result = Value::list(open, fd);
    } else if (is(u"LoClose"))
        result = Value(loClose(arg(0).toInt()));
    else if (is(u"LoRead"))
        result = Value::bytes(loRead(arg(0).toInt()));
    else if (is(u"LoWrite"))
        result = Value(loWrite(arg(0).toInt(), arg(1).byteData()));
    else if (is(u"LoSeek"))
        result = Value(loSeek(arg(0).toInt(), arg(1).toInt64(), arg(2).toInt()));
    else if (is(u"LoCreat"))
        result = Value(double(loCreat()));
    else if (is(u"LoCreate"))
        result = Value(double(loCreate(unsigned(arg(0).toInt64()))));
    else if (is(u"LoTell"))
        result = Value(loTell(arg(0).toInt()));
    else if (is(u"LoTruncate"))
        result = Value(loTruncate(arg(0).toInt(), arg(1).toInt64()));
    else if (is(u"LoUnLink"))
        result = Value(loUnlink(unsigned(arg(0).toInt64())));
    else if (is(u"LoImport"))
        result = Value(double(loImport(arg(0).text())));
    else if (is(u"LoExport"))
        result = Value(loExport(unsigned(arg(0).toInt64()), arg(1).text()));
    else
        return false;
    return true;
}

Result<std::shared_ptr<TResult>> toResult(const ExecOutcome &outcome)
{
    if (outcome.ok)
        return outcome.result;
    Error error = makeError(outcome.message, outcome.detail);
    error.sqlState = outcome.sqlState;
    if (outcome.result)
        outcome.result->destroy();
    return error;
}

Result<int> TPostGre::beginLevel()
{
    // A failed BEGIN is the script's LastError too, as any failed statement.
    const auto failed = [this](const ExecOutcome &out) {
        recordOutcome(out);
        return Result<int>(toResult(out).error());
    };
    if (ownsTransaction()) {
        if (m_running)
            return makeError(msgReEntered());
        const int level = m_txDepth + 1;
        const ExecOutcome out = run(QStringLiteral("SAVEPOINT zpv_%1;").arg(level), nullptr,
                                    Wait::Block);
        if (!out.ok)
            return failed(out);
        m_txDepth = level;
        return level;
    }
    const BusyLock::Claim claim = BusyLock::acquire();
    if (claim != BusyLock::Claim::Acquired) {
        eventLog().write(EventLog::Type::Error, msgReEntered() + QStringLiteral(" BEGIN"));
        return makeError(msgReEntered());
    }
    m_txThread = QThread::currentThreadId(); // BEGIN itself runs under the claim just made
    const ExecOutcome out = run(QStringLiteral("BEGIN;"), nullptr, Wait::Block);
    if (!out.ok) {
        m_txThread = nullptr;
        BusyLock::release();
        return failed(out);
    }
    m_txDepth = 1;
    return 1;
}

Result<void> TPostGre::endLevel(int level, bool commit)
{
    ZPV_ASSERT(ownsTransaction() && level == m_txDepth, return makeError(msgReEntered()));
    const QString savepoint = QStringLiteral("zpv_%1").arg(level);
    QString sql;
    if (level == 1)
        sql = commit ? QStringLiteral("COMMIT;") : QStringLiteral("ROLLBACK;");
    else
        sql = commit ? QStringLiteral("RELEASE SAVEPOINT %1;").arg(savepoint)
                     : QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1;")
                           .arg(savepoint);
    ExecOutcome out = run(sql, nullptr, Wait::Block);
    Result<void> done;
    if (!out.ok) {
        recordOutcome(out);
        done = toResult(out).error();
        if (level > 1 && commit) // the savepoint still stands: undo it so the outer level goes on
            run(QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1;").arg(savepoint),
                nullptr, Wait::Block);
    } else if (commit && level == 1 && out.result
               && out.result->cmdStatus() == QLatin1String("ROLLBACK")) {
        // COMMIT of a transaction that had failed answers success with ROLLBACK.
        done = makeError(QStringLiteral("Transakcija nije upisana: jedna od njenih naredbi "
                                        "nije uspela."),
                         QStringLiteral("COMMIT ended in ROLLBACK"));
    }
    if (out.result)
        out.result->destroy();
    m_txDepth = level - 1;
    if (level == 1) {
        m_lostInTransaction = false; // whatever the server had is gone or written
        m_txThread = nullptr;
        BusyLock::release();
    }
    return done;
}

std::shared_ptr<TPostGre> defaultConnection()
{
    return std::dynamic_pointer_cast<TPostGre>(globalVariable(u"oPg").object());
}

void setDefaultConnection(const std::shared_ptr<TPostGre> &connection)
{
    setGlobalVariable(u"oPg", connection ? Value(ObjectPtr(connection)) : Value());
}

std::shared_ptr<TPostGre> connectionOrDefault(const Value &argument)
{
    if (auto c = std::dynamic_pointer_cast<TPostGre>(argument.object()))
        return c;
    return defaultConnection();
}

} // namespace zpv
