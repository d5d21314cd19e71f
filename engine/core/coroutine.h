#pragma once
// The one place that picks the coroutine header: the standard one, or the experimental one of
// older libc++ (the browser toolchain).

#if __has_include(<coroutine>) && !defined(TN_FORCE_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace tn::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tn::co
#else
#include <experimental/coroutine>
namespace tn::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tn::co
#endif
