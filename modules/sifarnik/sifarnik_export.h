#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_SIFARNIK)
#define SIFARNIK_EXPORT ZPV_DECL_EXPORT
#else
#define SIFARNIK_EXPORT ZPV_DECL_IMPORT
#endif
