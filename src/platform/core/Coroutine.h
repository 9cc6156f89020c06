#pragma once
// The C++20 coroutine library names (std::coroutine_handle, std::suspend_always...), from
// <coroutine> where the standard library has it. The browser build's standard library still keeps
// them in <experimental/coroutine>, under std::experimental; there they are brought into std, so
// that engine code spells them one way. Include this instead of <coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using experimental::coroutine_handle;
using experimental::coroutine_traits;
using experimental::noop_coroutine;
using experimental::noop_coroutine_handle;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#endif
