#include "modules/artikli/artiklisql.h"

namespace zpv::artikli::stmt {

const QStringList catalogueList = {
    "select sifra, naziv, status, oid",
    "from artikli_msk",
    "where case when $SVOJI then sifra in (select distinct maska from magacini where klijent=$KLIJENT "
    "and vrsta<>'9') else true end #OID",
    "order by sifra;"};
const QString nextCatalogue = "select funkcije.sifra_sledeca('root.artikli_msk', 6);";

// Codes hold only digits and blanks (a check on the table), which the collation orders as
// their bytes do: sorting them under "C" gives its order without its cost.
const QStringList browse = {
    "select false as sel, sifra as id, orgsifra as sifra, naziv::char($ARTLEN) as naziv, barkod, jm, "
    "tarifa, tip, tez_neto as masa, status as stt, oid",
    "from artikli",
    "where maska=$MASKA @FILTER #OID",
    "order by orgsifra collate \"C\";"};
const QStringList orgList = {"select sifra||' '||naziv as naziv, sifra", "from artikli_org",
                             "where maska=$MASKA", "order by sifra;"};
const QStringList groupList = {"select sifra||' '||naziv as naziv, sifra", "from artikli_grp",
                               "order by sifra;"};
const QStringList typeList = {"select sifra||' '||naziv as naziv, sifra", "from artikli_tip",
                              "order by sifra;"};
const QStringList tariffList = {"select sifra||' '||stopa||'% '||naziv as naziv, sifra", "from tarife",
                                "order by sifra;"};
const QString activeGroups =
    "select sifra||' '||naziv as naziv from artikli_grp where status=true order by sifra;";

const QString bySifra = " and orgsifra=$SIFRA";
// The same form as the fiscal and purchasing windows' item searches, so the one trigram index of
// to_ascii(naziv) serves them all: a second index of it under "C" made this search about 25 ms
// faster at 10,000 hits, but every imported item paid for writing both.
const QString byNaziv = " and to_ascii(naziv) ilike to_ascii('%@NAZIV%')";
const QString byBarkod =
    " and sifra in (select sifra from artikli_bkd where maska=$MASKA and barkod=$BARKOD)";
const QString byProizv = " and proizvodjac=$PROIZV";
const QString byOrgGrp = " and org_grp=$ORGGRP";
const QString byGrupa =
    " and sifra in (select sifra from artikli_lnk where maska=$MASKA and grupa=$GRUPA)";
const QString byTip = " and tip=$TIP";
const QString byTarifa = " and tarifa=$TARIFA";
const QString byStatus = " and status=$STATUS";
// $1 what was typed, $2 the same as a LIKE pattern's content.
const QString producers = "select sifra, pib, naziv from partneri "
                          "where sifra=$1 or pib=$1 or mb=$1 or to_ascii(naziv) ilike to_ascii('%' "
                          "|| $2 || '%') order by naziv";
const QString oneItem = "and sifra=$ID";

// $1 the catalogue, $2 the items' codes as one array.
const QString exportRows =
    "select sifra, orgsifra, naziv, barkod, jm, tarifa, tez_bruto, tez_neto, zap_x_dim, zap_y_dim, "
    "zap_z_dim, zap_vred, proizvodjac, tip, status, aktivan "
    "from artikli where maska=$1 and sifra = any($2::bpchar[]) order by sifra";
// $1 the catalogue, $2 the group, $3 the items' codes as one array.
const QString joinGroup =
    "insert into artikli_lnk (maska,sifra,grupa,status) "
    "select $1::bpchar as maska, r.sifra, $2::bpchar as grupa, true from unnest($3::text[]) "
    "r(sifra) "
    "where r.sifra not in (select sifra from artikli_lnk where maska=$1::bpchar)";
const QString leaveGroup =
    "delete from artikli_lnk where maska=$1 and grupa=$2 and sifra = any($3::bpchar[])";
// $1 the catalogue, $2 the item, $3 to $5 whether the declaration, the information and the photo
// are read.
const QString details = "select case when $3::boolean then deklaracija else '' end as dekl, "
                        "case when $4::boolean then info else '' end as info, "
                        "case when $5::boolean then encode(slika,'hex') else '' end as foto "
                        "from artikli_inf where maska=$1 and sifra=$2";

} // namespace zpv::artikli::stmt
