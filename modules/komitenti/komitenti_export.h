#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_KOMITENTI)
#  define KOMITENTI_EXPORT ZPV_DECL_EXPORT
#else
#  define KOMITENTI_EXPORT ZPV_DECL_IMPORT
#endif
