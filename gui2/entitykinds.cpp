#include "gui2/entitykinds.h"

#include <QStringList>

#include <initializer_list>
#include <map>

namespace zpv::modina2 {

namespace {

QString lines(std::initializer_list<const char *> parts)
{
    QString text;
    for (const char *line : parts)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

const std::map<QString, EntityKindTexts> &kinds()
{
    static const std::map<QString, EntityKindTexts> table = {
        {"N",
         {lines({"select 'Bez analitike'::char(20) as naziv, ''::bpchar as id;"}),
          lines({"select ''::bpchar as sifra, 'Bez analitike'::char(20) as naziv;"})}},
        {"B",
         {lines({"select sifra, naziv, adresa, mesto, 'ID:'||sifra as id", "from banke",
                 "where 'ID:'||sifra=$BUFFER or sifra=$BUFFER or to_ascii(naziv) ilike "
                 "to_ascii('%@BUFFER%')",
                 "order by sifra;"}),
          lines({"select 'ID:'||sifra as sifra, naziv, adresa, mesto", "from banke",
                 "where 'ID:'||sifra=$BUFFER;"})}},
        {"M",
         {lines({"select sifra, naziv, adresa, mesto, 'ID:'||sifra as id", "from magacini",
                 "where klijent=$KLIJENT and ('ID:'||sifra=$BUFFER or sifra=$BUFFER or "
                 "to_ascii(naziv) ilike to_ascii('%@BUFFER%'))",
                 "order by sifra;"}),
          lines({"select 'ID:'||sifra as sifra, naziv, adresa, mesto", "from magacini",
                 "where klijent=$KLIJENT and 'ID:'||sifra=$BUFFER;"})}},
        {"F",
         {lines({"select sifra::bpchar as sifra, naziv, stopa, 'ID:'||sifra::bpchar as id",
                 "from tarife",
                 "where 'ID:'||sifra::bpchar=$BUFFER or sifra::bpchar=$BUFFER or "
                 "to_ascii(naziv) ilike to_ascii('%@BUFFER%')",
                 "order by sifra;"}),
          lines({"select 'ID:'||sifra::bpchar as sifra, naziv", "from tarife",
                 "where 'ID:'||sifra::bpchar=$BUFFER;"})}},
        {"P",
         {lines({"select naziv, sifra, pib, adresa, mesto, 'ID:'||sifra as id", "from partneri",
                 "where 'ID:'||sifra=$BUFFER or sifra=$BUFFER or pib=$BUFFER or mb=$BUFFER or "
                 "to_ascii(naziv) ilike to_ascii('%@BUFFER%')",
                 "order by oem2ansi(naziv);"}),
          lines({"select 'ID:'||sifra as sifra, pib, naziv, adresa, mesto, rb, mb, sd, "
                 "pdv_zona, pdv_obv, tip",
                 "from partneri", "where 'ID:'||sifra=$BUFFER;"})}},
        {"K",
         {lines({"select (k.naziv||' ('||m.naziv||')')::char(50) as naziv, k.sifra, k.pib, "
                 "k.tip, ('ID:'||k.sifra)::char(15) as id",
                 "from (select *", "from komitenti",
                 "where klijent=$KLIJENT and ('ID:'||sifra=$BUFFER or sifra=$BUFFER or "
                 "pib=$BUFFER or to_ascii(naziv) ilike to_ascii('%@BUFFER%'))) k",
                 "left outer join adr_mesta m on m.drzava=k.drzava and m.sifra=k.mesto",
                 "order by oem2ansi(k.naziv);"}),
          lines({"select 'ID:'||sifra as sifra, pib, naziv", "from komitenti",
                 "where klijent=$KLIJENT and 'ID:'||sifra=$BUFFER;"})}},
        {"R",
         {lines({"select (ime||' '||prezime)::char(40) as naziv, sifra, jmbg, pol, "
                 "'ID:'||sifra as id",
                 "from radnici",
                 "where klijent=$KLIJENT and ('ID:'||sifra=$BUFFER or sifra=$BUFFER or "
                 "jmbg=$BUFFER or to_ascii(ime||' '||prezime) ilike to_ascii('%@BUFFER%'))",
                 "order by oem2ansi(ime||' '||prezime);"}),
          lines({"select 'ID:'||sifra as sifra, (ime||' '||prezime)::char(40) as naziv, "
                 "jmbg, pol",
                 "from radnici", "where klijent=$KLIJENT and 'ID:'||sifra=$BUFFER;"})}},
        {"E",
         {lines({"select m.naziv, m.sifra, '('||g.sifra||'-'||g.naziv||')' as grupa, "
                 "'ID:'||m.sifra as id",
                 "from mp m",
                 "left outer join mp_grupe g on g.klijent=m.klijent and g.sifra=m.grupa",
                 "where m.klijent=$KLIJENT and ('ID:'||m.sifra=$BUFFER or g.sifra=$BUFFER or "
                 "m.sifra=$BUFFER or to_ascii(m.naziv) ilike to_ascii('%@BUFFER%'))",
                 "order by m.grupa, m.sifra;"}),
          lines({"select 'ID:'||sifra as sifra, naziv", "from mp",
                 "where klijent=$KLIJENT and 'ID:'||sifra=$BUFFER;"})}},
        {"T",
         {lines({"select (rn_banka||'-'||rn_racun||'-'||rn_kb)::char(20) as naziv, sifra, "
                 "banka, csd, konto, 'ID:'||sifra as id",
                 "from tekuci",
                 "where entitet='I' and id=$KLIJENT and tip='0' and ('ID:'||sifra=$BUFFER or "
                 "sifra=$BUFFER or (rn_banka||'-'||rn_racun||'-'||rn_kb) ilike '%@BUFFER%')",
                 "order by rn_banka, rn_racun, rn_kb;"}),
          lines({"select 'ID:'||sifra as sifra, (rn_banka||'-'||rn_racun||'-'||rn_kb)::char(20) "
                 "as naziv, banka, csd, konto",
                 "from tekuci",
                 "where entitet='I' and id=$KLIJENT and tip='0' and 'ID:'||sifra=$BUFFER;"})}},
        {"L",
         {lines({"select naziv, sifra, banka, csd, konto, 'ID:'||sifra as id", "from tekuci",
                 "where entitet='I' and id=$KLIJENT and tip>'0' and ('ID:'||sifra=$BUFFER or "
                 "sifra=$BUFFER or naziv ilike '%@BUFFER%')",
                 "order by sifra;"}),
          lines({"select 'ID:'||sifra as sifra, naziv::char(20) as naziv, banka, csd, konto",
                 "from tekuci",
                 "where entitet='I' and id=$KLIJENT and tip>'0' and 'ID:'||sifra=$BUFFER;"})}},
        {"S",
         {lines({"select naziv, sifra, invbroj, 'ID:'||sifra as id", "from sredstva",
                 "where klijent=$KLIJENT and ('ID:'||sifra=$BUFFER or sifra=$BUFFER or "
                 "invbroj=$BUFFER or to_ascii(naziv) ilike to_ascii('%@BUFFER%'))",
                 "order by oem2ansi(naziv);"}),
          lines({"select 'ID:'||s.sifra as sifra, s.naziv, s.invbroj, s.tarifa, s.stopa as "
                 "amrtprc, g.kto as konto, g.kto_amrt as ktoamrt, g.kto_ispr as ktoispr, "
                 "t.stopa as porprc",
                 "from (select * from sredstva where klijent=$KLIJENT and "
                 "'ID:'||sifra=$BUFFER) s",
                 "left outer join sredstva_grupa g on g.sifra=s.grupa",
                 "left outer join sredstva_stope t on t.sifra=s.portar;"})}},
        {"V",
         {lines({"select naziv, (grupa||sifra) as sifra, ('ID:'||grupa||sifra) as id", "from dabor",
                 "where ('ID:'||grupa||sifra)=$BUFFER", "or (grupa||sifra)=$BUFFER",
                 "or to_ascii(naziv) ilike to_ascii('%@BUFFER%')",
                 // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one SQL line split for width
                 "or (grupa||sifra) in (select id from tekuci where entitet='V' and tip='0' and "
                 "(rn_banka||'-'||rn_racun||'-'||rn_kb) like '%@BUFFER%')",
                 "order by oem2ansi(naziv);"}),
          lines({"select ('ID:'||grupa||sifra) as sifra, naziv", "from dabor",
                 "where ('ID:'||grupa||sifra)=$BUFFER;"})}},
    };
    return table;
}

} // namespace

bool isEntityKind(const QString &letter)
{
    return kinds().count(letter) > 0;
}

EntityKindTexts entityKindTexts(const QString &letter)
{
    const auto it = kinds().find(letter);
    return it == kinds().end() ? EntityKindTexts{} : it->second;
}

QString normalizeEntityKind(const Value &letter)
{
    if (letter.isNil() || (letter.isCharacter() && letter.text().trimmed().isEmpty()))
        return QStringLiteral("N");
    return letter.text();
}

EntityValue splitEntityValue(const QString &value)
{
    static const QString id = QStringLiteral("ID:");
    if (value.contains(QStringLiteral(":ID:")))
        return {value.left(1), value.mid(2)};
    if (!value.contains(id) && value.contains(QLatin1Char(':')))
        return {value.left(1), id + value.mid(2)};
    return {QString(), value.startsWith(id) ? value : id + value};
}

QString lookupKey(const QString &value)
{
    static const QString id = QStringLiteral("ID:");
    return (value.startsWith(id) ? value : id + value).trimmed();
}

QString lookupCaption(const Value &pairs)
{
    auto valueText = [&](int i) { return pairs.at(i).at(1).toDisplayString().trimmed(); };
    const int n = pairs.size();
    if (n == 0)
        return {};
    if (n == 1)
        return QLatin1Char('<') + valueText(0) + QLatin1Char('>');
    QString caption = QLatin1Char('<') + valueText(1) + QLatin1Char('>');
    for (int i = 2; i < n; ++i)
        caption += QStringLiteral(", ") + valueText(i);
    return caption;
}

} // namespace zpv::modina2
