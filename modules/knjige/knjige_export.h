#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_KNJIGE)
#  define KNJIGE_EXPORT ZPV_DECL_EXPORT
#else
#  define KNJIGE_EXPORT ZPV_DECL_IMPORT
#endif
