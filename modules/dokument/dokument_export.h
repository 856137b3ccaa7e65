#pragma once

#include "platform/export.h"

// The window classes and services the tests reach; the module's entry points are found by name.
#if defined(ZPV_BUILD_DOKUMENT)
#define DOKUMENT_EXPORT ZPV_DECL_EXPORT
#else
#define DOKUMENT_EXPORT ZPV_DECL_IMPORT
#endif
