#include "modules/radnici/ugovorisql.h"

namespace zpv::radnici::sql {

const QStringList deductionList = {
    u"select broj, datum, naziv, tip as t, vrsta as v, analitika(klijent,ent_klasa,ent_sifra) as entitet, "
    u"status as stt, oid"_qs,
    u"from radnici_obustave"_qs,
    u"where klijent=$KLIJENT and radnik=$RADNIK #OID"_qs,
    u"order by broj desc;"_qs};

// The tree's reads take bound parameters: the firm, then the group above or the group, or the
// employee.
const QString ungroupedEmployees =
    u"select ime||' ('||roditelj||') '||prezime as naziv, sifra, pol "
    u"from radnici where klijent=$1 and grupa is null order by sifra"_qs;

// The groups under one (none: the top level), whether each has employees and groups of its own.
static QString groups(const QString &where)
{
    return u"select g.*, case when r.brrad is not null and r.brrad>0 then true else false end as "
           u"brrad, "
           u"case when s.submeni is not null then true else false end as submeni "
           u"from (select * from radnici_grupe where klijent=$1 and "_qs +
           where +
           u") g "
           u"left outer join (select pripada, count(*) as submeni from radnici_grupe where "
           u"klijent=$1 "
           u"group by pripada) s on s.pripada=g.sifra "
           u"left outer join (select grupa, count(*) as brrad from radnici where klijent=$1 group "
           u"by grupa) r "
           u"on r.grupa=g.sifra "
           u"order by poredak"_qs;
}
const QString topGroups = groups(u"pripada is null"_qs);
const QString childGroups = groups(u"pripada=$2"_qs);

const QString groupEmployees =
    u"select ime||' ('||roditelj||') '||prezime as naziv, sifra, pol "
    u"from radnici where klijent=$1 and grupa=$2 order by oem2ansi(ime||' '||prezime)"_qs;

const QString employeeInfo =
    u"select r.sifra, r.ime, r.prezime, r.roditelj, r.jmbg, r.pre_adresa as adresa, m.naziv as "
    u"mesto, "
    u"r.kon_telefon as telefon, r.kon_mail as mail "
    u"from (select * from radnici where klijent=$1 and sifra=$2) r "
    u"left outer join adr_mesta m on m.drzava=r.pre_drzava and m.sifra=pre_mesto"_qs;

const QString contractModels =
    u"select sifra||' ('||prihod||') '||naziv as naziv, sifra, prihod from zarade_dok where tip='0' order by sifra;"_qs;
const QString insuranceGroups = u"select sifra||' '||naziv as naziv, sifra from osig_osnov_grupe order by sifra;"_qs;
const QString insuranceGrounds =
    u"select sifra||' '||naziv as naziv, sifra from osig_osnov where grupa=$GRUPA order by sifra;"_qs;
const QString terminationGrounds =
    u"select '-1 Ne raskinut' as naziv, '-1'::char(2) as sifra union select sifra||' '||naziv as naziv, "
    u"sifra::char(2) from osig_prestanak order by sifra;"_qs;
const QString occupationGroups = u"select sifra||' '||naziv as naziv, sifra from zanimanja_grupe order by sifra;"_qs;
const QString occupationKinds =
    u"select sifra||' '||naziv as naziv, sifra from zanimanja_vrste where grupa=$GRUPA order by sifra;"_qs;
const QString qualifications = u"select sifra||' '||naziv as naziv, sifra from skole_spreme order by sifra;"_qs;
const QString occupations =
    u"select sifra||' '||naziv as naziv, sifra, sprema from zanimanja where vrsta=$VRSTA and sprema=$SPREMA "
    u"order by sifra;"_qs;
const QString timeSheetModels =
    u"select karnet||' '||naziv as naziv, karnet as sifra from klijenti_karnet where klijent='DEF' order by sifra;"_qs;
const QString placeCoefficients =
    u"select sifra||' '||naziv||' ('||stopa||')' as naziv, sifra, stopa from klijenti_koefrm where klijent='DEF' "
    u"order by sifra;"_qs;
const QString calculationKinds = u"select sifra||' '||naziv as naziv, sifra from zarade_obracun order by sifra;"_qs;
const QString recipientKinds = u"select sifra||' '||naziv as naziv, sifra from zarade_primaoci order by sifra;"_qs;
const QString reliefs = u"select sifra||' '||naziv as naziv, sifra from zarade_olaksice order by sifra;"_qs;
const QString benefits = u"select sifra||' '||naziv as naziv, sifra from zarade_beneficije order by sifra;"_qs;
const QString activeCurrencies =
    u"select sifra||' '||naziv as naziv, sifra from valute where status=true order by sifra;"_qs;
const QString firstInsuranceGroup = u"select sifra from osig_osnov_grupe order by sifra limit 1;"_qs;
const QString firstOccupationGroup = u"select sifra from zanimanja_grupe order by sifra limit 1;"_qs;
const QString firstOccupationKind =
    u"select sifra from zanimanja_vrste where grupa=(select sifra from zanimanja_grupe order by sifra limit 1) "
    u"order by sifra limit 1;"_qs;
const QString firstQualification = u"select sifra from skole_spreme order by sifra limit 1;"_qs;

const QStringList contractRow = {
    u"select u.datum, u.zas_ugovor_tip as ugotip, u.zas_ugovor as ugomod, u.zas_datum as ugodatum, "
    u"u.zas_stupa as ugostupa, "_qs,
    u"oo.grupa as osngrupa, oo.sifra as osnsifra,"_qs,
    u"u.ras_datum as rasdatum, case when u.ras_osnov is null then '-1' else u.ras_osnov end as rasosnov,"_qs,
    u"zv.grupa as zangrupa, zv.sifra as zanvrsta, u.zas_sprm as zansprema, u.zas_zprm as zansifra,"_qs,
    u"u.zas_cas as zascas, u.zas_vpos as zasvpos, u.zas_uang as zasuang,"_qs,
    u"(lPad(u.mr_zas_god::text,2,'0')||lPad(u.mr_zas_mes::text,2,'0')||lPad(u.mr_zas_dan::text,2,'"
    u"0'))::char(6) "
    u"as mrad,"_qs,
    u"u.mod_koef as koef, u.mod_karnet as karnet, u.mod_obracun as obracun, u.mod_primaoc as "
    u"primaoc, "
    u"u.mod_olaksica as olaksica, u.mod_benef as beneficija,"_qs,
    u"u.fix_neto_tip, u.fix_neto_vid, u.fix_neto_csd, u.fix_neto_iznos,"_qs,
    u"u.info"_qs,
    u"from (select * from radnici_ugovori where klijent=$1 and radnik=$2 and broj=$3) u"_qs,
    u"left outer join osig_osnov       oo on oo.sifra=u.zas_osnov"_qs,
    u"left outer join osig_prestanak   op on op.sifra=u.ras_osnov"_qs,
    u"left outer join zanimanja        zs on zs.sifra=u.zas_zprm"_qs,
    u"left outer join zanimanja_vrste  zv on zv.sifra=zs.vrsta"_qs};

// The contract being corrected is left out: its own service at termination is no previous one.
const QStringList previousService = {u"select "
                                     u"(lPad(mr_ras_god::text,2,'0')||lPad(mr_ras_mes::text,2,'0')|"
                                     u"|lPad(mr_ras_dan::text,2,'0'))::char(6) "
                                     u"as mrad"_qs,
                                     u"from radnici_ugovori"_qs,
                                     u"where klijent=$1 and radnik=$2 and broj<>$3"_qs,
                                     u"order by zas_datum desc limit 1"_qs};

// Service at termination: this contract's own time by the calendar added to the service before it.
const QStringList serviceAtTermination = {
    u"select staz[1] as god, staz[2] as mes, staz[3] as dan"_qs,
    u"from (select zar_staz(nullif($1,'')::date::text,nullif($2,''),$3::int,$4::int,$5::int) as staz) s"_qs};

const QStringList entityClasses = {
    u"select sifra||' '||naziv as naziv, sifra"_qs,
    u"from entitet"_qs,
    u"where status=true"_qs,
    u"order by sifra;"_qs};

const QStringList creditorAccounts = {
    u"select (rn_banka||'-'||rn_racun||'-'|| rn_kb)::char(20) as naziv, sifra"_qs,
    u"from tekuci"_qs,
    u"where entitet=$ENTITET and id=$SIFRA and tip='0' and csd='RSD' and aktivan=true and status=true"_qs,
    u"order by rn_banka, rn_racun, rn_kb;"_qs};

// Firm, number.
const QString deductionRow = u"select * from radnici_obustave where klijent=$1 and broj=$2"_qs;

// Firm, contract.
const QString contractDocument =
    u"select sadrzaj as klise, (select zas_ugovor_txt from radnici_ugovori where klijent=$1 and "
    u"broj=$2) as ugovor "
    u"from zarade_dok where sifra=(select zas_ugovor from radnici_ugovori where klijent=$1 and broj=$2)"_qs;

const QStringList contractFields = {
    u"select case when (k.naziv1||k.naziv2)='' then k.naziv else k.naziv1||k.naziv2 end as posl_naziv,"_qs,
    u"k.adresa as posl_adresa,"_qs,
    u"k.mesto as posl_mesto,"_qs,
    u"k.pib as posl_pib,"_qs,
    u"k.mb as posl_mb,"_qs,
    QString(),
    u"r.sifra as rad_sifra,"_qs,
    u"r.ime as rad_ime,"_qs,
    u"r.prezime as rad_prezime,"_qs,
    u"r.pol as rad_pol,"_qs,
    u"r.jmbg as rad_jmbg,"_qs,
    u"r.rodjen as rad_rodjen,"_qs,
    u"r.roditelj as rad_roditelj,"_qs,
    u"m.naziv as rad_mesto,"_qs,
    u"r.pre_adresa as rad_adresa,"_qs,
    QString(),
    u"u.broj as ugo_broj,"_qs,
    u"case when u.zas_ugovor_tip='N' then 'neodređeno' else 'određeno' end as ugo_tip,"_qs,
    u"to_char(u.datum,'dd.mm.yyyy') as ugo_datum,"_qs,
    u"case when u.zas_ugovor_tip='N' then 'počev od ' else 'u trajanju od ' "
    u"end||to_char(u.zas_stupa,'dd.mm.yyyy') "
    u"as ugo_od,"_qs,
    u"case when u.zas_ugovor_tip='N' then '' else 'do '||to_char(u.ras_datum,'dd.mm.yyyy') end as ugo_do,"_qs,
    u"case when u.zas_cas=40 then 'punim' else 'nepunim' end as ugo_vreme,"_qs,
    u"u.zas_cas/5 as ugo_casdan,"_qs,
    u"u.zas_cas as ugo_casned,"_qs,
    u"5 as ugo_danned,"_qs,
    u"'('||u.zas_zprm||') '||z.naziv as ugo_zanimanje,"_qs,
    u"s.naziv as ugo_sprema,"_qs,
    u"case u.fix_neto_tip when 'K' then 'cene rada za pripadajuci mesec' when 'C' then 'od "
    u"'||u.fix_neto_iznos::text"
    u"||' ('||u.fix_neto_csd||') po casu' when 'M' then 'od '||u.fix_neto_iznos::text||' "
    u"('||u.fix_neto_csd||')  "
    u"za mesec' else '' end as ugo_cena"_qs,
    u"from (select * from radnici_ugovori where klijent=$1 and broj=$2) u"_qs,
    u"left outer join klijenti  k on k.sifra=u.klijent"_qs,
    u"left outer join radnici   r on r.klijent=u.klijent and r.sifra=u.radnik"_qs,
    u"left outer join zanimanja z on z.sifra=u.zas_zprm"_qs,
    u"left outer join skole_spreme s on s.sifra=z.sprema"_qs,
    u"left outer join adr_mesta m on m.drzava=r.pre_drzava and m.sifra=r.pre_mesto"_qs};

// The document (never in the statement's text), firm, contract.
const QString contractSave =
    u"update radnici_ugovori set zas_ugovor_txt=$1 where klijent=$2 and broj=$3"_qs;

} // namespace zpv::radnici::sql
