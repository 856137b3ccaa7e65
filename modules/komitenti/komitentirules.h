#pragma once

#include "modules/komitenti/komitenti_export.h"

#include <QString>

#include <optional>

namespace zpv::komitenti {

// The address a record had when its dialog opened (all empty for a new one).
struct StoredAddress
{
    QString place;
    QString street;
    QString postal;
};

// What leaving the place field sets: the street list follows `place`, with `street` chosen,
// and the postal number becomes `postal`.
struct PlaceProposal
{
    QString place;
    QString street;
    QString postal;
};

// Leaving the place field changes the address only when the place really changed since the
// field was last left (`lastPlace`): the stored street and postal number come back with the
// stored place, another place offers its own streets, none chosen, and its postal number.
// Passing through the field without a change keeps what the user chose or the row stored.
KOMITENTI_EXPORT std::optional<PlaceProposal> placeLeft(const QString &chosen, const QString &postbroj,
                                                       const QString &lastPlace,
                                                       const StoredAddress &stored);

} // namespace zpv::komitenti
