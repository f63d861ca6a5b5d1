#pragma once
// GCC 12 at -O3 warns falsely (-Wrestrict, its bug 105329) that copying a short text into a
// std::string is an overlapping copy. These two bracket the code where it does so, and
// only there; other compilers know no such warning.

#if defined(__GNUC__) && !defined(__clang__)
#define VERKO_STRING_COPY_WARNING_OFF \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define VERKO_STRING_COPY_WARNING_ON _Pragma("GCC diagnostic pop")
#else
#define VERKO_STRING_COPY_WARNING_OFF
#define VERKO_STRING_COPY_WARNING_ON
#endif
