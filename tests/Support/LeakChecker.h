#pragma once
// Whether this build runs the leak checker: gcc names AddressSanitizer with a macro, clang (the fuzz build) with a
// feature test. Where it does, QUILBO_LEAK_CHECKER is defined and the checker's interface is included.

#if defined(__SANITIZE_ADDRESS__)
#define QUILBO_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILBO_LEAK_CHECKER 1
#endif
#endif
#if defined(QUILBO_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif
