#pragma once

// ENGINE_ADDRESS_SANITIZER is 1 in an AddressSanitizer build, under g++ (__SANITIZE_ADDRESS__)
// and under clang (__has_feature; clang 14 does not define the g++ macro).
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ENGINE_ADDRESS_SANITIZER
#define ENGINE_ADDRESS_SANITIZER 0
#endif
