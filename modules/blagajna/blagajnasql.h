#pragma once

#include <QString>
#include <QStringList>

// The collections' statements, each a template of lines (joined with CR LF) whose $NAME places
// take the query's members as literals and @NAME places the texts the windows build.
namespace zpv::blagajna::sql {

// The place chooser: the kinds of collection places and the places of one kind.
extern const QString grupe;
extern const QString mesta;

// The debt search, a customer's debt (on one bill, in all) and the receipt's recording.
extern const QStringList trazi;
extern const QString dugPoRacunu;
extern const QString dugUkupno;
extern const QString naplata;

// The collectors report: sums per place and collector, the receipts of a place, a receipt's
// deletion and the map script hosts.
extern const QStringList inkasanti;
extern const QStringList uplate;
extern const QString brisanje;
extern const QString mapaHost;

} // namespace zpv::blagajna::sql
