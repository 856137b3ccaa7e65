#include "modules/prenix/orders/virmanpolja.h"

#include "platform/moneyround.h"

#include <cmath>

namespace zpv::prenix {

const QStringList &virmanSeme()
{
    static const QStringList names = {u"AikBank"_qs,    u"FxClient"_qs,  u"OfficeBank"_qs,
                                      u"HalCom"_qs,     u"HalComWeb"_qs, u"HalComU8"_qs,
                                      u"PostBank"_qs,   u"SoGeBank"_qs};
    return names;
}

bool zaIzvoz(bool sel, const QString &stt, double iznos, const QString &parRacun)
{
    return sel && (stt == u"P" || stt == u"Z") && iznos > 0 && !parRacun.trimmed().isEmpty();
}

Result<VirmanFajl> virmanFajl(const QString &schema, const QList<Virman> &orders, const Nalogodavac &firm,
                              QDate today)
{
    VirmanPolja f(firm);
    if (schema == u"AikBank" || schema == u"SoGeBank")
        return aikBank(orders, f, schema == u"SoGeBank");
    if (schema == u"FxClient" || schema == u"OfficeBank")
        return fxClient(orders, f, schema == u"OfficeBank");
    if (schema == u"HalCom" || schema == u"HalComWeb" || schema == u"HalComU8")
        return halCom(orders, f, schema, today);
    if (schema == u"PostBank")
        return postBank(orders, f);
    return makeError(QStringLiteral("Šema izvoza \"%1\" nema format naloga.").arg(schema));
}

void VirmanPolja::fail(const Virman *order, const QString &what)
{
    if (!ok())
        return;
    const QString who = order ? QStringLiteral("Nalog za račun %1 (%2)").arg(order->racBroj.trimmed(),
                                                                              primalac(*order).trimmed())
                              : QStringLiteral("Tekući račun plaćanja");
    m_error = makeError(who + u": "_qs + what + u" Fajl nije napravljen."_qs);
}

QStringList VirmanPolja::racunDelovi(const QString &text, const Virman *order)
{
    static const int widths[] = {3, 13, 2};
    const QStringList parts = text.trimmed().split(u'-');
    QStringList out;
    bool fits = parts.size() == 3;
    for (int i = 0; i < 3; ++i) {
        const QString p = i < parts.size() ? parts[i].trimmed() : QString();
        fits = fits && p.size() <= widths[i];
        out << p.rightJustified(widths[i], u'0', true);
    }
    if (!fits)
        fail(order, QStringLiteral("račun \"%1\" nije oblika banka-račun-kontrolni broj (3-13-2 cifre).")
                        .arg(text.trimmed()));
    return out;
}

QString VirmanPolja::stotine(double amount, int width, const Virman *order, bool dropFraction)
{
    // Amounts are exact decimals: read to the thousandth, a dropped fraction never loses a cent
    // that is there.
    const long long cents = dropFraction ? toMinorUnits(amount, 3) / 10 : toMinorUnits(amount, 2);
    const QString digits = QString::number(std::llabs(cents));
    if (cents < 0 || digits.size() > width) {
        fail(order, order ? QStringLiteral("iznos %1 ne staje u polje od %2 cifara.").arg(iznosTekst(amount)).arg(width)
                          : QStringLiteral("ukupan iznos %1 ne staje u polje od %2 cifara.")
                                .arg(iznosTekst(amount))
                                .arg(width));
        return QString(width, u'0');
    }
    return digits.rightJustified(width, u'0');
}

QString VirmanPolja::broj(qint64 count, int width)
{
    const QString digits = QString::number(count);
    if (digits.size() > width)
        fail(nullptr, QStringLiteral("broj naloga %1 ne staje u polje od %2 cifara.").arg(count).arg(width));
    return digits.rightJustified(width, u'0', true);
}

QString polje(const QString &text, int width)
{
    return text.leftJustified(width, u' ', true);
}

QString primalac(const Virman &v)
{
    return v.parDugi.trimmed().isEmpty() ? v.parNaziv : v.parDugi;
}

QString model(const QString &plaSifra, const QString &empty)
{
    const QString two = plaSifra.left(2);
    return two.size() == 2 && QStringView(u"24 25").contains(two) ? u"97"_qs : empty;
}

QString datumTekst(const QDate &d)
{
    return d.isValid() ? d.toString(u"yyyyMMdd"_qs) : QString(8, u' ');
}

QString iznosTekst(double amount)
{
    return QString::number(roundMoney(amount), 'f', 2);
}

} // namespace zpv::prenix
