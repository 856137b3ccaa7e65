#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_BLAGAJNA)
#  define BLAGAJNA_EXPORT ZPV_DECL_EXPORT
#else
#  define BLAGAJNA_EXPORT ZPV_DECL_IMPORT
#endif
