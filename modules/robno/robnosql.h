#pragma once

#include <QStringList>

// The goods windows' statements, each a template of lines (joined with CR LF) whose $NAME
// places take the query's members as literals and @NAME places the texts the windows build.
namespace zpv::robno::sql {

// The stock card: its rows and its sums before and within the period.
extern const QStringList kartica;
extern const QStringList karticaSume;
extern const QStringList karticaKraj;
// The names of the kinds listed in $1 (codes joined by ",").
extern const QString karticaVrste;
// The cash-register day: the item's receipt rows of one day, and one receipt's lines.
extern const QStringList kasaDan;
extern const QStringList kasaRacun;
// The item's stock in every object of its catalogue.
extern const QStringList infoStanja;
// The item's price changes in one object, newest first.
extern const QStringList istorijaCena;
// The item's properties per object, on table lager.
extern const QStringList osobine;
// The norm links window: objects of the catalogue, its norm documents, the item's links.
extern const QStringList rnalObjekti;
extern const QStringList rnalNormativi;
extern const QStringList rnalVeze;
// The filter panel's database lists.
extern const QStringList filterGrupe;
extern const QStringList filterTipovi;
extern const QStringList filterTarife;
extern const QStringList filterDobavljaci;
extern const QStringList filterProizvodjaci;

} // namespace zpv::robno::sql

namespace zpv::robno::sql {
// The seven properties of the stock rows whose oids are given ($8, an array), bound values.
extern const QString osobineUpis;
} // namespace zpv::robno::sql
