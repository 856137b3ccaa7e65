#pragma once

#include "modules/partneri/partneri_export.h"

#include <QString>

namespace zpv::partneri {

// The condition of the partner list for a kind ("*" all) and a search text, with the
// placeholders $TIP, $SEARCH and @SEARCH for the list query to fill.
PARTNERI_EXPORT QString searchFilter(const QString &tip, const QString &search);

// The report's order from the grid's sort text ("naziv asc", "RecId asc", "mesto des"):
// only listed columns of the partner table reach it, "des" becomes "desc", anything else is
// the partner code.
PARTNERI_EXPORT QString printSort(const QString &gridSort);

// A look-up address: every "$PIB" of the template becomes the percent-encoded tax number.
// Empty when the result is not an http or https address.
PARTNERI_EXPORT QString lookupAddress(const QString &addressTemplate, const QString &pib);

// A stored web address as it may be opened: http and https as they are, a bare host name
// with "http://" before it; empty for any other scheme or an empty text.
PARTNERI_EXPORT QString webAddress(const QString &stored);

// Whether a Serbian tax number (PIB) is nine digits whose last is the check digit of the first
// eight (ISO 7064, MOD 11,10).
PARTNERI_EXPORT bool pibValid(const QString &pib);

// Whether a personal number (JMBG) is thirteen digits whose last is their check digit.
PARTNERI_EXPORT bool jmbgValid(const QString &jmbg);

// What a partner record is checked for before it is saved.
struct PartnerEntry
{
    QString naziv;
    QString pib;
    QString tip;       // "P" legal person, "F" natural person, "R" farm producer, ...
    QString pdvZona;   // "3" abroad
    bool correcting = false;
    QString storedPib; // the number as stored, when correcting
};

// Why the record cannot be saved, empty when it can. Every partner has a name; a legal person
// at home has a valid tax number; a number given at home is valid (a natural person or a farm
// producer may give a personal number instead). Numbers abroad follow their own country's
// rules, and a stored number is judged only once it is changed.
PARTNERI_EXPORT QString partnerRefusal(const PartnerEntry &entry);

} // namespace zpv::partneri
