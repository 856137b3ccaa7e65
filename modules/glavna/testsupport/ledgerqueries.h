#pragma once

// The ledger inquiries' own statements and account bounds, for a test of another module that
// reads the books it wrote the way the ledger's windows read them.

#include "modules/glavna/tgk.h"
#include "modules/glavna/upiti.h"
