#pragma once

#include <QString>
#include <QStringList>

// The monthly bills window's statements (lines joined with CR LF; $NAME places take the
// members as literals, @NAME places the filters the window builds).
namespace zpv::utilon::sql {

extern const QStringList mesta;
extern const QStringList meseci;
// The month's bills of a numbering place and kind, joined to their customers: $1 the firm, $2
// the place, $3 the kind, $4 the month. The tree's levels add $5 the customers' place and $6
// their street ("" for none); the print list $7 the customer and $8 the level chosen (0 to 2).
extern const QString racuni;
extern const QString trazMesta;
extern const QString trazUlice;
extern const QString trazKomitenti;
extern const QString stampa;
extern const QString artShema;

} // namespace zpv::utilon::sql
