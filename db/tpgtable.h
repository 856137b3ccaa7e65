#pragma once

#include "db/postgresql_export.h"

#include "platform/dyn.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QObject;

namespace zpv {

class TPostGre;
class TResult;

namespace detail {
// Lets a block of count row values go; a kept one's memory waits for the next load.
struct RowBlockRelease
{
    size_t count = 0;
    bool kept = false;
    POSTGRESQL_EXPORT void operator()(Value *values) const;
};
using RowBlock = std::unique_ptr<Value[], RowBlockRelease>;
} // namespace detail

// The event number of a table cursor's change; the code says which change.
inline constexpr int kDataSetChanged = 134217828;
enum class TableChange { Append = 1, Update, Delete, Zap, Refresh, RefreshCurrent };

// The table cursor: one query's rows copied into memory once, then read, moved, sorted,
// sought and totalled without the server; rows written by their oid through the row write
// helpers, each write followed by a re-read of that one row and a change event to the
// listeners in RegisterEvent (in registration order, after the cursor's own state changed).
class POSTGRESQL_EXPORT TPgTable final : public Dyn, public std::enable_shared_from_this<TPgTable>
{
public:
    // New(oDb, oQuery, cTable): a null connection means oPg; query is a text or a TQuery.
    static std::shared_ptr<TPgTable> create(std::shared_ptr<TPostGre> db, const Value &query,
                                            const QString &table = {});
    ~TPgTable() override;
    // Paged reading: rows come rows at a time as they are read; whatever needs every row
    // (IndexOn, Seek, Sum, Data, Zap) fetches the rest first. Set before Create; 0, the default,
    // copies all rows at once.
    // - A view-mode cursor (no table): the query's rows stay on the server in a cursor held past
    //   its statement, counted at once (the server runs the whole query then).
    // - A writing cursor (a table; its query selects the rows' "oid"): the query's oids are read
    //   first, in its order ("select oid from (query)", which the planner can serve from the
    //   ordering index alone when the joins add no rows), and a page is the query's rows of
    //   those oids. A write re-reads its row by oid in place, an added row joins the end, a
    //   deleted one leaves the order; a row gone from the server before its page came is blank
    //   but for its oid, so a write on it is refused.
    void setPageRows(int rows) { m_pageRows = rows > 0 ? rows : 0; }
    int pageRows() const { return m_pageRows; }
    // How many rows have come from the server so far (all of them when not paged).
    int fetchedRows() const;
    // A paged cursor's last rows read by the caller with a query of its own (newest first, as a
    // descending order gives them) and the number of all rows: the rows before them come from
    // this cursor's query, declared on the server when one of them is first read. The cursor
    // stands on its last row. The number of rows placed.
    int loadTail(int rows, const TResult &tail);
    // The same with its first rows, in the query's order: the rows after them come from the
    // query when one is first read. The cursor stands on its first row.
    int loadHead(int rows, const TResult &head);
    // A writing cursor of the keyed paged mode given its rows' oids in the query's order, read by
    // the caller with a statement of its own (one that had to run anyway, such as a check in
    // the caller's transaction): the first page is read now, the rest as rows are reached.
    void loadKeys(std::vector<qint64> keys);
    // Create(): loads the rows. "Zadati upit nije ispravan !" for an empty query.
    TPgTable &load();

    bool isCreated() const { return m_created; }
    bool isEditable() const { return m_edit; }
    int rowCount() const { return m_rows; }
    int colCount() const { return int(m_column.size()); }
    QString colName(int n) const;
    int colPos(const QString &name) const;
    const ArrayPtr &structure() const { return m_struct; }

    void goTop();
    void goBottom();
    void goTo(int n);
    int skip(int n = 1);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool found() const { return m_found; }
    int recNo() const { return m_rows > 0 ? m_curTuple : 1; }
    int position() const;
    int goPosition(double percent);

    // A column of the current row by name or number; the text "NIL" for a missing column.
    Value get(const Value &column) const;
    // One cell of any row, both counted from 1 as RecNo and Get count them; NIL outside the
    // rows and columns. Reads without moving the cursor or touching its Eof/Bof/Found marks.
    Value cell(int row, int column) const;
    // Writes into the row held in memory only.
    void set(const QString &name, const Value &value);
    // The same for one cell of any row, both counted from 1 (a column found once with colPos):
    // computed columns of many rows are filled without moving the cursor.
    void setCell(int row, int column, const Value &value);
    // The current row's values in an array of their own (RecId last); NIL without rows.
    Value row() const;
    Value getData(const QString &prefix = {}) const;
    Value block(int column) const;
    Value imgBlock(int column, int resFalse = 22, int resTrue = 21, int resIdle = 20) const;

    // Writes. A record (an object answering GetData) or names with values.
    bool append(const Value &fields, const Value &values = {});
    bool update(const Value &fields, const Value &values = {});
    bool remove();
    bool zap();
    void refresh();
    bool refreshCurrent();
    // A row another statement added (by its oid) joins the held rows at their end, read alone,
    // and becomes current. False when the query does not select it.
    bool appendRead(qint64 oid);

    // Sorting (COLAT852 order for texts), seeking by the key column, totals.
    int indexOn(const Value &column, const QString &order = QStringLiteral("ASCENDING"));
    bool seek(const Value &key);
    // Expression texts ("::Iznos as Iznos") or blocks called with the cursor; filter likewise.
    Value sum(const Value &fields, const Value &filter = {});
    Value count(const Value &fields, const Value &filter = {});

    // The listeners (objects answering HandleEvent); append owning references.
    const ArrayPtr &listeners() const { return m_listeners; }
    // A C++ listener that is skipped once guard is destroyed.
    void onChange(QObject *guard, std::function<void(int code)> handler);
    void sendEvent(int code);

    QString className() const override { return QStringLiteral("TPgTable"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    TPgTable() = default;
    TPostGre *db() const;
    // The paged mode (tpgpages.cpp): the first rows of a freshly declared cursor (the count in
    // m_rows), the row slots of the count, the fetch of the pages a row or all rows need.
    bool isPaged() const { return m_pageRows > 0 && m_table.isEmpty(); }
    // The keyed paged mode of a writing cursor (tpgpages.cpp); m_keys holds the oids of the
    // rows in the cursor's order while some have not come yet.
    bool isKeyed() const { return m_pageRows > 0 && !m_table.isEmpty(); }
    bool keysWaiting() const { return !m_keys.empty(); }
    std::shared_ptr<TResult> openKeys(std::vector<qint64> &keys);
    std::shared_ptr<TResult> keyedRows(std::span<const qint64> oids) const;
    void placeKeyedFirstPage(const TResult &r, std::vector<qint64> &keys);
    void fetchKeyed(int first, int count);
    void placeKeyed(const TResult *r, const std::vector<int> &wanted);
    std::shared_ptr<TResult> reread(qint64 oid);
    std::shared_ptr<TResult> openPages();
    bool declarePages(int &rows);
    void placeFirstPage(const TResult &r);
    int placeCallersRows(int rows, const TResult &r, bool atEnd);
    void closePages();
    void fetchRows(int first, int count);
    void needRow(int n) const;
    void needAllRows() const;
    std::shared_ptr<TResult> requery(qint64 oid);
    std::vector<int> sourcesIn(const TResult &r) const;
    ArrayPtr rowFrom(const TResult &r, int resultRow, double recId) const;
    // The values of the n-th row in the cursor's order (from 0), m_stride of them.
    Value *rowAt(int n) { return m_order[size_t(n)]; }
    const Value *rowAt(int n) const { return m_order[size_t(n)]; }
    Value rowCopy(int n) const;
    void replaceRow(int n, const TResult &r, int resultRow);
    // Room for rows more rows at the end of the order; the values are NIL, or not made yet
    // when the loader makes them.
    void addRows(int rows, bool nil = true);
    void clearRows();
    void loadRows(const TResult &r);
    int findOidRow(const TResult &r, qint64 oid) const;
    qint64 currentOid() const;
    bool refuseInViewMode() const;
    void makeEmpty();
    Value totals(const Value &fields, const Value &filter, bool isCount);

    std::shared_ptr<TPostGre> m_db;
    Value m_query;
    QString m_table;
    bool m_created = false;
    bool m_edit = true;
    ValueList m_blank;
    ArrayPtr m_struct = std::make_shared<ValueList>();
    QStringList m_column;
    // The rows' values one after another in blocks of many rows, m_stride to a row (RecId
    // last); m_order points at the rows in the cursor's order (IndexOn sorts it, Delete takes
    // one out).
    std::vector<detail::RowBlock> m_blocks;
    std::vector<Value *> m_order;
    size_t m_stride = 0;
    int m_curTuple = 0;
    int m_rows = 0;
    bool m_eof = false;
    bool m_bof = false;
    bool m_found = false;
    int m_idx = 1;
    int m_pageRows = 0;
    QString m_cursor;            // the server-side cursor of the paged mode, when declared
    bool m_declareLater = false; // loadTail: the cursor is declared when a row needs it
    std::vector<bool> m_fetched; // per page of the paged mode: its rows are here
    std::vector<qint64> m_keys;  // keyed mode: the oid of each row of m_order (null: not here)
    ArrayPtr m_listeners = std::make_shared<ValueList>();
};

} // namespace zpv
