#pragma once

#include "gui/arkon/arkon_export.h"
#include "platform/dyn.h"

#include <QHash>

#include <memory>
#include <vector>

namespace zpv {

// The dynamic record: members are created by assignment, read back by name without regard to
// case, and kept in creation order. A member never assigned reads NIL. Used for SysApp, SysKli,
// SysUsr and every parameter record, so lookups stay allocation-free for small records.
class ARKON_EXPORT TType final : public Dyn, public std::enable_shared_from_this<TType>
{
public:
    TType() = default;

    // A fresh empty record held in a Value (what TType():New() gives scripts).
    static Value newObject();
    // The record behind a Value, nullptr when it holds no TType.
    static TType *from(const Value &v);

    Value get(QStringView name) const;
    void set(QStringView name, const Value &value);
    bool exist(QStringView name) const;
    void clear();

    int count() const { return int(m_entries.size()); }
    // Name as first written, and value, by position in creation order.
    const QString &nameAt(int i) const { return m_entries[size_t(i)].name; }
    const Value &valueAt(int i) const { return m_entries[size_t(i)].value; }

    // {{name, value}, ...} in creation order; a new array each time. A prefix is put in
    // front of every name ("HDR." gives "HDR.Sifra").
    Value getData(const QString &prefix = {}) const;
    // Sets or creates one member per {name, value} pair; entries that are not pairs with a
    // text name are skipped.
    void setData(const Value &pairs);

    QString className() const override;
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    struct Entry
    {
        QString name;
        Value value;
    };
    int indexOf(QStringView name) const;

    std::vector<Entry> m_entries;
    // Built only once a record grows past a handful of members.
    QHash<QString, int> m_index;
};

} // namespace zpv
