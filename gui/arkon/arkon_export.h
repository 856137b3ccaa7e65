#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_ARKON)
#  define ARKON_EXPORT ZPV_DECL_EXPORT
#else
#  define ARKON_EXPORT ZPV_DECL_IMPORT
#endif
