#pragma once

#include <QString>
#include <QStringList>

// The monthly bills window's statements (lines joined with CR LF; $NAME places take the
// members as literals, @NAME places the filters the window builds).
namespace zpv::utilon::sql {

extern const QStringList mesta;
extern const QStringList meseci;
// The month's bills of a numbering place and kind, joined to their customers.
extern const QStringList racuni;
extern const QStringList trazMesta;
extern const QStringList trazUlice;
extern const QStringList trazKomitenti;
extern const QStringList stampa;
extern const QString artShema;

} // namespace zpv::utilon::sql
