#include "modules/robno/robnosql.h"

namespace zpv::robno::sql {

// The card's rows in card order. The card works the running quantity and value out of the
// sums before the period and the rows shown (filters included), so the server need not order
// the item's year through a window whose sums the card would replace.
// The status is tested above the movements (offset 0 keeps it there): a line's status or else
// its document's is a value the planner cannot estimate, and under it the item's whole year
// was planned as a few hundred rows, joined line by line.
const QStringList kartica = {
    QStringLiteral("select s, datum, vd, broj, dokid, tip, naziv, ulaz, izlaz, stanje, "
                   "nivelacija, nabavna, rabprc, marprc, cena, dug, pot, saldo"),
    QStringLiteral("from (select x.*, sum(x.ulaz - x.izlaz) over w as stanje, "
                   "sum(x.dug - x.pot) over w as saldo"),
    QStringLiteral("from (select * from vw_robno_promet"),
    QStringLiteral("where kid=$KLIJENT and magacin=$MAGACIN and sifra=$SIFRA and datum<=$DATUMDO"),
    QStringLiteral("and @VD offset 0) x"),
    QStringLiteral("where @STATUS"),
    QStringLiteral("window w as (order by x.datum, x.dokid, x.dokstav rows unbounded preceding)) k"),
    QStringLiteral("where datum>=$DATUMOD"),
    QStringLiteral("order by datum, dokid, dokstav;"),
};

// The card's last rows, newest first, from the day Od on (where the sums' dates put them);
// their running figures are worked back from the sums.
const QStringList karticaKraj = {
    QStringLiteral("select s, datum, vd, broj, dokid, tip, naziv, ulaz, izlaz, 0::numeric as stanje, "
                   "nivelacija, nabavna, rabprc, marprc, cena, dug, pot, 0::numeric as saldo"),
    QStringLiteral("from (select * from vw_robno_promet"),
    QStringLiteral("where kid=$KLIJENT and magacin=$MAGACIN and sifra=$SIFRA"),
    QStringLiteral("and datum>=$OD and datum>=$DATUMOD and datum<=$DATUMDO"),
    QStringLiteral("and @VD offset 0) x"),
    QStringLiteral("where @STATUS"),
    QStringLiteral("order by datum desc, dokid desc, dokstav desc limit $REDOVA;"),
};

// The card's rows (DatumOd to DatumDo) with their first and last day and their kinds, the sums
// before the period and within the sums' period (DatumOd to SumeDo), and the rows' own change
// of quantity and value. Read from the sums the posting keeps per document (a few rows a
// document instead of its lines); a value is the selling price's in retail, else the cost's.
const QStringList karticaSume = {
    QStringLiteral(
        "select sum(redova) filter (where datum>=$DATUMOD and datum<=$DATUMDO) as redova,"),
    QStringLiteral("sum(ulaz) filter (where datum<$DATUMOD) as pulaz, "
                   "sum(izlaz) filter (where datum<$DATUMOD) as pizlaz, "
                   "sum(dug) filter (where datum<$DATUMOD) as pdug, "
                   "sum(pot) filter (where datum<$DATUMOD) as ppot,"),
    QStringLiteral("sum(ulaz) filter (where datum>=$DATUMOD and datum<=$SUMEDO) as tulaz, "
                   "sum(izlaz) filter (where datum>=$DATUMOD and datum<=$SUMEDO) as tizlaz, "
                   "sum(dug) filter (where datum>=$DATUMOD and datum<=$SUMEDO) as tdug, "
                   "sum(pot) filter (where datum>=$DATUMOD and datum<=$SUMEDO) as tpot,"),
    QStringLiteral("sum(stanje) filter (where datum>=$DATUMOD and datum<=$DATUMDO) as rstanje, "
                   "sum(saldo) filter (where datum>=$DATUMOD and datum<=$DATUMDO) as rsaldo,"),
    QStringLiteral(
        "min(datum) filter (where datum>=$DATUMOD and datum<=$DATUMDO) as prvi, "
        "max(datum) filter (where datum>=$DATUMOD and datum<=$DATUMDO) as zadnji, "
        "string_agg(distinct vd::text, ',') filter (where datum>=$DATUMOD and datum<=$DATUMDO) "
        "as vrste"),
    QStringLiteral("from (select x.s, x.datum, x.vd, x.redova, x.ulaz, x.izlaz, x.stanje,"),
    QStringLiteral("case when m.vrsta='1' then x.dug_m else x.dug_v end as dug,"),
    QStringLiteral("case when m.vrsta='1' then x.pot_m else x.pot_v end as pot,"),
    QStringLiteral("case when m.vrsta='1' then x.saldo_m else x.saldo_v end as saldo"),
    QStringLiteral("from robno_suma x"),
    QStringLiteral("left outer join magacini m on m.klijent=x.kid and m.sifra=x.magacin"),
    QStringLiteral("where x.kid=$KLIJENT and x.magacin=$MAGACIN and x.sifra=$SIFRA "
                   "and x.datum<=greatest($DATUMDO::date, $SUMEDO::date)) x"),
    QStringLiteral("where @VD and @STATUS;"),
};

// The names of the card's kinds (codes separated by commas), as the movements show them.
const QString karticaVrste = QStringLiteral(
    "select sifra, naziv from vd where sifra::text = any(string_to_array($1, ','));");

const QStringList kasaDan = {
    QStringLiteral("select dokid, broj, vreme, kasa, kasir, t, kol, cena, iznos, dizn, dgot, dcek, "
                   "dkar, dost"),
    QStringLiteral("from vw_kasa_kartica"),
    QStringLiteral("where kid=$KLIJENT and magacin=$MAGACIN and sifra=$SIFRA and datum=$DATUM;"),
};

const QStringList kasaRacun = {
    QStringLiteral("select k.dokstav as rbr, a.sifra as id, a.orgsifra as sifra, a.naziv, a.jm, "
                   "k.tarifa as t, k.stopa, k.kol, k.cena, k.iznos"),
    QStringLiteral("from kasa_stav k"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=k.sifra"),
    QStringLiteral("where k.kid=$KLIJENT and k.dokid=$DOKID"),
    QStringLiteral("order by k.dokstav;"),
};

// Retail is the object's kind ("1"), as posting has it, not the first character of its code.
const QStringList infoStanja = {
    QStringLiteral("select l.magacin, l.nabavna,"),
    QStringLiteral("case when m.vrsta='1' then l.cena*100/(100+t.stopa)-l.nabavna "
                   "else l.cena-l.nabavna end as marizn,"),
    QStringLiteral("case when l.nabavna>0 then (case when m.vrsta='1' "
                   "then l.cena*100/(100+t.stopa)-l.nabavna else l.cena-l.nabavna end)*100/l.nabavna "
                   "else 0 end as marprc,"),
    QStringLiteral("l.cena, l.stanje, l.iznos, l.knj_stanje, l.knj_ulaz, l.knj_ulaz_stamp, "
                   "l.knj_izlaz, l.knj_izlaz_stamp, l.rez_stanje, l.rez_ulaz, l.rez_ulaz_stamp, "
                   "l.rez_izlaz, l.rez_izlaz_stamp"),
    QStringLiteral("from lager l"),
    QStringLiteral("join magacini m on m.klijent=$KLIJENT and m.sifra=l.magacin and m.maska=$MASKA"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=l.sifra"),
    QStringLiteral("left outer join tarife t on t.sifra=a.tarifa"),
    QStringLiteral("where l.kid=$KLIJENT and l.sifra=$SIFRA"),
    QStringLiteral("order by l.magacin;"),
};

// Price changes ("N") and the new prices receipts brought ("R"): a receipt's selling price is
// a price change of the object too.
const QStringList istorijaCena = {
    QStringLiteral("select c.stt, c.owner_stamp as vreme, "
                   "(trim(k.ime)||' '||trim(k.prezime))::char(30) as operater,"),
    QStringLiteral("c.trzisna, c.planska, c.rabat, c.valuta"),
    QStringLiteral("from cpromet c"),
    QStringLiteral("left outer join korisnik k on k.sifra=c.owner_id"),
    QStringLiteral("where c.kid=$KLIJENT and c.tip in ('N','R') and c.entitet='M' and c.id=$MAGACIN "
                   "and c.objekat=$MAGACIN and c.sifra=$SIFRA"),
    QStringLiteral("order by c.owner_stamp desc;"),
};

const QStringList osobine = {
    QStringLiteral("select magacin, minkol, optkol, maxkol, alarm, stt_ulaz as ulaz, "
                   "stt_izlaz as izlaz, stt as status, oid"),
    QStringLiteral("from lager"),
    QStringLiteral("where kid=$KLIJENT "),
    QStringLiteral("and magacin in (select sifra from magacini where klijent=$KLIJENT and "
                   "maska=$MASKA)"),
    QStringLiteral("and sifra=$SIFRA #OID"),
    QStringLiteral("order by magacin;"),
};

// Only the current firm's objects: a link names an object of the firm it belongs to.
const QStringList rnalObjekti = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from magacini"),
    QStringLiteral("where klijent=$KLIJENT and maska=$MASKA"),
    QStringLiteral("order by sifra;"),
};

const QStringList rnalNormativi = {
    QStringLiteral("select dokid, broj, datum, opis, oid"),
    QStringLiteral("from normativ_dok"),
    QStringLiteral("where maska=$MASKA #OID"),
    QStringLiteral("order by dokid;"),
};

const QStringList rnalVeze = {
    QStringLiteral("select norm_dokid as normativ, norm_magacin as objekat, oid"),
    QStringLiteral("from normativ_link"),
    QStringLiteral("where kid=$KID and magacin=$MAGACIN and sifra=$SIFRA #OID"),
    QStringLiteral("order by norm_dokid, norm_magacin;"),
};

const QStringList filterGrupe = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from artikli_grp"),
    QStringLiteral("order by sifra;"),
};

const QStringList filterTipovi = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from artikli_tip"),
    QStringLiteral("order by sifra;"),
};

const QStringList filterTarife = {
    QStringLiteral("select sifra::bpchar||' '||naziv as naziv, sifra"),
    QStringLiteral("from tarife"),
    QStringLiteral("order by sifra;"),
};

const QStringList filterDobavljaci = {
    QStringLiteral("select naziv, sifra"),
    QStringLiteral("from partneri"),
    QStringLiteral("where sifra in (select distinct ent_sifra from rpromet where kid=$KLIJENT and "
                   "magacin=$MAGACIN and ent_klasa='P')"),
    QStringLiteral("order by oem2ansi(naziv)"),
};

const QStringList filterProizvodjaci = {
    QStringLiteral("select p.naziv, p.sifra"),
    QStringLiteral("from (select distinct proizvodjac from artikli where maska=$MASKA and "
                   "proizvodjac<>'') m"),
    QStringLiteral("left outer join partneri p on p.sifra=m.proizvodjac"),
    QStringLiteral("order by naziv;"),
};

} // namespace zpv::robno::sql

namespace zpv::robno::sql {
const QString osobineUpis = QStringLiteral(
    "update lager set minkol=$1::numeric, optkol=$2::numeric, maxkol=$3::numeric, "
    "alarm=$4::numeric, stt_ulaz=$5::bool, stt_izlaz=$6::bool, stt=$7::bool "
    "where oid = any ($8::bigint[])");
} // namespace zpv::robno::sql
