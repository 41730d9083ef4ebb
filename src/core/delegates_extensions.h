#pragma once
// Null-safe invocation of optional callbacks: an empty callback is never an error.
#include <functional>
#include <utility>

#include "src/core/common.h"

namespace game {

// Any std::function (EmptyDelegate, ResultDelegate, ...): the arguments are passed on.
template <class R, class... Params, class... Args>
void SafeInvoke(const std::function<R(Params...)>& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

// A VoidDelegate called without arguments gets an empty argument list.
inline void SafeInvoke(const VoidDelegate& callback) {
  if (callback) callback({});
}

struct DelegatesExtensions {
  template <class... A>
  static void SafeInvoke(A&&... a) {
    game::SafeInvoke(std::forward<A>(a)...);
  }
};

}  // namespace game
