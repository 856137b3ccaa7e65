#include "modules/radnici/radnicirules.h"

#include <QDate>

namespace zpv::radnici {

QString ownerCode(const QString &firm, const QString &employee)
{
    return firm.trimmed() + u':' + employee.trimmed();
}

const QStringList &detailColumns()
{
    static const QStringList columns = {
        u"sifra"_qs,         u"ime"_qs,          u"prezime"_qs,      u"pol"_qs,
        u"jmbg"_qs,          u"rodjen"_qs,       u"roditelj"_qs,     u"drzavljanstvo"_qs,
        u"nacionalnost"_qs,  u"matjezik"_qs,     u"veroispovest"_qs, u"preb_drzava"_qs,
        u"preb_opstina"_qs,  u"preb_mesto"_qs,   u"preb_adresa"_qs,  u"lk_broj"_qs,
        u"lk_vazido"_qs,     u"kont_tel"_qs,     u"kont_mail"_qs,    u"status"_qs};
    return columns;
}

std::optional<std::pair<QString, QString>> detailPair(const QString &column, const Value &value)
{
    QString label = column.left(1).toUpper() + column.mid(1).toLower();
    label = label.left(10).leftJustified(10, u' ');
    QString text;
    if (value.isNil()
        || (value.isText() && value.text().trimmed().compare(u"NIL", Qt::CaseInsensitive) == 0))
        text = u"NIL"_qs;
    else if (value.isText())
        text = value.text();
    else if (value.isNumber())
        text = formatNumber(value.number());
    else if (value.isDate())
        text = formatDate(value.date());
    else if (value.isLogical())
        text = value.logical() ? u"Tacno"_qs : u"Netacno"_qs;
    else
        return std::nullopt;
    return std::pair{label, text.left(20).leftJustified(20, u' ')};
}

QList<bool> keyMarks(int key, QList<bool> marks, int current)
{
    switch (key) {
    case 32:
        if (current >= 0 && current < marks.size())
            marks[current] = !marks[current];
        break;
    case 1:
        marks.fill(true);
        break;
    case 4:
        marks.fill(false);
        break;
    case 9:
        for (bool &m : marks)
            m = !m;
        break;
    default:
        break;
    }
    return marks;
}

} // namespace zpv::radnici
