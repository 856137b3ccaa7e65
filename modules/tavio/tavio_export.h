#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_TAVIO)
#  define TAVIO_EXPORT ZPV_DECL_EXPORT
#else
#  define TAVIO_EXPORT ZPV_DECL_IMPORT
#endif
