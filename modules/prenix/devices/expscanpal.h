#pragma once

#include "modules/prenix/prenix_export.h"

namespace zpv::prenix {

// The item lists of a firm's object for the hand-held terminals. EXPSCANPAL asks for the model
// and runs its export; SP1 saves the list where the user says, SP2 writes it into the model's
// transfer folder and starts the transfer program on the chosen serial port.
PRENIX_EXPORT void expScanPal();
PRENIX_EXPORT void expScanPalDL1();
PRENIX_EXPORT void expScanPalML2();

} // namespace zpv::prenix
