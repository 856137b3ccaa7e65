#include "modules/zarade/zaradesql.h"

namespace zpv::zarade::sql {

const QStringList years = {
    QStringLiteral("select godina as naziv, godina as sifra"),
    QStringLiteral("from godina"),
    QStringLiteral("order by godina desc;"),
};

const QStringList months = {
    QStringLiteral("select godina as godi, mesec as me, period_od, period_do, period_dana as dn, period_rdana as rd, period_rsati as rs, cena_rada as cena, min_cena_rada as mincena, topli_obrok as tobrok, regres, oid"),
    QStringLiteral("from karnet"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA #OID"),
    QStringLiteral("order by (godina||mesec) desc;"),
};

// The year is raw text in the schema's name: the window passes only four digits.
const QStringList payouts = {
    QStringLiteral("select d.vd, v.naziv::char(20) as naziv, d.broj, d.rac_broj, d.rac_datum, d.rac_valuta, d.rac_poziv"),
    QStringLiteral("from (select *"),
    QStringLiteral("from posl@GODINA.dokument"),
    QStringLiteral("where kid=$KLIJENT and objekat='000' and vd in ('800','801') and lPad(dataniz[1]::smallint::text,4,'0')=$GODINA and lPad(dataniz[2]::smallint::text,2,'0')=$MESEC) d"),
    QStringLiteral("left outer join vd v on v.sifra=d.vd"),
    QStringLiteral("order by d.dokid;"),
};

// Firm, year.
const QString highestMonth =
    QStringLiteral("select max(mesec) as mesec from karnet where klijent=$1 and godina=$2");

const QStringList yearChoice = {
    QStringLiteral("select godina as naziv, godina as sifra from godina order by godina desc;"),
};

const QStringList monthChoice = {
    QStringLiteral("select LPad(s::bpchar,2,'0')||' '||case s when  1 then 'Januar' when  2 then 'Februar' when  3 then 'Mart' when  4 then 'April' when  5 then 'Maj' when  6 then 'Jun' when  7 then 'Jul' when  8 then 'Avgust' when  9 then 'Septembar' when 10 then 'Oktobar' when 11 then 'Novembar' when 12 then 'Decembar' end::bpchar as naziv,"),
    QStringLiteral("s as sifra,"),
    QStringLiteral("(zar_rdana($GODINA||'-'||LPad(s::bpchar,2,'0')||'-01',eom(($GODINA||'-'||LPad(s::bpchar,2,'0')||'-01')::date)::text))[2] as rdana"),
    QStringLiteral("from generate_series(1,12) s"),
    QStringLiteral("order by s;"),
};

// Firm, year, month, hour price, minimum price, daily meal, holiday pay.
const QString openMonth = QStringLiteral("select zar_karnet($1,$2,$3,$4,$5,$6,$7)");

const QStringList employeesOut = {
    QStringLiteral("select (sifra||' '||ime||' '||prezime)::char(60) as naziv, sifra"),
    QStringLiteral("from radnici"),
    QStringLiteral("where klijent=$KLIJENT"),
    QStringLiteral("and sifra not in (select radnik"),
    QStringLiteral("from karnet_dok"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC)"),
    QStringLiteral("order by oem2ansi(ime||prezime);"),
};

const QStringList employeesIn = {
    QStringLiteral("select (sifra||' '||ime||' '||prezime)::char(60) as naziv, sifra"),
    QStringLiteral("from radnici"),
    QStringLiteral("where klijent=$KLIJENT"),
    QStringLiteral("and sifra in (select radnik"),
    QStringLiteral("from karnet_dok"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC)"),
    QStringLiteral("order by oem2ansi(ime||prezime);"),
};

// Firm, year, month, employee.
const QString openEmployee = QStringLiteral("select zar_karnet_pojed($1,$2,$3,$4)");

// The month's lines, its employees and its header, each statement of firm, year and month, written
// together; the header's server check refuses a month with payouts and so keeps all of it.
const QStringList deleteMonth = {
    QStringLiteral("delete from karnet_dok_vreme where klijent=$1 and godina=$2 and mesec=$3"),
    QStringLiteral("delete from karnet_dok_dodatak where klijent=$1 and godina=$2 and mesec=$3"),
    QStringLiteral("delete from karnet_dok_obustave where klijent=$1 and godina=$2 and mesec=$3"),
    QStringLiteral("delete from karnet_dok_stav where klijent=$1 and godina=$2 and mesec=$3"),
    QStringLiteral("delete from karnet_dok where klijent=$1 and godina=$2 and mesec=$3"),
    QStringLiteral("delete from karnet where klijent=$1 and godina=$2 and mesec=$3"),
};

const QStringList hourLines = {
    QStringLiteral("select k.sifra as id, k.naziv::char(28) as naziv, s.tip as t, s.vp, s.casova as cas, s.cena, s.stopa as prc, s.iznos, s.oid"),
    QStringLiteral("from (select *"),
    QStringLiteral("from karnet_dok_stav"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK #OID) s"),
    QStringLiteral("left outer join karnet_dok           d on d.klijent=s.klijent and d.godina=s.godina and d.mesec=s.mesec and d.radnik=s.radnik"),
    QStringLiteral("left outer join klijenti_karnet_stav k on k.klijent='DEF' and k.karnet=d.mod_karnet and k.sifra=s.sifra"),
    QStringLiteral("order by s.sifra;"),
};

const QStringList allowanceLines = {
    QStringLiteral("select k.sifra as id, k.naziv::char(28) as naziv, s.tip as t, s.vp, s.kol as kol, s.cena as cena, 0 as prc, s.iznos, s.oid"),
    QStringLiteral("from (select *"),
    QStringLiteral("from karnet_dok_dodatak"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK #OID) s"),
    QStringLiteral("left outer join karnet_dok              d on d.klijent=s.klijent and d.godina=s.godina and d.mesec=s.mesec and d.radnik=s.radnik"),
    QStringLiteral("left outer join klijenti_karnet_dodatak k on k.klijent='DEF' and k.karnet=d.mod_karnet and k.sifra=s.sifra"),
    QStringLiteral("order by s.sifra;"),
};

// Firm, year, month.
const QString withoutGroup =
    QStringLiteral("select r.sifra||' '||r.ime||' '||r.prezime as naziv, r.sifra, r.pol "
                   "from (select * from karnet_dok where klijent=$1 and godina=$2 and mesec=$3) d "
                   "left outer join radnici r on r.klijent=d.klijent and r.sifra=d.radnik "
                   "where r.grupa is null "
                   "order by r.sifra");

// Firm.
const QString groupsTop = QStringLiteral(
    "select g.*, case when r.brrad is not null and r.brrad>0 then true else false end as brrad, "
    "case when s.submeni is not null then true else false end as submeni "
    "from (select * from radnici_grupe where klijent=$1 and pripada is null) g "
    "left outer join (select pripada, count(*) as submeni from radnici_grupe where klijent=$1 "
    "group by pripada) s on s.pripada=g.sifra "
    "left outer join (select grupa, count(*) as brrad from radnici where klijent=$1 group by "
    "grupa) r on r.grupa=g.sifra "
    "order by poredak");

// Firm, the group above.
const QString groupsUnder = QStringLiteral(
    "select g.*, case when r.brrad is not null and r.brrad>0 then true else false end as brrad, "
    "case when s.submeni is not null then true else false end as submeni "
    "from (select * from radnici_grupe where klijent=$1 and pripada=$2) g "
    "left outer join (select pripada, count(*) as submeni from radnici_grupe where klijent=$1 "
    "group by pripada) s on s.pripada=g.sifra "
    "left outer join (select grupa, count(*) as brrad from radnici where klijent=$1 group by "
    "grupa) r on r.grupa=g.sifra "
    "order by poredak");

// Firm, year, month, group.
const QString groupEmployees =
    QStringLiteral("select r.ime||' ('||r.roditelj||') '||r.prezime as naziv, r.sifra, r.pol "
                   "from (select * from karnet_dok where klijent=$1 and godina=$2 and mesec=$3) d "
                   "left outer join radnici r on r.klijent=d.klijent and r.sifra=d.radnik "
                   "where r.grupa=$4 "
                   "order by oem2ansi(r.ime||' '||r.prezime)");

// Firm, year, month, employee.
const QString employeeMonth = QStringLiteral(
    "select r.sifra, r.ime||' '||r.prezime as naziv, d.mod_karnet as karnet, d.ugovor, "
    "d.ugovor_od, d.ugovor_do, d.obracun_od, d.obracun_do, d.obracun_dana, d.obracun_rdana, "
    "d.obracun_rsati, d.angazovanje, d.norma_dana, d.norma_sati, d.minuli_rad_godina as minuli, "
    "d.mod_koef_stopa as koef, d.sat_cena as cena, d.sat_prosek as prosek, sat_prosek_ntd as "
    "prsntd, d.mod_olaksica as olak, d.mod_benef as benef, (select min_cena_rada from karnet where "
    "klijent=d.klijent and godina=d.godina and mesec=d.mesec) as mincena "
    "from (select * from karnet_dok where klijent=$1 and godina=$2 and mesec=$3 and radnik=$4) d "
    "left outer join radnici r on r.klijent=d.klijent and r.sifra=d.radnik");

// Firm, year, month, employee.
const QString deductionTotal =
    QStringLiteral("select sum(iznos) from karnet_dok_obustave where klijent=$1 and godina=$2 and "
                   "mesec=$3 and radnik=$4");

// Firm, year, month.
const QString monthHeader =
    QStringLiteral("select period_dana as udana, period_rdana as rdana, period_rsati as rsati, "
                   "topli_obrok as tobrok, regres "
                   "from karnet where klijent=$1 and godina=$2 and mesec=$3");

// Firm, year, month, employee.
const QString employeeRow = QStringLiteral(
    "select * from karnet_dok where klijent=$1 and godina=$2 and mesec=$3 and radnik=$4");

// First and last day (an empty one is NULL).
const QString periodDays = QStringLiteral("select r[1] as udana, r[2] as rdana from "
                                          "zar_rdana(nullif($1,'')::date,nullif($2,'')::date) r");

// Firm, year, month, employee; contract from, to; calculation from, to (empty dates are NULL);
// engagement %, days, working days, daily meal, holiday pay.
const QString normUpdate =
    QStringLiteral("update karnet_dok "
                   "set ugovor_od=nullif($5,'')::date, ugovor_do=nullif($6,'')::date, "
                   "obracun_od=nullif($7,'')::date, obracun_do=nullif($8,'')::date, "
                   "obracun_dana=$10, obracun_rdana=$11::numeric, obracun_rsati=$11::numeric*8, "
                   "angazovanje=$9::numeric, "
                   "norma_dana=trunc($11::numeric*$9::numeric/100), "
                   "norma_sati=trunc($11::numeric*8*$9::numeric/100), "
                   "tobrok=$12, regres=$13 "
                   "where klijent=$1 and godina=$2 and mesec=$3 and radnik=$4");

// Firm, year, month, employee, model.
const QString averages = QStringLiteral("select zar_prosek($1,$2,$3,$4,$5,'$PROSEK') as prosek, "
                                        "zar_prosek($1,$2,$3,$4,$5,'$PRSNTD') as prsntd");

// Firm, year, month, employee; hour price, 12-month and 3-month average.
const QString priceUpdate =
    QStringLiteral("update karnet_dok set sat_cena=$5, sat_prosek=$6, sat_prosek_ntd=$7 "
                   "where klijent=$1 and godina=$2 and mesec=$3 and radnik=$4");
// Firm, year, month, employee, model; the price and the rule ('$CENA', '$PROSEK', '$PRSNTD') of
// the hour lines it prices.
const QString priceLines = QStringLiteral(
    "update karnet_dok_stav s set cena=$6::numeric, iznos=round(casova*$6::numeric*stopa/100,2) "
    "from (select sifra from klijenti_karnet_stav where klijent='DEF' and karnet=$5 and tip='C' "
    "and izraz=$7) k "
    "where s.klijent=$1 and s.godina=$2 and s.mesec=$3 and s.radnik=$4 and s.sifra=k.sifra");

const QStringList hourOffer = {
    QStringLiteral("select (sifra||' '||naziv)::char(45) as naziv, sifra, tip, case vp when '$VP' then (select mod_prihod from karnet_dok where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK) else vp end as vp , stopa, izraz"),
    QStringLiteral("from klijenti_karnet_stav"),
    QStringLiteral("where klijent='DEF'"),
    QStringLiteral("and karnet=$KARNET"),
    QStringLiteral("and tip='C' "),
    QStringLiteral("and sifra not in (select sifra"),
    QStringLiteral("from karnet_dok_stav"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK and tip='C')"),
    QStringLiteral("order by sifra;"),
};

// Base, rate, minimum, hours.
const QString hourLine = QStringLiteral("select cena, iznos from zar_stavka_casa($1,$2,$3,$4)");

// Each of firm, year, month, employee and, where named, the model, the contract and the
// calculation's last day (empty is NULL); written together.
const QString lineSums = QStringLiteral("select zar_karnet_sum($1,$2,$3,$4,$5)");
const QString mealSum = QStringLiteral("select zar_tobrok($1,$2,$3,$4)");
const QString holidaySum = QStringLiteral("select zar_regres($1,$2,$3,$4)");
const QString pastService =
    QStringLiteral("select zar_minuli($1,$2,$3,$4,$5,$6,nullif($7,'')::date)");

const QStringList allowanceOffer = {
    QStringLiteral("select (sifra||' '||naziv)::char(45) as naziv, sifra, tip, case vp when '$VP' then (select mod_prihod from karnet_dok where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK) else vp end as vp"),
    QStringLiteral("from klijenti_karnet_dodatak"),
    QStringLiteral("where klijent='DEF'"),
    QStringLiteral("and karnet=$KARNET"),
    QStringLiteral("and tip<>'S'"),
    QStringLiteral("and sifra>='410' "),
    QStringLiteral("and sifra not in (select sifra"),
    QStringLiteral("from karnet_dok_dodatak"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK and tip<>'S')"),
    QStringLiteral("order by sifra;"),
};

// Firm, year, month, employee, model.
const QString allowanceSum = QStringLiteral("select zar_dodatak_sum($1,$2,$3,$4,$5)");

const QStringList deductionLines = {
    QStringLiteral("select r.broj as id, r.naziv::char(32), r.tip as t, r.vrsta as v, o.osnovica, o.iznos, o.oid"),
    QStringLiteral("from (select *"),
    QStringLiteral("from karnet_dok_obustave"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK #OID) o"),
    QStringLiteral("left outer join radnici_obustave r on r.klijent=o.klijent and r.broj=o.obustava"),
    QStringLiteral("order by r.broj;"),
};

// Firm, year, month, employee.
const QString deductionSum = QStringLiteral("select zar_obustave_sum($1,$2,$3,$4)");

const QStringList incomeTypes = {
    QStringLiteral("select 'Svi prihodi' as naziv, '***' as sifra"),
    QStringLiteral("union"),
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from zarade_prihodi"),
    QStringLiteral("order by sifra;"),
};

const QStringList calculationKinds = {
    QStringLiteral("select 'Svi obračuni' as naziv, '**' as sifra"),
    QStringLiteral("union"),
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from zarade_obracun"),
    QStringLiteral("order by sifra;"),
};

const QStringList reliefs = {
    QStringLiteral("select 'Sve olakšice' as naziv, '**' as sifra"),
    QStringLiteral("union"),
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from zarade_olaksice"),
    QStringLiteral("order by sifra;"),
};

const QStringList benefits = {
    QStringLiteral("select 'Sve beneficije' as naziv, '*' as sifra"),
    QStringLiteral("union"),
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from zarade_beneficije"),
    QStringLiteral("order by sifra;"),
};

const QStringList incomeCodes = {
    QStringLiteral(
        "select s.sifra, ('('||s.obr||') '||s.vp||'.'||s.olk||'.'||s.bnf)::char(15) as svp, "
        "('('||r.naziv||') '||p.naziv||', '||o.naziv||', '||b.naziv)::char(100) as opis, s.oid"),
    QStringLiteral(
        "from (select sifra, naziv, vp, olaksica as olk, beneficija as bnf, obracun as obr, oid"),
    QStringLiteral("from zarade_svp"),
    QStringLiteral(
        "where $TRAZI and ($VP='***' or vp=$VP) and ($OBRACUN='**' or obracun=$OBRACUN)"),
    QStringLiteral("and ($OLAKSICA='**' or olaksica=$OLAKSICA) and ($BENEFICIJA='*' or "
                   "beneficija=$BENEFICIJA) #OID) s"),
    QStringLiteral("left outer join zarade_prihodi    p on p.sifra=s.vp"),
    QStringLiteral("left outer join zarade_olaksice   o on o.sifra=s.olk"),
    QStringLiteral("left outer join zarade_beneficije b on b.sifra=s.bnf"),
    QStringLiteral("left outer join zarade_obracun    r on r.sifra=s.obr"),
    QStringLiteral("order by s.sifra;"),
};

} // namespace zpv::zarade::sql
