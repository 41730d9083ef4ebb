#include "engine/core/reset_on_restart.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {
// Built on first use: registrations run during static initialisation, in any order.
std::vector<ResetOnRestart::Reset>& Registered() {
  static std::vector<ResetOnRestart::Reset> resets;
  return resets;
}
}  // namespace

ResetOnRestart::ResetOnRestart(Reset reset) { Registered().push_back(reset); }

void ResetOnRestart::All() {
  // By index: a reset may touch a registry that registers late.
  for (std::size_t i = 0; i < Registered().size(); ++i) Registered()[i]();
}

}  // namespace engine
