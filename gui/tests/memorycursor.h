#pragma once

// A small table cursor held in memory for tests that need no server: answers the operations a
// grid calls by name and reports its changes to the listeners in RegisterEvent.

#include "gui/gridsource.h"
#include "platform/dyn.h"

#include <QStringList>

#include <algorithm>

namespace zpv::test {

class MemoryCursor final : public Dyn
{
public:
    QList<gui::FieldInfo> fields; // RecId is added as the last field
    QList<ValueList> rows;        // without RecId
    int current = 0;              // 0-based
    bool eof = false;
    bool created = false;
    int destroyed = 0;
    Value listeners = Value::array();

    MemoryCursor(QList<gui::FieldInfo> f, QList<ValueList> r) : fields(std::move(f))
    {
        fields.append({QStringLiteral("recid"), 'N', 10, 0});
        for (int i = 0; i < r.size(); ++i) {
            r[i].push_back(Value(i + 1));
            rows.append(r[i]);
        }
    }
    QString className() const override { return QStringLiteral("TPgTable"); }
    bool getMember(QStringView name, Value &out) const override
    {
        if (!sameName(name, u"RegisterEvent"))
            return false;
        out = listeners;
        return true;
    }
    void notify(int code)
    {
        const ValueList copy = *listeners.arrayPtr();
        for (const Value &l : copy)
            zpv::callMethod(l, u"HandleEvent", std::vector<Value>{gui::DataSetChangeEvent, code});
    }
    int pos(const Value &field) const
    {
        if (field.isNumber())
            return field.toInt();
        for (int i = 0; i < fields.size(); ++i) {
            if (sameName(fields[i].name, field.text()))
                return i + 1;
        }
        return 0;
    }
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override
    {
        const Value a0 = args.empty() ? Value() : args[0];
        const int n = int(rows.size());
        result = Value();
        if (sameName(name, u"IsCreated")) {
            result = created;
        } else if (sameName(name, u"Create")) {
            created = true;
        } else if (sameName(name, u"Destroy")) {
            ++destroyed;
        } else if (sameName(name, u"RowCount")) {
            result = n;
        } else if (sameName(name, u"RecNo")) {
            result = n == 0 ? 1 : current + 1;
        } else if (sameName(name, u"GoTo")) {
            current = std::clamp(a0.toInt() - 1, 0, std::max(0, n - 1));
            eof = false;
        } else if (sameName(name, u"GoTop")) {
            current = 0;
            eof = n == 0;
        } else if (sameName(name, u"Skip")) {
            const int to = current + (a0.isNil() ? 1 : a0.toInt());
            eof = to >= n;
            const int moved = std::clamp(to, 0, std::max(0, n - 1)) - current;
            current += moved;
            result = moved;
        } else if (sameName(name, u"Eof")) {
            result = eof;
        } else if (sameName(name, u"Get")) {
            const int p = pos(a0);
            result = n > 0 && p > 0 ? rows[current][p - 1] : Value();
        } else if (sameName(name, u"Structure")) {
            ValueList s;
            for (const gui::FieldInfo &f : fields)
                s.push_back(Value::list(f.name, QString(QChar(f.type)), f.length, f.decimals));
            result = Value::array(std::move(s));
        } else if (sameName(name, u"IndexOn")) {
            const int p = pos(a0);
            if (p > 0) {
                const bool desc = args.size() > 1
                                  && args[1].text().left(3).toUpper() == u"DES";
                std::stable_sort(rows.begin(), rows.end(), [&](const ValueList &x, const ValueList &y) {
                    const int c = compareValues(x[p - 1], y[p - 1], true).value_or(0);
                    return desc ? c > 0 : c < 0;
                });
            }
            current = 0;
        } else if (sameName(name, u"Append")) {
            ValueList row = a0.arrayPtr() ? *a0.arrayPtr() : ValueList();
            row.push_back(Value(n + 1));
            rows.append(row);
            current = n;
            notify(1);
        } else if (sameName(name, u"Update")) {
            const int p = pos(a0);
            rows[current][p - 1] = args[1];
            notify(2);
        } else if (sameName(name, u"Delete")) {
            rows.removeAt(current);
            current = std::min(current, int(rows.size()) - 1);
            notify(3);
        } else if (sameName(name, u"Zap")) {
            rows.clear();
            current = 0;
            notify(4);
        } else {
            return false;
        }
        return true;
    }
};

} // namespace zpv::test
