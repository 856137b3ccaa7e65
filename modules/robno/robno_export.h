#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_ROBNO)
#  define ROBNO_EXPORT ZPV_DECL_EXPORT
#else
#  define ROBNO_EXPORT ZPV_DECL_IMPORT
#endif
