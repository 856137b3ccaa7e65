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

const QStringList racuni = {
    QStringLiteral("from (select *"),
    QStringLiteral("from dokument"),
    QStringLiteral("where kid=$KID"),
    QStringLiteral("and objekat=$MAGACIN"),
    QStringLiteral("and vd=$VD"),
    QStringLiteral("and extract(month from rac_datum)=$MESEC) d"),
    QStringLiteral("left outer join komitenti k on k.klijent=d.kid and k.sifra=d.sifra"),
};

const QStringList trazMesta = QStringList{QStringLiteral("select distinct k.mesto as sifra, m.naziv as naziv")}
                              + racuni
                              + QStringList{QStringLiteral("left outer join adr_mesta m on m.drzava=k.drzava and "
                                                           "m.sifra=k.mesto"),
                                            QStringLiteral("order by m.naziv;")};

const QStringList trazUlice = QStringList{QStringLiteral("select distinct k.ulica as sifra, u.naziv as naziv")}
                              + racuni
                              + QStringList{QStringLiteral("left outer join adr_ulice u on u.drzava=k.drzava and "
                                                           "u.mesto=k.mesto and u.sifra=k.ulica"),
                                            QStringLiteral("where k.mesto=$MESTO"),
                                            QStringLiteral("order by u.naziv;")};

const QStringList trazKomitenti = QStringList{QStringLiteral("select k.sifra, k.naziv")}
                                  + racuni
                                  + QStringList{QStringLiteral("where k.mesto=$MESTO and k.ulica=$ULICA"),
                                                QStringLiteral("order by k.naziv;")};

const QStringList stampa = QStringList{QStringLiteral("select d.broj")}
                           + racuni
                           + QStringList{QStringLiteral("left outer join adr_mesta m on m.drzava=k.drzava and "
                                                        "m.sifra=k.mesto"),
                                         QStringLiteral("left outer join adr_ulice u on u.drzava=k.drzava and "
                                                        "u.mesto=k.mesto and u.sifra=k.ulica"),
                                         QStringLiteral("where true @FLTMESTO @FLTULICA @FLTSIFRA"),
                                         QStringLiteral("order by m.naziv, u.naziv, k.naziv;")};

const QString artShema = QStringLiteral("select maska from magacini where klijent=$KLIJENT and sifra=$SIFRA;");

} // namespace zpv::utilon::sql
