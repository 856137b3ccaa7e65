#pragma once

#include "modules/komitenti/komitenti_export.h"

#include <QString>
#include <QUrl>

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

// The ticked boxes of the register's filter panel.
struct FilterChoice
{
    bool text = false; // the search field holds more than blanks
    bool object = false;
    bool type = false;
    bool place = false;
    bool street = false;
};
// The condition the register's search puts in "@FILTER"; its own placeholders ($OPIS, $KLIJENT,
// $OBJEKAT, $TIP, $MESTO, $ULICA) are filled from the same query's parameters.
KOMITENTI_EXPORT QString customerFilter(const FilterChoice &choice);

// The caption of the status box for its state (0 inactive, 1 active, anything else all).
KOMITENTI_EXPORT QString statusCaption(int state);

// A register's look-up address: every "$PIB" of the template replaced by the tax or identity
// number, trimmed and percent-encoded as a query value, so blanks, "&" or "#" in it cannot
// change the address.
KOMITENTI_EXPORT QUrl registerAddress(const QString &pattern, const QString &pib);

// The postal service's page of a postal number ("WPTTBROJ") or of a postal address code
// ("WPTTPAK") on `site`; the value trimmed and percent-encoded. An empty address for another
// action.
KOMITENTI_EXPORT QUrl postalAddress(const QString &site, const QString &action, const QString &value);

// The map page at a location's coordinates on `site`: "/maps/place/lat,long/@lat,long,15z",
// each coordinate with "." as the decimal point whatever the locale.
KOMITENTI_EXPORT QUrl mapAddress(const QString &site, double latitude, double longitude);

} // namespace zpv::komitenti
