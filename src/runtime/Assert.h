// TZ_ASSERT(cond, "message") states an invariant of the engine. Where asserts are on (the build
// sets TEZRIN_ASSERTS in Debug and sanitizer builds) a false condition prints the message with the
// condition, file and line, and aborts; elsewhere the condition is not evaluated at all, so it may
// be as costly as a check needs to be.
//
// Like <cassert>, the macro follows TEZRIN_ASSERTS as it stands at each inclusion.
#ifndef TEZRIN_RUNTIME_ASSERT_FAILED
#define TEZRIN_RUNTIME_ASSERT_FAILED
namespace rt {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);
}
#endif

#undef TZ_ASSERT
#undef TZ_ASSERTS_ON
#if defined(TEZRIN_ASSERTS) && TEZRIN_ASSERTS
#define TZ_ASSERTS_ON 1
#define TZ_ASSERT(cond, message) \
    (static_cast<bool>(cond) ? static_cast<void>(0) : ::rt::assertFailed(#cond, message, __FILE__, __LINE__))
#else
#define TZ_ASSERTS_ON 0
// Still compiled, never run: a name used only in an invariant stays used, and a broken one fails to build.
#define TZ_ASSERT(cond, message) static_cast<void>(sizeof(static_cast<bool>(cond)))
#endif
