#include "modules/komitenti/komitentisql.h"

namespace zpv::komitenti::sql {

const QStringList types = {
    u"select sifra||' '||naziv as naziv, sifra"_qs,
    u"from komitenti_tip"_qs,
    u"where klijent=$KLIJENT"_qs,
    u"order by sifra;"_qs,
};

const QStringList places = {
    u"select m.naziv||' - '||m.sifra||' <'||o.naziv||'>' as naziv, m.sifra, m.opstina, m.drzava, m.postbroj"_qs,
    u"from adr_mesta m"_qs,
    u"left outer join adr_opstine o on o.drzava=m.drzava and o.sifra=m.opstina"_qs,
    u"where m.drzava='688'"_qs,
    u"order by oem2ansi(m.naziv);"_qs,
};

const QStringList postalNumbers = {
    u"select naziv||' - '||sifra as naziv, sifra"_qs,
    u"from adr_poste"_qs,
    u"where drzava='688'"_qs,
    u"order by oem2ansi(naziv);"_qs,
};

const QStringList streets = {
    u"select naziv||' '||sifra as naziv, sifra"_qs,
    u"from adr_ulice"_qs,
    u"where drzava='688' and mesto=$MESTO"_qs,
    u"order by oem2ansi(naziv);"_qs,
};

const QStringList billingObjects = {
    u"select sifra||' '||naziv as naziv, sifra"_qs,
    u"from mbroj($KLIJENT)"_qs,
    u"where tip='M' and vid='8'"_qs,
    u"order by sifra"_qs,
};

// A delivery place as the user knows it: object, post, place, street and number.
const QStringList deliveryPlaces = {
    u"select (f.mbroj||' '||coalesce(btrim(g.naziv),'')||' '||coalesce(f.ptt_broj,'')||' '"
    u"||coalesce(m.naziv,'Bez mesta')||', '||coalesce(u.naziv,'Bez ulice')||' '"
    u"||coalesce(btrim(f.broj),'')||'/'||coalesce(btrim(f.stan),''))::char(100) as naziv,"
    u" f.sifra, f.mbroj"_qs,
    u"from (select *"_qs,
    u"from komitenti_fakture"_qs,
    u"where klijent=$KLIJENT and komitent=$KOMITENT) f"_qs,
    u"left outer join magacini  g on g.klijent=f.klijent and g.sifra=f.mbroj"_qs,
    u"left outer join adr_mesta m on m.drzava=f.drzava and m.sifra=f.mesto"_qs,
    u"left outer join adr_ulice u on u.drzava=f.drzava and u.mesto=f.mesto and u.sifra=f.ulica"_qs,
    u"order by f.sifra;"_qs,
};

const QStringList designations = {
    u"select naziv||' - '||sifra as naziv, sifra"_qs,
    u"from komitenti_obelezje"_qs,
    u"where klijent=$KLIJENT"_qs,
    u"order by sifra;"_qs,
};

const QStringList items = {
    u"select naziv||' '||orgsifra as naziv, sifra"_qs,
    u"from artikli"_qs,
    u"where maska=$MASKA and tip=$TIP"_qs,
    u"order by orgsifra;"_qs,
};

const QStringList currencies = {
    u"select sifra||' '||naziv as naziv, sifra from valute where status=true order by sifra;"_qs,
};

const QStringList banks = {
    u"select sifra||' '||naziv as naziv, sifra from banke order by sifra;"_qs,
};

// The statements read once take bound parameters: firm and customer.
const QString customerRow = u"select * from komitenti where klijent=$1 and sifra=$2"_qs;

const QString customerType = u"select tip from komitenti where klijent=$1 and sifra=$2"_qs;

// A customer's account is owned by firm ':' customer: customer codes repeat across firms. The
// owner, the account.
const QString accountRow =
    u"select * from tekuci where entitet='K' and id=$1 and sifra=$2 and tip='0'"_qs;

// One posting model row per zone may exist; the first zone's account is proposed. Firm, customer.
const QString defaultCreditAccount =
    u"select konto from ktomodel where entitet='K' and tip=(select tip from komitenti"
    u" where klijent=$1 and sifra=$2) and vrsta='R' order by zona limit 1"_qs;

// Firm, customer, code.
const QString deliveryPlaceRow =
    u"select * from komitenti_fakture where klijent=$1 and komitent=$2 and sifra=$3"_qs;

// Firm, customer, code.
const QString locationRow =
    u"select * from komitenti_objekti where klijent=$1 and komitent=$2 and sifra=$3"_qs;

// Firm, customer, location, line number.
const QString serviceRow =
    u"select * from komitenti_usluge where klijent=$1 and komitent=$2 and objekat=$3 and broj=$4"_qs;

const QStringList filterObjects = {
    u"select sifra||' '||naziv as naziv, sifra"_qs,
    u"from mbroj($KLIJENT)"_qs,
    u"where tip='M' and vid='8'"_qs,
    u"order by sifra;"_qs,
};

const QStringList filterTypes = types;

const QStringList filterPlaces = {
    u"select m.naziv||' - '||m.sifra||' <'||o.naziv||'>' as naziv, m.sifra"_qs,
    u"from adr_mesta m"_qs,
    u"left outer join adr_opstine o on o.drzava=m.drzava and o.sifra=m.opstina"_qs,
    u"where m.drzava='688'"_qs,
    u"order by oem2ansi(m.naziv);"_qs,
};

const QStringList filterStreets = streets;

// The balance is the one the server keeps per customer and account (komitenti_saldo, moved by
// every write of the ledger), joined by its key: the list costs the customers it shows, not
// their ledger rows. The derived table selects "*" (its rows carry their own oid column) and
// takes the row-id condition of a re-read, which beside the joined tables' oid columns would
// name no column in particular. The posting model may hold a row per zone: the receivable is
// the first zone's, as the account dialog proposes, so each customer is listed once.
// The list is read a page at a time after its oids: every join is by a key of the joined
// rows in their own types (the model's type as text, the street code as a code), so the
// planner sees that none adds a row and reads the oids from the customers' key alone.
const QStringList customerList = {
    u"select k.status as stt,"_qs,
    u"k.tip,"_qs,
    u"k.sifra::char(7) as sifra,"_qs,
    u"k.pib as pib_jmbg,"_qs,
    u"k.naziv::char(30) as naziv,"_qs,
    u"(m.sifra||' '||m.naziv)::char(25) as mesto,"_qs,
    u"(u.sifra||' '||u.naziv)::char(25) as ulica,"_qs,
    u"(case when k.broj is null then '' else k.broj end||case when k.stan is null or k.stan='' then '' else '/'||k.stan end)::char(15) as broj,"_qs,
    u"k.telefon,"_qs,
    u"k.ptt_broj,"_qs,
    u"k.ptt_pak,"_qs,
    u"s.stanje,"_qs,
    u"l.konto,"_qs,
    u"k.oid"_qs,
    u"from (select * from komitenti where klijent=$KLIJENT and case $STATUS when 0 then status=false when 1 then status=true else true end #OID) k"_qs,
    u"left outer join (select distinct on (tip::text) tip::text as tip, entitet, konto from ktomodel where entitet='K' and vrsta='R' order by tip::text, zona) l on l.tip=k.tip"_qs,
    u"left outer join komitenti_saldo s on s.kid=k.klijent and s.sifra=k.sifra and s.konto=l.konto"_qs,
    u"left outer join adr_drzave d on d.sifra=k.drzava"_qs,
    u"left outer join adr_mesta  m on m.drzava=k.drzava and m.sifra=k.mesto"_qs,
    u"left outer join adr_ulice  u on u.drzava=k.drzava and u.mesto=k.mesto and u.sifra=k.ulica::bpchar"_qs,
    u"where @FILTER"_qs,
    u"order by k.sifra;"_qs,
};

// Customer codes repeat across firms: an account's owner is firm ':' customer.
const QStringList accountList = {
    u"select sifra, csd, banka, (rn_banka||'-'||rn_racun||'-'||rn_kb)::char(20) as tekuci, dkonto, pkonto, oid"_qs,
    u"from tekuci"_qs,
    u"where entitet='K' and id=$KOMITENT and tip='0' #OID"_qs,
    u"order by sifra;"_qs,
};

const QStringList deliveryPlaceList = {
    u"select f.sifra, g.sifra as mbroj, (g.sifra||' '||g.naziv)::char(30) as naziv, (case when f.ptt_broj is null then '' else f.ptt_broj end||' '||case when m.naziv is null then 'Bez mesta' else m.naziv end||', '||case when u.naziv is null then 'Bez ulice' else u.naziv end||' '||case when f.broj is null then '' else f.broj end||'/'||case when f.stan is null then '' else f.stan end)::char(80) as lokacija, f.oid"_qs,
    u"from (select *"_qs,
    u"from komitenti_fakture"_qs,
    u"where klijent=$KLIJENT and komitent=$KOMITENT #OID) f"_qs,
    u"left outer join magacini  g on g.klijent=f.klijent and g.sifra=f.mbroj"_qs,
    u"left outer join adr_mesta m on m.drzava=f.drzava and m.sifra=f.mesto"_qs,
    u"left outer join adr_ulice u on u.drzava=f.drzava and u.mesto=f.mesto and u.sifra=f.ulica"_qs,
    u"order by f.sifra"_qs,
};

const QStringList assignedLocations = {
    u"select k.sifra, k.naziv, (case when k.ptt_broj is null then '' else k.ptt_broj end||' '||case when m.naziv is null then 'Bez mesta' else m.naziv end||', '||case when u.naziv is null then 'Bez ulice' else u.naziv end||' '||case when k.broj is null then '' else k.broj end||'/'||case when k.stan is null then '' else k.stan end)::char(80) as lokacija, k.oid"_qs,
    u"from (select * from komitenti_objekti where klijent=$KLIJENT and komitent=$KOMITENT and mfakt=$MFAKT #OID) k"_qs,
    u"left outer join magacini  g on g.klijent=k.klijent and g.sifra=k.mbroj"_qs,
    u"left outer join adr_mesta m on m.drzava=k.drzava and m.sifra=k.mesto"_qs,
    u"left outer join adr_ulice u on u.drzava=k.drzava and u.mesto=k.mesto and u.sifra=k.ulica"_qs,
    u"order by k.sifra;"_qs,
};

const QStringList locationList = {
    u"select k.sifra, k.naziv, (case when k.ptt_broj is null then '' else k.ptt_broj end||' '||case when m.naziv is null then 'Bez mesta' else m.naziv end||', '||case when u.naziv is null then 'Bez ulice' else u.naziv end||' '||case when k.broj is null then '' else k.broj end||'/'||case when k.stan is null then '' else k.stan end)::char(80) as lokacija, k.geo_lati, k.geo_long, g.maska, k.oid"_qs,
    u"from (select * from komitenti_objekti where klijent=$KLIJENT and komitent=$KOMITENT #OID) k"_qs,
    u"left outer join magacini  g on g.klijent=k.klijent and g.sifra=k.mbroj"_qs,
    u"left outer join adr_mesta m on m.drzava=k.drzava and m.sifra=k.mesto"_qs,
    u"left outer join adr_ulice u on u.drzava=k.drzava and u.mesto=k.mesto and u.sifra=k.ulica"_qs,
    u"order by k.sifra;"_qs,
};

const QStringList serviceList = {
    u"select k.broj, a.sifra as id, a.orgsifra as sifra, a.naziv, k.kol, k.period_od, k.period_do, k.oid"_qs,
    u"from (select * from komitenti_usluge where klijent=$KLIJENT and komitent=$KOMITENT and objekat=$OBJEKAT #OID) k"_qs,
    u"left outer join artikli a on a.maska=$MASKA and a.sifra=k.sifra"_qs,
    u"order by broj;"_qs,
};

const QStringList stateList = {
    u"select kom_mfakt(kid,poziv) as sifra, sum(dug-pot) as stanje"_qs,
    u"from gknjiga"_qs,
    u"where kid=$KLIJENT"_qs,
    u"and konto=$KONTO"_qs,
    u"and entitet='K' "_qs,
    u"and sifra=$KOMITENT "_qs,
    u"group by 1"_qs,
    u"order by 1;"_qs,
};

const QStringList stateCard = {
    u"select g.datum, g.dokid,"_qs,
    u"(substr(dokid,1,3)||'.'||substr(dokid,4,3)||'.'||substr(dokid,7,6))::char(14) as dokument, "_qs,
    u"v.naziv::char(20) as naziv,"_qs,
    u"g.rac_broj, g.rac_poziv, g.rac_datum, g.rac_valuta,"_qs,
    u"g.dug, g.pot, 0 as saldo,"_qs,
    u"g.poziv as dok_poziv"_qs,
    u"from (select *"_qs,
    u"from gknjiga"_qs,
    u"where kid=$KLIJENT"_qs,
    u"and konto=$KONTO"_qs,
    u"and entitet='K'"_qs,
    u"and sifra=$KOMITENT"_qs,
    u"and kom_mfakt(kid,poziv)=$MFAKT) g"_qs,
    u"left outer join vd_vid v on v.sifra=g.vd and v.vid=g.vid"_qs,
    u"order by g.rac_valuta, g.poziv;"_qs,
};

// $1 the firm, $2 the customer.
const QString detailCounts =
    u"select (select count(*) from komitenti_fakture where klijent=$1 and komitent=$2) as nFkt,"
    u" (select count(*) from komitenti_objekti where klijent=$1 and komitent=$2) as nObj"_qs;

// The customer's address as his row holds it once saved, into his delivery places and his
// locations; $1 the firm, $2 the customer.
const QString addressToDeliveryPlaces =
    u"update komitenti_fakture f set drzava=k.drzava, opstina=k.opstina, mesto=k.mesto,"
    u" ulica=k.ulica, broj=k.broj, stan=k.stan, ptt_broj=k.ptt_broj, ptt_reon=k.ptt_reon,"
    u" ptt_pak=k.ptt_pak from komitenti k"
    u" where k.klijent=$1 and k.sifra=$2 and f.klijent=$1 and f.komitent=$2"_qs;
const QString addressToLocations =
    u"update komitenti_objekti o set drzava=k.drzava, opstina=k.opstina, mesto=k.mesto,"
    u" ulica=k.ulica, broj=k.broj, stan=k.stan, ptt_broj=k.ptt_broj, ptt_reon=k.ptt_reon,"
    u" ptt_pak=k.ptt_pak from komitenti k"
    u" where k.klijent=$1 and k.sifra=$2 and o.klijent=$1 and o.komitent=$2"_qs;

const QStringList turnover = {
    u"select k.sifra, k.naziv::char(30) as naziv, g.dug, g.pot, g.saldo"_qs,
    u"from (select konto, sum(dug) as dug, sum(pot) as pot, sum(dug-pot) as saldo"_qs,
    u"from gknjiga"_qs,
    u"where kid=$KLIJENT and entitet=$ENTITET and sifra=$SIFRA and (@POLJE>=$DATUMOD and @POLJE<=$DATUMDO)"_qs,
    u"group by konto) g"_qs,
    u"left outer join ravnik k on k.sifra=g.konto"_qs,
    u"order by k.sifra;"_qs,
};

} // namespace zpv::komitenti::sql
