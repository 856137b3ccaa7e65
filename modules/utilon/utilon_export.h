#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_UTILON)
#  define UTILON_EXPORT ZPV_DECL_EXPORT
#else
#  define UTILON_EXPORT ZPV_DECL_IMPORT
#endif
