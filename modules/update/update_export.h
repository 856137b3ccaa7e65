#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_UPDATE)
#  define UPDATE_EXPORT ZPV_DECL_EXPORT
#else
#  define UPDATE_EXPORT ZPV_DECL_IMPORT
#endif
