#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_KLIJENTI)
#  define KLIJENTI_EXPORT ZPV_DECL_EXPORT
#else
#  define KLIJENTI_EXPORT ZPV_DECL_IMPORT
#endif
