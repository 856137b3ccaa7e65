#include "modules/partneri/partnerisql.h"

namespace zpv::partneri::sql {

const QString kindTableExists = QStringLiteral(
    "select tablename from pg_tables where schemaname='root' and tablename='partneri_tip';");

const QStringList kindList = {
    "select '* Svi tipovi' as naziv, '*' as sifra, '00'::char(2) as opseg_od, '99'::char(2) as opseg_do",
    "union",
    "select sifra||' '||naziv as naziv, sifra, opseg_od, opseg_do",
    "from partneri_tip",
    "order by opseg_od;"};

// naziv_kljuc is the name's stored Serbian sort key ("C" collated): sorting by it and then the
// name gives the collation's order without comparing thousands of names under it.
const QStringList partnerList = {
    "select sifra, status as stt, tip as t, pdv_zona as z, pdv_obv as o, pib, naziv, mb, sd, adresa, mesto, tel, fax, web, mail, oid",
    "from partneri",
    "where @FILTER #OID",
    "order by naziv_kljuc, naziv;"};

const QStringList contactList = {
    "select sifra, naziv, telefon, mobilni, fax, mail, sluzba, funkcija, web, oid",
    "from kontakti",
    "where entitet='P' and id=$PARTNER #OID",
    "order by sifra;"};

const QStringList accountList = {
    "select sifra, csd, banka, (rn_banka||'-'||rn_racun||'-'||rn_kb)::char(20) as tekuci, dkonto, pkonto, oid",
    "from tekuci",
    "where entitet='P' and id=$PARTNER and tip='0' #OID",
    "order by sifra;"};

const QStringList unitList = {
    "select status as stt, sifra, naziv, adresa, mesto, oid",
    "from oj",
    "where entitet='P' and id=$PARTNER #OID",
    "order by sifra;"};

const QString kindsForDialog = QStringLiteral(
    "select sifra||' '||naziv as naziv, sifra from partneri_tip order by opseg_od;");

const QString municipalities = QStringLiteral(
    "select naziv||' '||spp as naziv, spp as sifra from adr_opstine where drzava='688' order by oem2ansi(naziv);");

const QStringList purchasePoints = {
    "select *",
    "from (select 'Bez otkupnog mesta'::char(20) as naziv, '-1'::char(5) as sifra",
    "union all",
    "select naziv, sifra",
    "from partneri",
    "where tip='O') p",
    "order by oem2ansi(naziv);"};

// The rows the dialogs read once, by bound parameters: the partner; the owner and the code.
const QString partnerRow = QStringLiteral("select * from partneri where sifra=$1");
const QString accountRow =
    QStringLiteral("select * from tekuci where entitet='P' and id=$1 and sifra=$2 and tip='0'");
const QString unitRow = QStringLiteral("select * from oj where entitet='P' and id=$1 and sifra=$2");

const QString defaultDebitAccount = QStringLiteral(
    "select konto from ktomodel where entitet='P' and zona='0' and tip='U' and vrsta='R';");
const QString defaultCreditAccount = QStringLiteral(
    "select konto from ktomodel where entitet='P' and zona='0' and tip='I' and vrsta='R';");
const QString currencies = QStringLiteral(
    "select sifra||' '||naziv as naziv, sifra from valute where status=true order by sifra;");
const QString banks = QStringLiteral(
    "select sifra||' '||naziv as naziv, sifra from banke order by sifra;");

const QStringList conditionList = {
    "select u.status as stt, m.sifra, m.naziv::char(20) as objekat, (p.sifra||' '||p.naziv)::char(10) as placanje,  u.lmt_ukupni as dug_ukupno, u.lmt_valuta as dug_valuta, u.lmt_dana as valuta, u.lmt_rabat as rabat, ('('||k.sifra||') '||k.ime||' '||k.prezime)::char(30) as kreator, u.owner_stamp as vreme, u.oid",
    "from (select *",
    "from partneri_uslovi",
    "where klijent=$KLIJENT and partner=$SIFRA and tip=$TIP #OID) u",
    "left outer join magacini m on m.klijent=u.klijent and m.sifra=u.objekat",
    "left outer join placanja p on p.sifra=u.lmt_placanje",
    "left outer join korisnik k on k.sifra=u.owner_id",
    "order by u.objekat;"};

const QStringList conditionObjects = {
    "select sifra||' '||naziv as naziv, sifra",
    "from magacini",
    "where klijent=$KLIJENT",
    "and case $MODE when 'I' then sifra not in (select objekat from partneri_uslovi where klijent=$KLIJENT and partner=$SIFRA and tip=$TIP) else sifra=$ID end",
    "order by sifra;"};

const QStringList paymentMethods = {"select sifra||' '||naziv as naziv, sifra", "from placanja",
                                    "order by sifra;"};

// Firm, object, partner, kind.
const QString conditionRow = QStringLiteral(
    "select * from partneri_uslovi where klijent=$1 and objekat=$2 and partner=$3 and tip=$4");

const QStringList serviceObjects = {"select sifra||' '||naziv as naziv, sifra, maska",
                                    "from magacini", "where klijent=$KLIJENT and vrsta='0'",
                                    "order by sifra;"};

const QStringList serviceList = {
    "select k.broj, a.sifra as id, a.orgsifra as sifra, a.naziv, k.kol, k.usluga_od, k.usluga_do, k.odjava_od, k.odjava_do, k.status, k.oid",
    "from (select * from partneri_usluge where klijent=$KLIJENT and partner=$SIFRA and magacin=$MAGACIN #OID) k",
    "left outer join artikli a on a.maska=$MASKA and a.sifra=k.sifra",
    "order by broj;"};

const QStringList serviceItems = {"select naziv||' '||orgsifra as naziv, sifra", "from artikli",
                                  "where maska=$MASKA", "order by naziv;"};

// Firm, partner, object, line number.
const QString serviceRow = QStringLiteral(
    "select * from partneri_usluge where klijent=$1 and partner=$2 and magacin=$3 and broj=$4");

const QStringList priceObjects = {
    "select m.naziv||' '||m.sifra as naziv, m.sifra, m. maska",
    "from (select distinct kid, objekat",
    "from dokument",
    "where kid=$KLIJENT and vd=$VD and dok_tip=$TIP and entitet='P' and sifra=$SIFRA) d",
    "left outer join magacini m on m.klijent=d.kid and m.sifra=d.objekat",
    "order by m.naziv, m.sifra"};

const QStringList priceList = {
    "select false as stt, a.sifra as id, a.orgsifra as sifra, a.naziv, a.barkod, a.jm, l.cena as ops_cena, r.cena as par_cena, case when r.cena is not null and r.cena>0 then r.cena else l.cena end as cena, r.rabat, case when r.cena is not null and r.cena>0 then r.cena else l.cena end*(100-r.rabat)/100 as osnovica, a.tarifa as t, a.stopa as stopa, case when r.cena is not null and r.cena>0 then r.cena else l.cena end*(100-r.rabat)*a.stopa/10000 as pdv, case when r.cena is not null and r.cena>0 then r.cena else l.cena end*(100-r.rabat)*(100+a.stopa)/10000 as pcena, r.valuta, r.cena_stamp as stamp",
    "from (select *",
    "from cenovnik",
    "where kid=$KLIJENT and tip=$TIP and vrsta='M' and entitet='P' and id=$SIFRA and objekat=$MAGACIN) r",
    "left outer join lager l on l.kid=r.kid and l.magacin=r.objekat and l.sifra=r.sifra",
    "left outer join (select *, (select stopa from tarstopa(tarifa,now()::date::text)) as stopa from artikli where maska=$MASKA) a on a.sifra=r.sifra",
    "order by a.orgsifra;"};

// Firm, object.
const QString objectKind =
    QStringLiteral("select vrsta from magacini where klijent=$1 and sifra=$2");

} // namespace zpv::partneri::sql
