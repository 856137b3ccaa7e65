#pragma once

#include <QStringList>

// The produce purchase's statements, each a template of lines (joined with CR LF) whose $NAME
// places take the query's members as literals and @NAME places the texts the window builds.
namespace zpv::otkup::sql {

// The chooser: kinds of objects, the objects of a kind, an object's purchase kinds, the cash
// desks with their payout kind.
extern const QStringList izborVrste;
extern const QStringList izborObjekti;
extern const QStringList izborVd;
extern const QStringList izborBlagajne;

// Look-ups of the window: packaging items of the object, the compensation tariffs, the users,
// a producer (search, record) and a product (search, record).
extern const QStringList ambalaza;
extern const QStringList tarife;
extern const QStringList operateri;
// $1 the typed text, $2 the same as a LIKE pattern (likeEscaped).
extern const QString partnerTrazi;
extern const QStringList partner;
// $1, $2 as partnerTrazi; $3 the mask, $4 the firm, $5 the warehouse.
extern const QString artikalTrazi;
extern const QStringList artikal;

// Posting: the purchase list's and the packaging list's header, the product line, one
// packaging line (its $AMBSIF and $AMBKOL get the row's number), the document's object and
// producer in its info row, the status steps; the payout's header and its line.
extern const QStringList otkupZaglavlje;
extern const QStringList ambZaglavlje;
extern const QStringList otkupStavka;
extern const QStringList ambStavka;
extern const QStringList dokInfo;
extern const QStringList status;
extern const QStringList isplataZaglavlje;
extern const QStringList isplataStavka;

// The documents tab: the documents, the lines of one, a reversal.
extern const QStringList dokumenti;
extern const QStringList stavke;
// $1 the firm, $2 the document; the reversal's status steps, $2 the new document.
extern const QString storno;
extern const QString stornoKnjizen[2];

// The state tab: ledger card, goods per item, one item's card.
extern const QStringList stanjeFin;
extern const QStringList stanjeZbir;
extern const QStringList stanjeKar;

} // namespace zpv::otkup::sql
