#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_RADNICI)
#  define RADNICI_EXPORT ZPV_DECL_EXPORT
#else
#  define RADNICI_EXPORT ZPV_DECL_IMPORT
#endif
