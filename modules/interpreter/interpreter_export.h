#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_INTERPRETER)
#  define INTERPRETER_EXPORT ZPV_DECL_EXPORT
#else
#  define INTERPRETER_EXPORT ZPV_DECL_IMPORT
#endif
