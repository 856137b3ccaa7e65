#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_BLOB)
#  define BLOB_EXPORT ZPV_DECL_EXPORT
#else
#  define BLOB_EXPORT ZPV_DECL_IMPORT
#endif
