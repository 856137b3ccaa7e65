#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_MODINA)
#  define MODINA_EXPORT ZPV_DECL_EXPORT
#else
#  define MODINA_EXPORT ZPV_DECL_IMPORT
#endif
