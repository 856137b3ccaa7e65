#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_OTKUP)
#  define OTKUP_EXPORT ZPV_DECL_EXPORT
#else
#  define OTKUP_EXPORT ZPV_DECL_IMPORT
#endif
