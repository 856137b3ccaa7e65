#include "app/statusinfo.h"

#include "platform/dyn.h"

#include <QRegularExpression>

namespace zpv::shell {

namespace {

QString trimmedMember(const Value &record, QStringView name)
{
    return member(record, name).text().trimmed();
}

QString plainText(const Value &v)
{
    if (v.isNumber())
        return formatNumber(v.number());
    return v.text();
}

} // namespace

StatusTexts statusTexts(const Value &app, const Value &usr, const Value &kli)
{
    StatusTexts s;
    const Value ident = member(app, u"Ident");
    const QString version = ident.at(0).text() + QStringLiteral(" Verzija:") + ident.at(2).text();
    s.statusBar = QStringLiteral("Id:") + plainText(member(app, u"WsId"))
                  + QStringLiteral(", Pid:") + plainText(member(app, u"WsPid")).trimmed()
                  + QStringLiteral(", Rs:") + plainText(member(app, u"WsName"))
                  + QStringLiteral(", Kor:") + trimmedMember(usr, u"UserName")
                  + QStringLiteral(" (") + trimmedMember(usr, u"Ime") + u' '
                  + trimmedMember(usr, u"Prezime") + QStringLiteral("), Rg:")
                  + plainText(member(app, u"Godina"));
    const QString sifra = member(kli, u"Sifra").text();
    if (sifra.trimmed().isEmpty()) {
        s.title = version;
        return s;
    }
    s.title = plainText(member(app, u"Godina")) + u' ' + trimmedMember(kli, u"Naziv")
              + QStringLiteral(" (") + sifra + QStringLiteral(") - ") + version;
    s.info1 = sifra + QStringLiteral(", ") + trimmedMember(kli, u"Naziv") + QStringLiteral(", ")
              + trimmedMember(kli, u"Adresa") + QStringLiteral(", ") + trimmedMember(kli, u"Mesto");
    s.info2 = QStringLiteral("Pib:") + trimmedMember(kli, u"Pib") + QStringLiteral(" Mb:")
              + trimmedMember(kli, u"Mb") + QStringLiteral(" Tel:") + trimmedMember(kli, u"Tel");
    return s;
}

QString yearToSelect(const QStringList &years, const QString &calendarYear)
{
    if (years.contains(calendarYear))
        return calendarYear;
    return years.isEmpty() ? QString() : years.first();
}

QString nextYear(const QString &newest)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString t = newest.trimmed();
    if (!fourDigits.match(t).hasMatch() || t == u"9999")
        return {};
    return QStringLiteral("%1").arg(t.toInt() + 1, 4, 10, QLatin1Char('0'));
}

} // namespace zpv::shell
