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

} // namespace zpv::partneri
