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
// $1 the producer's code.
extern const QString partner;
// $1, $2 as partnerTrazi; $3 the mask, $4 the firm, $5 the warehouse.
extern const QString artikalTrazi;
// $1 the mask, $2 the item's key, $3 the firm, $4 the warehouse.
extern const QString artikal;

// Posting. The headers answer the new document's id: $1 firm, $2 object, $3 kind, $4 sub-kind,
// $5 producer, $6 day; the purchase list's also $7 the due day and $8 the masses (an array).
// The lines: $1 firm, $2 document, $3 direction, $4 kind, $5 object, $6 day, $7 entity
// letter, $8 producer, $9 item; the product line then $10 tariff, $11 rate, $12 quantity,
// $13 cost, $14 passed on, $15 the farmer's price, $16 margin %, $17 margin, $18 base, $19 tax,
// $20 price; a packaging line $10 the pieces (below zero: returned). The info row: $1 firm,
// $2 document, $3 object, $4 producer.
extern const QString otkupZaglavlje;
extern const QString ambZaglavlje;
extern const QString otkupStavka;
extern const QString ambStavka;
extern const QString dokInfo;
// The payout's header ($1 firm, $2 cash desk, $3 kind, $4 the desk's kind, $5 day or "") and its
// line ($1 firm, $2 document, $3 the purchase kind's direction, $4 the payout's, $5 kind,
// $6 sub-kind letter, $7 entity letter, $8 producer, $9 purpose, $10 amount).
extern const QString isplataZaglavlje;
extern const QString isplataStavka;

// The documents tab: the documents, the lines of one, a reversal.
extern const QStringList dokumenti;
extern const QStringList stavke;
// $1 the firm, $2 the document; the reversal.
extern const QString storno;
// The server's status step of one document ($1 the firm, $2 the document, $3 the status it
// leaves): whether it moved, and the status it is in.
extern const QString statusniKorak;

// The state tab: ledger card, goods per item, one item's card.
extern const QStringList stanjeFin;
extern const QStringList stanjeZbir;
extern const QStringList stanjeKar;

} // namespace zpv::otkup::sql
