#pragma once
// Whether this build runs under AddressSanitizer (g++ defines __SANITIZE_ADDRESS__,
// clang answers __has_feature): there every allocation records its stack and freed
// memory waits in quarantine, so long runs are shortened and heap figures mean nothing.

namespace sullam::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace sullam::testing
