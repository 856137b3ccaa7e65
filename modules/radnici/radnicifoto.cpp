#include "modules/radnici/radnicifoto.h"

#include "db/tpostgre.h"
#include "db/tresult.h"
#include "modules/radnici/radnicisql.h"

namespace zpv::radnici {

Result<QByteArray> readPhoto(const QString &firm, const QString &employee)
{
    const auto r = defaultConnection()->query(sql::photoRead, {firm.trimmed(), employee.trimmed()});
    if (!r)
        return r.error();
    const ResultPtr &rs = r.value();
    if (!rs || rs->rows() < 1 || rs->isNull(0, 0))
        return QByteArray();
    return QByteArray::fromHex(rs->cell(0, 0).text().toLatin1());
}

Result<bool> writePhoto(const QString &firm, const QString &employee, const QByteArray &bytes)
{
    const auto r = defaultConnection()->query(
        sql::photoWrite, {firm.trimmed(), employee.trimmed(), QString::fromLatin1(bytes.toHex())});
    if (!r)
        return r.error();
    const ResultPtr &rs = r.value();
    return rs && rs->rows() == 1 && rs->cell(0, 0).logical();
}

} // namespace zpv::radnici
