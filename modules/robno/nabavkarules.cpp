#include "modules/robno/nabavkarules.h"

#include "modules/robno/robnolista.h"

#include "platform/sqltext.h"

#include <QRegularExpression>
#include <QStringList>

namespace zpv::robno {

CodeList codeList(const QString &text)
{
    CodeList out;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return out;
    const QStringList parts = trimmed.split(u';');
    QStringList literals;
    for (const QString &p : parts)
        if (!p.isEmpty()) {
            literals << sql::textLiteral(p);
            out.codes << p;
        }
    if (literals.isEmpty())
        return out;
    out.list = literals.join(u',');
    if (parts.last().size() == 6)
        out.sifra = true;
    else
        out.org = true;
    return out;
}

QString sign(const QString &chosen)
{
    const QString s = chosen.trimmed();
    return isComparison(s) ? s : QStringLiteral(">");
}

QString sqlNumber(double value)
{
    return QString::number(value, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString workKey(const QString &objekat, const QString &user)
{
    return objekat + QStringLiteral("170") + user.trimmed().rightJustified(6, u'0', true);
}

QDate cardStart(QDate today, int businessYear)
{
    const QDate back = today.addDays(-30);
    return back.year() < businessYear ? QDate(businessYear, 1, 1) : back;
}

double sellingPrice(const QString &vrsta, double cena, double marza, double stopa)
{
    if (vrsta.trimmed() == u"1")
        return cena * (100 + marza) * (100 + stopa) / 10000;
    return cena * (100 + marza) / 100;
}

} // namespace zpv::robno
