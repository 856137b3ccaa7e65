#include "modules/prenix/orders/virmanpolja.h"

#include "platform/moneyround.h"

#include <QRegularExpression>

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
    f.znakovi(orders, schema == u"PostBank");
    f.model97(orders);
    if (!f.ok())
        return f.error();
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

namespace {

// A value as the message shows it: a control character would break the message too.
QString shown(QString text)
{
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return text.trimmed();
}

} // namespace

void VirmanPolja::fail(const Virman *order, const QString &what)
{
    if (!ok())
        return;
    const QString who = order ? QStringLiteral("Nalog za račun %1 (%2)").arg(shown(order->racBroj),
                                                                              shown(primalac(*order)))
                              : QStringLiteral("Tekući račun plaćanja");
    m_error = makeError(who + u": "_qs + what + u" Fajl nije napravljen."_qs);
}

QStringList VirmanPolja::racunDelovi(const QString &text, const Virman *order)
{
    static const int widths[] = {3, 13, 2};
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QStringList parts = text.trimmed().split(u'-');
    QStringList out;
    bool fits = parts.size() == 3;
    for (int i = 0; i < 3; ++i) {
        const QString p = i < parts.size() ? parts[i] : QString();
        fits = fits && p.size() <= widths[i] && digits.match(p).hasMatch();
        out << p.rightJustified(widths[i], u'0', true);
    }
    if (!fits) {
        fail(order, QStringLiteral("račun \"%1\" nije oblika banka-račun-kontrolni broj (3-13-2 cifre).")
                        .arg(shown(text)));
        return out;
    }
    // The control number: 98 less the remainder of bank code and account number followed by
    // 00 divided by 97 (sixteen digits and two fit a 64-bit number).
    const qint64 n = QString(out[0] + out[1]).toLongLong();
    const int control = int(98 - (n % 97) * 100 % 97);
    if (out[2].toInt() != control)
        fail(order, QStringLiteral("račun \"%1\" ima pogrešan kontrolni broj (treba %2).")
                        .arg(shown(text))
                        .arg(control, 2, 10, QLatin1Char('0')));
    return out;
}

QString VirmanPolja::tacno(const QString &text, int width, const Virman &order, const QString &name)
{
    QString t = text;
    while (t.endsWith(u' '))
        t.chop(1);
    if (t.size() > width) {
        fail(&order, QStringLiteral("%1 \"%2\" ima %3 znakova, a polje %4.").arg(name, shown(t)).arg(t.size()).arg(width));
        return QString(width, u' ');
    }
    return t.leftJustified(width, u' ');
}

void VirmanPolja::znakovi(const QList<Virman> &orders, bool postBank)
{
    const auto bad = [postBank](const QString &text) -> QString {
        for (const QChar c : text) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                return QStringLiteral("kontrolni znak (kod %1)").arg(c.unicode());
            if (postBank && (c == u';' || c == u'='))
                return QStringLiteral("znak \"%1\"").arg(c);
        }
        return QString();
    };
    const auto said = [](const QString &name, const QString &what) {
        return QStringLiteral("%1 sadrži %2, a taj znak fajl naloga ne sme da ima.").arg(name, what);
    };
    const auto check = [&](const Virman *order, const QString &name, const QString &text) {
        if (const QString what = bad(text); !what.isEmpty())
            fail(order, said(name, what));
    };
    for (const auto &[name, text] : {std::pair{u"tekući račun"_qs, &m_firm.racun}, {u"naziv"_qs, &m_firm.naziv},
                                     {u"mesto"_qs, &m_firm.mesto}, {u"matični broj"_qs, &m_firm.mb},
                                     {u"matični broj za SoGe banku"_qs, &m_firm.soge}}) {
        if (const QString what = bad(*text); !what.isEmpty() && ok()) {
            m_error = makeError(QStringLiteral("Nalogodavac: ") + said(name, what) + u" Fajl nije napravljen."_qs);
            return;
        }
    }
    for (const Virman &v : orders) {
        for (const auto &[name, text] : {std::pair{u"račun primaoca"_qs, &v.parRacun},
                                         {u"naziv primaoca"_qs, &v.parNaziv},
                                         {u"dugi naziv primaoca"_qs, &v.parDugi},
                                         {u"mesto primaoca"_qs, &v.parMesto},
                                         {u"broj računa"_qs, &v.racBroj},
                                         {u"šifra plaćanja"_qs, &v.plaSifra},
                                         {u"svrha plaćanja"_qs, &v.plaSvrha},
                                         {u"poziv na broj primaoca"_qs, &v.racPoziv},
                                         {u"poziv na broj nalogodavca"_qs, &v.dokPoziv}})
            check(&v, name, *text);
    }
}

void VirmanPolja::model97(const QList<Virman> &orders)
{
    for (const Virman &v : orders) {
        if (model(v.plaSifra, QString()).isEmpty() || poziv97Ispravan(v.racPoziv))
            continue;
        fail(&v, QStringLiteral(
                     "poziv na broj primaoca \"%1\" nije ispravan po modelu 97 (kontrolni broj).")
                     .arg(shown(v.racPoziv)));
        return;
    }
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

bool poziv97Ispravan(const QString &poziv)
{
    QString digits = poziv;
    digits.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    static const QRegularExpression form(QStringLiteral("^[0-9]{3,}$"));
    if (!form.match(digits).hasMatch())
        return false;
    int rest = 0;
    for (const QChar c : QStringView(digits).mid(2))
        rest = (rest * 10 + c.digitValue()) % 97;
    return digits.left(2).toInt() == 98 - rest * 100 % 97;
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
