#pragma once

#include "modules/normativ/normativ_export.h"

#include "platform/value.h"

#include <QString>

#include <span>

namespace zpv::normativ {

// Points an item selector description (QuerySearch, QueryReturn) at the catalogue `maska`:
// an item is found by "ID:" + internal code, by its code or by part of its name, and
// travels as "ID:" + internal code.
NORMATIV_EXPORT void bindItemCatalogue(const Value &selector, const QString &maska);

// The record dialogs of the technology lists. Each returns a record of the edited values, or
// NIL when cancelled or refused ("U" without its keys); none writes.
// TEHNEDIT(parent, owner, mode, plant, list): Naziv, Sifra, Info.
NORMATIV_EXPORT Value listDialog(std::span<const Value> args);
// TEHNOPEDIT(parent, owner, mode, plant, list, operation): Rj, Odeljenje, Operacija, Vreme,
// Nivo, Poredak, Info.
NORMATIV_EXPORT Value operationDialog(std::span<const Value> args);
// TEHNUIEDIT(parent, owner, mode, plant, list, operation, kind, catalogue, item): Sifra, Kom, Kol.
NORMATIV_EXPORT Value componentDialog(std::span<const Value> args);

} // namespace zpv::normativ
