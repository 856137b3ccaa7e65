#include "modules/radnici/radnicisql.h"

namespace zpv::radnici::sql {

const QStringList employeeList = {
    u"select false as sel, sifra, jmbg, (ime||' ('||roditelj||') '||prezime)::char(40) as naziv, "
    u"kon_telefon::char(12) as telefon, kon_mail as mail, status as stt, grupa as grp, oid"_qs,
    u"from radnici"_qs,
    u"where klijent=$KLIJENT"_qs,
    u"and case when $CHKSIFRA then sifra=lPad($SIFRA,5,'0') or jmbg=lPad($SIFRA,13,'0') else true end"_qs,
    u"and case when $CHKIMEPR then to_ascii(ime||' '||prezime) ilike to_ascii('%@IMEPR%') else true end"_qs,
    u"and case when $CHKGRUPA then grupa=$GRUPA else true end"_qs,
    // The work-place pair has no column to filter on: its condition holds for every row.
    u"and case when $CHKMESTO then true else true end"_qs,
    u"and case when $CHKPOL then pol=$POL else true end"_qs,
    u"and case when $CHKSTATUS then status=$AKTIVAN else true end #OID"_qs,
    u"order by sifra;"_qs};

const QStringList accountList = {
    u"select sifra, csd, banka as ban, (rn_banka||'-'||rn_racun||'-'||rn_kb)::char(20) as tekuci, "
    u"dkonto as konto, aktivan as ak, status as st, oid"_qs,
    u"from tekuci"_qs,
    u"where entitet='R' and id=$ID #OID"_qs,
    u"order by sifra;"_qs};

const QStringList contractList = {
    u"select u.broj, case when u.ras_osnov is null then 'Aktivan' else 'Raskinut' end::char(8) as status, "
    u"u.datum, u.ugovor as ugo, (t.naziv||' - '||d.naziv)::char(60) as ugo_naziv, u.fix_neto_tip as t, "
    u"u.fix_neto_csd as csd, u.fix_neto_iznos as iznos, u.ras_datum, "
    u"(u.ras_osnov||' '||p.naziv)::char(45) as ras_osnov, u.oid"_qs,
    u"from (select broj, zas_datum as datum, zas_ugovor as ugovor, fix_neto_tip, fix_neto_csd, "
    u"fix_neto_iznos, ras_datum, ras_osnov, oid"_qs,
    u"from radnici_ugovori"_qs,
    u"where klijent=$KLIJENT and radnik=$RADNIK #OID) u"_qs,
    u"left outer join zarade_dok     d on d.sifra=u.ugovor"_qs,
    u"left outer join zarade_dok_tip t on t.sifra=d.tip"_qs,
    u"left outer join osig_prestanak p on p.sifra=u.ras_osnov"_qs,
    u"order by u.broj desc;"_qs};

const QStringList groupList = {
    u"select sifra||' '||naziv as naziv, sifra"_qs,
    u"from radnici_grupe"_qs,
    u"where klijent=$KLIJENT"_qs,
    u"order by sifra;"_qs};

// Firm, employee.
const QString detail = QStringLiteral(
    "select r.sifra, r.ime, r.prezime, r.pol, r.jmbg, r.rodjen, r.roditelj, "
    "nd.sifra||' '||nd.naziv as drzavljanstvo, "
    "nn.sifra||' '||nn.naziv as nacionalnost, "
    "nj.sifra||' '||nj.naziv as matjezik, "
    "ni.sifra||' '||ni.naziv as veroispovest, "
    "r.lk_broj as lk_broj, r.lk_vazi as lk_vazido, "
    "pd.sifra||' '||pd.naziv as preb_drzava, po.sifra||' '||po.naziv as preb_opstina, "
    "pm.sifra||' '||pm.naziv as preb_mesto, r.pre_adresa as preb_adresa, "
    "r.kon_telefon as kont_tel, r.kon_mail as kont_mail, "
    "case when r.status then 'Aktivan' else 'Neaktivan' end as status "
    "from (select * from radnici where klijent=$1 and sifra=$2) r "
    "left outer join adr_drzave         nd on nd.sifra=r.nac_drzavljanin "
    "left outer join nac_nacije         nn on nn.sifra=r.nac_nacia "
    "left outer join nac_jezici         nj on nj.sifra=r.nac_jezik "
    "left outer join religije_ispovesti ni on ni.sifra=r.nac_ispovest "
    "left outer join adr_drzave         pd on pd.sifra=r.pre_drzava "
    "left outer join adr_opstine        po on po.drzava=r.pre_drzava and po.sifra=r.pre_opstina "
    "left outer join adr_mesta          pm on pm.drzava=r.pre_drzava and pm.sifra=r.pre_mesto");

const QStringList groupChoice = {
    u"select '*** Nedefinisano ***' as naziv, '---'::char(3) as sifra"_qs,
    u"union all"_qs,
    u"select sifra||' '||naziv as naziv, sifra"_qs,
    u"from radnici_grupe"_qs,
    u"where klijent=$KLIJENT"_qs,
    u"order by sifra;"_qs};

// The group ('---' none), the firm and the marked codes as one array parameter, never as text
// joined into the statement.
const QString groupChange =
    u"update radnici set grupa=case when $1::text='---' then null else $1::text end "
    u"where klijent=$2 and sifra = any ($3::text[])"_qs;

// The owner, the account that keeps its mark.
const QString clearDefaultAccount =
    u"update tekuci set aktivan=false where entitet='R' and id=$1 and sifra<>$2 and aktivan"_qs;

const QStringList identKinds = {
    u"select sifra||' '||naziv as naziv, sifra"_qs,
    u"from radnici_ident"_qs,
    u"order by sifra;"_qs};

const QStringList places = {
    u"select (m.naziv||' ('||o.naziv||') '||m.sifra)::char(50) as naziv, m.sifra, m.drzava, m.opstina"_qs,
    u"from (select * from adr_mesta where drzava='688') m"_qs,
    u"left outer join adr_opstine o on o.drzava=m.drzava and o.sifra=m.opstina"_qs,
    u"order by oem2ansi(m.naziv);"_qs};

const QStringList nationalities = {
    u"select naziv||' '||sifra as naziv, sifra"_qs,
    u"from nac_nacije"_qs,
    u"order by oem2ansi(naziv);"_qs};

const QStringList religions = {
    u"select naziv||' '||sifra as naziv, sifra"_qs,
    u"from religije_ispovesti"_qs,
    u"order by sifra;"_qs};

const QStringList languages = {
    u"select naziv||' '||sifra as naziv, sifra"_qs,
    u"from nac_jezici"_qs,
    u"order by oem2ansi(naziv);"_qs};

const QStringList holidays = {
    u"select naziv||' '||case when sifra<>'000' then '('||dan||'.'||mesec||'.'||$GODINA||')' else '' end "
    u"as naziv, sifra"_qs,
    u"from nac_praznici"_qs,
    u"order by oem2ansi(naziv);"_qs};

// The photo goes through the server's functions: the firm's rights are checked there and the
// object and its arhiva row change in one statement. Bytes travel as a bound parameter.
const QString photoRead =
    u"select encode(funkcije.radnik_foto($1, $2), 'hex');"_qs;
const QString photoWrite =
    u"select funkcije.radnik_foto_upisi($1, $2, decode($3, 'hex'));"_qs;

// Owner code, account code.
const QString accountRow =
    u"select * from tekuci where entitet='R' and id=$1 and sifra=$2 and tip='0';"_qs;

const QString currencies =
    u"select sifra||' '||naziv as naziv, sifra from valute where status=true order by sifra;"_qs;
const QString banks = u"select sifra||' '||naziv as naziv, sifra from banke order by sifra;"_qs;

// Firm, employee.
const QString employeeByCode = u"select * from radnici where klijent=$1 and sifra=$2"_qs;

const QStringList units = {
    u"select sifra||' '||naziv as naziv, sifra from oj where entitet='I' and id=$KLIJENT order by sifra;"_qs};
const QString states =
    u"select naziv||' '||sifra as naziv, sifra from adr_drzave order by oem2ansi(naziv);"_qs;
const QString nationalitiesPlain =
    u"select naziv||' '||sifra as naziv, sifra from nac_nacije order by oem2ansi(naziv);"_qs;
const QString languagesPlain =
    u"select naziv||' '||sifra as naziv, sifra from nac_jezici order by oem2ansi(naziv);"_qs;
const QString religionsPlain =
    u"select naziv||' '||sifra as naziv, sifra from religije_ispovesti order by sifra;"_qs;
const QString jmbgCheck = u"select jmbg_check($1);"_qs;

} // namespace zpv::radnici::sql
