#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_KONTROLA)
#  define KONTROLA_EXPORT ZPV_DECL_EXPORT
#else
#  define KONTROLA_EXPORT ZPV_DECL_IMPORT
#endif
