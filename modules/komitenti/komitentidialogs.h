#pragma once

#include "modules/komitenti/komitenti_export.h"
#include "platform/value.h"

#include <span>

namespace zpv::komitenti {

// The record dialogs of a firm's service customers. Each takes the arguments of its exported
// function (parent, owner, mode "I"/"U", keys...), returns a record of the edited columns on
// "Ok" and NIL on cancel, for another mode or a correction without its key; none writes.
// "Ok" is refused with a message while a choice the record cannot do without is missing.
KOMITENTI_EXPORT Value customerDialog(std::span<const Value> args);      // KOMITENTIEDIT
KOMITENTI_EXPORT Value accountDialog(std::span<const Value> args);       // KOMITENTIEDITTR
KOMITENTI_EXPORT Value deliveryPlaceDialog(std::span<const Value> args); // KOMITENTIEDITFK
KOMITENTI_EXPORT Value assignmentDialog(std::span<const Value> args);    // KOMITENTIEDITMS
KOMITENTI_EXPORT Value locationDialog(std::span<const Value> args);      // KOMITENTIEDITOB
KOMITENTI_EXPORT Value serviceDialog(std::span<const Value> args);       // KOMITENTIEDITUS

// The owner id of a customer's bank accounts in tekuci: firm ':' customer.
KOMITENTI_EXPORT QString accountOwner(const QString &firm, const QString &customer);

} // namespace zpv::komitenti
