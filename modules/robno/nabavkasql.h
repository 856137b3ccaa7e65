#pragma once

#include <QString>
#include <QStringList>

// The purchasing windows' statements: the supplier price list and the requisition. Templates
// of lines (joined with CR LF) whose $NAME places take the query's members as literals and
// whose @NAME places take the texts the windows build from fixed lists and numbers.
namespace zpv::robno::sql {

// The price list's placeholder row, its search and the other suppliers' terms of one item.
extern const QStringList cenPrazno;
extern const QStringList cenTrazi;
extern const QStringList cenOstali;
// The supplier look-up by code, tax number, registration number or name: $1 the typed text, $2
// the same as a LIKE pattern (likeEscaped).
extern const QString cenPartner;
// One supplier's terms of one item: entered, corrected, deleted (bound values $1...).
extern const QString cenUnos;
extern const QString cenIspravka;
extern const QString cenBrisanje;
// The bulk rebate or margin: the listed items' terms corrected ($1 the value, $2 the terms'
// oids) and the missing ones made ($1 firm, $2 supplier, $3 the value, $4 the item codes).
extern const QString cenRabatIspravka;
extern const QString cenMarzaIspravka;
extern const QString cenRabatUnos;
extern const QString cenMarzaUnos;
// The kind of an object.
extern const QString objekatVrsta;

// The requisition's rows of one version, its computation and the removal of the rows.
extern const QStringList trebRedovi1;
extern const QStringList trebRedovi2;
extern const QStringList trebRacun1;
extern const QStringList trebRacun2;
extern const QStringList trebBrisanje;

} // namespace zpv::robno::sql
