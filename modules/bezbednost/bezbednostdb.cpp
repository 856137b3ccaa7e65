#include "modules/bezbednost/bezbednostdb.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"

namespace zpv::bezbednost {

Value rowRecord(const TResult &result, int row)
{
    Value record = TType::newObject();
    TType *t = TType::from(record);
    for (int c = 0; c < result.cols(); ++c)
        t->set(result.fieldNames().at(c), result.cell(row, c));
    return record;
}

QString proposedCode(const QString &table, int width)
{
    const Result<Value> next =
        shownValue(nullptr, QStringLiteral("select funkcije.sifra_sledeca($1::regclass, $2::int);"),
                   {table, QString::number(width)});
    return next ? next.value().text().trimmed() : QString();
}

bool hasRow(const TPgTable &ds, const QString &column, const QString &value)
{
    const int col = ds.colPos(column);
    for (int row = 1; row <= ds.rowCount(); ++row) {
        const Value cell = ds.cell(row, col);
        if ((cell.isNumber() ? QString::number(cell.number()) : cell.text().trimmed()) == value.trimmed())
            return true;
    }
    return false;
}

bool isAdministrator()
{
    const Result<Value> answer =
        shownValue(nullptr, QStringLiteral("select funkcije.administrator()::text;"));
    return answer && answer.value().text() == u"true";
}

} // namespace zpv::bezbednost
