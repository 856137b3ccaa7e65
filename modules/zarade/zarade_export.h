#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_ZARADE)
#  define ZARADE_EXPORT ZPV_DECL_EXPORT
#else
#  define ZARADE_EXPORT ZPV_DECL_IMPORT
#endif
