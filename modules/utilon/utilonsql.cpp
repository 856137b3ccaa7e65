#include "modules/utilon/utilonsql.h"

namespace zpv::utilon::sql {

const QStringList mesta = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from mbroj($KLIJENT)"),
    QStringLiteral("where vid='8'"),
    QStringLiteral("order by sifra;"),
};

const QStringList meseci = {
    QStringLiteral("select LPad(mesec::text,2,'0')||' Mesec' as naziv, mesec as sifra"),
    QStringLiteral("from (select distinct extract(month from rac_datum) as mesec"),
    QStringLiteral("from dokument"),
    QStringLiteral("where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD) m"),
    QStringLiteral("order by mesec desc;"),
};

const QString racuni =
    QStringLiteral(" from (select * from dokument where kid=$1 and objekat=$2 and vd=$3"
                   " and extract(month from rac_datum)=nullif($4, '')::numeric) d"
                   " left outer join komitenti k on k.klijent=d.kid and k.sifra=d.sifra");

const QString trazMesta =
    QStringLiteral("select distinct k.mesto as sifra, m.naziv as naziv") + racuni +
    QStringLiteral(" left outer join adr_mesta m on m.drzava=k.drzava and m.sifra=k.mesto"
                   " order by m.naziv;");

const QString trazUlice =
    QStringLiteral("select distinct k.ulica as sifra, u.naziv as naziv") + racuni +
    QStringLiteral(" left outer join adr_ulice u on u.drzava=k.drzava and u.mesto=k.mesto"
                   " and u.sifra=k.ulica where k.mesto=nullif($5, '') order by u.naziv;");

const QString trazKomitenti =
    QStringLiteral("select k.sifra, k.naziv") + racuni +
    QStringLiteral(" where k.mesto=nullif($5, '') and k.ulica=nullif($6, '')"
                   " order by k.naziv;");

// A code not set (customers without a place or street) filters for the missing value.
const QString stampa =
    QStringLiteral("select d.broj") + racuni +
    QStringLiteral(" left outer join adr_mesta m on m.drzava=k.drzava and m.sifra=k.mesto"
                   " left outer join adr_ulice u on u.drzava=k.drzava and u.mesto=k.mesto"
                   " and u.sifra=k.ulica"
                   " where k.mesto is not distinct from nullif($5, '')"
                   " and ($8::integer < 1 or k.ulica is not distinct from nullif($6, ''))"
                   " and ($8::integer < 2 or k.sifra is not distinct from nullif($7, ''))"
                   " order by m.naziv, u.naziv, k.naziv;");

// firm, object
const QString artShema =
    QStringLiteral("select maska from magacini where klijent=$1 and sifra=$2;");

} // namespace zpv::utilon::sql
