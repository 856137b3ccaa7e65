#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_REPORTENGINE)
#  define REPORT_EXPORT ZPV_DECL_EXPORT
#else
#  define REPORT_EXPORT ZPV_DECL_IMPORT
#endif
