#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include "platform/value.h"

namespace zpv::sifarnik {

// The record dialog of a contact (`kontakti`) of a firm (entity "I") or a partner ("P"): mode
// "I", or "U" with the contact's code; `holder` is the firm's or partner's code. Answers a
// TType of the eight text columns (Naziv ... Funkcija), NIL on cancel or a refused call; it
// never writes. The unit's caption is the module's ("Služba"/"Sluzba").
SIFARNIK_EXPORT Value editContact(const Value &parent, const Value &owner, const QString &mode,
                                  const QString &entity, const QString &holder,
                                  const QString &code, const QString &unitCaption);

} // namespace zpv::sifarnik
