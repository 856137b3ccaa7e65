#pragma once

#include "db/pgvalue.h"
#include "db/postgresql_export.h"

#include "platform/dyn.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

struct pg_result;

namespace zpv {

class TPostGre;

// The result of one statement: a row cursor over the client library's result, typed field
// reads by name or number (1-based), raw texts, column names and types. Read-only; reads go
// to the client's result without copying rows and take no lock.
class POSTGRESQL_EXPORT TResult final : public Dyn, public std::enable_shared_from_this<TResult>
{
public:
    // Takes ownership of res (released by destroy() or the destructor). types is the
    // connection's Types list at the time. The connection is only referred to, not kept: it
    // holds its last result (Result), so owning it back would keep both alive for ever.
    TResult(const std::shared_ptr<TPostGre> &connection, pg_result *res, const ArrayPtr &types);
    ~TResult() override;
    TResult(const TResult &) = delete;
    TResult &operator=(const TResult &) = delete;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    bool exist() const { return m_rows > 0; }
    bool isDestroyed() const { return m_res == nullptr; }
    // Lower-case column names; the array-type names of the columns (empty when the
    // connection's Types list was empty).
    const QStringList &fieldNames() const { return m_fieldNames; }
    const QStringList &fieldTypes() const { return m_fieldTypes; }
    PgTypeGroup group(int col) const;

    // 1-based field number of a name (lower-cased, exact) or of a number; 0 when unknown.
    int fieldNumber(const Value &field) const;
    // Typed read; row counted from 1, 0 or less reads the current row. A missing field shows
    // "Trazeno polje ne postoji [...] !" and gives NIL.
    Value fieldGet(const Value &field, int row = 0) const;
    // Raw text of the current row; "" for a missing field.
    QString fieldValue(const Value &field) const;
    // {server name, typed value} pairs of the current row.
    Value getData() const;
    Value fieldBlock(const QString &name) const;
    // Typed read by 0-based indexes, no checks beyond the bounds: the loaders' fast path.
    Value cell(int row, int col) const;
    bool isNull(int row, int col) const;
    // Rows for the table loaders, each sources.size() + 1 values: value c from result column
    // sources[c] (NIL for -1), the row's number last. appendRows makes every row, numbered
    // from 1, in place(row) (row from 0): memory for the values that holds none yet. place
    // may be called from several threads at once.
    ArrayPtr rowArray(int row, std::span<const int> sources, double number) const;
    void appendRows(std::span<const int> sources,
                    const std::function<Value *(int row)> &place) const;
    QString rawText(int row, int col) const;

    // The cursor, as the platform's result set moved it (rows counted from 0).
    int curTuple() const { return m_curTuple; }
    int skip(int n = 1);
    void goTop();
    int goTo(int index);
    void goBottom();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const { return m_rows > 0 ? m_curTuple : 1; }
    double position() const;
    int goPosition(double percent);

    void destroy();

    // Client accessors (0-based indexes).
    QString fname(int col) const;
    int fnumber(const QString &name) const;
    unsigned ftype(int col) const;
    int fmod(int col) const;
    int fsize(int col) const;
    int getLength(int row, int col) const;
    bool binaryTuples() const;
    QString cmdStatus() const;
    QString cmdTuples() const;
    qint64 oidValue() const;
    QString oidStatus() const;
    int resultStatus() const;
    static QString resStatus(int status);
    QString resultErrorMessage() const;
    QString resultErrorField(int code) const;
    // The connection that ran the statement; nullptr once it is gone.
    std::shared_ptr<TPostGre> connection() const { return m_connection.lock(); }

    QString className() const override { return QStringLiteral("TResult"); }
    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    std::weak_ptr<TPostGre> m_connection;
    pg_result *m_res = nullptr;
    int m_rows = 0;
    int m_cols = 0;
    int m_curTuple = 0;
    bool m_eof = true;
    bool m_bof = true;
    QStringList m_fieldNames;
    QStringList m_fieldTypes;
    std::vector<PgTypeGroup> m_groups;
};

using ResultPtr = std::shared_ptr<TResult>;

} // namespace zpv
