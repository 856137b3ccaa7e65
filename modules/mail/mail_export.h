#pragma once

#include "platform/export.h"

#if defined(ZPV_BUILD_MAIL)
#  define MAIL_EXPORT ZPV_DECL_EXPORT
#else
#  define MAIL_EXPORT ZPV_DECL_IMPORT
#endif
