#pragma once

#include <QString>

#include <memory>

namespace zpv {
class TPostGre;
class TResult;
}

namespace zpv::test {

// The test line that called a helper, where the helper reports its failure: the defaults are
// taken at the call, as in a default argument. Not std::source_location, which the clang of
// clang-tidy cannot parse in this standard library.
struct CallerLine
{
    explicit CallerLine(const char *file = __builtin_FILE(), int line = __builtin_LINE())
        : file(file)
        , line(line)
    {}
    const char *file;
    int line;
};

// A database of its own for one test program: a clone of the run's template database
// (t_<program>_<pid>), dropped again when the object goes away. open() connects oPg to it as the
// ordinary role (zpv) and prepares the session as the login does (search path, date style,
// the demo administrator ADMIN logged in, PGTYPES); a test of what a plain session may do
// calls logout() first.
//
//     zpv::test::TestDatabase m_db;            // a member of the test class
//     void initTestCase() { QVERIFY2(m_db.open(), qPrintable(m_db.error())); }
class TestDatabase
{
public:
    explicit TestDatabase(QString templateName = QStringLiteral("zpv_test_template"));
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool open();
    QString error() const { return m_error; }
    QString name() const { return m_name; }
    QString role() const { return m_role; }

    // Lets the workstation role make tables and functions of its own in the program's schemas,
    // temporary ones, and triggers on the program's tables, in this clone: for tests that need
    // scratch tables or inject a fault, never for a test of what that role may do. What needs
    // a table's owner (dropping such a trigger again) goes through "select zpv_test_ddl(text)".
    bool allowScratchTables();

    // oPg, once open() succeeded.
    std::shared_ptr<TPostGre> connection() const { return m_connection; }
    // Another session on the same database as the ordinary role, prepared (and logged in) like oPg.
    std::shared_ptr<TPostGre> connectAgain() const;
    // A superuser session on the same database (for pg_terminate_backend and the like).
    std::shared_ptr<TPostGre> connectAsSuperuser() const;
    // Runs a statement as the superuser, with the search path of the demo year: for a fixture
    // that sets up or spoils what only the server's owner writes (posted documents, the ledger,
    // the stock), never for a test of what the workstation role may do.
    bool execAsOwner(const QString &sql) const;
    // Reading and writing on oPg in a test. A statement the server refuses fails the running
    // test with the server's words (scalar then answers "<refused: …>", exec false); a case
    // that expects the refusal asks refused() instead.
    //
    // scalar: the first value of the answer as the program reads it: a number in its shortest
    // form, a text without trailing blanks, a truth value or a date as the server writes it
    // ("t", "31/12/2024"), "" for NULL; a number column without a row reads 0.
    QString scalar(const QString &sql, CallerLine where = CallerLine()) const;
    bool exec(const QString &sql, CallerLine where = CallerLine()) const;
    // The server's words for a statement it refuses (its message, as sqlerrm reads it), "" when
    // it ran; inside a transaction the refusal is taken back to a savepoint, so it goes on.
    QString refused(const QString &sql) const;

    // The database the test program opened last (for helpers without the object at hand).
    static const TestDatabase *current();
    // A session whose server process has been ended: it has not noticed yet.
    std::shared_ptr<TPostGre> lostConnection() const;
    // Ends the session's server process (pg_terminate_backend) and waits until it is gone.
    bool terminate(const TPostGre &victim) const;

private:
    bool prepare(const std::shared_ptr<TPostGre> &connection) const;

    QString m_template;
    QString m_name;
    QString m_role;
    QString m_error;
    std::shared_ptr<TPostGre> m_admin;
    std::shared_ptr<TPostGre> m_connection;
    mutable std::shared_ptr<TPostGre> m_owner;
};

// execAsOwner on the database the test program opened last; false without one.
bool execAsOwner(const QString &sql);

// TestDatabase::scalar, exec and refused on the session the program uses now
// (defaultConnection()), for window tests that read what a window wrote or set up its rows.
QString scalar(const QString &sql, CallerLine where = CallerLine());
bool exec(const QString &sql, CallerLine where = CallerLine());
// The server's words for a refusal, as TestDatabase::refused: the one way a case asks for one
// (no try function of its own in pg_temp).
QString refused(const QString &sql);
// The same on another session: a second workstation, a superuser session of the test.
QString scalar(TPostGre &conn, const QString &sql, CallerLine where = CallerLine());
bool exec(TPostGre &conn, const QString &sql, CallerLine where = CallerLine());
QString refused(TPostGre &conn, const QString &sql);
// The whole answer, for a test that reads more than one value (rows(), rawText(row, col));
// a refused statement fails the running test with the server's words and gives nullptr.
std::shared_ptr<TResult> resultSet(const QString &sql, CallerLine where = CallerLine());
std::shared_ptr<TResult> resultSet(TPostGre &conn, const QString &sql,
                                   CallerLine where = CallerLine());
// Every row of the answer on the program's session, its columns joined with "|" (NULL as ""),
// the rows with ";" in the answer's order; a refusal fails the test as scalar does.
QString rows(const QString &sql, CallerLine where = CallerLine());

// Logs the session in as the program does: the attempt is counted in a statement of its own
// (funkcije.prijava_najava), then login() checks the password. Answers "" once the user is
// logged in, else the server's words or "no row" for a wrong name or password.
QString logIn(TPostGre &conn, const QString &user, const QString &password);

// A probe of runServerAttacks and of a case's before-and-after: the digest of every row of the
// table (those `where` selects), the same while no row of it changes.
QString rowsDigest(const QString &table, const QString &where = {});

} // namespace zpv::test
