#include "modules/akcije/akcijesql.h"

namespace zpv::akcije::sql {

const QStringList objekti = {
    QStringLiteral("select sifra, naziv, adresa, mesto, maska"),
    QStringLiteral("from magacini"),
    QStringLiteral("where klijent=$KLIJENT and vrsta='1' and status=true"),
    QStringLiteral("order by sifra;"),
};

const QStringList akcije = {
    QStringLiteral("select false as sel, sifra as id, poredak as por, tip, case when tip='P' then iznos "
                   "else '0' end::numeric(7,3) as proc, kombinuj as kom, naziv, status as stt, oid"),
    QStringLiteral("from akcije"),
    QStringLiteral("where klijent=$KLIJENT and objekat=$OBJEKAT #OID"),
    QStringLiteral("order by poredak;"),
};

// $1 the firm, $2 the object, $3 the rule.
const QString poredakGore = QStringLiteral(
    "update akcije set poredak=poredak+1 where klijent=$1 and objekat=$2 and sifra=$3::int");

const QString poredakDole = QStringLiteral(
    "update akcije set poredak=poredak-1 where klijent=$1 and objekat=$2 and sifra=$3::int");

// $1 the firm, $2 the object, $3 the rules' codes as one array.
const QString izvoz = QStringLiteral("select * from akcije where klijent=$1 and objekat=$2 and "
                                     "sifra = any ($3::int[]) order by sifra");

// No code: the server gives the copy the object's next one.
// $1 the firm, $2 the object copied from, $3 the object copied to, $4 the rule.
const QString kopija = QStringLiteral(
    "insert into akcije (klijent, objekat, poredak, tip, naziv, poruka, tekst, upiti, uslov, "
    "iznos, kombinuj, status) "
    "select a.klijent, $3::char(3) as objekat, coalesce(p.poredak,0)+1 as poredak, "
    "a.tip, a.naziv, a.poruka, a.tekst, a.upiti, a.uslov, a.iznos, a.kombinuj, a.status "
    "from akcije a, "
    "(select max(poredak) as poredak from akcije where klijent=$1 and objekat=$3) p "
    "where a.klijent=$1 and a.objekat=$2 and a.sifra=$4::int");

// $1 the firm, $2 the object.
const QString sledeciPoredak =
    QStringLiteral("select max(poredak) as poredak from akcije where klijent=$1 and objekat=$2");

// $1 the firm, $2 the object, $3 the rule.
const QString pravilo =
    QStringLiteral("select * from akcije where klijent=$1 and objekat=$2 and sifra=$3::int");

const QStringList testStavke = {
    QStringLiteral("select s.dokstav as rbr, a.orgsifra as sifra, a.naziv, a.jm, s.kol, s.cena, s.iznos, s.oid"),
    QStringLiteral("from (select * from kasa_stav where kid=$KLIJENT and dokid=$DOKID #OID) s"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=s.sifra"),
    QStringLiteral("order by dokstav;"),
};

const QStringList dokVrednosti = {
    QStringLiteral("select $IZNOS as iznos,"),
    QStringLiteral("0 as godbroj,"),
    QStringLiteral("0 as mesbroj,"),
    QStringLiteral("0 as danbroj,"),
    QStringLiteral("stamp::date as datum,"),
    QStringLiteral("stamp::time as vreme,"),
    QStringLiteral("extract(year from stamp) as godina,"),
    QStringLiteral("extract(month from stamp) as mesec,"),
    QStringLiteral("extract(day from stamp) as danumes,"),
    QStringLiteral("extract(isodow from stamp) as danuned,"),
    QStringLiteral("extract(hour from stamp) as sat,"),
    QStringLiteral("extract(min from stamp) as minut"),
    QStringLiteral("from (select $STAMP::timestamp as stamp) r;"),
};

const QStringList racunStavke = {
    QStringLiteral("select s.dokstav as rbroj,"),
    QStringLiteral("s.sifra as id,"),
    QStringLiteral("a.orgsifra as sifra,"),
    QStringLiteral("a.org_grp as org,"),
    QStringLiteral("g.grupa as grp,"),
    QStringLiteral("a.naziv,"),
    QStringLiteral("s.kol,"),
    QStringLiteral("s.cena,"),
    QStringLiteral("s.iznos"),
    QStringLiteral("from (select * from kasa_stav where kid=$KLIJENT and dokid=$DOKID) s"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=s.sifra"),
    QStringLiteral("left outer join artikli_lnk g on g.maska=$MASKA and g.sifra=s.sifra"),
};

const QStringList izborStavki = {
    QStringLiteral("select rbroj, id, sifra, org, grp, naziv, kol, cena, iznos"),
    QStringLiteral("from (@TABELA) r"),
    QStringLiteral("where @USLOV"),
    QStringLiteral("order by r.rbroj"),
};

// The lines the rule chose arrive as a list of numbers, not as the rule's own text: the
// rule's SQL never runs in a writing statement.
// $1 the firm, $2 the receipt, $3 the percentage, $4 the lines as one array, $5 whether the
// rule combines with an earlier discount.
const QString popust = QStringLiteral(
    "update kasa_stav s "
    "set cena=case $3::numeric when 100 then 0.01 else round(s.cena*(100-$3::numeric)/100,2) end, "
    "iznos=round(s.kol*case $3::numeric when 100 then 0.01 else "
    "round(s.cena*(100-$3::numeric)/100,2) end,2), "
    "pop_uslov='DA' "
    "where s.kid=$1 and s.dokid=$2 and s.dokstav=any($4::int[]) "
    "and case when $5::boolean then true else pop_uslov='' end");

// $1 the firm, $2 the receipt.
const QString noviIznos = QStringLiteral(
    "select sum(round(kol*cena,2)) as iznos from kasa_stav where kid=$1 and dokid=$2");

// One per session: two editors, on one workstation or two, never share their lines.
const QString testRacun = QStringLiteral("select 'TST' || lpad(pg_backend_pid()::text, 9, '0');");
// With the own receipt go those of sessions that have ended.
const QString praznjenje = QStringLiteral(
    "delete from kasa_stav where kid=$1 and (dokid=$2 or (dokid ~ '^TST[0-9]{9}$' "
    "and substr(dokid, 4)::int not in (select pid from pg_stat_activity)));");
const QString sledecaStavka =
    QStringLiteral("select coalesce(max(dokstav), 0) + 1 from kasa_stav where kid=$1 and dokid=$2;");
// An active item of the shop's catalogue by its own code, a barcode or part of its name
// ($5, a pattern), sold in the shop at a price; the lowest internal code when several fit.
const QString artikal = QStringLiteral(
    "select a.sifra, a.tarifa, t.stopa, l.cena "
    "from (select * from artikli where maska=$3 "
    "and (orgsifra=$4 or sifra in (select sifra from artikli_bkd where maska=$3 and barkod=$4) "
    "or to_ascii(naziv) ilike to_ascii($5)) and status=true) a "
    "left outer join lager l on l.kid=$1 and l.magacin=$2 and l.sifra=a.sifra "
    "left outer join tarife t on t.sifra=a.tarifa "
    "where l.cena is not null and l.cena>0 and l.stt=true "
    "order by a.sifra limit 1;");
const QString novaStavka = QStringLiteral(
    "insert into kasa_stav (kid, dokid, dokstav, magacin, datum, tarifa, stopa, sifra, kol, cena, iznos) "
    "values ($1, $2, $3, $4, $5::date, $6, $7::numeric, $8, round($9::numeric, 3), $10::numeric, "
    "round($9::numeric * $10::numeric, 2)) returning oid;");

const QString upitPravila = QStringLiteral("select funkcije.akcija_upit($1, $2);");
const QString godinaRacuna = QStringLiteral(
    "select s from unnest(current_schemas(false)) s where s ~ '^posl[0-9]{4}$' limit 1;");

} // namespace zpv::akcije::sql
