#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_FISKALNI)
#  define FISKALNI_EXPORT ZPV_DECL_EXPORT
#else
#  define FISKALNI_EXPORT ZPV_DECL_IMPORT
#endif
