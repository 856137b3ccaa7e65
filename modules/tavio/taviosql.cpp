#include "modules/tavio/taviosql.h"

namespace zpv::tavio::sql {

const QString areaList =
    u"select sifra, naziv, slika from tavio_reoni where klijent=$1 and objekat=$2 order by sifra"_qs;

const QString tableList =
    u"select reon, sifra, naziv, pozicija[1] as pozx, pozicija[2] as pozy, velicina[1] as velx, "
    u"velicina[2] as vely "
    "from tavio_stolovi where klijent=$1 and objekat=$2 and reon=$3::int order by sifra"_qs;

// The code comes from the server, under a lock of the firm's plan.
const QString areaInsert =
    u"insert into tavio_reoni (klijent,objekat,naziv) values ($1,$2,$3) returning sifra"_qs;

const QString areaRename =
    u"update tavio_reoni set naziv=$4 where klijent=$1 and objekat=$2 and sifra=$3::int"_qs;

// The area's picture goes with its row (a trigger of the server).
const QString areaTablesDelete =
    u"delete from tavio_stolovi where klijent=$1 and objekat=$2 and reon=$3::int"_qs;
const QString areaDelete =
    u"delete from tavio_reoni where klijent=$1 and objekat=$2 and sifra=$3::int"_qs;

// Code and label (the code as digits) come from the server.
const QString tableInsert =
    u"insert into tavio_stolovi (klijent,objekat,reon,naziv,pozicija,velicina) "
    "values ($1,$2,$3::int,null,$4::int[],$5::int[]) returning sifra"_qs;

const QString tableRename =
    u"update tavio_stolovi set naziv=$5 where klijent=$1 and objekat=$2 and reon=$3::int and sifra=$4::int"_qs;

const QString tableDelete =
    u"delete from tavio_stolovi where klijent=$1 and objekat=$2 and reon=$3::int and sifra=$4::int"_qs;

const QString tableStore = u"update tavio_stolovi set pozicija=$5::int[], velicina=$6::int[] "
                           "where klijent=$1 and objekat=$2 and reon=$3::int and sifra=$4::int"_qs;

const QString tablePlace =
    u"select pozicija[1] as pozx, pozicija[2] as pozy, velicina[1] as velx, velicina[2] as vely "
    "from tavio_stolovi where klijent=$1 and objekat=$2 and reon=$3::int and sifra=$4::int"_qs;

const QStringList articleSearch{
    u"select sifra, naziv"_qs,
    u"from artikli"_qs,
    u"where sifra not in (select artikal from grupa_sif where artikal<>$BUFFER)"_qs,
    u"and (sifra=$BUFFER or to_ascii(naziv) ilike to_ascii('%@BUFFER%'))"_qs,
    u"order by naziv;"_qs,
};

const QString hdrLoad = u"select sifra as id, naziv from grupa order by sifra"_qs;

const QString grpLoad =
    u"select sifra as id, naziv from grupa_kat where grupa=$1 order by sifra"_qs;

const QString artLoad = u"select g.sifra as id, a.sifra, a.naziv from (select * from grupa_sif "
                        u"where grupa=$1 and kategorija=$2) g "
                        "left outer join artikli a on a.sifra=g.artikal order by sifra"_qs;

const LevelStatements groupLevel{
    u"select true as ok from grupa where sifra=$1"_qs,
    u"update grupa set naziv=$2 where sifra=$1"_qs,
    u"insert into grupa (sifra,naziv) values ($1,$2)"_qs,
    u"delete from grupa where sifra=$1"_qs,
};

const LevelStatements categoryLevel{
    u"select true as ok from grupa_kat where grupa=$1 and sifra=$2"_qs,
    u"update grupa_kat set naziv=$3 where grupa=$1 and sifra=$2"_qs,
    u"insert into grupa_kat (grupa,sifra,naziv) values ($1,$2,$3)"_qs,
    u"delete from grupa_kat where grupa=$1 and sifra=$2"_qs,
};

const LevelStatements articleLevel{
    u"select true as ok from grupa_sif where grupa=$1 and kategorija=$2 and sifra=$3"_qs,
    u"update grupa_sif set artikal=$4 where grupa=$1 and kategorija=$2 and sifra=$3"_qs,
    u"insert into grupa_sif (grupa,kategorija,sifra,artikal) values ($1,$2,$3,$4)"_qs,
    u"delete from grupa_sif where grupa=$1 and kategorija=$2 and sifra=$3"_qs,
};

} // namespace zpv::tavio::sql
