#pragma once

// Produce purchases posted and paid out the way OTKUP's windows post them, for a test of
// another module that needs such documents in its books.

#include "modules/otkup/otkupknjizenje.h"
