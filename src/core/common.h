#pragma once
// The small callback types that delayed procedures, windows and ads take. Each is a plain
// std::function; an empty one means "no callback" and is skipped by SafeInvoke.
#include <any>
#include <functional>
#include <string>
#include <vector>

namespace game {

struct Common {
  using EmptyDelegate = std::function<void()>;
  using VoidDelegate = std::function<void(const std::vector<std::any>& args)>;
  using BoolDelegate = std::function<bool()>;
  using IntDelegate = std::function<int()>;
  using StringDelegate = std::function<std::string()>;
  using ResultDelegate = std::function<void(bool result)>;
  using DoubleResultDelegate = std::function<void(bool result1, bool result2)>;
  using TripleResultDelegate = std::function<void(bool result1, bool result2, bool result3)>;
  using DelegatedDelegate = std::function<void(EmptyDelegate)>;
};

using EmptyDelegate = Common::EmptyDelegate;
using VoidDelegate = Common::VoidDelegate;
using BoolDelegate = Common::BoolDelegate;
using IntDelegate = Common::IntDelegate;
using StringDelegate = Common::StringDelegate;
using ResultDelegate = Common::ResultDelegate;
using DoubleResultDelegate = Common::DoubleResultDelegate;
using TripleResultDelegate = Common::TripleResultDelegate;
using DelegatedDelegate = Common::DelegatedDelegate;

}  // namespace game
