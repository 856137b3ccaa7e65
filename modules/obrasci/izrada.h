#pragma once

#include "modules/obrasci/obrasci_export.h"
#include "modules/obrasci/obrazac.h"

#include <QString>

namespace zpv::obrasci {

// OBRBS, OBRBU, OBRAN: builds the statement of the document `dokId` of firm `firm` from its
// template, last year's statement of the same place and kind and this year's ledger up to the
// document's invoice date, and replaces the document's rows in zpromet in one transaction. The
// outcome is shown in a box: the success text only after the commit, else what went wrong
// (nothing is written then). Run inside another transaction (a header's store script), the
// build is a savepoint of it and its box comes once control is back in the event loop.
OBRASCI_EXPORT void buildStatement(Vrsta v, const QString &firm, const QString &dokId);

// KTOSUM(accounts, side) inside a build: the ledger balance of the blank-separated account
// prefixes, each prefix's balance taken when it is on the side ("D" debit, "P" credit) or as
// it is ("N": credit less debit), in thousands rounded half away from zero. 0 outside a build.
OBRASCI_EXPORT double ledgerSum(const QString &accounts, const QString &side);

} // namespace zpv::obrasci
