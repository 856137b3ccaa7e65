#pragma once

#include <QStringList>

// The statements of the books' windows, line by line as the windows join them (CR LF after
// each line).
namespace zpv::knjige::sql {

// Posting status of documents.
extern const QStringList placesWithKind;
extern const QStringList kindsOfPlace;
extern const QStringList statusList;
extern const QString statusChange;

// Posting journal.
extern const QStringList journal;
// Its first rows (at most $5 of them) with the bound parameters $1 the firm, $2 the period
// only, $3 and $4 the period; the number of its rows and its debit, credit and balance totals.
extern const QString journalHead;
extern const QString journalTotals;
extern const QStringList journalLines;

// Advance book.
extern const QStringList advancePartners;
extern const QStringList advances;
extern const QStringList advanceUses;

// KEPU book.
extern const QStringList shopObjects;
extern const QStringList itemTypes;
extern const QStringList kepuBook;

// PK-1 book.
extern const QStringList pk1Kinds;
extern const QStringList pk1Book;
// The book's last rows (about $7 of them, newest first) with the bound parameters $1 the
// firm, $2 one kind only, $3 and $4 that kind, $5 and $6 the period.
extern const QString pk1Tail;
// The number of the book's rows and the totals of its amount columns ($1 to $6 as above).
extern const QString pk1Totals;
// The 22 amount columns in the order of the book.
extern const QStringList pk1Amounts;

// VAT books.
extern const QStringList vatPlaces;
extern const QStringList vatKinds;
extern const QStringList vatTypes;
extern const QStringList vatZones;
extern const QStringList vatPostingKinds;
// The book lists the final ("K") documents; the pending count is of the posted ones ("N")
// the same filter finds, which the book leaves out until they are final.
extern const QStringList vatBook;
extern const QStringList vatBookPending;
extern const QStringList vatDocument;

} // namespace zpv::knjige::sql
