#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_MODINA2)
#  define MODINA2_EXPORT ZPV_DECL_EXPORT
#else
#  define MODINA2_EXPORT ZPV_DECL_IMPORT
#endif
