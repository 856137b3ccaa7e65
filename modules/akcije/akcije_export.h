#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_AKCIJE)
#  define AKCIJE_EXPORT ZPV_DECL_EXPORT
#else
#  define AKCIJE_EXPORT ZPV_DECL_IMPORT
#endif
