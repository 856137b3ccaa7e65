#pragma once

#if defined(_WIN32)
#  define ZPV_DECL_EXPORT __declspec(dllexport)
#  define ZPV_DECL_IMPORT __declspec(dllimport)
#else
#  define ZPV_DECL_EXPORT __attribute__((visibility("default")))
#  define ZPV_DECL_IMPORT __attribute__((visibility("default")))
#endif

// Each deliverable has its own <NAME>_EXPORT macro built from these, e.g.:
//   #if defined(ZPV_BUILD_PLATFORM) ... PLATFORM_EXPORT ZPV_DECL_EXPORT
#if defined(ZPV_BUILD_PLATFORM)
#  define PLATFORM_EXPORT ZPV_DECL_EXPORT
#else
#  define PLATFORM_EXPORT ZPV_DECL_IMPORT
#endif
