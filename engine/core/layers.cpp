/*
 * Maps layer indices to names through one fixed table in which an empty string marks an unnamed
 * slot.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
  static auto* names = new std::array<std::string, Layers::kCount>{"Default"};
  return *names;
}

}  // namespace

void Layers::SetName(int index, std::string name) {
  if (index < 0 || index >= kCount) return;
  for (auto& existing : Names()) {
    if (existing == name) existing.clear();
  }
  Names()[static_cast<size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (Names()[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int index) {
  return index < 0 || index >= kCount ? std::string() : Names()[static_cast<size_t>(index)];
}

}  // namespace engine
