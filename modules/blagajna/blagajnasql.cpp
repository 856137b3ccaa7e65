#include "modules/blagajna/blagajnasql.h"

namespace zpv::blagajna::sql {

// The firm.
const QString grupe =
    QStringLiteral("select vid, case vid when '9' then 'Mesta naplate' end::char(30) as naziv "
                   "from (select distinct vid from mbroj($1) where tip='L' and vid in ('9') ) m "
                   "order by vid");

// The firm, the kind.
const QString mesta = QStringLiteral(
    "select sifra, naziv, adresa, mesto from mbroj($1) where tip='L' and vid=$2 order by sifra");

// A reference found on the ledger rows of two customers finds both of them, one of the older
// shape the bill it stands for; code, tax number and part of the name are the server's search
// (no index would serve the name's pattern under the row policies). The debt compares the code as
// the ledger's own type, which its customer index serves under the row policies. The receivable is
// the posting model's first zone's, so a customer is listed once whatever the zones.
const QStringList trazi = {
    QStringLiteral("select k.sifra::char(7) as sifra,"),
    QStringLiteral("k.pib as pib_jmbg,"),
    QStringLiteral("k.naziv::char(30) as naziv,"),
    QStringLiteral("(case when k.ptt_broj is null then '' else k.ptt_broj||' ' end||'('||case when "
                   "k.ptt_pak is null "
                   "then '' else k.ptt_pak end||') '||case when m.naziv is null then '' else "
                   "m.naziv end||', '||case "
                   "when u.naziv is null then '' else u.naziv end||' '||case when k.broj is null "
                   "then '' else k.broj "
                   "end||case when k.stan is null or k.stan='' then '' else '/'||k.stan "
                   "end)::char(50) as adresa,"),
    QStringLiteral("k.telefon,"),
    QStringLiteral(
        "(select sum(dug-pot) as stanje from gknjiga where kid=$KLIJENT and konto=l.konto and "
        "entitet=l.entitet and sifra=k.sifra::bpchar) as stanje,"),
    QStringLiteral("l.konto"),
    QStringLiteral("from (select *"),
    QStringLiteral("from komitenti"),
    QStringLiteral("where klijent=$KLIJENT"),
    QStringLiteral("and (sifra = any ((select komitenti_trazi($KLIJENT,$BUFFER))::text[]) or sifra "
                   "= any (array(select "
                   "distinct sifra::text from gknjiga where kid=$KLIJENT and entitet='K' and "
                   "poziv=funkcije.kom_poziv_racuna($KLIJENT,$BUFFER))))) k"),
    QStringLiteral("left outer join lateral (select entitet, konto from ktomodel where entitet='K' "
                   "and tip=k.tip and vrsta='R' order by zona limit 1) l on true"),
    QStringLiteral("left outer join adr_drzave d on d.sifra=k.drzava"),
    QStringLiteral("left outer join adr_mesta  m on m.drzava=k.drzava and m.sifra=k.mesto"),
    QStringLiteral("left outer join adr_ulice  u on u.drzava=k.drzava and u.mesto=k.mesto and "
                   "u.sifra=k.ulica"),
    QStringLiteral("order by m.naziv, u.naziv, k.naziv;"),
};

// Firm, account, customer and, by invoice, its reference (a slip of the older shape finds the
// bill the upgrade gave its delivery place).
const QString dugPoRacunu =
    QStringLiteral("select sum(dug-pot) as iznos from gknjiga where kid=$1 and konto=$2 and "
                   "entitet='K' and sifra=$3 and poziv=funkcije.kom_poziv_racuna($1,$4)");
const QString dugUkupno = QStringLiteral("select sum(dug-pot) as iznos from gknjiga where kid=$1 "
                                         "and konto=$2 and entitet='K' and sifra=$3");

// The server has no current firm: the window names the firm it works for. Firm, cash desk,
// customer, document, amount, cash, cheques, cards (an empty amount is NULL).
const QString naplata = QStringLiteral(
    "select * from "
    "ins_blagajna($1,$2,$3,$4,nullif($5,'')::numeric,nullif($6,'')::numeric,nullif($7,'')::numeric,"
    "nullif($8,'')::numeric)");

const QStringList inkasanti = {
    QStringLiteral("select k.sifra, (k.ime||' '||k.prezime)::char(20) as naziv, p.objekat as mbr, p.iznos"),
    QStringLiteral("from (select objekat, owner_id, sum(iznos) as iznos"),
    QStringLiteral("from priznanica"),
    QStringLiteral("where kid=$KLIJENT and (datum>=$DATUMOD and datum<=$DATUMDO)"),
    QStringLiteral("group by objekat, owner_id) p"),
    QStringLiteral("left outer join korisnik k on k.sifra=p.owner_id"),
    QStringLiteral("order by p.objekat;"),
};

const QStringList uplate = {
    QStringLiteral("select p.dokid, p.broj, k.sifra::char(7) as sifra, k.naziv::char(30) as naziv, p.datum, "
                   "p.vreme::char(8) as vreme, p.iznos, p.geo_lati, p.geo_long"),
    QStringLiteral("from (select *"),
    QStringLiteral("from priznanica"),
    QStringLiteral("where kid=$KLIJENT and objekat=$OBJEKAT and (datum>=$DATUMOD and datum<=$DATUMDO)) p"),
    QStringLiteral("left outer join komitenti k on k.klijent=p.kid and k.sifra=p.komitent"),
    QStringLiteral("order by broj;"),
};

// The document, its lines and ledger rows, the receipt and its lines go together.
// Firm, document.
const QString brisanje = QStringLiteral("select blagajna_brisi($1,$2)");

// The setting's code.
const QString mapaHost =
    QStringLiteral("select btrim(sadrzaj) as host from postavke where sifra=$1");

} // namespace zpv::blagajna::sql
