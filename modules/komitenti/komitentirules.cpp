#include "modules/komitenti/komitentirules.h"

namespace zpv::komitenti {

std::optional<PlaceProposal> placeLeft(const QString &chosen, const QString &postbroj,
                                       const QString &lastPlace, const StoredAddress &stored)
{
    if (chosen == lastPlace)
        return std::nullopt;
    if (!chosen.isEmpty() && chosen == stored.place)
        return PlaceProposal{chosen, stored.street, stored.postal};
    return PlaceProposal{chosen, QString(), postbroj};
}

} // namespace zpv::komitenti
