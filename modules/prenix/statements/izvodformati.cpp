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

QString itemError(int n, qint64 line, const QString &what)
{
    return QStringLiteral("Stavka %1 (red %2): %3").arg(n).arg(line).arg(what);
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

// An amount text (at most two decimals) in hundredths.
qint64 cents(const QString &v)
{
    const qsizetype dot = v.indexOf(u'.');
    const QString whole = dot < 0 ? v : v.left(dot);
    const QString frac = (dot < 0 ? QString() : v.mid(dot + 1)).leftJustified(2, u'0');
    const bool neg = whole.startsWith(u'-');
    const qint64 c = QStringView(whole).mid(neg ? 1 : 0).toLongLong() * 100 + frac.toLongLong();
    return neg ? -c : c;
}

// One convention for every reader, whatever the file writes: the amount is positive and
// its side is in strana. A negative amount on one side is the same money on the other.
// `net` is in hundredths, money in (credit) positive; zero keeps the side given.
void setSide(StatementItem &it, qint64 net, bool creditWhenZero)
{
    const bool credit = net > 0 || (net == 0 && creditWhenZero);
    it.strana = padded(credit ? QStringLiteral("credit") : QStringLiteral("debit"), 6);
    const qint64 abs = net < 0 ? -net : net;
    it.iznos = QStringLiteral("%1.%2").arg(abs / 100).arg(abs % 100, 2, 10, QLatin1Char('0'));
}

QString amountError(const QString &field, const QString &raw, const Error &why)
{
    return QStringLiteral("iznos %1\"%2\" %3").arg(field.isEmpty() ? QString() : field + u' ', raw.trimmed(),
                                                   why.message);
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
            const qint64 line = xml.lineNumber();
            if (auto error = action(xml, items))
                return refused(itemError(int(items.size()) + 1, line, *error));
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

QString statementFormatsHelp()
{
    return QStringLiteral(
        "FxClient (UTF-8), OfficeBank (UTF-16): XML, po jedna stavka u elementu <stmttrn>: "
        "trntype, fitid (ID), "
        "benefit (debit/credit), dtposted (datum), trnamt (iznos), purposecode (šifra plaćanja), "
        "purpose "
        "(svrha), curdef (valuta), trnplace (mesto), dtuser, dtavail (valuta plaćanja), refmodel i "
        "refnumber (zaduženje), payeerefmodel i payeerefnumber (odobrenje); <payeeinfo> name i "
        "city "
        "(partner), <payeeaccountinfo> acctid, bankid, bankname (račun partnera).\n\n"
        "RaiffBank, AikBank: XML (UTF-16), element <Stavke> sa atributima Duguje, Potrazuje, "
        "BrojRacunaPrimaocaPosiljaoca, DatumValute (AikBank i DatumObrade), NalogKorisnik, Mesto, "
        "SifraPlacanja, Opis, ModelZaduzenjaOdobrenja, PozivNaBrojZaduzenjaOdobrenja, "
        "ModelKorisnika, "
        "PozivNaBrojKorisnika, BrojZaReklamaciju (AikBank: Referenca).\n\n"
        "SoGeBank: XML (UTF-16), element <Stavke>: Duguje, Potrazuje, DatumObrade, DatumValute, "
        "Opis2 (ID), Opis3 (partner), Opis4 (mesto), Opis5 (račun), Opis6 (šifra plaćanja od 5. "
        "znaka), "
        "Opis7 i Opis8 (pozivi na broj od 5. znaka), Opis9 (svrha).\n\n"
        "PostBank: tekst (UTF-8), prvi red su nazivi kolona, zatim po red za stavku, polja "
        "odvojena "
        "znakom \"|\": 1 ID, 2 partner, 3 datum (dd.mm.gggg), 4 račun, 5 šifra plaćanja, 6 svrha, "
        "8 zaduženje, 9 odobrenje, 10 i 11 model i poziv odobrenja, 12 i 13 model i poziv "
        "zaduženja, "
        "14 mesto.\n\n"
        "HalCom (kodna strana 852), HalComU8 (UTF-8): tekst, stavka od 280 znakova u redu: 1-18 "
        "račun, "
        "19-20 vrsta (10, 30 zaduženje; 20, 40 odobrenje; 30, 40 storno), 21-28 datum (dd.mm.gg), "
        "67-72 datum valute (ddmmgg), 91-105 iznos u parama, 107-109 šifra plaćanja, 112-113 i "
        "114-135 "
        "model i poziv odobrenja, 136-137 i 138-159 model i poziv zaduženja, 160-195 svrha, "
        "196-205 "
        "mesto, 206-240 partner, 241-262 ID.");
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

Result<QString> parseAmount(const QString &raw)
{
    const Error notNumber = makeError(QStringLiteral("nije broj."));
    QString t = raw.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    QString sign;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        if (t.startsWith(u'-'))
            sign = QStringLiteral("-");
        t = t.mid(1);
    }
    // Blanks group thousands only: they are never a decimal separator.
    const bool spaced = t.contains(u' ') || t.contains(QChar(0xA0));
    static const QRegularExpression shape(QStringLiteral("^[0-9][0-9., \u00A0]*$"));
    if (!shape.match(t).hasMatch() || !t.back().isDigit())
        return notNumber;
    const qsizetype lastDot = t.lastIndexOf(u'.'), lastComma = t.lastIndexOf(u',');
    QString whole = t, frac;
    const auto grouped = [](const QString &text, QChar by, QString &into) {
        const QStringList groups = text.split(by);
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return false;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3)
                return false;
        into = groups.join(QString());
        return true;
    };
    if (lastDot >= 0 || lastComma >= 0) {
        const qsizetype decPos = std::max(lastDot, lastComma);
        const QChar dec = t[decPos];
        const QChar other = dec == u'.' ? u',' : u'.';
        const bool both = t.contains(other);
        if (!both && t.count(dec) > 1)
            return notNumber; // one separator written several times: no decimal separator
        whole = t.left(decPos);
        frac = t.mid(decPos + 1);
        if (whole.contains(dec) || frac.contains(other) || frac.contains(u' ') || frac.contains(QChar(0xA0)))
            return notNumber;
        // One separator and three digits after it reads as 1500 in one bank's file and 1.5
        // in another's: a thousandfold error is no reading.
        if (!both && !spaced && frac.size() == 3)
            return makeError(QStringLiteral("nije jednoznačan: iza jedinog separatora su tačno tri cifre, pa se ne "
                                            "zna da li je to decimalni separator ili separator hiljada."));
        if (frac.size() > 2)
            return makeError(QStringLiteral("ima više od dve decimale."));
        if (both && spaced)
            return notNumber;
        if (both && !grouped(whole, other, whole))
            return notNumber;
    }
    if (spaced) {
        QString plain = whole;
        plain.replace(QChar(0xA0), u' ');
        if (!grouped(plain, u' ', whole))
            return notNumber;
    }
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > 13)
        return makeError(QStringLiteral("je veći od najvećeg iznosa koji se čuva (13 cifara pre decimala)."));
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
        // Dates the file leaves out stay empty: the statement's date stands for them.
        StatementItem it;
        QString benefit;
        std::optional<qint64> amount;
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
                benefit = c.trimmed();
            else if (name == u"dtposted") {
                if (auto e = date(c, it.datum, "knjiženja"))
                    return e;
            } else if (name == u"trnamt") {
                const auto a = parseAmount(c);
                if (!a)
                    return amountError(QStringLiteral("trnamt"), c, a.error());
                amount = cents(*a);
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
        // The side is the benefit's; the file's sign (a minus on money out) says it again.
        if (!benefit.isEmpty() && benefit != u"debit" && benefit != u"credit")
            return QStringLiteral("strana (benefit) \"%1\" nije ni debit ni credit.").arg(benefit);
        const qint64 v = amount.value_or(0), abs = v < 0 ? -v : v;
        if (benefit.isEmpty())
            setSide(it, v, true);
        else
            setSide(it, benefit == u"credit" ? abs : -abs, benefit == u"credit");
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
            return amountError(QStringLiteral("Duguje"), a("Duguje"), duguje.error());
        if (!potrazuje)
            return amountError(QStringLiteral("Potrazuje"), a("Potrazuje"), potrazuje.error());
        setSide(it, cents(*potrazuje) - cents(*duguje), true);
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
            return refused(lineError(n, amountError(QStringLiteral("zaduženja (polje 8)"), f[7], dug.error())));
        if (!pot)
            return refused(lineError(n, amountError(QStringLiteral("odobrenja (polje 9)"), f[8], pot.error())));
        setSide(it, cents(*pot) - cents(*dug), true);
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
        const auto field = [&item = line](int from, int width) {
            return item.mid(from - 1, width);
        };
        StatementItem it;
        it.tip = QStringLiteral("ibank");
        const QString mark = field(19, 2);
        const bool debit = QStringLiteral("10 30").contains(mark);
        const bool plus = QStringLiteral("10 20").contains(mark);
        const QString raw = field(91, 15).trimmed();
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!digits.match(raw).hasMatch())
            return refused(lineError(n, QStringLiteral("iznos (znaci 91-105) \"%1\" nije broj.").arg(raw)));
        // The mark's minus (30, 40: a reversal) turns the side, so the amount stays positive.
        const qint64 c = raw.toLongLong();
        setSide(it, (debit ? -c : c) * (plus ? 1 : -1), !debit);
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
