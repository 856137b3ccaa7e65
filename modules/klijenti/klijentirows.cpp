#include "modules/klijenti/klijentirows.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/shownquery.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"

namespace zpv::klijenti {

std::shared_ptr<TResult> runQuery(const QString &sql, const QStringList &params)
{
    auto r = shownQuery(nullptr, sql, params);
    return r ? *r : nullptr;
}

QList<Value> rowPairs(const QString &sql, const QStringList &params)
{
    QList<Value> out;
    const auto r = runQuery(sql, params);
    if (!r)
        return out;
    const QStringList names = r->fieldNames();
    for (int row = 0; row < r->rows(); ++row) {
        ValueList pairs;
        for (int c = 0; c < names.size(); ++c)
            pairs.push_back(Value::list(Value(names.at(c)), r->cell(row, c)));
        out << Value::array(std::move(pairs));
    }
    return out;
}

Value pairsToRecord(const Value &pairs)
{
    Value rec = TType::newObject();
    TType::from(rec)->setData(pairs);
    return rec;
}

Value cursorRow(const TPgTable &cursor)
{
    const Value all = cursor.getData();
    ValueList pairs;
    for (int i = 0; i < all.size(); ++i)
        if (!sameName(all.at(i).at(0).text(), u"recid"))
            pairs.push_back(all.at(i));
    return Value::array(std::move(pairs));
}

QString text(const Value &record, QStringView name)
{
    const Value v = member(record, name);
    return v.isNil() ? QString() : v.toDisplayString();
}

} // namespace zpv::klijenti
