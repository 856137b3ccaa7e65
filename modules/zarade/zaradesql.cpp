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

const QStringList highestMonth = {
    QStringLiteral("select max(mesec) as mesec"),
    QStringLiteral("from karnet"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA;"),
};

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

const QStringList openMonth = {
    QStringLiteral("select zar_karnet($KLIJENT,$GODINA,$MESEC,$CENA,$MINC,$TOBROK,$REGRES);"),
};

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

const QStringList openEmployee = {
    QStringLiteral("select zar_karnet_pojed($KLIJENT,$GODINA,$MESEC,$RADNIK);"),
};

// The month's lines, its employees and its header in one transaction; the header's server
// check refuses a month with payouts and so keeps all of it.
const QStringList deleteMonth = {
    QStringLiteral("delete"),
    QStringLiteral("from karnet_dok_vreme"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC;"),
    QStringLiteral(""),
    QStringLiteral("delete"),
    QStringLiteral("from karnet_dok_dodatak"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC;"),
    QStringLiteral(""),
    QStringLiteral("delete"),
    QStringLiteral("from karnet_dok_obustave"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC;"),
    QStringLiteral(""),
    QStringLiteral("delete"),
    QStringLiteral("from karnet_dok_stav"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC;"),
    QStringLiteral(""),
    QStringLiteral("delete"),
    QStringLiteral("from karnet_dok"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC;"),
    QStringLiteral(""),
    QStringLiteral("delete"),
    QStringLiteral("from karnet"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC;"),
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

const QStringList withoutGroup = {
    QStringLiteral("select r.sifra||' '||r.ime||' '||r.prezime as naziv, r.sifra, r.pol"),
    QStringLiteral("from (select *"),
    QStringLiteral("from karnet_dok"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC) d"),
    QStringLiteral("left outer join radnici r on r.klijent=d.klijent and r.sifra=d.radnik"),
    QStringLiteral("where r.grupa is null"),
    QStringLiteral("order by r.sifra;"),
};

const QStringList groupsTop = {
    QStringLiteral("select g.*, case when r.brrad is not null and r.brrad>0 then true else false end as brrad, case when s.submeni is not null then true else false end as submeni"),
    QStringLiteral("from (select * from radnici_grupe where klijent=$KLIJENT and pripada is null) g"),
    QStringLiteral("left outer join (select pripada, count(*) as submeni from radnici_grupe where klijent=$KLIJENT group by pripada) s on s.pripada=g.sifra"),
    QStringLiteral("left outer join (select grupa, count(*) as brrad from radnici where klijent=$KLIJENT group by grupa) r on r.grupa=g.sifra"),
    QStringLiteral("order by poredak;"),
};

const QStringList groupsUnder = {
    QStringLiteral("select g.*, case when r.brrad is not null and r.brrad>0 then true else false end as brrad, case when s.submeni is not null then true else false end as submeni"),
    QStringLiteral("from (select * from radnici_grupe where klijent=$KLIJENT and pripada=$PRIPADA) g"),
    QStringLiteral("left outer join (select pripada, count(*) as submeni from radnici_grupe where klijent=$KLIJENT group by pripada) s on s.pripada=g.sifra"),
    QStringLiteral("left outer join (select grupa, count(*) as brrad from radnici where klijent=$KLIJENT group by grupa) r on r.grupa=g.sifra"),
    QStringLiteral("order by poredak;"),
};

const QStringList groupEmployees = {
    QStringLiteral("select r.ime||' ('||r.roditelj||') '||r.prezime as naziv, r.sifra, r.pol"),
    QStringLiteral("from (select *"),
    QStringLiteral("from karnet_dok"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC) d"),
    QStringLiteral("left outer join radnici r on r.klijent=d.klijent and r.sifra=d.radnik"),
    QStringLiteral("where r.grupa=$GRUPA"),
    QStringLiteral("order by oem2ansi(r.ime||' '||r.prezime);"),
};

const QStringList employeeMonth = {
    QStringLiteral("select r.sifra, r.ime||' '||r.prezime as naziv, d.mod_karnet as karnet, d.ugovor, d.ugovor_od, d.ugovor_do, d.obracun_od, d.obracun_do, d.obracun_dana, d.obracun_rdana, d.obracun_rsati, d.angazovanje, d.norma_dana, d.norma_sati, d.minuli_rad_godina as minuli, d.mod_koef_stopa as koef, d.sat_cena as cena, d.sat_prosek as prosek, sat_prosek_ntd as prsntd, d.mod_olaksica as olak, d.mod_benef as benef, (select min_cena_rada from karnet where klijent=d.klijent and godina=d.godina and mesec=d.mesec) as mincena"),
    QStringLiteral("from (select *"),
    QStringLiteral("from karnet_dok"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK) d"),
    QStringLiteral("left outer join radnici r on r.klijent=d.klijent and r.sifra=d.radnik;"),
};

const QStringList deductionTotal = {
    QStringLiteral("select sum(iznos)"),
    QStringLiteral("from karnet_dok_obustave"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK;"),
};

const QStringList monthHeader = {
    QStringLiteral("select period_dana as udana, period_rdana as rdana, period_rsati as rsati, topli_obrok as tobrok, regres"),
    QStringLiteral("from karnet"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC;"),
};

const QStringList employeeRow = {
    QStringLiteral("select *"),
    QStringLiteral("from karnet_dok"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK;"),
};

const QStringList periodDays = {
    QStringLiteral("select r[1] as udana, r[2] as rdana"),
    QStringLiteral("from zar_rdana($DATUMOD,$DATUMDO) r;"),
};

const QStringList normUpdate = {
    QStringLiteral("update karnet_dok"),
    QStringLiteral("set ugovor_od=$UGOVOROD, ugovor_do=$UGOVORDO,"),
    QStringLiteral("obracun_od=$OBRACUNOD, obracun_do=$OBRACUNDO,"),
    QStringLiteral("obracun_dana=$DANA, obracun_rdana=$RDANA, obracun_rsati=$RDANA*8,"),
    QStringLiteral("angazovanje=$ANGAZ,"),
    QStringLiteral("norma_dana=Trunc($RDANA*$ANGAZ/100), norma_sati=Trunc($RDANA*8*$ANGAZ/100),"),
    QStringLiteral("tobrok=$TOBROK, regres=$REGRES"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK;"),
    QStringLiteral(""),
};

const QStringList averages = {
    QStringLiteral("select zar_prosek($KLIJENT,$GODINA,$MESEC,$RADNIK,$KARNET,'$PROSEK') as prosek, zar_prosek($KLIJENT,$GODINA,$MESEC,$RADNIK,$KARNET,'$PRSNTD') as prsntd;"),
};

const QStringList priceUpdate = {
    QStringLiteral("update karnet_dok set sat_cena=$NCENA, sat_prosek=$NPROSEK, sat_prosek_ntd=$NPRSNTD"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK;"),
    QStringLiteral(""),
    QStringLiteral("update karnet_dok_stav s set cena=$NCENA, iznos=Round(casova*$NCENA*stopa/100,2)"),
    QStringLiteral("from (select sifra, izraz"),
    QStringLiteral("from klijenti_karnet_stav"),
    QStringLiteral("where klijent='DEF' and karnet=$KARNET and tip='C' and izraz='$CENA') k"),
    QStringLiteral("where s.klijent=$KLIJENT and s.godina=$GODINA and s.mesec=$MESEC and s.radnik=$RADNIK and s.sifra=k.sifra;"),
    QStringLiteral(""),
    QStringLiteral("update karnet_dok_stav s set cena=$NPROSEK, iznos=Round(casova*$NPROSEK*stopa/100,2)"),
    QStringLiteral("from (select sifra, izraz"),
    QStringLiteral("from klijenti_karnet_stav"),
    QStringLiteral("where klijent='DEF' and karnet=$KARNET and tip='C' and izraz='$PROSEK') k"),
    QStringLiteral("where s.klijent=$KLIJENT and s.godina=$GODINA and s.mesec=$MESEC and s.radnik=$RADNIK and s.sifra=k.sifra;"),
    QStringLiteral(""),
    QStringLiteral("update karnet_dok_stav s set cena=$NPRSNTD, iznos=Round(casova*$NPRSNTD*stopa/100,2)"),
    QStringLiteral("from (select sifra, izraz"),
    QStringLiteral("from klijenti_karnet_stav"),
    QStringLiteral("where klijent='DEF' and karnet=$KARNET and tip='C' and izraz='$PRSNTD') k"),
    QStringLiteral("where s.klijent=$KLIJENT and s.godina=$GODINA and s.mesec=$MESEC and s.radnik=$RADNIK and s.sifra=k.sifra;"),
};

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

const QStringList hourLine = {
    QStringLiteral("select cena, iznos from zar_stavka_casa($OSNOVA,$STOPA,$MINIMUM,$CASOVA);"),
};

const QStringList recalculation = {
    QStringLiteral("select zar_karnet_sum($KLIJENT,$GODINA,$MESEC,$RADNIK,$KARNET);"),
    QStringLiteral(""),
    QStringLiteral("select zar_tobrok($KLIJENT,$GODINA,$MESEC,$RADNIK);"),
    QStringLiteral(""),
    QStringLiteral("select zar_regres($KLIJENT,$GODINA,$MESEC,$RADNIK);"),
    QStringLiteral(""),
    QStringLiteral("select zar_minuli($KLIJENT,$GODINA,$MESEC,$RADNIK,$KARNET,$UGOVOR,$DATUM);"),
    QStringLiteral(""),
    QStringLiteral("select zar_dodatak_sum($KLIJENT,$GODINA,$MESEC,$RADNIK,$KARNET);"),
};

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

const QStringList allowanceSum = {
    QStringLiteral("select zar_dodatak_sum($KLIJENT,$GODINA,$MESEC,$RADNIK,$KARNET);"),
};

const QStringList deductionLines = {
    QStringLiteral("select r.broj as id, r.naziv::char(32), r.tip as t, r.vrsta as v, o.osnovica, o.iznos, o.oid"),
    QStringLiteral("from (select *"),
    QStringLiteral("from karnet_dok_obustave"),
    QStringLiteral("where klijent=$KLIJENT and godina=$GODINA and mesec=$MESEC and radnik=$RADNIK #OID) o"),
    QStringLiteral("left outer join radnici_obustave r on r.klijent=o.klijent and r.broj=o.obustava"),
    QStringLiteral("order by r.broj;"),
};

const QStringList deductionSum = {
    QStringLiteral("select zar_obustave_sum($KLIJENT,$GODINA,$MESEC,$RADNIK);"),
};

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
    QStringLiteral("select s.sifra, ('('||s.obr||') '||s.vp||'.'||s.olk||'.'||s.bnf)::char(15) as svp, ('('||r.naziv||') '||p.naziv||', '||o.naziv||', '||b.naziv)::char(100) as opis, s.oid"),
    QStringLiteral("from (select sifra, naziv, vp, olaksica as olk, beneficija as bnf, obracun as obr, oid"),
    QStringLiteral("from zarade_svp"),
    QStringLiteral("where @FILTER #OID) s"),
    QStringLiteral("left outer join zarade_prihodi    p on p.sifra=s.vp"),
    QStringLiteral("left outer join zarade_olaksice   o on o.sifra=s.olk"),
    QStringLiteral("left outer join zarade_beneficije b on b.sifra=s.bnf"),
    QStringLiteral("left outer join zarade_obracun    r on r.sifra=s.obr"),
    QStringLiteral("order by s.sifra;"),
};

} // namespace zpv::zarade::sql
