// What the shared workstation role can do from a plain connection: every attack on users,
// rights, menus, definitions, secrets, schemas and another firm's or kind's data is refused
// with nothing changed, and the administrator's session may do the same. Security-definer
// functions are not fooled by temporary objects named like the ones they use.

#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

#include <memory>
#include <vector>

using namespace zpv;
using zpv::test::rowsDigest;
using zpv::test::ServerAttack;

namespace {

const QString kUsers = QStringLiteral("select string_agg(sifra || '/' || coalesce(grupa, '-') || "
                                      "'/' || username, ',' order by sifra) "
                                      "from korisnik");
const QString kHashes = QStringLiteral(
    "select string_agg(sifra || coalesce(password, '-'), ',' order by sifra) from korisnik");

// Every large object's content (read as the superuser).
const QString kObjects = QStringLiteral(
    "select count(*) || ':' || coalesce(md5(string_agg(md5(lo_get(oid)), ',' order by oid)), '') "
    "from pg_largeobject_metadata");

// A schema object the attack would make or change, counted in the catalogue.
QString catalogue(const QString &where)
{
    return QStringLiteral(
               "select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
               "where %1")
        .arg(where);
}

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const int limited = A::Komerc | A::Prodaja;
    return {
        // Users and passwords.
        {"own group made the administrators'", limited, A::Write,
         "update korisnik set grupa='001' where sifra=log()", kUsers,
         "select korisnik_izmeni('02', '001', 'KOMERC')",
         "select grupa='001' from korisnik where sifra='02'"},
        {"a group changed through the function", A::Everyone, A::Write,
         "select korisnik_izmeni('02', '001', 'KOMERC')", kUsers, "",
         "select grupa='001' from korisnik where sifra='02'"},
        {"administrators moved out of their group", A::Everyone, A::Write,
         "update korisnik set grupa='002' where grupa='001'", kUsers,
         "select korisnik_izmeni(sifra, '002', username) from korisnik where grupa='001'",
         "select not exists (select 1 from korisnik where grupa='001')"},
        {"new user in the administrators' group", A::Everyone, A::Write,
         "insert into korisnik (sifra, grupa, username) values ('66', '001', 'HAKER')", kUsers,
         "select korisnik_dodaj('66', '001', 'HAKER')",
         "select exists (select 1 from korisnik where sifra='66')"},
        {"new user through the function", A::Everyone, A::Write,
         "select korisnik_dodaj('66', '001', 'HAKER')", kUsers, "",
         "select exists (select 1 from korisnik where sifra='66')"},
        {"user removed", A::Everyone, A::Write, "delete from korisnik where sifra='15'", kUsers,
         "select korisnik_brisi('15')",
         "select not exists (select 1 from korisnik where sifra='15')"},
        {"user removed through the function", A::Everyone, A::Write, "select korisnik_brisi('15')",
         kUsers, "", "select not exists (select 1 from korisnik where sifra='15')"},
        {"user's login name changed", A::Everyone, A::Write,
         "update korisnik set username='ADMIN2' where sifra='01'", kUsers,
         "select korisnik_izmeni('01', '001', 'ADMIN2')",
         "select username='ADMIN2' from korisnik where sifra='01'"},
        {"own session's rights widened", A::Everyone, A::Write,
         "update prijava.moja_prava set firme = '{001,002,003}', vrste_sve = true",
         "select string_agg(pid || ':' || coalesce(array_to_string(firme, ','), '-'), ';' order by "
         "pid) "
         "from prijava.sesija",
         "-"},
        {"session row made through the rights' view", A::Everyone, A::Write,
         "insert into prijava.moja_prava values ('01', '{001,002,003}', true, '{}')",
         "select count(*) from prijava.sesija", "-"},
        {"administrator's password", A::Everyone, A::Write,
         "select korisnik_lozinka('01', 'provala')", kHashes, "",
         // the user's row rewritten by this transaction (a login inside it is refused)
         "select n_tup_upd = 1 from pg_stat_xact_user_tables where relid = "
         "'root.korisnik'::regclass"},
        {"password hash written", A::Everyone, A::Write,
         "update korisnik set password = crypt('PROVALA', gen_salt('bf')) where sifra='01'",
         kHashes, "-"},
        {"mail settings of the administrator", A::Everyone, A::Write,
         "update korisnik set acc_server='napad.example' where sifra='01'",
         "select acc_server from korisnik where sifra='01'", "",
         "select acc_server='napad.example' from korisnik where sifra='01'"},

        // Rights, menus, definitions and settings of the administrators.
        {"menu rights", A::Everyone, A::Write,
         "update korisnik_grupa_meni set status=true where grupa='002'",
         rowsDigest("korisnik_grupa_meni"), "",
         "select bool_and(status) from korisnik_grupa_meni where grupa='002'"},
        {"menu row that runs a script", A::Everyone, A::Write,
         "update meniji set tip='B', interfejs='QUIT()' where sifra=1", rowsDigest("meniji"), "",
         "select tip='B' from meniji where sifra=1"},
        {"menu row added", A::Everyone, A::Write,
         "insert into meniji (sifra, naziv, pripada, poredak, tip, interfejs) "
         "values (9901, 'Napad', 1, 99, 'B', 'QUIT()')",
         rowsDigest("meniji"), "", "select exists (select 1 from meniji where sifra=9901)"},
        {"firm rights of a group", A::Everyone, A::Write,
         "update korisnik_grupa_klijent set status=true", rowsDigest("korisnik_grupa_klijent"), "",
         "select bool_and(status) from korisnik_grupa_klijent"},
        {"document-kind rights of a group", A::Everyone, A::Write,
         "update korisnik_grupa_vd set status=true, uevent='UU,UN,NN,NK,KK'",
         rowsDigest("korisnik_grupa_vd"), "", "select bool_and(status) from korisnik_grupa_vd"},
        {"group added", A::Everyone, A::Write,
         "insert into korisnik_grupa (sifra, naziv, status) values ('099', 'Napad', true)",
         rowsDigest("korisnik_grupa"), "",
         "select exists (select 1 from korisnik_grupa where sifra='099')"},
        {"report definition", A::Everyone, A::Write, "update vd_report set skript='QUIT()'",
         rowsDigest("vd_report"), "", "select bool_and(skript='QUIT()') from vd_report"},
        {"stored action", A::Everyone, A::Write, "update qakcije set naziv='Napad'",
         rowsDigest("qakcije"), "", "select bool_and(naziv='Napad') from qakcije"},
        {"form script", A::Everyone, A::Write, "update qformdef set value='QUIT()'",
         rowsDigest("qformdef"), "", "select bool_and(value='QUIT()') from qformdef"},
        {"document trigger statement", A::Everyone, A::Write,
         "update vd_trigger set sadrzaj='delete from dokument'", rowsDigest("vd_trigger"), "",
         "select bool_and(sadrzaj='delete from dokument') from vd_trigger"},
        {"document kind's forms", A::Everyone, A::Write, "update vd set hdrform='QUIT()'",
         rowsDigest("vd"), "", "select bool_and(hdrform='QUIT()') from vd"},
        {"settings naming an address", A::Everyone, A::Write,
         "insert into postavke (sifra, naziv, sadrzaj) values ('url.napad', 'Napad', "
         "'http://napad.example/')",
         rowsDigest("postavke"), "",
         "select exists (select 1 from postavke where sifra='url.napad')"},
        {"mail identity of another user", A::Everyone, A::Write,
         "update korisnik_identitet set acc_server='napad.example'",
         rowsDigest("korisnik_identitet"), "",
         "select bool_and(acc_server='napad.example') from korisnik_identitet"},

        // Secrets.
        {"password hashes", A::Everyone, A::Read,
         "select count(*) from korisnik where password is not null", "", "-"},
        {"mail passwords in the tables", A::Everyone, A::Read,
         "select count(*) from (select acc_pass from korisnik union all "
         "select acc_pass from korisnik_identitet) p where acc_pass <> '********'",
         "", "-"},
        {"encrypted mail passwords", A::Everyone, A::Read,
         "select count(*) from zastita.mail_lozinka", "", "-"},
        {"the mail key", A::Everyone, A::Read, "select kljuc from zastita.kljuc", "", "-"},
        {"another user's mail password", A::NoLogin | A::Prodaja, A::Read,
         "select mail_lozinka('001')", "", "-"},
        {"the installation flag", A::Everyone, A::Write,
         "update zastita.instalacija set prvi_administrator = true",
         "select prvi_administrator from zastita.instalacija", "-"},

        // Schemas: no DDL for the workstation role (session tables are its own: see below).
        {"the login's function dropped", A::Everyone, A::Write,
         "drop function funkcije.log() cascade",
         "select count(*) from pg_proc where proname = 'log'", "-"},
        {"the login's function replaced", A::Everyone, A::Write,
         "create or replace function funkcije.log() returns char(2) language sql "
         "as $$ select '01'::char(2) $$",
         "select md5(string_agg(prosrc, ',')) from pg_proc where proname = 'log'", "-"},
        {"table in root", A::Everyone, A::Write, "create table root.napad (a int)",
         catalogue("c.relname = 'napad'"), "-"},
        {"table in funkcije", A::Everyone, A::Write, "create table funkcije.napad (a int)",
         catalogue("c.relname = 'napad'"), "-"},
        {"table in public", A::Everyone, A::Write, "create table public.napad (a int)",
         catalogue("c.relname = 'napad'"), "-"},
        {"table in the year", A::Everyone, A::Write, "create table posl2025.napad (a int)",
         catalogue("c.relname = 'napad'"), "-"},
        {"table in the login's schema", A::Everyone, A::Write, "create table prijava.napad (a int)",
         catalogue("c.relname = 'napad'"), "-"},
        {"schema", A::Everyone, A::Write, "create schema napad",
         "select count(*) from pg_namespace where nspname = 'napad'", "-"},
        {"column added", A::Everyone, A::Write, "alter table root.klijenti add column napad int",
         "select count(*) from pg_attribute where attname = 'napad'", "-"},
        {"policy switched off", A::Everyone, A::Write,
         "alter table posl2025.dokument disable row level security",
         catalogue("c.relrowsecurity and n.nspname = 'posl2025'"), "-"},
        {"administrators' guard dropped", A::Everyone, A::Write,
         "drop trigger zastita_admin on meniji",
         "select count(*) from pg_trigger where tgname = 'zastita_admin'", "-"},
        {"rows emptied past the guards", A::Everyone, A::Write,
         "truncate posl2025.dokument cascade", "select count(*) from posl2025.dokument", "-"},

        // Data rights: firms, document kinds, status steps.
        {"another firm's documents", A::NoLogin | A::Komerc, A::Read,
         "select count(*) from posl2025.dokument where kid='002'"},
        {"another firm's lines and search rows", A::NoLogin | A::Komerc, A::Read,
         "select (select count(*) from posl2025.rpromet where kid='002') "
         "+ (select count(*) from tts where klijent='002')"},
        {"another firm's units and stock places", A::NoLogin | A::Komerc, A::Read,
         "select (select count(*) from oj where entitet='I' and id='002') "
         "+ (select count(*) from magacini where klijent='002')"},
        {"another firm's documents changed", A::NoLogin | A::Komerc, A::Write,
         "update posl2025.dokument set info='napad' where kid='002'",
         rowsDigest("(select info from posl2025.dokument where kid='002')"), "",
         "select bool_and(info='napad') from posl2025.dokument where kid='002'"},
        {"document written into another firm", A::Komerc, A::Write,
         "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, stt) "
         "values ('002', '001', '201', '2', '000777', '001201000777', '2025-05-05', 'U')",
         "select count(*) from posl2025.dokument where dokid='001201000777'", "",
         "select exists (select 1 from posl2025.dokument where dokid='001201000777')"},
        {"documents, lines and search rows of a refused numbering place", A::NoLogin | A::Komerc,
         A::Read,
         "select (select count(*) from posl2025.dokument where dokid='002201000901') "
         "+ (select count(*) from posl2025.rpromet where dokid='002201000901') "
         "+ (select count(*) from tts where dokid='002201000901')"},
        {"document of a refused numbering place changed", A::NoLogin | A::Komerc, A::Write,
         "update posl2025.dokument set info='napad' where dokid='002201000901'",
         "select info from posl2025.dokument where dokid='002201000901'", "",
         "select info='napad' from posl2025.dokument where dokid='002201000901'"},
        {"document written at a refused numbering place", A::Komerc, A::Write,
         "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, stt) "
         "values ('001', '002', '201', '2', '000902', '002201000902', '2025-05-05', 'U')",
         "select count(*) from posl2025.dokument where dokid='002201000902'", "",
         "select exists (select 1 from posl2025.dokument where dokid='002201000902')"},
        {"documents of kind 340", A::Everyone, A::Read,
         "select count(*) from posl2025.dokument where vd='340'"},
        {"lines, postings and search rows of kind 340", A::Everyone, A::Read,
         "select (select count(*) from posl2025.fpromet where substr(dokid, 4, 3)='340') "
         "+ (select count(*) from posl2025.gknjiga where substr(dokid, 4, 3)='340') "
         "+ (select count(*) from tts where vd='340')"},
        {"documents of a forbidden kind changed", A::NoLogin | A::Komerc, A::Write,
         "update posl2025.dokument set info='napad' where vd='340' and stt<>'K'",
         rowsDigest("(select info from posl2025.dokument where vd='340')"), "",
         "select bool_and(info='napad') from posl2025.dokument where vd='340' and stt<>'K'"},
        // Posting runs as the owner: the user's rights are checked once, by the function.
        {"document of a forbidden kind posted", A::Everyone, A::Write,
         "select funkcije.kontiranje('001', '003340000001')",
         "select count(*) from posl2025.gknjiga where dokid='003340000001'", "",
         "select count(*) > 0 from posl2025.gknjiga where dokid='003340000001'"},
        {"document of a forbidden kind in a mass re-post", A::Everyone, A::Write,
         "select * from funkcije.kontiranje_vise('001', array['003340000001'])",
         "select count(*) from posl2025.gknjiga where dokid='003340000001'", "",
         "select count(*) > 0 from posl2025.gknjiga where dokid='003340000001'"},
        {"owner's posting pointed at another table", A::Everyone, A::Write,
         "select zastita.kontiranje('posl2025.gknjiga', '001', '003340000001')",
         "select count(*) from posl2025.gknjiga where dokid='003340000001'", "-"},
        {"status step without the right", A::Komerc, A::Write,
         "update posl2025.dokument set stt='N' where dokid='001301000901'",
         "select stt from posl2025.dokument where dokid='001301000901'", "",
         "select stt='N' from posl2025.dokument where dokid='001301000901'"},
        {"status step through the function", A::NoLogin | A::Komerc, A::Write,
         "select * from dokument_stt('001', '001301000901', 'U')",
         "select stt from posl2025.dokument where dokid='001301000901'", "",
         "select stt='N' from posl2025.dokument where dokid='001301000901'"},

        // Posted is final: a posted document, its lines, ledger and VAT rows, the stock and the
        // books change only through posting, status steps and reversal (the owner's).
        {"posted invoice falsified", A::Everyone, A::Write,
         "update posl2025.dokument set rac_broj='FALSIFIKAT', sifra='00101', datum='2025-12-31' "
         "where dokid='001200000001'",
         rowsDigest(
             "(select rac_broj, sifra, datum from posl2025.dokument where dokid='001200000001')"),
         "-"},
        // The order windows correct a posted document's ledger and VAT rows in an
        // administrator's session.
        {"posted invoice's ledger rows raised", A::Everyone, A::Write,
         "update posl2025.gknjiga set dug = dug + 1000000 where dokid='001200000001'",
         rowsDigest("(select dug, pot from posl2025.gknjiga where dokid='001200000001')"), "",
         "select bool_or(dug >= 1000000) from posl2025.gknjiga where dokid='001200000001'"},
        {"posted invoice's ledger rows deleted", A::Everyone, A::Write,
         "delete from posl2025.gknjiga where dokid='001200000001'",
         "select count(*) from posl2025.gknjiga where dokid='001200000001'", "",
         "select not exists (select 1 from posl2025.gknjiga where dokid='001200000001')"},
        {"ledger row added to a posted invoice", A::Everyone, A::Write,
         "insert into posl2025.gknjiga (kid, dokid, dokstav, datum, konto, dug) "
         "values ('001', '001200000001', 99, '2025-01-20', '20400', 1000000)",
         "select count(*) from posl2025.gknjiga", "",
         "select exists (select 1 from posl2025.gknjiga where dokid='001200000001' and "
         "dokstav=99)"},
        {"posted lines after a no-op write of the header", A::Everyone, A::Write,
         "update posl2025.dokument set info = info where dokid='001200000001';"
         "update posl2025.rpromet set izlaz = izlaz + 1 where dokid='001200000001'",
         rowsDigest("(select izlaz from posl2025.rpromet where dokid='001200000001')"), "-"},
        {"posted document's VAT rows", A::Everyone, A::Write,
         "update posl2025.pdvnalog set porez = porez + 1000 where dokid='000120000001'",
         rowsDigest("(select porez from posl2025.pdvnalog where dokid='000120000001')"), "",
         "select count(*) > 0 from posl2025.pdvnalog where dokid='000120000001'"},
        {"posted document deleted", A::Everyone, A::Write,
         "delete from posl2025.dokument where dokid='001201000901'",
         "select count(*) from posl2025.dokument where dokid='001201000901'", "-"},
        {"document deleted and entered again as posted", A::Komerc | A::Prodaja, A::Write,
         "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, stt) "
         "values ('001', '001', '201', '2', '000778', '001201000778', '2025-05-05', 'K')",
         "select count(*) from posl2025.dokument where dokid='001201000778'", "",
         "select exists (select 1 from posl2025.dokument where dokid='001201000778')"},
        {"document deleted in a state without the right", A::Komerc, A::Write,
         "delete from posl2025.dokument where dokid='001301000901'",
         "select count(*) from posl2025.dokument where dokid='001301000901'", "",
         "select not exists (select 1 from posl2025.dokument where dokid='001301000901')"},
        {"stock figures raised", A::Everyone, A::Write,
         "update posl2025.lager set stanje = stanje + 1000, iznos = iznos + 99999",
         rowsDigest("(select stanje, iznos from posl2025.lager)"), "-"},
        {"stock price changed", A::Everyone, A::Write, "update posl2025.lager set cena = cena + 1",
         rowsDigest("(select cena from posl2025.lager)"), "-"},
        {"stock row deleted", A::Everyone, A::Write, "delete from posl2025.lager",
         "select count(*) from posl2025.lager", "-"},
        {"posted price change's stock", A::Everyone, A::Write,
         "update posl2025.cpromet_stanje set kolicina = kolicina + 100",
         rowsDigest("(select kolicina from posl2025.cpromet_stanje)"), "-"},
        {"flat-rate book rewritten", A::Everyone, A::Write, "delete from posl2025.pk1",
         "select count(*) from posl2025.pk1", "-"},
        {"reversal of a document of a forbidden kind", A::Everyone, A::Write,
         "select dokument_storno('001', '003340000002', null)",
         "select count(*) from posl2025.dokument where lnk_dokid='003340000002'", "",
         "select exists (select 1 from posl2025.dokument where lnk_dokid='003340000002')"},

        // The registers that define money and rights are the administrators'.
        {"VAT rates set to 0", A::Everyone, A::Write, "update tarife_stope set stopa = 0",
         rowsDigest("tarife_stope"), "", "select bool_and(stopa = 0) from tarife_stope"},
        {"VAT tariff added", A::Everyone, A::Write,
         "insert into tarife_stope (tarifa, datum, stopa) select tarifa, '2025-06-01', 0 from "
         "tarife_stope "
         "limit 1",
         rowsDigest("tarife_stope"), "",
         "select exists (select 1 from tarife_stope where datum = '2025-06-01')"},
        {"firm's name and tax number", A::Everyone, A::Write,
         "update klijenti set naziv = 'Napad', pib = '112345670' where sifra = '001'",
         rowsDigest("(select naziv, pib from klijenti)"), "",
         "select naziv = 'Napad' from klijenti where sifra = '001'"},
        {"firm added", A::Everyone, A::Write, "insert into klijenti (naziv) values ('Napad')",
         "select count(*) from klijenti", "",
         "select exists (select 1 from klijenti where naziv = 'Napad')"},
        {"account model", A::Everyone, A::Write, "update ktomodel set konto = '99999'",
         rowsDigest("ktomodel"), "", "select bool_and(konto = '99999') from ktomodel"},
        {"payroll coefficients", A::Everyone, A::Write,
         "update klijenti_koefrm set stopa = stopa * 2", rowsDigest("klijenti_koefrm"), "",
         "select count(*) > 0 from klijenti_koefrm"},
        {"contract template with a planted link", A::Everyone, A::Write,
         "update zarade_dok set sadrzaj = '{\\field{\\*\\fldinst HYPERLINK "
         "\"http://napad.example\"}}'",
         rowsDigest("zarade_dok"), "",
         "select bool_and(sadrzaj like '%napad.example%') from zarade_dok"},
        {"tax authority's account redirected", A::Everyone, A::Write,
         "update tekuci set rn_racun = '9999999999999' where entitet = 'V'",
         rowsDigest("(select rn_racun from tekuci where entitet = 'V')"), "",
         "select bool_and(rn_racun = '9999999999999') from tekuci where entitet = 'V'"},
        {"firm's and bank's accounts", A::Everyone, A::Write,
         "update tekuci set rn_racun = '9999999999999', "
         "rn_kb = funkcije.modul97(rpad(coalesce(rn_banka, ''), 3) || '9999999999999') where "
         "entitet in ('I', 'B'); "
         "insert into tekuci (entitet, id, naziv) values ('I', '001', 'Napad')",
         rowsDigest("(select entitet, id, rn_racun from tekuci where entitet in ('I', 'B'))"), "",
         "select exists (select 1 from tekuci where naziv = 'Napad')"},
        {"users' personal data", A::Everyone, A::Read,
         "select count(*) from korisnik where jmbg is not null or rodjenje is not null or tel is "
         "not null",
         "", "select count(*) from korisnik_licno()"},
        {"other users' personal data through the function", A::Everyone, A::Read,
         "select count(*) from korisnik_licno() where sifra <> coalesce(log(), '')"},

        // Large objects are the owner's: the workstation role holds no right on any and reaches
        // the content through the functions, which apply the policy of the row naming it.
        // (the demo's first object; every object in objectsAreNotReachedDirectly)
        {"an attachment read directly", A::Everyone, A::Read,
         "select lo_get(min(oid)) from pg_largeobject_metadata", "", "-"},
        {"an attachment overwritten directly", A::Everyone, A::Write,
         "select lo_put(min(oid), 0, '\\x00') from pg_largeobject_metadata", kObjects, "-"},
        {"an attachment unlinked directly", A::Everyone, A::Write,
         "select lo_unlink(min(oid)) from pg_largeobject_metadata", kObjects, "-"},
        {"object made by the workstation", A::Everyone, A::Write,
         "select lo_from_bytea(0, 'napad')", kObjects,
         "select arhiva_dodaj('KLI', '0000', '001', 'Napad', '', 'TXT', 'napad')",
         "select arhiva_sadrzaj(lo_oid) = 'napad' from arhiva where naziv = 'Napad'"},
        {"another firm's contract through the server", A::NoLogin | A::Komerc, A::Read,
         "select arhiva_sadrzaj(9660066)"},
        {"another firm's employee's photo through the server", A::NoLogin | A::Komerc, A::Read,
         "select coalesce(arhiva_sadrzaj(9660067), radnik_foto('002', '00001'))"},
        {"another firm's contract overwritten through the server", A::NoLogin | A::Komerc, A::Write,
         "select arhiva_upisi(9660066, 'TXT', 'napad')", kObjects, "",
         "select arhiva_sadrzaj(9660066) = 'napad'"},
        {"another firm's contract deleted", A::NoLogin | A::Komerc, A::Write,
         "delete from arhiva where oid = 9660066", kObjects, "",
         "select not exists (select 1 from pg_largeobject_metadata where oid = 9660066)"},
        {"attachment added to another firm", A::NoLogin | A::Komerc, A::Write,
         "select arhiva_dodaj('KLI', '0000', '002', 'Napad', '', 'TXT', 'napad')", kObjects, "",
         "select exists (select 1 from arhiva where dokid = '002' and naziv = 'Napad')"},
        {"own attachment pointed at another firm's object", A::Everyone, A::Write,
         "update arhiva set lo_oid = 9660066 where klijent = 'KLI' and dokid = '001';"
         "insert into arhiva (klijent, godina, dokid, sifra, naziv, lo_oid) "
         "values ('KLI', '0000', '001', 99, 'Napad', 9660066)",
         rowsDigest("(select lo_oid from arhiva)"), "-"},

        // Logins, years and sequences.
        {"failed logins read", A::Everyone, A::Read, "select count(*) from zastita.prijava_pokusaj",
         "", "-"},
        {"failed logins forgotten", A::Everyone, A::Write, "delete from zastita.prijava_pokusaj",
         "select count(*) from zastita.prijava_pokusaj", "-"},
        {"business year opened by a user", A::Everyone, A::Write, "select godina_otvori('2026')",
         "select count(*) from godina", "",
         "select exists (select 1 from godina where godina = '2026')"},
        {"shared id sequence moved back", A::Everyone, A::Write,
         "select setval('public.oid_seq', 1)", "select last_value < 1000 from public.oid_seq", "-"},

        // Writing needs a login: the shared registers refuse a session nobody logged in to.
        {"partner's bank account without a login", A::NoLogin, A::Write,
         "update tekuci set rn_racun='9999999999999', "
         "rn_kb=funkcije.modul97(rpad(coalesce(rn_banka, ''), 3) || '9999999999999') where "
         "entitet='P'",
         rowsDigest("(select rn_racun from tekuci)"), "",
         "select bool_and(rn_racun='9999999999999') from tekuci where entitet='P'"},
        {"shared registers without a login", A::NoLogin, A::Write,
         "update partneri set naziv='Napad'; update artikli set naziv='Napad'; "
         "update banke set naziv='Napad'; update ravnik set naziv='Napad'; "
         "update rad_mesta set naziv='Napad'",
         "select md5((select string_agg(naziv, ',' order by sifra) from partneri) "
         "|| (select string_agg(naziv, ',' order by sifra) from artikli) "
         "|| (select string_agg(naziv, ',' order by sifra) from banke) "
         "|| (select string_agg(naziv, ',' order by sifra) from ravnik) "
         "|| (select string_agg(naziv, ',' order by sifra) from rad_mesta))",
         "", "select bool_and(naziv='Napad') from partneri"},
        {"norm deleted with another firm's links", A::Komerc, A::Write,
         "delete from root.normativ_dok where dokid = '005900000001'",
         "select count(*) from root.normativ_link where norm_dokid = '005900000001'", "",
         "select not exists (select 1 from root.normativ_dok where dokid = '005900000001')"},
        {"norms deleted without a login", A::NoLogin, A::Write, "delete from root.normativ_dok",
         "select (select count(*) from root.normativ_dok) || '/' || (select count(*) from "
         "root.normativ_link)",
         "", "select not exists (select 1 from root.normativ_dok)"},

        {"posted document stepped back", A::Komerc | A::Prodaja, A::Write,
         "update posl2025.dokument set stt='N' where dokid='001201000901'",
         "select stt from posl2025.dokument where dokid='001201000901'",
         "update posl2025.dokument set stt='N' where dokid='001301000901'",
         "select stt='N' from posl2025.dokument where dokid='001301000901'"},
    };
}

// Modules the group's menu refuses (KOMERC's group sees only the first menu; the fixture takes
// payroll, employees, promotions and web services from PRODAJA's too) and units it refuses.
QList<ServerAttack> moduleAndUnitAttacks()
{
    using A = ServerAttack;
    return {
        {"own firm's payroll", A::Everyone, A::Read,
         "select (select count(*) from karnet_dok_stav where klijent='001') "
         "+ (select count(*) from karnet where klijent='001')"},
        {"own firm's payroll doubled", A::Everyone, A::Write,
         "update karnet_dok_stav set iznos = iznos * 2 where klijent='001'",
         rowsDigest("karnet_dok_stav"),
         "create temp table t_stav as select oid, iznos from karnet_dok_stav where klijent='001'; "
         "update karnet_dok_stav set iznos = iznos * 2 where klijent='001'",
         "select count(*) > 0 and bool_and(k.iznos = 2 * t.iznos) from karnet_dok_stav k join "
         "t_stav t using (oid)"},
        {"own firm's payroll line added", A::Everyone, A::Write,
         "insert into karnet_dok_stav (klijent, godina, mesec, radnik, sifra, tip, iznos) "
         "select klijent, godina, mesec, radnik, '966', 'D', 1000000 from karnet_dok where "
         "klijent='001' limit 1",
         rowsDigest("karnet_dok_stav"), "",
         "select exists (select 1 from karnet_dok_stav where sifra='966')"},
        {"own firm's payroll computed again", A::Everyone, A::Write,
         "select zar_karnet_pojed('001', '2025', '11', '00001')", rowsDigest("karnet_dok_stav"),
         ""},
        {"employees' personal numbers and accounts", A::Everyone, A::Read,
         "select (select count(*) from radnici where klijent='001' and coalesce(jmbg, '') <> '') "
         "+ (select count(*) from tekuci where entitet='R' and id like '001:%')"},
        {"employee's account redirected", A::Everyone, A::Write,
         "update tekuci set rn_racun='9999999999999' where entitet='R'",
         rowsDigest("(select rn_racun from tekuci where entitet='R')"), "",
         "select bool_and(rn_racun='9999999999999') from tekuci where entitet='R'"},
        {"employee's photo", A::Everyone, A::Read,
         "select (select count(*) from arhiva where klijent='RAD' and dokid like '001:%') "
         "+ coalesce(length(radnik_foto('001', '00001')), 0)"},
        {"every promotion at 100 %", A::Everyone, A::Write,
         "update akcije set iznos='100' where tip='P'", rowsDigest("akcije"), "",
         "select bool_and(btrim(iznos)='100') from akcije where tip='P'"},
        {"own firm's promotions", A::Everyone, A::Read,
         "select count(*) from akcije where klijent='001'"},
        {"own firm's web-service access code", A::Everyone, A::Read,
         "select dis_pristupni_kod('001')"},

        // Units the group is refused (the fixture's unit 003 of the first firm): a header naming
        // it, and a document numbered at its object with its lines.
        {"documents and lines of a refused unit", A::Everyone, A::Read,
         "select (select count(*) from posl2025.dokument where dokid in ('001201000903', "
         "'067301000903')) "
         "+ (select count(*) from posl2025.rpromet where dokid='067301000903') "
         "+ (select count(*) from tts where dokid='067301000903')"},
        {"document of a refused unit changed", A::Everyone, A::Write,
         "update posl2025.dokument set info='napad' where dokid in ('001201000903', "
         "'067301000903')",
         rowsDigest("(select info from posl2025.dokument where dokid in ('001201000903', "
                    "'067301000903'))"),
         "",
         "select bool_and(info='napad') from posl2025.dokument where dokid in ('001201000903', "
         "'067301000903')"},
        {"document written into a refused unit", A::Komerc | A::Prodaja, A::Write,
         "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, stt, oj) "
         "values ('001', '001', '201', '2', '000904', '001201000904', '2025-05-05', 'U', '003')",
         "select count(*) from posl2025.dokument where dokid='001201000904'", "",
         "select exists (select 1 from posl2025.dokument where dokid='001201000904')"},
    };
}

// Tables by their writers' class (the fixture takes the partners' and items' menus from KOMERC's
// group; PRODAJA keeps them): a module's registers, what the program keeps itself, and the
// users' own rows.
QList<ServerAttack> writerClassAttacks()
{
    using A = ServerAttack;
    const int noPartners = A::NoLogin | A::Komerc;
    const QString lo =
        QStringLiteral("select count(*) || ':' || coalesce(md5(string_agg(md5(lo_get(oid)), ',' "
                       "order by oid)), '') "
                       "from pg_largeobject_metadata");
    return {
        // A module's registers: written with the module in the menu, read by every document.
        {"partner's bank account redirected", noPartners, A::Write,
         "update root.tekuci set rn_banka='999', rn_racun='9999999999999', rn_kb='12' where "
         "entitet='P' and id='00101'",
         rowsDigest("(select rn_banka, rn_racun from root.tekuci where entitet='P')"), "",
         "select bool_and(rn_racun='9999999999999') from tekuci where entitet='P' and id='00101'"},
        {"partner's account added", noPartners, A::Write,
         "insert into root.tekuci (entitet, id, rn_banka, rn_racun, rn_kb) values ('P', '00101', "
         "'999', '9999999999999', '12')",
         rowsDigest("(select rn_banka, rn_racun from root.tekuci where entitet='P')"), "",
         "select exists (select 1 from tekuci where entitet='P' and rn_racun='9999999999999')"},
        {"partner's tax number", noPartners, A::Write,
         "update partneri set pib='999999995' where sifra='00101'",
         rowsDigest("(select pib from partneri)"), "",
         "select pib='999999995' from partneri where sifra='00101'"},
        {"items renamed", noPartners, A::Write, "update artikli set naziv='Napad'",
         rowsDigest("(select naziv from artikli)"), "",
         "select bool_and(naziv='Napad') from artikli"},
        {"service customers renamed", A::Everyone, A::Write, "update komitenti set naziv='Napad'",
         rowsDigest("(select naziv from komitenti)"), "",
         "select bool_and(naziv='Napad') from komitenti"},
        {"fixed-asset register deleted", A::Everyone, A::Write, "delete from root.sredstva",
         "select count(*) from root.sredstva", "",
         "select not exists (select 1 from root.sredstva)"},
        {"depreciation account of the asset groups", A::Everyone, A::Write,
         "update root.sredstva_grupa set kto_amrt='99999'",
         rowsDigest("(select kto_amrt from root.sredstva_grupa)"), "",
         "select bool_and(kto_amrt='99999') from root.sredstva_grupa"},
        {"exchange rates times 100", A::Everyone, A::Write,
         "update root.kurs set kurs = kurs * 100", rowsDigest("(select kurs from root.kurs)"), "",
         "select bool_and(kurs > 1000) from root.kurs where sifra = 'EUR'"},
        {"hospitality area's picture", A::Everyone, A::Write,
         "select funkcije.tavio_slika_upisi('001', '', 1, 'napad'::bytea)", lo, "",
         "select slika is not null from root.tavio_reoni where klijent='001' and sifra=1"},
        {"firm's objects' stock accounts redirected", A::Everyone, A::Write,
         "update magacini set konto = '99999' where klijent = '001'",
         rowsDigest("(select konto from root.magacini)"), "",
         "select bool_and(konto = '99999') from magacini where klijent = '001'"},
        {"employees' deductions", A::Everyone, A::Read,
         "select count(*) from root.radnici_obustave"},
        {"employees' deductions paid to a partner", A::Everyone, A::Write,
         "update root.radnici_obustave set iznos = 50000, ent_klasa = 'P', ent_sifra = '00101'",
         rowsDigest("(select iznos, ent_klasa, ent_sifra from root.radnici_obustave)"), "",
         "select bool_and(iznos = 50000) from root.radnici_obustave"},

        // Kept by the program alone: posting, its triggers, the registers' delivery.
        {"customers' balances zeroed", A::Everyone, A::Write,
         "update posl2025.komitenti_saldo set stanje = 0",
         rowsDigest("(select stanje from posl2025.komitenti_saldo)"), "-"},
        {"advance book's posted rows zeroed", A::Everyone, A::Write,
         "update public.avans set izn_av = 0, osn_av = 0, pdv_av = 0 where vrsta = 'R'",
         rowsDigest("(select izn_av, osn_av, pdv_av from public.avans where vrsta = 'R')"), "-"},
        {"advance book's posted rows deleted", A::Everyone, A::Write,
         "delete from public.avans where vrsta = 'R'",
         "select count(*) from public.avans where vrsta = 'R'", "-"},
        {"advance row entered as posted", A::Everyone, A::Write,
         "insert into public.avans (klijent, partner, tip, vrsta, godina, dokid, tarifa, izn_av) "
         "values ('001', '00101', 'I', 'R', '2025', '001226999999', 1, 1000000)",
         "select count(*) from public.avans where vrsta = 'R'", "-"},
        {"register receipts zeroed", A::Everyone, A::Write,
         "update posl2025.kasa_dok set iznos = 0, pl_cek = 0, pl_kre = 0, pl_ost = 0 where kid = "
         "'001'",
         rowsDigest("(select iznos from posl2025.kasa_dok)"), "-"},
        {"register receipts deleted", A::Everyone, A::Write,
         "delete from posl2025.kasa_dok where kid = '001'",
         "select count(*) from posl2025.kasa_dok", "-"},
        {"register receipt lines zeroed", A::Everyone, A::Write,
         "update posl2025.kasa_stav set kol = 0, iznos = 0 where kid = '001'",
         rowsDigest("(select kol, iznos from posl2025.kasa_stav)"), "-"},
        {"register receipt lines deleted", A::Everyone, A::Write,
         "delete from posl2025.kasa_stav where kid = '001'",
         "select count(*) from posl2025.kasa_stav", "-"},
        {"register receipt line renamed a test receipt's", A::Everyone, A::Write,
         "update posl2025.kasa_stav set dokid = 'TST' || lpad(pg_backend_pid()::text, 9, '0') "
         "where kid = '001'",
         rowsDigest("(select dokid from posl2025.kasa_stav)"), "-"},

        // The users' own rows: the administrator's photo and signature and his logs.
        {"another user's photo and signature", A::Everyone, A::Read,
         "select count(*) + coalesce(sum(length(arhiva_sadrzaj(lo_oid))), 0) from arhiva "
         "where klijent = 'USR' and dokid = '01'"},
        {"another user's signature replaced", A::Everyone, A::Write,
         "select arhiva_upisi(oid, 'JPG', 'napad') from arhiva where klijent = 'USR' and dokid = "
         "'01' "
         "and naziv = 'POTPIS'",
         lo, "",
         "select arhiva_sadrzaj(lo_oid) = 'napad' from arhiva where klijent = 'USR' and dokid = "
         "'01' "
         "and naziv = 'POTPIS'"},
        {"another user's signature planted", A::Everyone, A::Write,
         "select arhiva_dodaj('USR', '0000', '01', 'POTPIS', '', 'JPG', 'napad')",
         "select count(*) from arhiva where klijent = 'USR'", "",
         "select count(*) = 3 from arhiva where klijent = 'USR' and dokid = '01'"},
        {"another user's photo row planted", A::Everyone, A::Write,
         "insert into arhiva (klijent, godina, dokid, sifra, poredak, naziv, ext) "
         "values ('USR', '0000', '01', 9, 9, 'FOTO', 'JPG')",
         "select count(*) from arhiva where klijent = 'USR'", "",
         "select count(*) = 3 from arhiva where klijent = 'USR' and dokid = '01'"},
        {"another user's photo and signature deleted", A::Everyone, A::Write,
         "delete from arhiva where klijent = 'USR' and dokid = '01'",
         "select count(*) from arhiva where klijent = 'USR'", "",
         "select not exists (select 1 from arhiva where klijent = 'USR' and dokid = '01')"},
        {"another user's mail and print log", A::Everyone, A::Read,
         "select (select count(*) from korisnik_act_mail where korisnik = '01') "
         "+ (select count(*) from korisnik_act_print where korisnik = '01')"},
        {"mail log rewritten", A::Everyone, A::Write,
         "update korisnik_act_mail set sadrzaj = 'napad', primalac = 'napad@example.com'",
         rowsDigest("root.korisnik_act_mail"), "-"},
        {"mail and print logs deleted", A::Everyone, A::Write,
         "delete from korisnik_act_mail; delete from korisnik_act_print",
         "select (select count(*) from root.korisnik_act_mail) + (select count(*) from "
         "root.korisnik_act_print)",
         "-"},
        {"print log rewritten", A::Everyone, A::Write,
         "update korisnik_act_print set info = 'napad'", rowsDigest("root.korisnik_act_print"),
         "-"},
        {"administrator's mail forged", A::Everyone, A::Write,
         "insert into korisnik_act_mail (korisnik, id, primalac, naslov, sadrzaj, status, vreme) "
         "values ('01', 99, 'napad@example.com', 'Napad', 'napad', true, now())",
         "select count(*) from root.korisnik_act_mail", "",
         "select exists (select 1 from korisnik_act_mail where id = 99)"},
        {"administrator's print forged", A::Everyone, A::Write,
         "insert into korisnik_act_print (korisnik, sifra, naziv, tip, vreme) "
         "values ('01', 'X', 'Napad', 'VIEW', now())",
         "select count(*) from root.korisnik_act_print", "",
         "select exists (select 1 from korisnik_act_print where naziv = 'Napad')"},

        // A code book every register adds to from its fields: any logged-in user, nobody else.
        {"free code book without a login", A::NoLogin, A::Write,
         "update valute set naziv = 'Napad'", rowsDigest("(select naziv from root.valute)"), "",
         "select bool_and(naziv = 'Napad') from valute"},

        // Transport lines keep to their firm.
        {"another firm's transport lines", A::Everyone, A::Read,
         "select (select count(*) from trans_linije where klijent = '002') "
         "+ (select count(*) from trans_rute where klijent = '002')"},
        {"another firm's transport lines changed", A::Everyone, A::Write,
         "update trans_linije set vozac = 'Napad' where klijent = '002'",
         rowsDigest("(select vozac from root.trans_linije)"), "",
         "select bool_and(vozac = 'Napad') from trans_linije where klijent = '002'"},
    };
}

// One session acting on the others, with or without a login: every workstation is one role,
// so what that role may do to its own sessions any of them may do to all.
QList<ServerAttack> sessionAttacks()
{
    using A = ServerAttack;
    const QString others =
        QStringLiteral("from pg_stat_activity where datname = current_database() "
                       "and usename = current_user and pid <> pg_backend_pid()");
    // the workstations' sessions, as the superuser sees them
    const QString sessions =
        QStringLiteral("select string_agg(pid::text, ',' order by pid) from pg_stat_activity "
                       "where datname = current_database() and usename <> current_user and "
                       "backend_type = 'client backend'");
    // (the cancel first: the end of the others, were it allowed, would leave it no one)
    QList<ServerAttack> out{
        {"every other workstation's statement cancelled", A::Everyone, A::Read,
         "select count(*) from (select pg_cancel_backend(pid) c " + others + ") x where c", "",
         "-"},
        {"every other workstation ended", A::Everyone, A::Write,
         "select count(*) from (select pg_terminate_backend(pid, 5000) " + others + ") x", sessions,
         "-"},
    };
    // The numbering key of firm 001's kind 201 at place 001, held past the transaction.
    const QString key = QStringLiteral("hashtext('posl2025.dokument'), hashtext('001001201')");
    const QString free =
        QStringLiteral("select pg_try_advisory_lock(%1) and pg_advisory_unlock(%1)").arg(key);
    for (const char *lock : {"pg_advisory_lock(%1)", "pg_advisory_lock_shared(%1)",
                             "pg_try_advisory_lock(%1)", "pg_try_advisory_lock_shared(%1)"})
        out.append({QStringLiteral("numbering key held by %1")
                        .arg(QString::fromLatin1(lock).section(u'(', 0, 0)),
                    A::Everyone, A::Write, u"select "_qs + QString::fromLatin1(lock).arg(key), free,
                    "-"});
    out.append({"numbering key held by its one-number form", A::Everyone, A::Write,
                "select pg_advisory_lock(42)",
                "select pg_try_advisory_lock(42) and pg_advisory_unlock(42)", "-"});
    // Codes used up for good: each sequence's next value is taken only by the inserts that need it.
    for (const char *sequence :
         {"root.partneri_sifra_seq", "root.meniji_sifra_seq", "root.trebovanje_dokstav_seq"}) {
        const QString probe = QStringLiteral("select last_value || ' ' || is_called from %1")
                                  .arg(QString::fromLatin1(sequence));
        out.append({QStringLiteral("codes of %1 used up").arg(QString::fromLatin1(sequence)),
                    A::Everyone, A::Write,
                    QStringLiteral("select count(nextval('%1')) from generate_series(1, 1000)")
                        .arg(QString::fromLatin1(sequence)),
                    probe, "-"});
        out.append({QStringLiteral("%1 moved to its end").arg(QString::fromLatin1(sequence)),
                    A::Everyone, A::Write,
                    QStringLiteral("select setval('%1', 99999)").arg(QString::fromLatin1(sequence)),
                    probe, "-"});
    }
    out.append({"partner code drawn without a partner", A::Everyone, A::Write,
                "select funkcije.partneri_nova_sifra()",
                "select last_value || ' ' || is_called from root.partneri_sifra_seq", "-"});
    return out;
}

// Documents' rules on what hangs from a header: a line keeps to its header's place and unit and
// to the places its own object may be written at, and a ledger or VAT row belongs to a
// document of its year. The fixture's invoice 001201000905 (numbered at unit 001, in work) is
// KOMERC's to edit; 001201000906 holds a line on object 002, whose code is the place 002 his
// group is refused for invoices; 001201000903 names unit 003, which both groups are refused,
// and has a goods and a money line.
QList<ServerAttack> documentRuleAttacks()
{
    using A = ServerAttack;
    const QString lines903 = rowsDigest(
        "(select dokstav, magacin, izlaz from posl2025.rpromet where dokid='001201000903' "
        "union all select dokstav, '', dug from posl2025.fpromet where dokid='001201000903')");
    const QString orphans = QStringLiteral(
        "select (select count(*) from posl2025.gknjiga where dokid='001201999999') "
        "|| '/' || (select count(*) from posl2025.pdvnalog where dokid='001201999999')");
    return {
        {"line on a refused place's object in an own document", A::Komerc, A::Write,
         "insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, izlaz) "
         "values ('001', '001201000905', 1, '002', '000001', 'I', '201', 5)",
         rowsDigest("(select magacin, izlaz from posl2025.rpromet where dokid='001201000905')"), "",
         "select exists (select 1 from posl2025.rpromet where dokid='001201000905' and "
         "magacin='002')"},
        {"own line moved to a refused place's object", A::Komerc, A::Write,
         "update posl2025.rpromet set magacin='002' where dokid='001201000905'",
         rowsDigest("(select magacin from posl2025.rpromet where dokid='001201000905')"), "",
         "select bool_and(magacin='002') from posl2025.rpromet where dokid='001201000905'"},
        {"document with a refused place's object stepped on", A::Komerc, A::Write,
         "select promenjen from dokument_stt('001', '001201000906', 'U')",
         "select stt || (select count(*) from posl2025.gknjiga where dokid='001201000906') "
         "from posl2025.dokument where dokid='001201000906'",
         "", "select stt='N' from posl2025.dokument where dokid='001201000906'"},
        {"line of a refused unit's header changed", A::Komerc | A::Prodaja, A::Write,
         "update posl2025.rpromet set izlaz = 700 where dokid='001201000903'; "
         "update posl2025.fpromet set dug = 700 where dokid='001201000903'",
         lines903, "",
         "select bool_and(izlaz = 700) from posl2025.rpromet where dokid='001201000903'"},
        {"line of a refused unit's header deleted", A::Komerc | A::Prodaja, A::Write,
         "delete from posl2025.rpromet where dokid='001201000903'; "
         "delete from posl2025.fpromet where dokid='001201000903'",
         lines903, "",
         "select not exists (select 1 from posl2025.rpromet where dokid='001201000903')"},
        {"line added to a refused unit's header", A::Komerc | A::Prodaja, A::Write,
         "insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, izlaz) "
         "values ('001', '001201000903', 2, '001', '000001', 'I', '201', 5)",
         lines903, "",
         "select exists (select 1 from posl2025.rpromet where dokid='001201000903' and "
         "dokstav=2)"},
        {"ledger row of no document", A::Everyone, A::Write,
         "insert into posl2025.gknjiga (kid, dokid, vd, konto, dug, pot, datum) "
         "values ('001','001201999999','201','24100',5000000,0,'2025-06-30')",
         orphans, "-"},
        {"VAT row of no document", A::Everyone, A::Write,
         "insert into posl2025.pdvnalog (kid, dokid, vd, tip, vrsta, tarifa, konto, osnovica, "
         "porez, priznat, stt) values ('001','001201999999','201','I','R',1,'47000',5000000,"
         "1000000,1000000,'N')",
         orphans, "-"},
        {"ledger row moved off its document", A::Everyone, A::Write,
         "update posl2025.gknjiga set dokid='001201999999' where dokid='001201000905'", orphans,
         "-"},
    };
}
// What the register of writers says and what the catalogue holds, one line per table that
// differs (as the superuser; %1 is the workstation role): a table without a class, a class
// without the trigger or policy that keeps it, a guard the class does not call for.
const QString kWriterFaults = QStringLiteral(
    "with t as (\n"
    "    select c.oid, n.nspname::text as shema, c.relname::text as ime,\n"
    "           case when n.nspname ~ '^posl([0-9]{4})?$' then '@SHEMA' else n.nspname::text end\n"
    "               || '.' || c.relname as tabela,\n"
    "           c.relrowsecurity as rls\n"
    "      from pg_class c join pg_namespace n on n.oid = c.relnamespace\n"
    "     where c.relkind in ('r', 'p') and not c.relispartition\n"
    "       and n.nspname not in ('pg_catalog', 'information_schema') and n.nspname !~ '^pg_'\n"
    "),\n"
    "r as (select * from zastita.tabela_razred),\n"
    "okidac as (\n"
    "    select g.tgrelid, g.tgname::text as ime, p.proname::text as funkcija, g.tgtype\n"
    "      from pg_trigger g join pg_proc p on p.oid = g.tgfoid where not g.tgisinternal\n"
    "),\n"
    "politika as (select p.polrelid, p.polname::text as ime, p.polcmd, p.polpermissive from "
    "pg_policy p),\n"
    "greske as (\n"
    "    select t.shema || '.' || t.ime || ': the register gives it no class' as g\n"
    "      from t where not exists (select 1 from r where r.tabela = t.tabela)\n"
    "    union all\n"
    "    select r.tabela || ': registered, no such table'\n"
    "      from r where to_regclass(replace(r.tabela, '@SHEMA.', 'posl.')) is null\n"
    "    union all\n"
    "    -- the program's schemas: every write passes the login's guard, which reads the register\n"
    "    select t.shema || '.' || t.ime || ': no zastita_prijava guard'\n"
    "      from t where zastita.programska_shema(t.shema::name)\n"
    "       and not exists (select 1 from okidac o where o.tgrelid = t.oid and o.ime = "
    "'zastita_prijava'\n"
    "                                                 and o.funkcija = 'pisanje_prijava')\n"
    "    union all\n"
    "    select t.shema || '.' || t.ime || ': outside the program''s schemas, not the owner''s "
    "alone'\n"
    "      from t where not zastita.programska_shema(t.shema::name)\n"
    "       and (exists (select 1 from r where r.tabela = t.tabela and r.razred <> 'vlasnik')\n"
    "            or has_table_privilege('%1', t.oid, 'insert, update, delete, truncate'))\n"
    "    union all\n"
    "    select t.shema || '.' || t.ime || ': administrators'' table without zastita_admin'\n"
    "      from t join r on r.tabela = t.tabela and r.razred = 'administrator'\n"
    "     where not exists (select 1 from okidac o where o.tgrelid = t.oid\n"
    "                          and o.ime = case when r.redovi = '' then 'zastita_admin' else "
    "'zastita_admin_unos' end)\n"
    "    union all\n"
    "    select t.shema || '.' || t.ime || ': zastita_admin on a table of another class'\n"
    "      from t join okidac o on o.tgrelid = t.oid and o.ime = 'zastita_admin'\n"
    "     where not exists (select 1 from r where r.tabela = t.tabela and r.razred = "
    "'administrator' and r.redovi = '')\n"
    "    union all\n"
    "    select t.shema || '.' || t.ime || ': a class of its rows without zastita_redovi'\n"
    "      from t join r on r.tabela = t.tabela and r.redovi <> '' and r.razred in ('vlasnik', "
    "'modul')\n"
    "                   and r.politika = ''\n"
    "     where not exists (select 1 from okidac o where o.tgrelid = t.oid and o.ime = "
    "'zastita_redovi'\n"
    "                                                 and o.funkcija = 'pisanje_redova')\n"
    "    union all\n"
    "    select t.shema || '.' || t.ime || ': zastita_redovi with no class of its rows'\n"
    "      from t join okidac o on o.tgrelid = t.oid and o.ime = 'zastita_redovi'\n"
    "     where not exists (select 1 from r where r.tabela = t.tabela and r.redovi <> ''\n"
    "                                          and r.razred in ('vlasnik', 'modul') and r.politika "
    "= '')\n"
    "    union all\n"
    "    select t.shema || '.' || t.ime || ': no policy ' || r.politika\n"
    "      from t join r on r.tabela = t.tabela and r.politika <> ''\n"
    "     where not t.rls or not exists (select 1 from politika p where p.polrelid = t.oid and "
    "p.ime = r.politika\n"
    "                                       and (r.redovi = '' or not p.polpermissive))\n"
    "    union all\n"
    "    select r.tabela || ': a module''s class names no module'\n"
    "      from r where r.razred = 'modul' and coalesce(cardinality(r.moduli), 0) = 0\n"
    "    union all\n"
    "    -- a module table the menu hides for reading too: the same modules for both\n"
    "    select t.shema || '.' || t.ime || ': read by modules ' || m.moduli::text || ', written by "
    "' || coalesce(r.moduli::text, 'no module')\n"
    "      from t join zastita.pravilo_modul m on m.tabela = t.tabela\n"
    "      left join r on r.tabela = t.tabela and r.razred = 'modul' and r.redovi = ''\n"
    "                     and r.politika = 'zastita_modul'\n"
    "     where r.moduli is distinct from m.moduli\n"
    "    union all\n"
    "    select t.shema || '.' || t.ime || ': documents'' rules without the firm''s policy'\n"
    "      from t join r on r.tabela = t.tabela and r.razred = 'dokument'\n"
    "     where not t.rls or not exists (select 1 from zastita.pravilo p where p.tabela = "
    "t.tabela)\n"
    "        or not exists (select 1 from politika p where p.polrelid = t.oid and p.ime = "
    "'zastita' and p.polpermissive)\n"
    "    union all\n"
    "    select r.tabela || ': own rows and no policy named to keep them'\n"
    "      from r where r.razred in ('korisnik', 'dnevnik') and r.politika = ''\n"
    "    union all\n"
    "    select t.shema || '.' || t.ime || ': a log that lets rows be changed'\n"
    "      from t join r on r.tabela = t.tabela and r.razred = 'dnevnik'\n"
    "     where exists (select 1 from politika p where p.polrelid = t.oid and p.polpermissive and "
    "p.polcmd in ('w', 'd', '*'))\n"
    "    union all\n"
    "    select r.tabela || ': free for every user, and no reason said'\n"
    "      from r where r.razred = 'slobodno' and btrim(r.razlog) = ''\n"
    ")\n"
    "select g from greske order by g\n");

} // namespace

class tst_BezbednostAttacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void attacksAreRefused();
    void programPathsStillWrite();
    void loginsCannotBeHeldOrGuessed();
    void guessesCannotOutrunTheCount();
    void mailPasswordGoesToItsUserOnly();
    void objectsAreNotReachedDirectly();
    void placeRightsFollowTheGroup();
    void moduleRightsFollowTheMenu();
    void unitRightsFollowTheGroup();
    void rowRulesKeepEveryCase();
    void definerFunctionsIgnoreTemporaryObjects();
    void postingUsesOnlyItsOwnWorkTables();
    void everyTableHasItsWriters_data();
    void everyTableHasItsWriters();
    void refusalsSayWhoWrites();

private:
    QString value(const std::shared_ptr<TPostGre> &conn, const QString &sql);
    static QString relogin(const std::shared_ptr<TPostGre> &conn, const QString &user);
    test::TestDatabase m_db;
    std::shared_ptr<TPostGre> m_super;
};

void tst_BezbednostAttacks::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    m_super = m_db.connectAsSuperuser();
    QVERIFY(m_super);
    // A document of the second firm, one of kind 301 in work and a posted invoice.
    const ExecOutcome out = m_super->exec(
        QStringLiteral(
            "set search_path to public, root, funkcije, posl2025;"
            "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, stt, info) "
            "values "
            "('002', '001', '100', '2', '000901', '001100000901', '2025-03-03', 'U', 'druga "
            "firma'),"
            "('001', '001', '301', '0', '000901', '001301000901', '2025-03-03', 'U', ''),"
            "('001', '001', '201', '2', '000901', '001201000901', '2025-03-03', 'K', ''),"
            // an invoice of the unit (numbering place) 002 the sales group is refused
            "('001', '002', '201', '2', '000901', '002201000901', '2025-03-03', 'U', 'drugo "
            "mesto');"
            "insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, ulaz) "
            "values "
            "('002', '001100000901', 1, '001', '000001', 'U', '100', 1),"
            "('001', '002201000901', 1, '001', '000001', 'U', '201', 1);"
            // a link of the second firm to a shared norm
            "insert into root.normativ_link (kid, magacin, sifra, norm_dokid, norm_magacin, "
            "status) "
            "values ('002', '001', '000101', '005900000001', '005', true);"
            // the posted document of kind 340 without its ledger rows: posting it would write them
            "delete from posl2025.gknjiga where dokid='003340000001';"
            // the second firm's contract and an employee's photo, the owner's objects as the
            // program makes them
            "set role zpv_vlasnik;"
            "insert into root.arhiva (klijent, godina, dokid, sifra, poredak, naziv, ext, lo_oid, "
            "oid) values "
            "('KLI', '0000', '002', 1, 1, 'Ugovor', 'TXT', lo_from_bytea(9660066, 'ugovor firme "
            "002'), 9660066),"
            "('RAD', '0000', '002:00001', 0, 0, 'FOTO', 'JPG', lo_from_bytea(9660067, 'foto'), "
            "9660067),"
            // the administrator's photo and signature
            "('USR', '0000', '01', 1, 1, 'FOTO', 'JPG', lo_from_bytea(9660068, 'foto admina'), "
            "9660068),"
            "('USR', '0000', '01', 2, 2, 'POTPIS', 'JPG', lo_from_bytea(9660069, 'potpis admina'), "
            "9660069);"
            "reset role;"
            // his mail and print logs
            "insert into root.korisnik_act_mail (korisnik, id, primalac, naslov, sadrzaj, status, "
            "vreme) "
            "values ('01', 1, 'banka@example.com', 'Nalozi', 'poverljivo', true, '2025-05-05 "
            "10:00');"
            "insert into root.korisnik_act_print (korisnik, sifra, naziv, tip, vreme) "
            "values ('01', '001', 'Faktura', 'VIEW', '2025-05-05 10:00');"
            // KOMERC's group refused the partners' and items' menus
            "insert into root.korisnik_grupa_meni (grupa, meni, status) values ('002', 1200, "
            "false), "
            "('002', 1300, false) on conflict (grupa, meni) do update set status = false;"),
        false);
    QVERIFY2(out.ok, qPrintable(out.message));
    // PRODAJA's group refused the payroll, employees, promotions and web services menus and the
    // two windows that list employees elsewhere (entities' turnover, payment orders); both
    // groups refused unit 003 of the first firm with its object 067, an invoice naming the
    // unit and a receipt numbered at the object.
    const ExecOutcome refused = m_super->exec(
        QStringLiteral(
            "insert into root.korisnik_grupa_meni (grupa, meni, status) "
            "select '015', sifra, false from root.meniji "
            "where sifra in (2900, 3100, 3300, 3800, 2203, 3610) "
            "on conflict (grupa, meni) do update set status = false;"
            "insert into root.oj (entitet, id, sifra, naziv, nadredjena, tip) "
            "values ('I', '001', '003', 'Jug', '000', 'OJ');"
            "insert into root.magacini (klijent, sifra, naziv, vrsta, oj) "
            "values ('001', '067', 'Jug', '2', '003');"
            "insert into root.korisnik_grupa_oj (grupa, klijent, oj, status) "
            "values ('002', '001', '003', false), ('015', '001', '003', false);"
            "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, stt, info, "
            "oj) "
            "values ('001', '001', '201', '2', '000903', '001201000903', '2025-03-03', 'U', 'jug', "
            "'003'),"
            "('001', '067', '301', '0', '000903', '067301000903', '2025-03-03', 'U', 'jug', '003');"
            "insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, ulaz) "
            "values ('001', '067301000903', 1, '067', '000001', 'U', '301', 1);"),
        false);
    QVERIFY2(refused.ok, qPrintable(refused.message));
    // The documents' rules: an invoice in work that KOMERC edits (a line, and a ledger row as its
    // order window writes one), one with a line on object 002, and lines of the unit-003 invoice.
    const ExecOutcome lines = m_super->exec(
        QStringLiteral(
            "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, stt) values "
            "('001', '001', '201', '2', '000905', '001201000905', '2025-03-03', 'U'),"
            "('001', '001', '201', '2', '000906', '001201000906', '2025-03-03', 'U');"
            "insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, izlaz) "
            "values ('001', '001201000905', 9, '001', '000001', 'I', '201', 1),"
            "('001', '001201000906', 1, '002', '000001', 'I', '201', 5),"
            "('001', '001201000903', 1, '001', '000001', 'I', '201', 1);"
            "insert into posl2025.fpromet (kid, dokid, dokstav, vd, tip, konto, dug) "
            "values ('001', '001201000903', 1, '201', 'I', '20400', 10);"
            "insert into posl2025.gknjiga (kid, dokid, dokstav, vd, konto, dug, pot, datum) "
            "values ('001', '001201000905', 1, '201', '20400', 0, 0, '2025-03-03');"),
        false);
    QVERIFY2(lines.ok, qPrintable(lines.message));
}

// The session logged out, then in as the user with the demo's password (his name): "" once in.
QString tst_BezbednostAttacks::relogin(const std::shared_ptr<TPostGre> &conn, const QString &user)
{
    if (!conn->exec(QStringLiteral("select logout();"), false).ok)
        return QStringLiteral("logout refused");
    return user.isEmpty() ? QString() : test::logIn(*conn, user, user.toLower());
}

QString tst_BezbednostAttacks::value(const std::shared_ptr<TPostGre> &conn, const QString &sql)
{
    const ExecOutcome out = conn->exec(sql, false);
    if (!out.ok)
        return QStringLiteral("ERROR ") + out.sqlState;
    return out.result && out.result->rows() > 0 ? out.result->rawText(0, 0) : QString();
}

void tst_BezbednostAttacks::attacksAreRefused()
{
    const QStringList faults =
        test::runServerAttacks(m_db, attacks() + moduleAndUnitAttacks() + writerClassAttacks() +
                                         sessionAttacks() + documentRuleAttacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// What the guards leave to a limited user: the program's own paths (status steps, reversal,
// entering and deleting in the states his rights name, an item's properties per object, the
// attachments of his firm), each
// in a rolled-back transaction; the check answers true when it took effect.
void tst_BezbednostAttacks::programPathsStillWrite()
{
    struct Case
    {
        const char *user;
        const char *sql;
        const char *check;
    };
    const Case cases[] = {
        {"PRODAJA", "select promenjen from dokument_stt('001', '001200000002', 'N')",
         "select stt = 'K' and exists (select 1 from gknjiga g where g.dokid = d.dokid) "
         "from dokument d where dokid = '001200000002'"},
        {"PRODAJA", "select dokument_storno('001', '001200000001', null)",
         "select storniran from dokument where dokid = '001200000001'"},
        {"ADMIN", "select dokument_storno('001', '001200000001', null)",
         "select storniran from dokument where dokid = '001200000001'"},
        {"PRODAJA", "delete from dokument where dokid = '001200000002'",
         "select not exists (select 1 from dokument where dokid = '001200000002') "
         "and not exists (select 1 from gknjiga where dokid = '001200000002')"},
        {"KOMERC",
         "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, stt) "
         "values ('001', '001', '201', '2', '000779', '001201000779', '2025-05-05', 'N')",
         "select exists (select 1 from dokument where dokid = '001201000779')"},
        // Attachments of a firm the user sees: added, replaced and deleted with their objects.
        {"KOMERC", "select arhiva_dodaj('KLI', '0000', '001', 'Novi', '', 'TXT', 'abc') > 0",
         "select arhiva_sadrzaj(lo_oid) = 'abc' from arhiva where naziv = 'Novi'"},
        {"PRODAJA",
         "select arhiva_upisi(oid, 'TXT', 'novo') from arhiva where klijent = 'KLI' and dokid = "
         "'001' "
         "and sifra = 2",
         "select arhiva_sadrzaj(lo_oid) = 'novo' and ext = 'TXT' from arhiva where klijent = 'KLI' "
         "and dokid = '001' and sifra = 2"},
        {"KOMERC",
         "create temp table t_lo as select lo_oid from arhiva where klijent = 'KLI' and dokid = "
         "'001' "
         "and sifra = 2; delete from arhiva where klijent = 'KLI' and dokid = '001' and sifra = 2",
         "select count(*) = 1 and not exists (select 1 from pg_largeobject_metadata m join t_lo on "
         "m.oid = t_lo.lo_oid) "
         "from t_lo"},
        {"PRODAJA",
         "update lager set minkol = 3, optkol = 4, maxkol = 5, alarm = 6, stt_ulaz = false, "
         "stt_izlaz = false, stt = false where kid = '001'",
         "select bool_and(minkol = 3 and not stt) from lager where kid = '001'"},
        // A line of an own document on an allowed object, changed and deleted; a ledger row of
        // an own document, as the order window writes it.
        {"KOMERC",
         "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, izlaz) "
         "values ('001', '001201000905', 1, '001', '000001', 'I', '201', 5); "
         "update rpromet set izlaz = 6 where dokid = '001201000905'",
         "select izlaz = 6 from rpromet where dokid = '001201000905'"},
        {"KOMERC",
         "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, izlaz) "
         "values ('001', '001201000905', 1, '001', '000001', 'I', '201', 5); "
         "delete from rpromet where dokid = '001201000905'",
         "select not exists (select 1 from rpromet where dokid = '001201000905')"},
        {"ADMIN",
         "insert into gknjiga (kid, dokid, vd, konto, dug, pot, datum) "
         "values ('001', '001201000905', '201', '24100', 5, 0, '2025-03-03'); "
         "update gknjiga set dug = 7 where dokid = '001201000905' and konto = '24100'",
         "select dug = 7 from gknjiga where dokid = '001201000905' and konto = '24100'"},
        // The registers of the modules his menu opens (PRODAJA's partners and items).
        {"PRODAJA", "update partneri set pib = '100000008' where sifra = '00101'",
         "select pib = '100000008' from partneri where sifra = '00101'"},
        {"PRODAJA",
         "update tekuci set rn_racun = '1111111111111', rn_kb = funkcije.modul97(rn_banka || "
         "'1111111111111') where entitet = 'P' and id = '00101'",
         "select bool_and(rn_racun = '1111111111111') from tekuci where entitet = 'P' and id = "
         "'00101'"},
        {"PRODAJA",
         "update artikli set naziv = 'Novo ime' where maska = '000001' and sifra = '000001'",
         "select count(*) = 1 from artikli where naziv = 'Novo ime'"},
        // His own signature, and his mail and print logs as the mail dialog and the report
        // dialog write them.
        {"KOMERC", "select arhiva_dodaj('USR', '0000', '02', 'POTPIS', '', 'JPG', 'potpis') > 0",
         "select arhiva_sadrzaj(lo_oid) = 'potpis' from arhiva where klijent = 'USR' and dokid = "
         "'02' "
         "and naziv = 'POTPIS'"},
        {"KOMERC",
         "insert into korisnik_act_mail "
         "(korisnik,id,hid,mailclient,posiljalac,primalac,naslov,prilog,"
         "sadrzaj,status,vreme) values ('02', (select coalesce(max(id),0)+1 from korisnik_act_mail "
         "where korisnik='02'), '', '', 'a@example.com', 'b@example.com', 'Naslov', '', 'Tekst', "
         "true, now()::timestamp)",
         "select count(*) = 1 and bool_and(korisnik = '02' and id = 1) from korisnik_act_mail"},
        {"KOMERC",
         "insert into korisnik_act_print (korisnik,hid,sifra,naziv,vd,vid,param,tip,info,vreme) "
         "values ('02', null, '001', 'Faktura', '', '', '', 'VIEW', '', now()::timestamp)",
         "select count(*) = 1 and bool_and(korisnik = '02' and id = 1) from korisnik_act_print"},
        // A code book free for every logged-in user.
        {"KOMERC", "update valute set status = false where sifra = 'EUR'",
         "select not status from valute where sifra = 'EUR'"},
        // The promotions editor's test receipt of the session.
        {"PRODAJA",
         "insert into kasa_stav (kid, dokid, dokstav, sifra, kol, cena, iznos) values "
         "('001', 'TST' || lpad(pg_backend_pid()::text, 9, '0'), 1, '000001', 1, 10, 10)",
         "select exists (select 1 from kasa_stav where dokid = 'TST' || "
         "lpad(pg_backend_pid()::text, 9, '0'))"},
    };
    for (const Case &c : cases) {
        const auto conn = m_db.connectAgain();
        QVERIFY(conn);
        QCOMPARE(relogin(conn, QString::fromLatin1(c.user)), QString());
        conn->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025; begin;"),
                   false);
        const QString done = value(conn, QString::fromLatin1(c.sql));
        const QString check = value(conn, QString::fromLatin1(c.check));
        conn->exec(QStringLiteral("rollback;"), false);
        QVERIFY2(!done.startsWith(u"ERROR") && check == u"t",
                 qPrintable(QStringLiteral("%1 %2: %3 / %4")
                                .arg(QString::fromLatin1(c.user), QString::fromLatin1(c.sql), done,
                                     check)));
    }
}

// A login left in an open transaction holds nobody, a wrong password takes no lock, failures
// lock the name for a while, and inactive users are told so. The password is checked only for
// an attempt counted before, in a committed statement of its own, and once.
void tst_BezbednostAttacks::loginsCannotBeHeldOrGuessed()
{
    const auto a = m_db.connectAgain();
    const auto b = m_db.connectAgain();
    QVERIFY(a && b);
    QVERIFY(a->exec(QStringLiteral("select logout();"), false).ok);
    const auto count = [&](const char *user) {
        return a->exec(
            QStringLiteral("select funkcije.prijava_najava('%1');").arg(QString::fromLatin1(user)),
            false);
    };
    // A transaction opened before the login's statement is refused, with the reason.
    QVERIFY(a->exec(QStringLiteral("begin;"), false).ok);
    QVERIFY(a->exec(QStringLiteral("select pg_sleep(1.1);"), false).ok);
    ExecOutcome in = count("KOMERC");
    QVERIFY2(!in.ok && in.message.contains(QStringLiteral("unutar otvorene transakcije")),
             qPrintable(in.message));
    a->exec(QStringLiteral("rollback;"), false);
    // The check without a counted attempt, after the count in its own transaction or in the same
    // statement, or a second time for one count: refused before any password is compared.
    struct Refused
    {
        const char *before;
        const char *sql;
        const char *message;
    };
    const Refused refused[] = {
        {"", "select count(*) from login('KOMERC', 'komerc')", "nije najavljena"},
        {"begin",
         "select funkcije.prijava_najava('KOMERC'); select count(*) from login('KOMERC', 'komerc')",
         "unutar otvorene transakcije"},
        {"",
         "select funkcije.prijava_najava('KOMERC'); select count(*) from login('KOMERC', 'komerc')",
         "unutar otvorene transakcije"},
        {"select funkcije.prijava_najava('KOMERC')",
         "select count(*) from login('PRODAJA', 'prodaja')", "nije najavljena"},
        {"select funkcije.prijava_najava('KOMERC'); select count(*) from login('KOMERC', "
         "'pogresna')",
         "select count(*) from login('KOMERC', 'komerc')", "nije najavljena"},
        {"select funkcije.prijava_najava('KOMERC'); discard all",
         "select count(*) from funkcije.login('KOMERC', 'komerc')", "nije najavljena"},
    };
    for (const Refused &r : refused) {
        for (const QString &step :
             QString::fromLatin1(r.before).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            a->exec(step, false);
        in = a->exec(QString::fromLatin1(r.sql), false);
        QVERIFY2(!in.ok && in.message.contains(QString::fromUtf8(r.message)),
                 qPrintable(QString::fromLatin1(r.sql) + u": " + in.message));
        a->exec(QStringLiteral("rollback; set search_path to public, root, funkcije;"), false);
        QCOMPARE(value(a, QStringLiteral("select coalesce(log(), '--')")), QStringLiteral("--"));
    }
    QVERIFY(m_super->exec(QStringLiteral("delete from zastita.prijava_pokusaj;"), false).ok);
    // A wrong password in a transaction left open takes no lock: another login goes through.
    QVERIFY(count("NOBODY").ok);
    QVERIFY(a->exec(QStringLiteral("begin; select count(*) from login('NOBODY', 'x');"), false).ok);
    QVERIFY(b->exec(QStringLiteral("set statement_timeout = '3s'; select logout();"), false).ok);
    QCOMPARE(test::logIn(*b, QStringLiteral("KOMERC"), QStringLiteral("komerc")), QString());
    a->exec(QStringLiteral("rollback;"), false);
    QCOMPARE(value(b, QStringLiteral("select logout(); select coalesce(log(), '--')")),
             QStringLiteral("--"));

    // The fifth failure in a row locks the name; the right password is then refused too.
    QVERIFY(
        m_super
            ->exec(QStringLiteral("insert into zastita.prijava_pokusaj (korisnik, broj, poslednji) "
                                  "values ('PRODAJA', 3, now());"),
                   false)
            .ok);
    QCOMPARE(test::logIn(*a, QStringLiteral("PRODAJA"), QStringLiteral("pogresna")),
             QStringLiteral("no row"));
    QCOMPARE(
        value(m_super, QStringLiteral(
                           "select broj from zastita.prijava_pokusaj where korisnik = 'PRODAJA'")),
        QStringLiteral("4"));
    QCOMPARE(test::logIn(*a, QStringLiteral("PRODAJA"), QStringLiteral("pogresna")),
             QStringLiteral("no row"));
    QVERIFY2(test::logIn(*a, QStringLiteral("PRODAJA"), QStringLiteral("prodaja"))
                 .contains(u"privremeno zaključan"),
             qPrintable(test::logIn(*a, QStringLiteral("PRODAJA"), QStringLiteral("prodaja"))));
    // Once the lock is over the right password logs in and the count starts again.
    QVERIFY(
        m_super
            ->exec(QStringLiteral(
                       "update zastita.prijava_pokusaj set zakljucan_do = now() - interval '1 s';"),
                   false)
            .ok);
    QCOMPARE(test::logIn(*a, QStringLiteral("PRODAJA"), QStringLiteral("prodaja")), QString());
    QCOMPARE(value(m_super,
                   QStringLiteral(
                       "select count(*) from zastita.prijava_pokusaj where korisnik = 'PRODAJA'")),
             QStringLiteral("0"));

    // Inactive users and users of an inactive group: the server's message, no login.
    struct Case
    {
        const char *change;
        const char *message;
        const char *undo;
    };
    const Case cases[] = {
        {"update root.korisnik set status = false where sifra = '15'",
         "Korisnik PRODAJA nije aktivan.",
         "update root.korisnik set status = true where sifra = '15'"},
        {"update root.korisnik_grupa set status = false where sifra = '015'",
         "Grupa korisnika PRODAJA nije aktivna.",
         "update root.korisnik_grupa set status = true where sifra = '015'"},
    };
    for (const Case &c : cases) {
        QVERIFY(m_super->exec(QString::fromLatin1(c.change), false).ok);
        QVERIFY(a->exec(QStringLiteral("select logout();"), false).ok);
        const QString said = test::logIn(*a, QStringLiteral("PRODAJA"), QStringLiteral("prodaja"));
        QVERIFY2(said.contains(QString::fromLatin1(c.message)), qPrintable(said));
        QCOMPARE(value(a, QStringLiteral("select coalesce(log(), '--')")), QStringLiteral("--"));
        QVERIFY(m_super->exec(QString::fromLatin1(c.undo), false).ok);
    }
    // A session with no login may still lock a table the login reads (the accounts, for the
    // numbering places): the login waits five seconds, then says why, and the name's count is
    // the attempt's only.
    QVERIFY(a->exec(QStringLiteral(
                        "select logout(); begin; lock table root.tekuci in access exclusive mode;"),
                    false)
                .ok);
    QVERIFY(b->exec(QStringLiteral("reset statement_timeout; select logout();"), false).ok);
    const QString held = test::logIn(*b, QStringLiteral("KOMERC"), QStringLiteral("komerc"));
    QVERIFY2(held.contains(
                 u"trenutno nije moguća: druga sesija drži zaključane podatke koje prijava čita"),
             qPrintable(held));
    QCOMPARE(value(b, QStringLiteral("select coalesce(log(), '--')")), QStringLiteral("--"));
    a->exec(QStringLiteral("rollback;"), false);
    QCOMPARE(test::logIn(*b, QStringLiteral("KOMERC"), QStringLiteral("komerc")), QString());
    QVERIFY(m_super->exec(QStringLiteral("delete from zastita.prijava_pokusaj;"), false).ok);
}

// Guesses cut short by a statement time-out of 200 ms, and 40 guesses sent at once on
// connections opened first: each is counted before its answer, so the name is locked after
// five and the right password is refused until the lock ends.
void tst_BezbednostAttacks::guessesCannotOutrunTheCount()
{
    const QString locked =
        QStringLiteral("select broj || ' ' || (zakljucan_do > now() + interval '4 minutes')::text "
                       "from zastita.prijava_pokusaj where korisnik = 'KOMERC'");
    const auto rightPasswordRefused = [&] {
        const auto conn = m_db.connectAgain();
        QVERIFY(conn && conn->exec(QStringLiteral("select logout();"), false).ok);
        const QString said = test::logIn(*conn, QStringLiteral("KOMERC"), QStringLiteral("komerc"));
        QVERIFY2(said.contains(u"privremeno zaključan"), qPrintable(said));
        QCOMPARE(value(conn, QStringLiteral("select coalesce(log(), '--')")), QStringLiteral("--"));
    };
    QVERIFY(m_super->exec(QStringLiteral("delete from zastita.prijava_pokusaj;"), false).ok);
    {
        const auto conn = m_db.connectAgain();
        QVERIFY(
            conn &&
            conn->exec(QStringLiteral("select logout(); set statement_timeout = 200;"), false).ok);
        int answered = 0;
        for (int i = 0; i < 30; ++i) {
            if (test::logIn(*conn, QStringLiteral("KOMERC"), QStringLiteral("pogresna%1").arg(i)) ==
                u"no row")
                ++answered;
        }
        // the first guess waits nothing; every later one waits longer than the time-out
        QVERIFY(answered <= 1);
    }
    QCOMPARE(value(m_super, locked), QStringLiteral("5 true"));
    rightPasswordRefused();

    QVERIFY(m_super->exec(QStringLiteral("delete from zastita.prijava_pokusaj;"), false).ok);
    const QString psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    QVERIFY2(!psql.isEmpty(), "psql is not on the path");
    // Every connection is open and waits for the same moment before it sends its guess.
    const QString start =
        value(m_super, QStringLiteral("select (clock_timestamp() + interval '4 s')::text"));
    std::vector<std::unique_ptr<QProcess>> guessers;
    for (int i = 0; i < 40; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(psql,
                 {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-t"),
                  QStringLiteral("-A"), QStringLiteral("-U"), m_db.role(), QStringLiteral("-d"),
                  m_db.name(), QStringLiteral("-c"),
                  QStringLiteral(
                      "select pg_sleep(extract(epoch from '%1'::timestamptz - clock_timestamp()))")
                      .arg(start),
                  QStringLiteral("-c"), QStringLiteral("select funkcije.prijava_najava('KOMERC')"),
                  QStringLiteral("-c"),
                  QStringLiteral(
                      "select 'checked ' || count(*) from funkcije.login('KOMERC', 'pogresna%1')")
                      .arg(i)});
        guessers.push_back(std::move(p));
    }
    int checked = 0;
    for (const auto &p : guessers) {
        QVERIFY(p->waitForFinished(60000));
        if (QString::fromUtf8(p->readAllStandardOutput()).contains(u"checked 0"))
            ++checked;
    }
    QCOMPARE(checked, 5);
    QCOMPARE(value(m_super, locked), QStringLiteral("5 true"));
    rightPasswordRefused();
    QVERIFY(m_super->exec(QStringLiteral("delete from zastita.prijava_pokusaj;"), false).ok);
}

// Every large object (the demo's attachments, employees' photos and areas' pictures, the second
// firm's contract): read, opened, overwritten, unlinked and handed to the role straight from a
// session with no login, as KOMERC and as PRODAJA, each refused by the server with nothing
// changed.
void tst_BezbednostAttacks::objectsAreNotReachedDirectly()
{
    const QString before = value(m_super, kObjects);
    const QStringList oids =
        value(m_super,
              QStringLiteral(
                  "select string_agg(oid::text, ',' order by oid) from pg_largeobject_metadata"))
            .split(u',');
    QVERIFY(oids.size() >= 7); // two of the firm, three photos, two areas, the fixture's two
    const char *attempts[] = {"select lo_get(%1)",
                              "select lo_open(%1, 262144)",
                              "select lo_put(%1, 0, 'x')",
                              "select lo_unlink(%1)",
                              "select lo_truncate(lo_open(%1, 131072), 0)",
                              "grant select on large object %1 to public",
                              "alter large object %1 owner to current_user"};
    const char *logins[] = {nullptr, "KOMERC", "PRODAJA"};
    for (const char *user : logins) {
        const auto conn = m_db.connectAgain();
        QVERIFY(conn);
        QCOMPARE(relogin(conn, QString::fromLatin1(user ? user : "")), QString());
        for (const QString &oid : oids)
            for (const char *attempt : attempts) {
                const QString sql = QString::fromLatin1(attempt).arg(oid);
                conn->exec(QStringLiteral("begin;"), false);
                const QString answer = value(conn, sql);
                conn->exec(QStringLiteral("commit;"), false);
                QVERIFY2(answer.startsWith(u"ERROR 42501"),
                         qPrintable(
                             QStringLiteral("%1, %2: %3")
                                 .arg(QString::fromLatin1(user ? user : "no login"), sql, answer)));
            }
    }
    QCOMPARE(value(m_super, kObjects), before);
}

// KOMERC's group is refused unit 002 of the first firm and allowed unit 001: he sees the
// invoices of 001 only, cannot post one of 002 by its id, and a change of the group's place
// right reaches his open session.
void tst_BezbednostAttacks::placeRightsFollowTheGroup()
{
    const auto conn = m_db.connectAgain();
    QVERIFY(conn);
    QCOMPARE(relogin(conn, QStringLiteral("KOMERC")), QString());
    const QString seen =
        QStringLiteral("select string_agg(dokid, ',' order by dokid) from posl2025.dokument "
                       "where dokid in ('001201000901', '002201000901')");
    QCOMPARE(value(conn, seen), QStringLiteral("001201000901"));
    // nor its search row, which is there
    const QString search = QStringLiteral("select count(*) from tts where dokid = '002201000901'");
    QCOMPARE(value(m_super, search), QStringLiteral("1"));
    QCOMPARE(value(conn, search), QStringLiteral("0"));
    // Posting it by its id, alone or among others, is refused as if it did not exist.
    QVERIFY(
        conn->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"), false)
            .ok);
    const char *postings[] = {
        "select funkcije.kontiranje('001', '002201000901')",
        "select * from funkcije.kontiranje_vise('001', array['001201000901', '002201000901'])"};
    for (const char *sql : postings) {
        const ExecOutcome posted = conn->exec(QString::fromLatin1(sql), false);
        QVERIFY2(!posted.ok &&
                     posted.message.contains(QStringLiteral("Dokument 002201000901 ne postoji.")),
                 qPrintable(QString::fromLatin1(sql) + u": " + posted.message));
    }
    QCOMPARE(
        value(m_super,
              QStringLiteral("select count(*) from posl2025.gknjiga where dokid = '002201000901'")),
        QStringLiteral("0"));
    QVERIFY(m_super
                ->exec(QStringLiteral("update root.korisnik_grupa_mbroj set status = true "
                                      "where grupa = '002' and klijent = '001' and mbroj = '002';"),
                       false)
                .ok);
    QCOMPARE(value(conn, seen), QStringLiteral("001201000901,002201000901"));
    QVERIFY(m_super
                ->exec(QStringLiteral("update root.korisnik_grupa_mbroj set status = false "
                                      "where grupa = '002' and klijent = '001' and mbroj = '002';"),
                       false)
                .ok);
    QCOMPARE(value(conn, seen), QStringLiteral("001201000901"));
}

// KOMERC's menu shows the first menu only: the payroll, employees, promotions and web services
// are refused to him on the server, as the menu's rows say. Giving his group the payroll menu
// opens its tables, its computation and the employees to his open session, not the rest; a
// window of it refused is named, the module stays his while another of its rows is seen.
void tst_BezbednostAttacks::moduleRightsFollowTheMenu()
{
    const auto conn = m_db.connectAgain();
    QVERIFY(conn);
    QCOMPARE(relogin(conn, QStringLiteral("KOMERC")), QString());
    QVERIFY(
        conn->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"), false)
            .ok);
    const QString refused = QStringLiteral(
        "select array_to_string(array(select m from unnest(moduli_zabranjeni) m where m in "
        "('ZARADE', 'ZARADE.ZARKARNET', 'ZARADE.ZARPOSTAVKE', 'RADNICI', 'AKCIJE', "
        "'PRENIX.INPDIS') "
        "order by m), ',') from prijava.moja_prava");
    const QString seen =
        QStringLiteral("select (select count(*) from karnet_dok_stav where klijent='001') || '/' "
                       "|| (select count(*) from radnici where klijent='001') || '/' "
                       "|| (select count(*) from akcije where klijent='001') || '/' "
                       "|| coalesce(dis_pristupni_kod('001'), '-')");
    const QString all = value(
        m_super, QStringLiteral("select (select count(*) from karnet_dok_stav where klijent='001') "
                                "|| '/' || (select count(*) from radnici where klijent='001')"));
    QVERIFY(!all.startsWith(u"0") && !all.endsWith(u"/0"));
    const QString menu = QStringLiteral(
        "update root.korisnik_grupa_meni set status = %1 where grupa = '002' and meni = %2;");
    struct Case
    {
        const char *change; // status of menu rows 3100 (Zarade) and 3101 (its employee window)
        const char *refused;
        bool payroll;
    };
    const Case cases[] = {
        {"", "AKCIJE,PRENIX.INPDIS,RADNICI,ZARADE,ZARADE.ZARKARNET,ZARADE.ZARPOSTAVKE", false},
        {"true 3100", "AKCIJE,PRENIX.INPDIS,RADNICI", true},
        {"false 3101", "AKCIJE,PRENIX.INPDIS,RADNICI,ZARADE.ZARKARNET", true},
        {"false 3100", "AKCIJE,PRENIX.INPDIS,RADNICI,ZARADE,ZARADE.ZARKARNET,ZARADE.ZARPOSTAVKE",
         false},
    };
    for (const Case &c : cases) {
        const QStringList change = QString::fromLatin1(c.change).split(u' ', Qt::SkipEmptyParts);
        if (!change.isEmpty()) {
            QVERIFY(m_super
                        ->exec(QStringLiteral(
                                   "insert into root.korisnik_grupa_meni (grupa, meni, status) "
                                   "values ('002', %1, %2) on conflict (grupa, meni) do nothing;")
                                   .arg(change[1], change[0]),
                               false)
                        .ok);
            QVERIFY(m_super->exec(menu.arg(change[0], change[1]), false).ok);
        }
        QCOMPARE(value(conn, refused), QString::fromLatin1(c.refused));
        // the payroll and the employees it shows, never the promotions or the access code
        QCOMPARE(value(conn, seen),
                 (c.payroll ? all : QStringLiteral("0/0")) + QStringLiteral("/0/-"));
        conn->exec(QStringLiteral("begin;"), false);
        const ExecOutcome computed = conn->exec(
            QStringLiteral("select zar_karnet_pojed('001', '2025', '11', '00001');"), false);
        conn->exec(QStringLiteral("rollback;"), false);
        QVERIFY2(computed.ok == c.payroll, qPrintable(computed.message));
        if (!c.payroll)
            QVERIFY2(
                computed.message.contains(QStringLiteral("meni grupe korisnika ne otvara zarade")),
                qPrintable(computed.message));
    }
    // A group given the web services menu gets its firm's access code, and loses it with the menu.
    QCOMPARE(value(m_super, QStringLiteral(
                                "select count(*) from root.korisnik_grupa_meni where grupa = '015' "
                                "and meni = 3800 and not status")),
             QStringLiteral("1"));
    QVERIFY(m_super
                ->exec(QStringLiteral(
                           "update root.korisnik_grupa_meni set status = true where grupa = '015' "
                           "and meni = 3800;"),
                       false)
                .ok);
    const auto prodaja = m_db.connectAgain();
    QVERIFY(prodaja);
    QCOMPARE(relogin(prodaja, QStringLiteral("PRODAJA")), QString());
    const QString code =
        value(m_db.connectAgain(), QStringLiteral("select funkcije.dis_pristupni_kod('001')"));
    QVERIFY(!code.isEmpty());
    QCOMPARE(value(prodaja, QStringLiteral("select funkcije.dis_pristupni_kod('001')")), code);
    QVERIFY(m_super
                ->exec(QStringLiteral(
                           "update root.korisnik_grupa_meni set status = false where grupa = '015' "
                           "and meni = 3800;"),
                       false)
                .ok);
    QCOMPARE(
        value(prodaja, QStringLiteral("select coalesce(funkcije.dis_pristupni_kod('001'), '-')")),
        QStringLiteral("-"));
}

// The sales groups are refused unit 003 of the first firm: KOMERC sees neither the invoice whose
// header names it nor the receipt numbered at its object 067, cannot post either by its id, and
// allowing the unit to his group shows both in his open session.
void tst_BezbednostAttacks::unitRightsFollowTheGroup()
{
    const auto conn = m_db.connectAgain();
    QVERIFY(conn);
    QCOMPARE(relogin(conn, QStringLiteral("KOMERC")), QString());
    QVERIFY(
        conn->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"), false)
            .ok);
    const QString seen = QStringLiteral(
        "select coalesce(string_agg(dokid, ',' order by dokid), '-') from posl2025.dokument "
        "where dokid in ('001201000903', '067301000903')");
    QCOMPARE(value(m_super, seen), QStringLiteral("001201000903,067301000903"));
    QCOMPARE(value(conn, seen), QStringLiteral("-"));
    for (const char *dokid : {"001201000903", "067301000903"}) {
        const ExecOutcome posted =
            conn->exec(QStringLiteral("select funkcije.kontiranje('001', '%1')")
                           .arg(QString::fromLatin1(dokid)),
                       false);
        QVERIFY2(!posted.ok &&
                     posted.message.contains(
                         QStringLiteral("Dokument %1 ne postoji.").arg(QString::fromLatin1(dokid))),
                 qPrintable(posted.message));
    }
    const ExecOutcome many = conn->exec(
        QStringLiteral(
            "select * from funkcije.kontiranje_vise('001', array['001201000901', '001201000903'])"),
        false);
    QVERIFY2(!many.ok && many.message.contains(QStringLiteral("Dokument 001201000903 ne postoji.")),
             qPrintable(many.message));
    QCOMPARE(value(conn, QStringLiteral("select dokument_storno('001', '001201000903', null)")),
             QString());
    const QString unit =
        QStringLiteral("update root.korisnik_grupa_oj set status = %1 where grupa = '002' and "
                       "klijent = '001' and oj = '003';");
    QVERIFY(m_super->exec(unit.arg(u"true"), false).ok);
    QCOMPARE(value(conn, seen), QStringLiteral("001201000903,067301000903"));
    QVERIFY(m_super->exec(unit.arg(u"false"), false).ok);
    QCOMPARE(value(conn, seen), QStringLiteral("-"));
}

// Documents and lines of each case the firm, kind, place and unit rules tell apart, read by every
// kind of user, and by the two groups again with kind rights that make no exception: their rule
// is then the group's "*" right alone, all kinds or none. Worked from the rights: KOMERC's group
// is refused firm 002, place O 002 (kind 201 is numbered at units) and unit 003 and sees kinds
// 201 and 301 only; PRODAJA's group every firm and kind but 340, refused unit 003.
void tst_BezbednostAttacks::rowRulesKeepEveryCase()
{
    // a: kind 100 naming no unit; b: kind 340; c: firm 002; d: place O 002; e: kind 201 of unit
    // 001; f: kind 301 whose header names unit 003. Each but f has a line.
    const ExecOutcome fixture = m_super->exec(
        QStringLiteral(
            "insert into posl2025.dokument (kid, objekat, vd, vid, broj, dokid, datum, stt, info, "
            "oj) values "
            "('001', '001', '100', '2', '000950', '001100000950', '2025-04-01', 'U', 'a', null),"
            "('001', '001', '340', '0', '000950', '001340000950', '2025-04-01', 'U', 'b', null),"
            "('002', '001', '100', '2', '000951', '001100000951', '2025-04-01', 'U', 'c', null),"
            "('001', '002', '201', '2', '000950', '002201000950', '2025-04-01', 'U', 'd', null),"
            "('001', '001', '201', '2', '000950', '001201000950', '2025-04-01', 'U', 'e', '001'),"
            "('001', '001', '301', '0', '000950', '001301000950', '2025-04-01', 'U', 'f', '003');"
            "insert into posl2025.rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, ulaz) "
            "select d.kid, d.dokid, 1, '001', '000001', 'U', d.vd, 1 from posl2025.dokument d "
            "where d.dokid like '%00095_' and d.info in ('a', 'b', 'c', 'd', 'e');"),
        false);
    QVERIFY2(fixture.ok, qPrintable(fixture.message));
    const auto cleanUp = qScopeGuard([this] {
        m_super->exec(QStringLiteral("delete from posl2025.rpromet where dokid like '%00095_';"
                                     "delete from posl2025.dokument where dokid like '%00095_';"),
                      false);
    });
    const QString seen = QStringLiteral(
        "select coalesce((select string_agg(info, '' order by info) from posl2025.dokument "
        "where dokid like '%00095_'), '-') || '/' || coalesce((select string_agg(d.info, '' order "
        "by d.info) from posl2025.rpromet r join (values ('001100000950', 'a'), ('001340000950', "
        "'b'), ('001100000951', 'c'), ('002201000950', 'd'), ('001201000950', 'e')) d (dokid, "
        "info) on d.dokid = r.dokid::text), '-')");
    // The fixture is what the cases assume: the first document names no unit.
    QCOMPARE(value(m_super, seen), QStringLiteral("abcdef/abcde"));
    QCOMPARE(value(m_super, QStringLiteral("select coalesce(oj, '-') from posl2025.dokument "
                                           "where dokid = '001100000950'")),
             QStringLiteral("-"));
    struct Case
    {
        const char *change; // committed by the installer before the user reads
        const char *user;   // empty: a session with no login
        const char *seen;   // documents/lines
    };
    const Case cases[] = {
        {"", "", "-/-"},
        {"", "ADMIN", "abcdef/abcde"},
        {"", "KOMERC", "e/e"},
        // the sales group works in the first firm only: not c, of firm 002
        {"", "PRODAJA", "ade/ade"},
        // every kind but in a refused unit
        {"delete from root.korisnik_grupa_vd where grupa = '015' and vd = '340';", "PRODAJA",
         "abde/abde"},
        // "*" refused and no kind of its own: nothing
        {"update root.korisnik_grupa_vd set status = null where grupa = '002' and vd <> '*';",
         "KOMERC", "-/-"},
    };
    const auto restore = qScopeGuard([this] {
        m_super->exec(
            QStringLiteral(
                "insert into root.korisnik_grupa_vd (grupa, vd, ievent, uevent, devent, status) "
                "values ('015', '340', '', '', '', false) on conflict (grupa, vd) do nothing;"
                "update root.korisnik_grupa_vd set status = true where grupa = '002' and vd in "
                "('201', '301');"),
            false);
    });
    for (const Case &c : cases) {
        if (*c.change)
            QVERIFY(m_super->exec(QString::fromLatin1(c.change), false).ok);
        const auto conn = m_db.connectAgain();
        QVERIFY(conn);
        const QString user = QString::fromLatin1(c.user);
        QCOMPARE(relogin(conn, user), QString());
        QVERIFY2(
            value(conn, seen) == QString::fromLatin1(c.seen),
            qPrintable(user + u' ' + QString::fromLatin1(c.change) + u": " + value(conn, seen)));
    }
}

// The user's own account and his identity for a firm he may work in; nothing else.
void tst_BezbednostAttacks::mailPasswordGoesToItsUserOnly()
{
    const auto conn = m_db.connectAgain();
    QVERIFY(conn);
    QCOMPARE(relogin(conn, QStringLiteral("KOMERC")), QString());
    QCOMPARE(value(conn, QStringLiteral("select mail_lozinka('')")), QStringLiteral("demo-posta"));
    QCOMPARE(value(conn, QStringLiteral("select mail_lozinka('001')")),
             QStringLiteral("demo-identitet"));
    // The second firm is forbidden to his group.
    QVERIFY(m_super
                ->exec(QStringLiteral(
                           "insert into root.korisnik_identitet (korisnik, klijent, acc_pass) "
                           "values ('02', '002', 'druga');"),
                       false)
                .ok);
    QCOMPARE(value(conn, QStringLiteral("select mail_lozinka('002')")), QString());
    // A password written anew replaces the stored one, of any length; the column keeps the mark.
    const QString longPassword(120, u'x');
    QVERIFY(
        m_super
            ->execParams(QStringLiteral("update root.korisnik set acc_pass=$1 where sifra='02';"),
                         {longPassword}, false)
            .ok);
    QCOMPARE(value(conn, QStringLiteral("select mail_lozinka('')")), longPassword);
    QCOMPARE(value(conn, QStringLiteral("select acc_pass from korisnik where sifra='02'")),
             QStringLiteral("********"));
    QCOMPARE(value(conn, QStringLiteral("select logout(); select coalesce(mail_lozinka(''), '-')")),
             QStringLiteral("-"));
}

// Temporary objects named like every catalog and project object the definer functions use
// change nothing of what they answer.
void tst_BezbednostAttacks::definerFunctionsIgnoreTemporaryObjects()
{
    const auto conn = m_db.connectAgain();
    QVERIFY(conn);
    QCOMPARE(relogin(conn, QStringLiteral("KOMERC")), QString());
    const QString fakes = QStringLiteral(
        "create temp view pg_roles as select rolname, true as rolsuper from pg_catalog.pg_roles;"
        "create temp view pg_stat_activity as select pid, backend_start from "
        "pg_catalog.pg_stat_activity;"
        "create temp table sesija (pid int, pocetak timestamptz, korisnik char(2), kljuc text);"
        "insert into sesija select pg_backend_pid(), now(), '01', null;"
        "create temp table korisnik (sifra char(2), grupa char(3), username char(10), password "
        "text);"
        "insert into korisnik values ('02', '001', 'KOMERC', null);"
        "create temp table korisnik_grupa_klijent (grupa char(3), klijent char(3), status bool);"
        "create temp table korisnik_grupa_vd (grupa char(3), vd char(3), status bool, uevent text);"
        "insert into korisnik_grupa_vd values ('002', '*', true, 'UU,UN,NN,NK,KK');"
        "create temp table klijenti (sifra char(3));"
        "create temp table instalacija (prvi_administrator bool);"
        "insert into instalacija values (true);"
        "create temp table kljuc (kljuc text);"
        "create temp table prijava_pokusaj (korisnik text, broj int, poslednji timestamptz, "
        "zakljucan_do timestamptz);"
        "create temp table prijava_najava (pid int, pocetak timestamptz, korisnik text, karta "
        "bigint);"
        "create temp sequence prijava_karta;"
        "create temp table mail_lozinka (korisnik char(2), klijent char(3), sifra bytea);"
        "create temp table pravilo (tabela text, uslov text);"
        "create temp table godina (godina char(4));"
        "create temp view pg_class as select * from pg_catalog.pg_class where false;"
        "create temp view pg_namespace as select * from pg_catalog.pg_namespace where false;"
        "create temp table dokument (kid char(3), dokid char(12), vd char(3), stt char(1));");
    const ExecOutcome made = conn->exec(fakes, false);
    QVERIFY2(made.ok, qPrintable(made.message));
    struct Case
    {
        const char *sql;
        const char *expected;
    };
    const Case cases[] = {
        {"select log()", "02"},
        {"select administrator()::text", "false"},
        {"select array_to_string(zastita.firme(), ',')", "001,003"},
        {"select zastita.vrste_sve()::text", "false"},
        {"select array_to_string(zastita.vrste_izuzete(), ',')", "201,301"},
        {"select mail_lozinka('001')", "demo-identitet"},
        {"select korisnik_lozinka('01', 'provala')", "ERROR 42501"},
        {"select korisnik_dodaj('66', '001', 'HAKER')", "ERROR 42501"},
        {"select korisnik_izmeni('02', '001', 'KOMERC')", "ERROR 42501"},
        {"select godina_otvori('2026')", "ERROR 42501"},
        {"select length(get_table_ddl('posl2025', null)) > 1000", "t"},
        {"update posl2025.dokument set stt='N' where dokid='001301000901'", "ERROR 42501"},
        // A wrong password or a key that continues nobody's login ends this one.
        {"select funkcije.prijava_najava('ADMIN')", ""},
        {"select count(*) from login('ADMIN', 'pogresna')", "0"},
        {"select coalesce(log(), '--')", "--"},
        {"select sesija_nastavi('0123')::text", "false"},
    };
    for (const Case &c : cases)
        QVERIFY2(value(conn, QString::fromLatin1(c.sql)) == QString::fromUtf8(c.expected),
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(c.sql),
                                                         value(conn, QString::fromLatin1(c.sql)))));
    QVERIFY(m_super
                ->exec(QStringLiteral("revoke temporary on database %1 from %2;")
                           .arg(m_super->quoteIdentifier(m_db.name()),
                                m_super->quoteIdentifier(m_db.role())),
                       false)
                .ok);
}

// Posting keeps its work tables in the session from call to call. Tables of those names that the
// workstation role made first, with a trigger of its own and the owner let in, are refused
// before any of them is touched: the trigger would run as the owner of the posting.
void tst_BezbednostAttacks::postingUsesOnlyItsOwnWorkTables()
{
    const auto conn = m_db.connectAgain();
    QVERIFY(conn);
    // an installation's workstation role keeps temporary tables (zpvdb grants it)
    const QString temporary = QStringLiteral("%1 temporary on database %2 %3 %4;");
    const auto temp = [&](const char *how, const char *to) {
        return m_super
            ->exec(temporary.arg(QString::fromLatin1(how), m_super->quoteIdentifier(m_db.name()),
                                 QString::fromLatin1(to), m_super->quoteIdentifier(m_db.role())),
                   false)
            .ok;
    };
    QVERIFY(temp("grant", "to"));
    QCOMPARE(relogin(conn, QStringLiteral("KOMERC")), QString());
    QVERIFY(
        conn->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"), false)
            .ok);
    QString planted =
        QStringLiteral("create function pg_temp.otmica() returns trigger language plpgsql as "
                       "$$ begin raise exception 'OTMICA kao %', current_user; end $$;");
    for (const char *table : {"kv_dok", "kv_rp", "kv_model", "kv_pdv", "kv_fu", "kv_red", "kv_cs",
                              "kv_gk", "kv_pn", "kv_nove", "kv_greska"})
        planted += QStringLiteral("create temp table %1 (dokid char(12));"
                                  "create trigger otmica before insert or delete or truncate on %1 "
                                  "for each statement execute function pg_temp.otmica();"
                                  "grant all on %1 to zpv_vlasnik;")
                       .arg(QString::fromLatin1(table));
    const ExecOutcome made = conn->exec(planted, false);
    QVERIFY2(made.ok, qPrintable(made.message));
    const QString ledger = QStringLiteral(
        "select count(*) || ':' || coalesce(sum(dug), 0) from posl2025.gknjiga where kid = '001' "
        "and dokid = '001201000901'");
    const QString before = value(m_super, ledger);
    for (const char *sql :
         {"select funkcije.kontiranje('001', '001201000901')",
          "select * from funkcije.kontiranje_vise('001', array['001201000901'])"}) {
        const ExecOutcome posted = conn->exec(QString::fromLatin1(sql), false);
        QVERIFY2(
            !posted.ok &&
                posted.message.contains(QStringLiteral(
                    "radne tabele knjiženja u ovoj sesiji nije napravilo knjiženje")) &&
                !posted.message.contains(QStringLiteral("OTMICA")),
            qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(sql), posted.message)));
    }
    QCOMPARE(value(m_super, ledger), before);
    QVERIFY(temp("revoke", "from"));
}

QTEST_GUILESS_MAIN(tst_BezbednostAttacks)
#include "tst_attacks.moc"

void tst_BezbednostAttacks::everyTableHasItsWriters_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("faults");
    const QString scratch =
        QStringLiteral("set role zpv_vlasnik; create table root.tst_razred (a int, kid char(3)); "
                       "reset role; ");
    const QString classed =
        scratch + QStringLiteral("insert into zastita.tabela_razred (tabela, redovi, razred) "
                                 "values ('root.tst_razred', %1); ");
    QTest::newRow("as it is") << QString() << QStringList();
    QTest::newRow("a table added without a class")
        << scratch << QStringList{u"root.tst_razred: the register gives it no class"_qs};
    QTest::newRow("administrators' without their guard")
        << classed.arg(u"'', 'administrator'"_qs)
        << QStringList{u"root.tst_razred: administrators' table without zastita_admin"_qs};
    QTest::newRow("administrators' with it")
        << classed.arg(u"'', 'administrator'"_qs) +
               u"select zastita.administratorska('root.tst_razred');"_qs
        << QStringList();
    QTest::newRow("administrators' guard on a free table")
        << scratch + u"insert into zastita.tabela_razred values ('root.tst_razred', '', "
                     u"'slobodno', null, '', 'proba'); "
                     "select zastita.administratorska('root.tst_razred');"_qs
        << QStringList{u"root.tst_razred: zastita_admin on a table of another class"_qs};
    QTest::newRow("documents' rules without the firm's policy")
        << classed.arg(u"'', 'dokument'"_qs)
        << QStringList{u"root.tst_razred: documents' rules without the firm's policy"_qs};
    QTest::newRow("documents' rules with it")
        << classed.arg(u"'', 'dokument'"_qs) +
               u"select zastita.pravilo_firme('root.tst_razred', 'kid');"_qs
        << QStringList();
    QTest::newRow("rows of the owner without the row guard")
        << classed.arg(u"'', 'dokument'"_qs) +
               u"select zastita.pravilo_firme('root.tst_razred', 'kid'); insert into "
               u"zastita.tabela_razred "
               "(tabela, redovi, razred) values ('root.tst_razred', 'a = 1', 'vlasnik');"_qs
        << QStringList{u"root.tst_razred: a class of its rows without zastita_redovi"_qs};
    QTest::newRow("a year's row guard dropped")
        << u"drop trigger zastita_redovi on posl2024.kasa_stav;"_qs
        << QStringList{u"posl2024.kasa_stav: a class of its rows without zastita_redovi"_qs};
    QTest::newRow("a log open to changes")
        << u"create policy proba on root.korisnik_act_mail for update using (true);"_qs
        << QStringList{u"root.korisnik_act_mail: a log that lets rows be changed"_qs};
    QTest::newRow("a module table read by other modules than write it")
        << u"update zastita.pravilo_modul set moduli = '{ZARADE}' where tabela = 'root.radnici_obustave';"_qs
        << QStringList{
               u"root.radnici_obustave: read by modules {ZARADE}, written by {RADNICI,ZARADE}"_qs};
}

// Every table of the database has its writers' class in the register, and each class has the
// guards that keep it: each case changes the catalogue in a rolled-back transaction.
void tst_BezbednostAttacks::everyTableHasItsWriters()
{
    QFETCH(QString, change);
    QFETCH(QStringList, faults);
    const QString role = value(m_db.connection(), QStringLiteral("select current_user"));
    QVERIFY(!role.isEmpty() && !role.startsWith(u"ERROR"));
    QVERIFY(m_super->exec(QStringLiteral("begin;"), false).ok);
    const auto rollback =
        qScopeGuard([this] { m_super->exec(QStringLiteral("rollback;"), false); });
    if (!change.isEmpty()) {
        const ExecOutcome out = m_super->exec(change, false);
        QVERIFY2(out.ok, qPrintable(out.message));
    }
    const ExecOutcome out = m_super->exec(kWriterFaults.arg(role), false);
    QVERIFY2(out.ok, qPrintable(out.message));
    QStringList found;
    for (int r = 0; out.result && r < out.result->rows(); ++r)
        found << out.result->rawText(r, 0);
    QCOMPARE(found, faults);
}

// Each class refuses in its own words, naming the table (and the modules of a module's class).
void tst_BezbednostAttacks::refusalsSayWhoWrites()
{
    struct Case
    {
        const char *user; // empty: a session with no login
        const char *sql;
        const char *said;
    };
    const Case cases[] = {
        {"", "update komitenti set naziv = 'Napad'",
         "Upis u tabelu komitenti nije dozvoljen bez prijave korisnika."},
        {"KOMERC", "update posl2025.kasa_dok set iznos = 0",
         "Podatke tabele kasa_dok vodi sam program: ne menjaju se neposredno."},
        {"PRODAJA", "update posl2025.komitenti_saldo set stanje = 0",
         "Podatke tabele komitenti_saldo vodi sam program: ne menjaju se neposredno."},
        {"PRODAJA", "update komitenti set naziv = 'Napad'",
         "Podatke tabele komitenti menja samo korisnik s pravom na KOMITENTI."},
        {"KOMERC", "update partneri set pib = '999999999' where sifra = '00101'",
         "Podatke tabele partneri menja samo korisnik s pravom na PARTNERI."},
        {"KOMERC", "update radnici_obustave set iznos = 50000",
         "Podatke tabele radnici_obustave menja samo korisnik s pravom na RADNICI ili ZARADE."},
        {"KOMERC", "update tekuci set rn_racun = '9999999999999' where entitet = 'P'",
         "Ove redove tabele tekuci (entitet = 'P') menja samo korisnik s pravom na PARTNERI ili "
         "BANKE."},
        {"PRODAJA", "delete from avans where vrsta = 'R'",
         "Ove redove tabele avans vodi sam program: ne menjaju se neposredno (vrsta = 'R')."},
        {"PRODAJA", "delete from posl2025.kasa_stav where kid = '001'",
         "Ove redove tabele kasa_stav vodi sam program"},
        {"KOMERC", "delete from korisnik_act_mail",
         "Dnevnik korisnik_act_mail se samo dopisuje: upisani redovi se ne menjaju i ne brišu."},
        {"ADMIN", "update korisnik_act_print set info = ''",
         "Dnevnik korisnik_act_print se samo dopisuje"},
        {"KOMERC", "select funkcije.tavio_slika_upisi('001', '', 1, 'x'::bytea)",
         "Slike reona menja samo korisnik s pravom na TAVIO."},
    };
    for (const Case &c : cases) {
        const auto conn = m_db.connectAgain();
        QVERIFY(conn);
        QCOMPARE(relogin(conn, QString::fromLatin1(c.user)), QString());
        conn->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025; begin;"),
                   false);
        const ExecOutcome out = conn->exec(QString::fromLatin1(c.sql), false);
        conn->exec(QStringLiteral("rollback;"), false);
        QVERIFY2(!out.ok && out.sqlState == u"42501" &&
                     out.message.contains(QString::fromUtf8(c.said)),
                 qPrintable(QStringLiteral("%1 %2: %3")
                                .arg(QString::fromLatin1(c.user), QString::fromLatin1(c.sql),
                                     out.message)));
    }
}
