#pragma once

// Which sanitizer the build runs under, the same under every compiler: gcc names it with a
// predefined macro, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ORVEX_ADDRESS_SANITIZER
#define ORVEX_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__)
#define ORVEX_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVEX_THREAD_SANITIZER 1
#endif
#endif
#ifndef ORVEX_THREAD_SANITIZER
#define ORVEX_THREAD_SANITIZER 0
#endif

// Memory the allocator keeps but nobody may touch (a freed block it holds for reuse) is
// poisoned, so that the address sanitizer reports a use of it as it would a C-library block.
#if ORVEX_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#define ORVEX_POISON_MEMORY(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define ORVEX_UNPOISON_MEMORY(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define ORVEX_POISON_MEMORY(address, size) ((void)(address), (void)(size))
#define ORVEX_UNPOISON_MEMORY(address, size) ((void)(address), (void)(size))
#endif
