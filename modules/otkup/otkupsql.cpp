#include "modules/otkup/otkupsql.h"

namespace zpv::otkup::sql {

const QStringList izborVrste = {
    QStringLiteral("select distinct m.vid, case m.vid when '1' then 'Maloprodaja' when '2' then 'Veleprodaja' "
                   "when '3' then 'Repromaterijal' end as naziv"),
    QStringLiteral("from (select *"),
    QStringLiteral("from mbroj($KLIJENT)"),
    QStringLiteral("where tip='M' and vid in ('1','2','3')) m"),
    QStringLiteral("left outer join vd_vid v on v.mbroj=m.tip and v.vid=m.vid and v.sifra in ('104','904')"),
    QStringLiteral("where v.sifra is not null"),
    QStringLiteral("order by m.vid;"),
};

const QStringList izborObjekti = {
    QStringLiteral("select distinct m.sifra, m.naziv, m.adresa, m.mesto"),
    QStringLiteral("from (select *"),
    QStringLiteral("from mbroj($KLIJENT)"),
    QStringLiteral("where tip='M' and vid=$VD) m"),
    QStringLiteral("left outer join vd_vid   v on v.mbroj=m.tip and v.vid=m.vid and v.sifra in ('104','904')"),
    QStringLiteral("where v.sifra is not null"),
    QStringLiteral("order by m.sifra;"),
};

const QStringList izborVd = {
    QStringLiteral("select m.sifra as objsifra, m.vid as objvid, m.naziv as objnaziv, m.maska as objmaska, "
                   "v.sifra as vdsifra, v.naziv as vdnaziv, v.klasa as vdklasa, v.tip as vdtip, v.entitet as "
                   "vdentitet"),
    QStringLiteral("from (select *"),
    QStringLiteral("from mbroj($KLIJENT)"),
    QStringLiteral("where tip='M' and sifra=$SIFRA) m"),
    QStringLiteral("left outer join vd_vid v on v.mbroj=m.tip and v.vid=m.vid and v.sifra in ('104','904')"),
    QStringLiteral("where v.sifra is not null"),
    QStringLiteral("order by v.sifra;"),
};

const QStringList izborBlagajne = {
    QStringLiteral("select m.sifra as blgsifra, m.vid as blgvid, m.naziv as blgnaziv, v.sifra as blgvdsifra, "
                   "v.naziv as blgvdnaziv, v.klasa as blgvdklasa, v.tip as blgvdtip, v.entitet as blgvdentitet"),
    QStringLiteral("from (select *"),
    QStringLiteral("from mbroj($KLIJENT)"),
    QStringLiteral("where tip='L' and vid='9') m"),
    QStringLiteral("left outer join vd_vid v on v.mbroj=m.tip and v.vid=m.vid and v.sifra in ('340')"),
    QStringLiteral("where v.sifra is not null"),
    QStringLiteral("order by v.sifra;"),
};

const QStringList ambalaza = {
    QStringLiteral("select (naziv||' ('||tez_neto||' / Kom)')::char(40) as naziv, sifra, tez_neto as masa"),
    QStringLiteral("from artikli"),
    QStringLiteral("where maska=$MASKA and tip='A' and status=true"),
    QStringLiteral("order by naziv;"),
};

const QStringList tarife = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra, (select stopa from tarstopa(tarife.sifra,"
                   "now()::date::text)) as stopa"),
    QStringLiteral("from tarife"),
    QStringLiteral("where sifra in (0,3)"),
    QStringLiteral("order by sifra;"),
};

const QStringList operateri = {
    QStringLiteral("select ime||' '||prezime||' ('||sifra||')' as naziv, sifra"),
    QStringLiteral("from korisnik"),
    QStringLiteral("where sifra<>'00'"),
    QStringLiteral("order by ime, prezime;"),
};

const QString partnerTrazi =
    QStringLiteral("select sifra, pib, naziv, adresa, mesto, pdv_obv as obv, pp_gazdinstvo as "
                   "gazdinstvo from partneri"
                   " where tip='R' and (sifra=$1 or pib=$1 or pp_gazdinstvo=$1"
                   " or to_ascii(naziv) ilike to_ascii('%' || $2::text || '%')) order by naziv;");

const QString partner = QStringLiteral(
    "select sifra, pib, naziv, adresa, mesto, pdv_obv as obv, pp_gazdinstvo as gazdinstvo"
    " from partneri where sifra=$1;");

const QString artikalTrazi = QStringLiteral(
    "select a.orgsifra as sifra, a.naziv, a.jm, l.nabavna as cena, a.sifra as id"
    " from (select * from artikli where maska=$3 and tip='O' and (orgsifra=$1 or barkod=$1"
    " or to_ascii(naziv) ilike to_ascii('%' || $2::text || '%'))) a"
    " left outer join lager l on l.kid=$4 and magacin=$5 and l.sifra=a.sifra order by a.naziv;");

const QString artikal =
    QStringLiteral("select a.orgsifra as sifra, a.naziv, a.jm, l.nabavna as ncena,"
                   " l.cena as pcena, a.tarifa, t.stopa, a.sifra as id"
                   " from (select * from artikli where maska=$1 and sifra=$2) a"
                   " left outer join lager  l on l.kid=$3 and magacin=$4 and l.sifra=a.sifra"
                   " left outer join tarife t on t.sifra=a.tarifa"
                   " order by a.naziv;");

namespace {
// The header's sources, shared by both lists: $1 firm, $2 object, $3 kind, $4 sub-kind,
// $5 producer.
const QString zaglavljeIzvori = QStringLiteral(
    " from (select $1::char(3) as kid, $2::char(3) as objekat, $3::char(3) as vd,"
    " $4::char(1) as vid, $5::char(5) as partner) d"
    " left outer join partneri p on p.sifra=d.partner"
    " left outer join magacini m on m.klijent=d.kid and m.sifra=d.objekat"
    " left outer join vd_vid   v on v.sifra=d.vd and v.vid=d.vid"
    " left outer join ktomodel k on k.entitet=v.entitet and k.tip=v.tip and k.zona=p.pdv_zona"
    " and k.vrsta=v.vrsta"
    " returning dokid;");

// The lines' first values: $1 firm, $2 document, $3 direction, $4 kind, $5 object, $6 day,
// $7 entity letter, $8 producer.
const QString stavkaPocetak = QStringLiteral(
    "insert into rpromet (kid,dokid,tip,vd,magacin,datum,otp_datum,ent_klasa,ent_sifra,sifra,");
const QString stavkaVrednosti =
    QStringLiteral(" values ($1,$2,$3,$4,$5,nullif($6,'')::date,nullif($6,'')::date,$7,$8,");
} // namespace

const QString otkupZaglavlje =
    QStringLiteral(
        "insert into dokument (kid,objekat,vd,datum,dok_tip,dok_zona,dok_obv,dok_vrsta,dok_osnov,"
        "dok_klasa,vid,rac_broj,rac_datum,rac_valuta,otp_datum,oj,konto,entitet,sifra,placanje,"
        "prevoz,valuta,dataniz)"
        " select d.kid, d.objekat, d.vd, nullif($6,'')::date as datum, v.tip, p.pdv_zona,"
        " p.pdv_obv, v.vrsta, v.osnov, v.klasa, d.vid, 'OTKUPNI LIST' as rac_broj,"
        " nullif($6,'')::date as rac_datum, nullif($7,'')::date as rac_valuta,"
        " nullif($6,'')::date as otp_datum, m.oj, k.konto, v.entitet, p.sifra, v.placanje,"
        " v.prevoz, v.valuta, $8::numeric[]") +
    zaglavljeIzvori;

const QString ambZaglavlje =
    QStringLiteral(
        "insert into dokument (kid,objekat,vd,datum,dok_tip,dok_zona,dok_obv,dok_vrsta,dok_osnov,"
        "dok_klasa,vid,rac_broj,rac_datum,rac_valuta,otp_datum,oj,konto,entitet,sifra,placanje,"
        "prevoz,valuta)"
        " select d.kid, d.objekat, d.vd, nullif($6,'')::date as datum, v.tip, p.pdv_zona,"
        " p.pdv_obv, v.vrsta, v.osnov, v.klasa, d.vid, 'AMBALAZNI LIST' as rac_broj,"
        " nullif($6,'')::date as rac_datum, nullif($6,'')::date as rac_valuta,"
        " nullif($6,'')::date as otp_datum, m.oj, k.konto, v.entitet, p.sifra, v.placanje,"
        " v.prevoz, v.valuta") +
    zaglavljeIzvori;

// The lines carry the document's date as their delivery date, which the state tab selects by,
// and their stock value to the cent as the server works it out (the farmer is credited mass x
// price at any mass; a six-decimal unit cost gives that only below 10,000 units).
const QString otkupStavka =
    stavkaPocetak +
    QStringLiteral(
        "tarifa,stopa,ulaz,ncena,prenet,dcena,marprc,marizn,osnovica,porez,pcena,nab_iznos)") +
    stavkaVrednosti +
    QStringLiteral(
        "$9,$10,$11,$12,$13,$14,$15,$16,$17,$18,$19,$20,"
        "funkcije.otkup_vrednost($12::numeric,$13::numeric,$14::numeric,$15::numeric));");

// Crates handed out leave at the object's average; returned ones come in at the cost the
// farmer's crates left at (the server's rule), so a round trip nets to zero.
const QString ambStavka =
    stavkaPocetak + QStringLiteral("tarifa,stopa,ulaz,izlaz,ncena)") + stavkaVrednosti +
    QStringLiteral(
        "$9,0,0,case when $10::numeric<0 then -($10::numeric) else 0 end,"
        "case when $10::numeric>0 then $10::numeric else 0 end,"
        "case when $10::numeric<0 then funkcije.otkup_ambalaza_cena($1::bpchar,$5::bpchar,"
        "$9::bpchar,$8::bpchar,-($10::numeric)) else 0 end);");

const QString dokInfo =
    QStringLiteral("update dok_info set magacin=$3, partner=$4 where kid=$1 and dokid=$2;");

const QString isplataZaglavlje = QStringLiteral(
    "insert into dokument (kid,objekat,vd,datum,oj,vid,dok_tip,dok_zona,dok_obv,dok_vrsta,"
    "dok_osnov,dok_klasa,konto,entitet,sifra,rac_datum,rac_valuta,otp_datum,placanje,prevoz,valuta)"
    " select $1::char(3) as kid, $2::char(3) as objekat, v.sifra as vd, x.dan as datum, t.oj as oj,"
    " v.vid as vid, v.tip as dok_tip, '0' as dok_zona, k.pdv_obv as dok_obv, v.vrsta, v.osnov,"
    " v.klasa, t.konto, v.entitet, t.sifra, x.dan as rac_datum, x.dan as rac_valuta,"
    " x.dan as otp_datum, v.placanje, v.prevoz, v.valuta"
    " from (select pdv_obv from klijenti where sifra=$1::char(3)) k"
    " cross join (select coalesce(nullif($5,'')::date, current_date) as dan) x"
    " left outer join tekuci t on t.entitet='I' and t.id=$1::char(3) and t.sifra=$2::char(3)"
    " left outer join vd_vid v on v.sifra=$3::char(3) and v.vid=$4::char(1)"
    " returning dokid;");

const QString isplataStavka = QStringLiteral(
    "insert into fpromet (kid,dokid,datum,tip,vd,rac_broj,rac_datum,rac_valuta,konto,entitet,"
    "sifra,dug)"
    " select d.kid, d.dokid, h.datum, d.ktip as tip, d.vd, $9::text as rac_broj,"
    " h.datum as rac_datum, h.datum as rac_valuta, k.konto, d.entitet, d.partner as sifra,"
    " $10::numeric as dug"
    " from (select $1::char(3) as kid, $2::char(12) as dokid, $3::char(1) as tip,"
    " $4::char(1) as ktip, $5::char(3) as vd, $6::char(1) as vrsta, $7::char(1) as entitet,"
    " $8::char(5) as partner) d"
    " join dokument h on h.kid=d.kid and h.dokid=d.dokid"
    " left outer join partneri p on p.sifra=d.partner"
    " left outer join ktomodel k on k.entitet=d.entitet and k.tip=d.tip and k.zona=p.pdv_zona and"
    " k.vrsta=d.vrsta;");

const QStringList dokumenti = {
    QStringLiteral("select false as sel, d.stt, d.dokid, d.broj, d.rac_datum as datum, p.sifra as sifra, p.naziv "
                   "as naziv, k.username as korisnik, d.owner_stamp as vreme"),
    QStringLiteral("from (select *"),
    QStringLiteral("from dokument"),
    QStringLiteral("where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD and (rac_datum>=$DATUMOD and "
                   "rac_datum<=$DATUMDO) and case when $KORISNIK<>'' then owner_id=$KORISNIK else true end) d"),
    QStringLiteral("left outer join partneri p on p.sifra=d.sifra"),
    QStringLiteral("left outer join korisnik k on k.sifra=d.owner_id"),
    QStringLiteral("order by d.broj desc;"),
};

const QStringList stavke = {
    QStringLiteral(
        "select r.dokstav as rbroj, a.sifra as id, a.orgsifra as sifra, a.naziv, a.jm, r.tarifa as "
        "t, "
        "r.stopa, r.ulaz as kol, r.valuta, r.ncena, r.rabprc as r, r.rabizn, r.prenet, r.dcena, "
        "coalesce(r.nab_iznos, r.ulaz*(r.ncena-r.rabizn)) as nvred, r.zt, r.marprc as m, r.marizn, "
        "r.osnovica, r.porez, "
        "r.pcena"),
    QStringLiteral("from (select * from rpromet where kid=$KLIJENT and dokid=$DOKID) r"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=r.sifra"),
    QStringLiteral("order by r.dokstav;"),
};

const QString storno = QStringLiteral("select dokument_storno($1, $2, '');");
// The new document's two status steps, through the server's status step as every document's.
const QString statusniKorak = QStringLiteral(
    "select promenjen, stt from funkcije.dokument_stt($1::text, $2::text, $3::text);");

const QStringList stanjeFin = {
    QStringLiteral("select g.dokid,"),
    QStringLiteral("g.rac_datum as datum,"),
    QStringLiteral("(substr(g.dokid,1,3)||'.'||substr(g.dokid,4,3)||'.'||substr(g.dokid,7,6))::char(14) as "
                   "dokument, "),
    QStringLiteral("v.naziv,"),
    QStringLiteral("g.rac_broj as opis,"),
    QStringLiteral("g.dug, g.pot, 0 as saldo"),
    QStringLiteral("from (select *"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and konto=$KONTO and entitet=$ENTITET and sifra=$SIFRA and "
                   "(rac_datum>=$DATUMOD and rac_datum<=$DATUMDO) ) g"),
    QStringLiteral("left outer join vd_vid v on v.sifra=g.vd and v.vid=g.vid"),
    QStringLiteral("order by g.rac_datum, g.dokid;"),
};

const QStringList stanjeZbir = {
    QStringLiteral("select a.sifra as id, a.tip as t, a.orgsifra as sifra, a.naziv, case when a.tip='A' then "
                   "r.ulaz-r.izlaz else r.ulaz end as kol"),
    QStringLiteral("from (select sifra, sum(ulaz) as ulaz, sum(izlaz) as izlaz"),
    QStringLiteral("from rpromet"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and magacin=$MAGACIN"),
    QStringLiteral("and ent_klasa=$ENTITET"),
    QStringLiteral("and ent_sifra=$PARTNER"),
    QStringLiteral("and (otp_datum>=$DATUMOD and otp_datum<=$DATUMDO)"),
    QStringLiteral("and stt in ('N','K')"),
    QStringLiteral("group by sifra ) r"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=r.sifra"),
    QStringLiteral("order by a.tip desc, a.naziv;"),
};

const QStringList stanjeKar = {
    QStringLiteral("select r.otp_datum as datum, (substr(r.dokid,1,3)||'.'||substr(r.dokid,4,3)||'.'||"
                   "substr(r.dokid,7,6))::char(14) as dokument, v.naziv, r.kol"),
    QStringLiteral("from (select dokid, vd, otp_datum, ulaz-izlaz as kol"),
    QStringLiteral("from rpromet"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and magacin=$MAGACIN"),
    QStringLiteral("and sifra=$SIFRA"),
    QStringLiteral("and vd not in ('290','291','292')"),
    QStringLiteral("and ent_klasa=$ENTITET"),
    QStringLiteral("and ent_sifra=$PARTNER"),
    QStringLiteral("and (otp_datum>=$DATUMOD and otp_datum<=$DATUMDO)"),
    QStringLiteral("and stt in ('N','K') ) r"),
    QStringLiteral("left outer join vd v on v.sifra=r.vd"),
    QStringLiteral("order by r.otp_datum, r.dokid;"),
};

} // namespace zpv::otkup::sql
