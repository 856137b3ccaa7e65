#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_NORMATIV)
#  define NORMATIV_EXPORT ZPV_DECL_EXPORT
#else
#  define NORMATIV_EXPORT ZPV_DECL_IMPORT
#endif
