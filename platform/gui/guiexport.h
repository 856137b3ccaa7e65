#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_PLATFORMGUI)
#  define PLATFORMGUI_EXPORT ZPV_DECL_EXPORT
#else
#  define PLATFORMGUI_EXPORT ZPV_DECL_IMPORT
#endif
