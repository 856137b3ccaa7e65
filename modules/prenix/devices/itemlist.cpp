#include "modules/prenix/devices/itemlist.h"

#include "db/shownquery.h"
#include "gui/arkon/codepage.h"
#include "platform/moneyround.h"

namespace zpv::prenix {

namespace {

// $1 firm, $2 object, $3 only the rows whose three stock flags are set.
const QString kItems = QStringLiteral(
    "select case when length(trim(a.barkod))>=8 then a.barkod else a.orgsifra end as id, a.naziv, "
    "l.cena\n"
    "from (select *, (select maska from magacini where klijent=l.kid and sifra=l.magacin) as "
    "maska\n"
    "from lager l\n"
    "where l.kid=$1 and l.magacin=$2 and case when $3::boolean then l.stt_ulaz and l.stt_izlaz and "
    "l.stt else true end) l\n"
    "left outer join artikli a on a.maska=l.maska and a.sifra=l.sifra\n"
    "order by 1");

} // namespace

QString itemListLine(const QString &code, const QString &name, double price)
{
    QString shown = QString::number(roundMoney(price), 'f', 2);
    shown = shown.size() > 8 ? QString(8, u'*') : shown.rightJustified(8, u' ');
    return code.left(13).leftJustified(13, u' ') + u'|' + name.left(14) + u'|' + shown + u"|\r\n";
}

Result<QString> itemListText(const QString &firm, const QString &object, bool active)
{
    const Result<ResultPtr> r =
        shownQuery(nullptr, kItems, {firm, object, boundText(Value(active))},
                   QStringLiteral("Lista artikala nije napravljena."));
    if (!r)
        return r.error();
    const TResult &rows = **r;
    QString text;
    for (int i = 0; i < rows.rows(); ++i) {
        const double price = rows.isNull(i, 2) ? 0.0 : rows.cell(i, 2).number();
        // A name is written as long as it is: the blanks a fixed-width column adds are not part of it.
        QString name = rows.isNull(i, 1) ? QString() : rows.cell(i, 1).text();
        while (name.endsWith(u' '))
            name.chop(1);
        text += itemListLine(rows.isNull(i, 0) ? QString() : rows.cell(i, 0).text(), name, price);
    }
    return text;
}

QByteArray itemListBytes(const QString &text)
{
    return toCodePage(text, 852);
}

} // namespace zpv::prenix
