#pragma once
// Base of every scene component. The loop calls Awake when the object first becomes active,
// OnEnable/OnDisable on every activation change, Start before the first Update and before its
// object is first drawn, then Update and LateUpdate once per frame while the component is
// active and enabled. The loop learns from the class, when the component is added, whether it
// has an Update or LateUpdate of its own, and calls only those; calling the base from an
// override is harmless.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Starts a routine on this component; it runs at once up to its first wait. Refused (with an
  // error in the log) while the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  // Starts a routine registered under `name` with RegisterRoutine.
  RoutineHandle StartRoutine(std::string_view name);
  void RegisterRoutine(std::string name, std::function<Routine()> factory);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Whether the pointer can hit this component (an interface raycast target that takes hits).
  // Objects count these below themselves, so a pointer search skips subtrees without any.
  bool pointerTarget() const { return pointerTarget_; }
  void SetPointerTarget(bool on);

 private:
  friend class SceneObject;
  friend class ComponentLoop;
  friend class DestroyQueue;
  friend void Destroy(Component*);

  SceneObject* owner_ = nullptr;
  std::vector<std::pair<std::string, std::function<Routine()>>> namedRoutines_;
  size_t loopIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  bool destroying_ = false;
  bool hasUpdate_ = false;
  bool hasLateUpdate_ = false;
  bool pointerTarget_ = false;
};

namespace detail {

// A number per concrete class, for answers about a class that never change (no virtual bases
// here): dynamic_cast compares type names on its way through the class tree, and lookups by
// type run for every component of every object searched. BM_DenseLevelSoak (bench/demo_play.cpp)
// takes about a quarter longer with a plain dynamic_cast. A class whose type information exists
// twice (two shared libraries) just takes two slots.
class TypeTable {
 public:
  bool Find(const std::type_info* type, std::ptrdiff_t& value) const {
    if (slots_ == nullptr) return false;
    for (size_t i = Hash(type) & mask_;; i = (i + 1) & mask_) {
      if (slots_[i].type == type) {
        value = slots_[i].value;
        return true;
      }
      if (slots_[i].type == nullptr) return false;
    }
  }
  void Insert(const std::type_info* type, std::ptrdiff_t value);

 private:
  struct Slot {
    const std::type_info* type;
    std::ptrdiff_t value;
  };
  static size_t Hash(const std::type_info* type) {
    const auto bits = reinterpret_cast<uintptr_t>(type);
    return static_cast<size_t>((bits >> 4) ^ (bits >> 11));
  }

  // Never freed: a few small tables for the life of the process.
  Slot* slots_ = nullptr;
  size_t mask_ = 0;
  size_t used_ = 0;
};

// Per target type: the target's offset from the Component part, or kCastFails. Constant-
// initialised, so it is ready before any static constructor looks a component up.
constexpr std::ptrdiff_t kCastFails = PTRDIFF_MIN;
template <class T>
inline TypeTable castTable{};

}  // namespace detail

// dynamic_cast<T*>(component), remembered per concrete class.
template <class T>
T* ComponentCast(Component* component) {
  using Target = std::remove_cv_t<T>;
  if (component == nullptr) return nullptr;
  detail::TypeTable& table = detail::castTable<Target>;
  const std::type_info* type = &typeid(*component);
  std::ptrdiff_t offset = 0;
  if (!table.Find(type, offset)) {
    Target* cast = dynamic_cast<Target*>(component);
    offset = cast == nullptr ? detail::kCastFails : reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
    table.Insert(type, offset);
  }
  if (offset == detail::kCastFails) return nullptr;
  return reinterpret_cast<Target*>(reinterpret_cast<char*>(component) + offset);
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine
