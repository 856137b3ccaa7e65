#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_GLAVNA)
#  define GLAVNA_EXPORT ZPV_DECL_EXPORT
#else
#  define GLAVNA_EXPORT ZPV_DECL_IMPORT
#endif
