#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_PRENIX)
#  define PRENIX_EXPORT ZPV_DECL_EXPORT
#else
#  define PRENIX_EXPORT ZPV_DECL_IMPORT
#endif
