#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include <QString>

namespace zpv::sifarnik {

// Whether a Serbian tax number (PIB) is nine digits whose last is the check digit of the first
// eight (ISO 7064, MOD 11,10).
SIFARNIK_EXPORT bool pibValid(const QString &pib);

// Whether a personal number (JMBG) is thirteen digits whose last is their check digit.
SIFARNIK_EXPORT bool jmbgValid(const QString &jmbg);

// Whether a registration number (matični broj) is eight digits whose last is the check digit
// of the first seven (MOD 11, weights 2 to 7 from the right).
SIFARNIK_EXPORT bool mbValid(const QString &mb);

// What a party's record (a partner, a client firm) is checked for before it is saved.
struct PartyEntry
{
    QString naziv;
    QString pib;
    QString mb;
    QString tip;     // "P" legal person, "F" natural person, "R" farm producer, ...
    QString pdvZona; // "3" abroad
    bool correcting = false;
    QString storedPib; // the numbers as stored, when correcting
    QString storedMb;
};

// Why the record cannot be saved, empty when it can; `whose` names the party in the messages
// ("partnera", "klijenta"). Every party has a name; a legal person at home has a valid tax
// number; a number given at home is valid (a natural person or a farm producer may give a
// personal number instead). Numbers abroad follow their own country's rules, and a stored
// number is judged only once it is changed.
SIFARNIK_EXPORT QString partyRefusal(const PartyEntry &entry, const QString &whose);

} // namespace zpv::sifarnik
