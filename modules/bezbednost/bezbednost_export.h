#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_BEZBEDNOST)
#  define BEZBEDNOST_EXPORT ZPV_DECL_EXPORT
#else
#  define BEZBEDNOST_EXPORT ZPV_DECL_IMPORT
#endif
