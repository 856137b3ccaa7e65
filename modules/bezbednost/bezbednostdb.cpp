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

QString nextCode(const QString &table, int width)
{
    // The table name is one of this module's own, never typed text.
    const Result<Value> top =
        shownValue(nullptr, QStringLiteral("select max(sifra) as sifra from %1;").arg(table));
    if (!top)
        return {};
    const QString highest = top.value().text().trimmed();
    bool ok = false;
    const int next = (highest.isEmpty() ? 0 : highest.toInt(&ok)) + 1;
    if (!highest.isEmpty() && !ok)
        return {};
    const QString code = QString::number(next).rightJustified(width, u'0');
    return code.size() > width ? QString() : code;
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
