#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_OBRASCI)
#  define OBRASCI_EXPORT ZPV_DECL_EXPORT
#else
#  define OBRASCI_EXPORT ZPV_DECL_IMPORT
#endif
