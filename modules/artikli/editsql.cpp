#include "modules/artikli/editsql.h"

namespace zpv::artikli::stmt {

const QStringList freeCodes = {
    "select s.org_sif as naziv, s.org_sif as sifra",
    "from (select lpad(generate_series::char(4),4,'0')::char(4) as org_sif",
    "from generate_series(1,9999) ) s",
    "where s.org_sif not in (select org_sif from artikli where maska=$MASKA and org_grp=$GRUPA)",
    "limit $LIMIT;"};
const QStringList units = {"select sifra||' '||naziv as naziv, sifra", "from artikli_jm", "order by sifra;"};
const QStringList tariffs = {
    "select (sifra||' '||lpad(stopa::text,5,' ')||'% '||naziv)::char(25) as naziv, sifra",
    "from tarife", "where obveznik=$OBVEZNIK", "order by sifra;"};
const QStringList types = {"select sifra||' '||naziv as naziv, sifra", "from artikli_tip", "order by sifra;"};
// $1 the catalogue.
const QString orgGroups = "select sifra, naziv from artikli_org where maska=$1 order by sifra";
// $1 the catalogue, $2 the item.
const QString itemForEdit =
    "select a.org_grp, a.org_sif, a.naziv, a.barkod, a.jm, a.tarifa, a.tez_bruto, a.tez_neto, "
    "a.zap_x_dim, "
    "a.zap_y_dim, a.zap_z_dim, a.proizvodjac, a.tip, i.deklaracija, i.info, a.status "
    "from (select * from artikli where maska=$1 and sifra=$2) a "
    "left outer join artikli_inf i on i.maska=a.maska and i.sifra=a.sifra";
// $1 what was typed, $2 the same as a LIKE pattern's content.
const QString producerSearch = "select sifra, pib, naziv, adresa, mesto from partneri "
                               "where sifra=$1 or pib=$1 or MB=$1 or to_ascii(naziv) ilike "
                               "to_ascii('%' || $2 || '%') order by naziv";
// $1 the producer's code.
const QString producerByCode =
    "select sifra, pib, naziv, adresa, mesto from partneri where sifra=$1";
// The save: a list left unchosen goes as "" and is stored as NULL (nullif); the numbers too,
// should a field give none. $1 the catalogue, $2 orgsifra, $3 name, $4 barcode, $5 unit,
// $6 tariff, $7 type, $8 producer, $9-$13 gross, net, width, height, depth, $14 status.
const QString insertItem =
    "insert into artikli (maska, orgsifra, naziv, barkod, jm, tarifa, tip, proizvodjac, tez_bruto, "
    "tez_neto, zap_x_dim, zap_y_dim, zap_z_dim, status) "
    "values ($1, $2, $3, $4, nullif($5, ''), nullif($6, '')::int, nullif($7, ''), $8, "
    "nullif($9, '')::numeric, nullif($10, '')::numeric, nullif($11, '')::numeric, "
    "nullif($12, '')::numeric, nullif($13, '')::numeric, $14::boolean) "
    "returning sifra";
// $1 the catalogue, $2 the item, $3 declaration, $4 info ("" for none: NULL).
const QString updateInfo =
    "update artikli_inf set deklaracija = nullif($3, ''), info = nullif($4, '') "
    "where maska = $1 and sifra = $2";
// $1 the catalogue, $2 the item, $3 org_grp, $4 org_sif, then $5-$17 as $2-$14 of insertItem.
const QString updateItem =
    "update artikli set org_grp = $3, org_sif = $4, orgsifra = $5, naziv = $6, barkod = $7, "
    "jm = nullif($8, ''), tarifa = nullif($9, '')::int, tip = nullif($10, ''), proizvodjac = $11, "
    "tez_bruto = nullif($12, '')::numeric, tez_neto = nullif($13, '')::numeric, "
    "zap_x_dim = nullif($14, '')::numeric, zap_y_dim = nullif($15, '')::numeric, "
    "zap_z_dim = nullif($16, '')::numeric, status = $17::boolean "
    "where maska = $1 and sifra = $2";
// $1 the catalogue, $2 the item, $3 unit, $4-$8 gross, net, width, height, depth.
const QString updateItemPak =
    "update artikli_pak set jm = nullif($3, ''), komada = 1, tez_bruto = nullif($4, '')::numeric, "
    "tez_neto = nullif($5, '')::numeric, zap_x_dim = nullif($6, '')::numeric, "
    "zap_y_dim = nullif($7, '')::numeric, zap_z_dim = nullif($8, '')::numeric "
    "where maska = $1 and sifra = $2 and pakovanje = 'JP'";

const QStringList otherCatalogues = {"select sifra||' '||naziv as naziv, sifra", "from artikli_msk",
                                     "where sifra<>$MASKA", "order by sifra;"};
// The item editor's statements take the item's key ($1 catalogue, $2 item), then what follows.
const QString wholeItem = "select * from artikli where maska=$1 and sifra=$2";
// $1 the catalogue, $2 the item.
const QString deleteItem = "delete from artikli where maska=$1 and sifra=$2";

// NOLINTBEGIN(bugprone-suspicious-missing-comma): SQL lines split for width
const QStringList pakLevels = {
    "select jp.jm as jp_jm, jp.tez_neto as jp_neto, jp.tez_bruto as jp_bruto, jp.zap_x_dim as "
    "jp_x, "
    "jp.zap_y_dim as jp_y, jp.zap_z_dim as jp_z,",
    "case when kp.sifra is not null then true else false end as kp,",
    "kp.jm as kp_jm, kp.komada as kp_kom, kp.tez_bruto as kp_bruto, kp.zap_x_dim as kp_x, "
    "kp.zap_y_dim as kp_y, "
    "kp.zap_z_dim as kp_z,",
    "case when tp.sifra is not null then true else false end as tp,",
    "tp.jm as tp_jm, tp.komada as tp_kom, tp.tez_bruto as tp_bruto, tp.zap_x_dim as tp_x, "
    "tp.zap_y_dim as tp_y, "
    "tp.zap_z_dim as tp_z,",
    "case when zp.sifra is not null then true else false end as zp,",
    "zp.jm as zp_jm, zp.komada as zp_kom, zp.tez_bruto as zp_bruto, zp.zap_x_dim as zp_x, "
    "zp.zap_y_dim as zp_y, "
    "zp.zap_z_dim as zp_z",
    "from (select $1::char(6) as maska, $2::char(6) as sifra) a",
    "left outer join artikli_pak jp on jp.maska=a.maska and jp.sifra=a.sifra and jp.pakovanje='JP'",
    "left outer join artikli_pak kp on kp.maska=a.maska and kp.sifra=a.sifra and kp.pakovanje='KP'",
    "left outer join artikli_pak tp on tp.maska=a.maska and tp.sifra=a.sifra and tp.pakovanje='TP'",
    "left outer join artikli_pak zp on zp.maska=a.maska and zp.sifra=a.sifra and "
    "zp.pakovanje='ZP';"};
// NOLINTEND(bugprone-suspicious-missing-comma)
// The packaging page's writes after the item's key: the unit's measures ($3 unit of measure,
// $4 gross, $5 net, $6 to $8 the dimensions, $9 the volume); a level's removal and insert ($3
// the level, then $4 unit of measure, $5 pieces, $6 gross, $7 to $9 the dimensions, $10 the
// volume).
const QString pakItem =
    "update artikli set jm=$3, tez_bruto=$4, tez_neto=$5, zap_x_dim=$6, zap_y_dim=$7, "
    "zap_z_dim=$8, zap_vred=$9 where maska=$1 and sifra=$2";
const QString pakUnit =
    "update artikli_pak set jm=$3, komada=1, tez_bruto=$4, tez_neto=$5, zap_x_dim=$6, "
    "zap_y_dim=$7, zap_z_dim=$8, zap_vred=$9 where maska=$1 and sifra=$2 and pakovanje='JP'";
const QString pakRemove = "delete from artikli_pak where maska=$1 and sifra=$2 and pakovanje=$3";
const QString pakInsert =
    "insert into artikli_pak "
    "(maska,sifra,pakovanje,jm,komada,tez_bruto,tez_neto,zap_x_dim,zap_y_dim,zap_z_dim,"
    "zap_vred) values ($1,$2,$3,$4,$5,$6,0,$7,$8,$9,$10)";

// $3 the packaging level.
const QString bkdList =
    "select barkod from artikli_bkd where maska=$1 and sifra=$2 and pakovanje=$3 order by barkod";
// $3 the barcode, $4 the packaging level.
const QString bkdAdd =
    "insert into artikli_bkd (maska,barkod,sifra,pakovanje) values ($1,$3,$2,$4)";
// A barcode's removal ($1 the catalogue, $2 the barcode), then the item's own barcode emptied
// when it was that one ($3 the line's mark, "*").
const QString bkdDel = "delete from artikli_bkd where maska=$1 and barkod=$2";
const QString bkdDelDefault = "update artikli set barkod=case when $3::text='*' then '' else "
                              "barkod end where maska=$1 and sifra=$2";
// $3 the barcode.
const QString bkdDef = "update artikli set barkod=$3 where maska=$1 and sifra=$2";

const QString grpLists =
    "select g.sifra, g.naziv, case when l.sifra is not null then true else false end as link "
    "from artikli_grp g left outer join artikli_lnk l on l.maska=$1 and l.sifra=$2 and "
    "l.grupa=g.sifra "
    "order by g.sifra";
// $3 the group.
const QString grpJoin = "insert into artikli_lnk (maska,sifra,grupa) values ($1,$2,$3)";
const QString grpLeave = "delete from artikli_lnk where maska=$1 and sifra=$2 and grupa=$3";

const QString lnkList =
    "select a.maska, a.sifra as id, a.orgsifra as sifra, a.naziv as naziv "
    "from (select odr_maska as maska, odr_sifra as sifra from artikli_lnk_lnk where izv_maska=$1 "
    "and izv_sifra=$2) l "
    "left outer join artikli a on a.maska=l.maska and a.sifra=l.sifra order by a.maska, a.orgsifra";
// $1 the catalogue, $2 what was typed, $3 the same as a LIKE pattern's content.
const QString lnkSearch = "select orgsifra as sifra, naziv, jm, sifra as id from artikli "
                          "where maska=$1 and ( orgsifra=$2 or barkod=$2 or to_ascii(naziv) ilike "
                          "to_ascii('%' || $3 || '%') ) "
                          "order by naziv";
// A link's statements take the source item ($1 catalogue, $2 item) and the target ($3, $4).
const QString lnkInto =
    "select odr_sifra from artikli_lnk_lnk where izv_maska=$1 and izv_sifra=$2 and odr_maska=$3";
const QString lnkAdd =
    "insert into artikli_lnk_lnk (izv_maska,izv_sifra,odr_maska,odr_sifra) values ($1,$2,$3,$4)";
const QString lnkDel = "delete from artikli_lnk_lnk where izv_maska=$1 and izv_sifra=$2 and "
                       "odr_maska=$3 and odr_sifra=$4";
const QString lnkDelMirror = "delete from artikli_lnk_lnk where izv_maska=$3 and izv_sifra=$4 and "
                             "odr_maska=$1 and odr_sifra=$2";
// Every link of the source item ($1 catalogue, $2 item), from it or to it.
const QString lnkDelAll = "delete from artikli_lnk_lnk where izv_maska=$1 and izv_sifra=$2";
const QString lnkDelAllMirror = "delete from artikli_lnk_lnk where odr_maska=$1 and odr_sifra=$2";
const QString lnkRatio = "select case when a1.tez_neto=0 then 1 else a1.tez_neto end as izvmasa, "
                         "a1.jm as izvjm, case when "
                         "a2.tez_neto=0 then 1 else a2.tez_neto end as odrmasa, a2.jm as odrjm "
                         "from (select tez_neto, jm from artikli where maska=$1 and sifra=$2) a1, "
                         "(select tez_neto, jm from artikli where maska=$3 and sifra=$4) a2";

const QString modList =
    "select mod, naziv, poredak from artikli_mod where maska=$1 and sifra=$2 order by poredak";
const QString modNext =
    "select max(poredak) as poredak, max(mod) as mod from artikli_mod where maska=$1 and sifra=$2";
// $3 the modifier, $4 its order, $5 its name.
const QString modAdd =
    "insert into artikli_mod (maska,sifra,mod,poredak,naziv) values ($1,$2,$3,$4,$5)";
const QString modUpd =
    "update artikli_mod set poredak=$4, naziv=$5 where maska=$1 and sifra=$2 and mod=$3";
// $3 the modifier.
const QString modDel = "delete from artikli_mod where maska=$1 and sifra=$2 and mod=$3";
const QString modDelAll = "delete from artikli_mod where maska=$1 and sifra=$2";

} // namespace zpv::artikli::stmt
