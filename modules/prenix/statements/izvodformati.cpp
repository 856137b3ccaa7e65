#include "modules/prenix/statements/izvodformati.h"

#include "gui/arkon/codepage.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <functional>

namespace zpv::prenix {

namespace {

QString padded(const QString &text, int n)
{
    return text.left(n).leftJustified(n, u' ');
}

Error refused(const QString &detail)
{
    return makeError(QStringLiteral("Neuspesno parsiranje stavki izvoda."), detail);
}

QString itemError(int n, const QString &what)
{
    return QStringLiteral("Stavka %1: %2").arg(n).arg(what);
}

QString lineError(int n, const QString &what)
{
    return QStringLiteral("Red %1: %2").arg(n).arg(what);
}

// A date the files write: year-month-day (FxClient), day.month.year (the banks' attributes,
// PostBank), day/month/year or day-month-year. No text: no date.
std::optional<QDate> parseDate(const QString &raw)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return QDate();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})\\.?$"));
    if (const auto m = iso.match(t); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    if (const auto m = dmy.match(t); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    return std::nullopt;
}

// The sum of two amount texts, exactly (both have at most two decimals).
QString addAmounts(const QString &a, const QString &b)
{
    const auto cents = [](const QString &v) {
        const qsizetype dot = v.indexOf(u'.');
        const QString whole = dot < 0 ? v : v.left(dot);
        QString frac = dot < 0 ? QString() : v.mid(dot + 1);
        frac = frac.leftJustified(2, u'0');
        const bool neg = whole.startsWith(u'-');
        const qint64 w = QStringView(whole).mid(neg ? 1 : 0).toLongLong();
        const qint64 c = w * 100 + frac.toLongLong();
        return neg ? -c : c;
    };
    const qint64 sum = cents(a) + cents(b);
    const qint64 abs = sum < 0 ? -sum : sum;
    return QStringLiteral("%1%2.%3").arg(sum < 0 ? QStringLiteral("-") : QString())
        .arg(abs / 100).arg(abs % 100, 2, 10, QLatin1Char('0'));
}

bool isPositive(const QString &amount)
{
    return !amount.startsWith(u'-') && amount.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

// Lines split at CR LF (a lone LF counts too); empty lines are no items.
QList<std::pair<int, QString>> itemLines(const QString &text)
{
    QList<std::pair<int, QString>> out;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            out.append({i + 1, line});
    }
    return out;
}

// Element readers over the document: the action runs on every element of the name at any
// depth, in document order. DTDs and entity declarations are refused: nothing outside the
// file is ever read, and no entity is expanded.
Result<StatementItems> forEachElement(const QString &text, const QString &name,
                                      const std::function<std::optional<QString>(QXmlStreamReader &, StatementItems &)> &action)
{
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);
    StatementItems items;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return refused(QStringLiteral("Fajl sadrži DTD ili deklaraciju entiteta, što izvod ne sme da ima."));
        if (token == QXmlStreamReader::StartElement && xml.name() == name) {
            if (auto error = action(xml, items))
                return refused(itemError(int(items.size()) + 1, *error));
        }
    }
    if (xml.hasError())
        return refused(QStringLiteral("XML nije ispravan (red %1, kolona %2): %3")
                           .arg(xml.lineNumber()).arg(xml.columnNumber()).arg(xml.errorString()));
    if (items.isEmpty())
        return refused(QStringLiteral("U fajlu nema nijedne stavke izvoda."));
    return items;
}

} // namespace

const QStringList &statementSchemas()
{
    static const QStringList names = {u"FxClient"_qs, u"OfficeBank"_qs, u"SoGeBank"_qs, u"RaiffBank"_qs,
                                      u"AikBank"_qs, u"HalCom"_qs, u"HalComU8"_qs, u"PostBank"_qs};
    return names;
}

Result<QString> statementText(const QByteArray &bytes, const QString &schema)
{
    const auto utf8 = [](QByteArray b) -> Result<QString> {
        if (b.startsWith("\xEF\xBB\xBF"))
            b.remove(0, 3);
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = dec.decode(b);
        if (dec.hasError())
            return makeError(QStringLiteral("Fajl nije ispravan UTF-8 tekst."));
        return text.remove(QChar(0xFEFF));
    };
    if (schema == u"FxClient" || schema == u"HalComU8" || schema == u"PostBank")
        return utf8(bytes);
    if (schema == u"OfficeBank" || schema == u"SoGeBank" || schema == u"RaiffBank" || schema == u"AikBank") {
        QByteArray b = bytes;
        if (b.startsWith("\xFF\xFE"))
            b.remove(0, 2);
        if (b.size() % 2 != 0)
            return makeError(QStringLiteral("Fajl nije ispravan UTF-16 tekst: neparan broj bajtova."));
        // A surrogate without its pair is no character: refused, not replaced.
        const auto unit = [&b](qsizetype i) {
            return char16_t(uchar(b[2 * i]) | uchar(b[2 * i + 1]) << 8);
        };
        bool paired = true;
        for (qsizetype i = 0, n = b.size() / 2; paired && i < n; ++i) {
            if (QChar::isHighSurrogate(unit(i)) && i + 1 < n && QChar::isLowSurrogate(unit(i + 1)))
                ++i;
            else if (QChar::isSurrogate(unit(i)))
                paired = false;
        }
        QStringDecoder dec(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        QString text = dec.decode(b);
        if (!paired || dec.hasError())
            return makeError(QStringLiteral("Fajl nije ispravan UTF-16 tekst."));
        return text.remove(QChar(0xFEFF));
    }
    if (schema == u"HalCom")
        return fromCodePage(bytes, 852);
    return makeError(QStringLiteral("Šema \"%1\" nije poznata; izvod se ne može pročitati.").arg(schema));
}

std::optional<QString> parseAmount(const QString &raw)
{
    QString t = raw.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    QString sign;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        if (t.startsWith(u'-'))
            sign = QStringLiteral("-");
        t = t.mid(1);
    }
    static const QRegularExpression shape(QStringLiteral("^[0-9][0-9.,]*$"));
    if (!shape.match(t).hasMatch() || t.endsWith(u'.') || t.endsWith(u','))
        return std::nullopt;
    const qsizetype lastDot = t.lastIndexOf(u'.'), lastComma = t.lastIndexOf(u',');
    QString whole = t, frac;
    if (lastDot >= 0 || lastComma >= 0) {
        const qsizetype decPos = std::max(lastDot, lastComma);
        const QChar dec = t[decPos];
        const QChar thousands = dec == u'.' ? u',' : u'.';
        whole = t.left(decPos);
        frac = t.mid(decPos + 1);
        if (whole.contains(dec) || frac.contains(thousands))
            return std::nullopt; // a separator twice with no other: no decimal separator
        if (whole.contains(thousands)) {
            const QStringList groups = whole.split(thousands);
            if (groups.first().isEmpty() || groups.first().size() > 3)
                return std::nullopt;
            for (qsizetype i = 1; i < groups.size(); ++i)
                if (groups[i].size() != 3)
                    return std::nullopt;
            whole = groups.join(QString());
        }
        while (frac.size() > 2 && frac.endsWith(u'0'))
            frac.chop(1);
        if (frac.size() > 2)
            return std::nullopt;
    }
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > 13)
        return std::nullopt;
    const bool zero = !whole.contains(QRegularExpression(QStringLiteral("[1-9]"))) &&
                      !frac.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString out = (zero ? QString() : sign) + whole;
    if (!frac.isEmpty())
        out += u'.' + frac;
    return out;
}

QString accountText(const QString &raw)
{
    const QString v = raw.left(18).leftJustified(18, u' ');
    return v.left(3) + u'-' + v.mid(3, 13) + u'-' + v.mid(16, 2);
}

Result<StatementItems> readFxClient(const QString &text)
{
    return forEachElement(text, u"stmttrn"_qs, [](QXmlStreamReader &xml, StatementItems &items)
                                                   -> std::optional<QString> {
        StatementItem it;
        const QDate today = QDate::currentDate();
        it.datum = it.vreme = it.placanje = today;
        // A date of the first ten characters; a text that is no date refuses the file.
        const auto date = [](const QString &content, QDate &into, const char *name) -> std::optional<QString> {
            const auto d = parseDate(content.trimmed().left(10));
            if (!d)
                return QStringLiteral("datum %1 \"%2\" nije ispravan.").arg(QLatin1String(name), content.trimmed());
            into = *d;
            return std::nullopt;
        };
        while (xml.readNextStartElement()) {
            const QString name = xml.name().toString();
            if (name == u"payeeinfo" || name == u"payeeaccountinfo") {
                const bool payee = name == u"payeeinfo";
                while (xml.readNextStartElement()) {
                    const QString inner = xml.name().toString();
                    const QString c = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    if (payee && inner == u"name")
                        it.parNaziv = padded(c, 60);
                    else if (payee && inner == u"city")
                        it.parMesto = padded(c, 60);
                    else if (!payee && inner == u"acctid")
                        it.tekuci = padded(c, 20);
                    else if (!payee && inner == u"bankid")
                        it.banSifra = padded(c, 3);
                    else if (!payee && inner == u"bankname")
                        it.banNaziv = padded(c, 60);
                }
                continue;
            }
            const QString c = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (name == u"trntype")
                it.tip = padded(c, 22);
            else if (name == u"fitid")
                it.id = padded(c, 22);
            else if (name == u"benefit")
                it.strana = padded(c, 6);
            else if (name == u"dtposted") {
                if (auto e = date(c, it.datum, "knjiženja"))
                    return e;
            } else if (name == u"trnamt") {
                const auto a = parseAmount(c);
                if (!a)
                    return QStringLiteral("iznos \"%1\" nije broj.").arg(c.trimmed());
                it.iznos = *a;
            } else if (name == u"purposecode")
                it.sifra = padded(c, 3);
            else if (name == u"purpose")
                it.svrha = padded(c, 60);
            else if (name == u"curdef")
                it.csd = padded(c, 3);
            else if (name == u"trnplace")
                it.trsMesto = padded(c, 60);
            else if (name == u"dtuser") {
                if (auto e = date(c, it.vreme, "unosa"))
                    return e;
            } else if (name == u"dtavail") {
                if (auto e = date(c, it.placanje, "valute"))
                    return e;
            } else if (name == u"refmodel")
                it.zadModel = padded(c, 3);
            else if (name == u"refnumber")
                it.zadSifra = padded(c, 20);
            else if (name == u"payeerefmodel")
                it.odoModel = padded(c, 3);
            else if (name == u"payeerefnumber")
                it.odoSifra = padded(c, 20);
        }
        if (xml.hasError())
            return QStringLiteral("XML nije ispravan: %1").arg(xml.errorString());
        items.append(it);
        return std::nullopt;
    });
}

Result<StatementItems> readStavke(const QString &text, const QString &schema)
{
    const bool sg = schema == u"SoGeBank", aik = schema == u"AikBank";
    return forEachElement(text, u"Stavke"_qs, [sg, aik](QXmlStreamReader &xml, StatementItems &items)
                                                  -> std::optional<QString> {
        const QXmlStreamAttributes attrs = xml.attributes();
        const auto a = [&attrs](const char *name) { return attrs.value(QLatin1String(name)).toString(); };
        StatementItem it;
        it.tip = QStringLiteral("ibank");
        const auto duguje = parseAmount(a("Duguje")), potrazuje = parseAmount(a("Potrazuje"));
        if (!duguje)
            return QStringLiteral("iznos Duguje \"%1\" nije broj.").arg(a("Duguje").trimmed());
        if (!potrazuje)
            return QStringLiteral("iznos Potrazuje \"%1\" nije broj.").arg(a("Potrazuje").trimmed());
        it.strana = isPositive(*potrazuje) ? QStringLiteral("credit") : QStringLiteral("debit");
        it.iznos = addAmounts(*duguje, *potrazuje);
        const QString racun = sg ? a("Opis5") : a("BrojRacunaPrimaocaPosiljaoca");
        it.tekuci = accountText(racun);
        it.banSifra = racun.left(3);
        it.csd = QStringLiteral("RSD");
        const QString datum = sg || aik ? a("DatumObrade") : a("DatumValute");
        const auto d = parseDate(datum), v = parseDate(a("DatumValute"));
        if (!d)
            return QStringLiteral("datum \"%1\" nije ispravan.").arg(datum);
        if (!v)
            return QStringLiteral("datum valute \"%1\" nije ispravan.").arg(a("DatumValute"));
        it.datum = *d;
        it.vreme = it.placanje = *v;
        if (sg) {
            it.id = padded(a("Opis2"), 22);
            it.parNaziv = padded(a("Opis3"), 60);
            it.parMesto = padded(a("Opis4"), 60);
            it.sifra = a("Opis6").mid(4, 3);
            it.svrha = padded(a("Opis9"), 60);
            it.zadSifra = padded(a("Opis7").mid(4), 20);
            it.odoSifra = padded(a("Opis8").mid(4), 20);
        } else {
            it.id = padded(aik ? a("Referenca") : a("BrojZaReklamaciju"), 22);
            it.parNaziv = padded(a("NalogKorisnik"), 60);
            it.parMesto = padded(a("Mesto"), 60);
            it.sifra = padded(a("SifraPlacanja"), 3);
            it.svrha = padded(a("Opis"), 60);
            const QString zm = padded(a("ModelZaduzenjaOdobrenja"), 2), zs = padded(a("PozivNaBrojZaduzenjaOdobrenja"), 20);
            const QString km = padded(a("ModelKorisnika"), 2), ks = padded(a("PozivNaBrojKorisnika"), 20);
            it.zadModel = aik ? km : zm;
            it.zadSifra = aik ? ks : zs;
            it.odoModel = aik ? zm : km;
            it.odoSifra = aik ? zs : ks;
        }
        items.append(it);
        xml.skipCurrentElement();
        return std::nullopt;
    });
}

Result<StatementItems> readPostBank(const QString &text)
{
    StatementItems items;
    const auto lines = itemLines(text);
    // The first line names the columns and is never an item.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto &[n, line] = lines[i];
        const QStringList f = line.split(u'|');
        if (f.size() < 14)
            return refused(lineError(n, QStringLiteral("red ima %1 polja, a stavka ih ima najmanje 14.").arg(f.size())));
        StatementItem it;
        it.tip = QStringLiteral("ibank");
        it.id = padded(f[0].trimmed(), 22);
        it.parNaziv = padded(f[1].trimmed(), 60);
        // Not a date in day.month.year: no date (the bank leaves it empty on some lines).
        const QDate d = QDate::fromString(f[2].trimmed(), QStringLiteral("dd.MM.yyyy"));
        it.datum = it.vreme = it.placanje = d;
        it.tekuci = f[3];
        it.banSifra = f[3].left(3);
        it.sifra = f[4].trimmed();
        it.svrha = f[5].trimmed();
        const auto dug = parseAmount(f[7]), pot = parseAmount(f[8]);
        if (!dug)
            return refused(lineError(n, QStringLiteral("iznos zaduženja \"%1\" nije broj.").arg(f[7].trimmed())));
        if (!pot)
            return refused(lineError(n, QStringLiteral("iznos odobrenja \"%1\" nije broj.").arg(f[8].trimmed())));
        it.strana = padded(isPositive(*dug) ? QStringLiteral("debit") : QStringLiteral("credit"), 6);
        it.iznos = addAmounts(*dug, *pot);
        it.odoModel = padded(f[9], 2);
        it.odoSifra = padded(f[10], 20);
        it.zadModel = padded(f[11], 2);
        it.zadSifra = padded(f[12], 20);
        it.parMesto = padded(f[13].trimmed(), 60);
        it.csd = QStringLiteral("RSD");
        items.append(it);
    }
    if (items.isEmpty())
        return refused(QStringLiteral("U fajlu nema nijedne stavke izvoda."));
    return items;
}

Result<StatementItems> readHalCom(const QString &text, const QString &godina)
{
    StatementItems items;
    const QString century = godina.left(2);
    for (const auto &[n, line] : itemLines(text)) {
        if (line.size() < 280)
            return refused(lineError(n, QStringLiteral("red ima %1 znakova, a stavka 280.").arg(line.size())));
        const auto field = [&line](int from, int width) { return line.mid(from - 1, width); };
        StatementItem it;
        it.tip = QStringLiteral("ibank");
        const QString mark = field(19, 2);
        const bool debit = QStringLiteral("10 30").contains(mark);
        const bool plus = QStringLiteral("10 20").contains(mark);
        it.strana = padded(debit ? QStringLiteral("debit") : QStringLiteral("credit"), 6);
        const QString raw = field(91, 15).trimmed();
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!digits.match(raw).hasMatch())
            return refused(lineError(n, QStringLiteral("iznos \"%1\" nije broj.").arg(raw)));
        const qint64 cents = raw.toLongLong();
        it.iznos = QStringLiteral("%1%2.%3").arg(plus || cents == 0 ? QString() : QStringLiteral("-"))
                       .arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        const QString datum = field(21, 8), vreme = field(67, 6);
        const QDate d = QDate::fromString(century + datum.mid(6, 2) + datum.mid(3, 2) + datum.left(2),
                                          QStringLiteral("yyyyMMdd"));
        const QDate v = QDate::fromString(century + vreme.mid(4, 2) + vreme.mid(2, 2) + vreme.left(2),
                                          QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            return refused(lineError(n, QStringLiteral("datum \"%1\" nije ispravan.").arg(datum)));
        if (!v.isValid())
            return refused(lineError(n, QStringLiteral("datum \"%1\" nije ispravan.").arg(vreme)));
        it.datum = d;
        it.vreme = it.placanje = v;
        it.tekuci = padded(accountText(field(1, 18)), 20);
        it.banSifra = field(1, 3);
        it.sifra = padded(field(107, 3), 3);
        it.odoModel = padded(field(112, 2), 2);
        it.odoSifra = padded(field(114, 22), 20);
        it.zadModel = padded(field(136, 2), 2);
        it.zadSifra = padded(field(138, 22), 20);
        it.svrha = padded(field(160, 36), 60);
        it.parMesto = padded(field(196, 10), 60);
        it.parNaziv = padded(field(206, 35), 60);
        it.id = padded(field(241, 22), 22);
        it.csd = QStringLiteral("RSD");
        items.append(it);
    }
    if (items.isEmpty())
        return refused(QStringLiteral("U fajlu nema nijedne stavke izvoda."));
    return items;
}

Result<StatementItems> readStatement(const QString &text, const QString &schema, const QString &godina)
{
    if (schema == u"FxClient" || schema == u"OfficeBank")
        return readFxClient(text);
    if (schema == u"SoGeBank" || schema == u"RaiffBank" || schema == u"AikBank")
        return readStavke(text, schema);
    if (schema == u"PostBank")
        return readPostBank(text);
    if (schema == u"HalCom" || schema == u"HalComU8")
        return readHalCom(text, godina);
    return refused(QStringLiteral("Šema \"%1\" nije poznata.").arg(schema));
}

} // namespace zpv::prenix
