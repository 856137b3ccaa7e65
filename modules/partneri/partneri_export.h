#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_PARTNERI)
#  define PARTNERI_EXPORT ZPV_DECL_EXPORT
#else
#  define PARTNERI_EXPORT ZPV_DECL_IMPORT
#endif
