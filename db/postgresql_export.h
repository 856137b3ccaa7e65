#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_POSTGRESQL)
#  define POSTGRESQL_EXPORT ZPV_DECL_EXPORT
#else
#  define POSTGRESQL_EXPORT ZPV_DECL_IMPORT
#endif
