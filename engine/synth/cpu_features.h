// The processor's vector extensions, asked once each, for the kernels that
// are chosen at run time. Where the question cannot be asked, the answer is no.
#pragma once

namespace tralmek {

#if defined(__GNUC__) && defined(__x86_64__)
inline bool cpu_has_avx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
inline bool cpu_has_avx512f() {
    static const bool yes = __builtin_cpu_supports("avx512f");
    return yes;
}
#else
inline bool cpu_has_avx2() { return false; }
inline bool cpu_has_avx512f() { return false; }
#endif

}  // namespace tralmek
