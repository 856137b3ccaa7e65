#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_ARTIKLI)
#  define ARTIKLI_EXPORT ZPV_DECL_EXPORT
#else
#  define ARTIKLI_EXPORT ZPV_DECL_IMPORT
#endif
