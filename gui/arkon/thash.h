#pragma once

#include "gui/arkon/arkon_export.h"
#include "platform/dyn.h"

#include <QStringList>

namespace zpv {

// An in-memory table a grid browser can show. Fields come from a structure of
// {name, type letter, length, decimals}; rows are appended by field names. Navigation follows
// the table cursor: rows count from 1, RecNo is 1 on an empty table, Eof is true past the last
// row or when there is none. Every row remembers its place in the order of appending, so that
// sorting by "RecId" (the key the grid uses for "unsorted") gives that order back.
class ARKON_EXPORT THash final : public Dyn, public std::enable_shared_from_this<THash>
{
public:
    struct Field
    {
        QString name;
        QChar type = u'C';
        int length = 0;
        int decimals = 0;
    };

    THash() = default;
    explicit THash(std::vector<Field> fields) : m_fields(std::move(fields)) {}
    // Fields from a structure array; malformed entries are skipped.
    void setStructure(const Value &structure);

    void create() { m_created = true; }
    bool isCreated() const { return m_created; }

    int colCount() const { return int(m_fields.size()); }
    const Field &field(int col) const { return m_fields[size_t(col)]; } // 0-based
    // 1-based position of a field, names without regard to case; 0 when missing.
    int colPos(QStringView name) const;
    Value structure() const;

    // Appends one row: each name's value goes to its field, fields not named stay empty.
    void append(const QStringList &names, const ValueList &values);
    int rowCount() const { return int(m_rows.size()); }
    const Value &cell(int row, int col) const; // 0-based; NIL outside

    int recNo() const { return m_recNo; }
    bool eof() const { return m_eof; }
    void goTop();
    void goBottom();
    void goTo(int n);
    // Moves by n rows within the table and returns the rows actually moved; moving past the
    // last row sets Eof.
    int skip(int n = 1);
    // Field col (1-based) of the current row.
    Value get(int col) const;

    // Sorts the rows by one key and makes the first row current. The key is a field (name
    // without regard to case, or number) or "RecId", the order of appending (key position
    // colCount() + 1 unless a field has that name); an unknown key keeps the previous one.
    // Text in COLAT852 order, NIL first; no second key. Direction by its first three letters:
    // "DES" descending, anything else ascending. Returns the key position, 0 when there is
    // none (rows and position then stay).
    int indexOn(const Value &key, QStringView order = u"ASCENDING");
    // Destroy: no rows, not created.
    void destroy();
    const Value &listeners() const { return m_listeners; }
    void setListeners(const Value &listeners) { m_listeners = listeners; }
    int indexKey() const { return m_idx; }

    QString className() const override;
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    Value emptyValue(int col) const;

    std::vector<Field> m_fields;
    std::vector<ValueList> m_rows;
    int m_idx = 0;
    int m_appended = 0;
    int m_recNo = 1;
    bool m_eof = true;
    bool m_created = false;
    Value m_listeners = Value::array();
};

} // namespace zpv
