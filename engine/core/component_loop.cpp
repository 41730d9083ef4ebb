#include "engine/core/component_loop.h"

#include <bit>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

void ComponentLoop::SetBit(std::vector<uint64_t>& bits, size_t index, bool on) {
  const size_t word = index >> 6;
  if (word >= bits.size()) bits.resize(word + 1, 0);
  const uint64_t mask = uint64_t{1} << (index & 63);
  bits[word] = on ? bits[word] | mask : bits[word] & ~mask;
}

bool ComponentLoop::Listed(const Component* component) const {
  const size_t i = component->loopIndex_;
  return i < components_.size() && components_[i] == component;
}

void ComponentLoop::Register(Component* component) {
  const size_t i = components_.size();
  component->loopIndex_ = i;
  components_.push_back(component);
  SetBit(unstarted_, i, true);
  SetBit(updates_, i, component->hasUpdate_);
  SetBit(lateUpdates_, i, component->hasLateUpdate_);
  SetBit(live_, i, false);
}

void ComponentLoop::Unregister(Component* component) {
  if (!Listed(component)) return;
  const size_t i = component->loopIndex_;
  components_[i] = nullptr;
  for (auto* bits : {&live_, &unstarted_, &updates_, &lateUpdates_}) SetBit(*bits, i, false);
  ++holes_;
}

void ComponentLoop::MarkLive(Component* component) {
  if (Listed(component)) SetBit(live_, component->loopIndex_, true);
}

void ComponentLoop::SleepUpdate(Component* component) {
  if (Listed(component)) SetBit(updates_, component->loopIndex_, false);
}

void ComponentLoop::WakeUpdate(Component* component) {
  if (Listed(component) && component->hasUpdate_) SetBit(updates_, component->loopIndex_, true);
}

template <class Visit>
void ComponentLoop::Walk(const std::vector<uint64_t>& also, Visit&& visit) {
  // Both lists are indexed afresh each time: a visit may register components and so move them.
  const size_t n = components_.size();
  for (size_t word = 0; (word << 6) < n; ++word) {
    const size_t first = word << 6;
    for (uint64_t bits = live_[word] & also[word]; bits != 0;) {
      const size_t i = first + static_cast<size_t>(std::countr_zero(bits));
      if (i >= n) return;
      visit(i);
      bits = live_[word] & also[word] & (~uint64_t{1} << (i & 63));
    }
  }
}

size_t ComponentLoop::RunStart() {
  size_t started = 0;
  Walk(unstarted_, [this, &started](size_t i) {
    Component* c = components_[i];
    if (!c->isActiveAndEnabled() || c->owner_->IsDestroying()) {
      SetBit(live_, i, false);
      return;
    }
    c->started_ = true;
    SetBit(unstarted_, i, false);
    ++started;
    c->Start();
  });
  return started;
}

void ComponentLoop::RunUpdate() { RunEach<&Component::Update>(updates_); }

void ComponentLoop::RunLateUpdate() { RunEach<&Component::LateUpdate>(lateUpdates_); }

template <void (Component::*Callback)()>
void ComponentLoop::RunEach(const std::vector<uint64_t>& bits) {
  Walk(bits, [this](size_t i) {
    Component* c = components_[i];
    if (!c->isActiveAndEnabled() || c->owner_->IsDestroying()) {
      SetBit(live_, i, false);
      return;
    }
    if (c->started_) (c->*Callback)();
  });
}

void ComponentLoop::Compact() {
  // Walks skip the holes by their cleared bits, so closing them up can wait until they are a
  // good share of the list; closing keeps the order the walks rely on.
  if (holes_ > 0 && holes_ * 4 >= components_.size()) CloseHoles();
}

void ComponentLoop::CloseHoles() {
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    Component* c = components_[r];
    if (c == nullptr) continue;
    if (w != r) {
      c->loopIndex_ = w;
      components_[w] = c;
      for (auto* bits : {&live_, &unstarted_, &updates_, &lateUpdates_}) {
        SetBit(*bits, w, ((*bits)[r >> 6] >> (r & 63)) & 1);
      }
    }
    ++w;
  }
  components_.resize(w);
  const size_t words = (w + 63) / 64;
  for (auto* bits : {&live_, &unstarted_, &updates_, &lateUpdates_}) {
    bits->resize(words);
    if (w % 64 != 0) bits->back() &= (uint64_t{1} << (w % 64)) - 1;
  }
  holes_ = 0;
}

void ComponentLoop::Reset() {
  components_.clear();
  for (auto* bits : {&live_, &unstarted_, &updates_, &lateUpdates_}) bits->clear();
  holes_ = 0;
}

}  // namespace engine
