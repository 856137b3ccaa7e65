#pragma once

#include "modules/normativ/normativ_export.h"

#include "platform/value.h"

#include <span>

namespace zpv::normativ {

// NORMATIVEDIT(parent, owner, mode, object, product, component object, component item): the
// norm line dialog. A record of Norm_Magacin, Norm_Sifra (without "ID:") and Norm_Kol, or NIL
// when cancelled or refused ("U" without the product's object or code). It writes nothing.
NORMATIV_EXPORT Value normLineDialog(std::span<const Value> args);

} // namespace zpv::normativ
