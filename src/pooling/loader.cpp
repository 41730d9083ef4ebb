/*
 * Resolves object templates through three caches: one keyed by path, and two keyed by class for
 * templates and for windows. A class lookup that hits returns straight away; otherwise the path is
 * read from the class's attribute and LoadCached loads the component and stores the outcome. A
 * stored miss keeps answering null until ClearAllPreloadElements drops it, while a stored template
 * that has since been destroyed is loaded again on the next request.
 */
#include "src/pooling/loader.h"

#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/core/handle.h"

namespace game {
namespace {

// A cached lookup. `found` tells a cached miss from a template destroyed since (an engine reset),
// which is loaded again.
template <class T>
struct CacheSlot {
  engine::Handle<T> handle;
  bool found = false;
  // With found false the empty handle is the answer, so a bad path is loaded and logged once. With
  // found true and a dead handle the slot is stale and the caller must reload.
  bool Valid() const { return !found || static_cast<bool>(handle); }
};

// The transparent std::less<> lets find take a string_view without building a std::string for each
// lookup.
std::map<std::string, CacheSlot<engine::SceneObject>, std::less<>> s_preloadedResources;
std::unordered_map<std::type_index, CacheSlot<engine::Component>> s_preloadedComponents;
// Kept apart from the template cache because the key is the class alone: one class resolves to a
// different path as a window than as a template.
std::unordered_map<std::type_index, CacheSlot<engine::Component>> s_preloadedWindows;

// Throws before anything is cached, so a class without the attribute throws on each request
// instead of being remembered as a miss.
const TemplatePathAttribute& RequirePath(const std::type_info& type) {
  const auto* attribute = AttributesExtensions::GetAttribute<TemplatePathAttribute>(type);
  if (attribute == nullptr) throw std::invalid_argument(Loader::MissingAttributeMessage(type));
  return *attribute;
}

engine::Component* LoadComponent(const std::type_info& type, const std::string& path) {
  engine::SceneObject* object = engine::Resources::Load(path);
  if (object == nullptr) {
    engine::Log::Error("Can't load template of type " + AttributesExtensions::NameOf(type) + ": nothing at " + path);
    return nullptr;
  }
  const ClassAttributeSet* set = AttributesExtensions::Find(type);
  // The class's registered findComponent picks the component out of the loaded object. A class
  // with no registered set, or no finder in it, ends in the same error and null as an object
  // lacking the component.
  engine::Component* component = set != nullptr && set->findComponent != nullptr ? set->findComponent(*object) : nullptr;
  if (component == nullptr) {
    engine::Log::Error("Can't load template of type " + AttributesExtensions::NameOf(type) + ": the object at " + path +
                       " has no such component");
  }
  return component;
}

engine::Component* LoadCached(std::unordered_map<std::type_index, CacheSlot<engine::Component>>& cache,
                              const std::type_info& type, const std::string& path) {
  auto it = cache.find(std::type_index(type));
  if (it != cache.end() && it->second.Valid()) return it->second.handle.Get();
  engine::Component* component = LoadComponent(type, path);
  // Assignment also overwrites a stale slot, and a null component is stored with found false.
  cache[std::type_index(type)] = {engine::Handle<engine::Component>(component), component != nullptr};
  return component;
}

}  // namespace

std::string Loader::MissingAttributeMessage(const std::type_info& type) {
  return "Can't load object of type " + AttributesExtensions::NameOf(type) + ": not found TemplatePathAttribute attribute";
}

std::string Loader::MissingTemplateMessage(const std::type_info& type) {
  const auto* attribute = AttributesExtensions::GetAttribute<TemplatePathAttribute>(type);
  std::string path = attribute != nullptr ? std::string(attribute->Path) : std::string("<no path>");
  return "Can't instantiate object of type " + AttributesExtensions::NameOf(type) + ": no template at " + path;
}

engine::Component* Loader::LoadTemplate(const std::type_info& type) {
  auto it = s_preloadedComponents.find(std::type_index(type));
  // Looking here first spares a hit the attribute lookup and the building of the path string.
  if (it != s_preloadedComponents.end() && it->second.Valid()) return it->second.handle.Get();
  return LoadCached(s_preloadedComponents, type, std::string(RequirePath(type).Path));
}

engine::SceneObject* Loader::LoadTemplate(std::string_view path) {
  auto it = s_preloadedResources.find(path);
  if (it != s_preloadedResources.end() && it->second.Valid()) return it->second.handle.Get();
  engine::SceneObject* object = engine::Resources::Load(path);
  if (object == nullptr) engine::Log::Error("Can't load template: nothing at " + std::string(path));
  // insert_or_assign is needed because a stale slot may already hold this path; a plain insert
  // would keep its dead handle and force a reload on every call.
  s_preloadedResources.insert_or_assign(std::string(path),
                                        CacheSlot<engine::SceneObject>{engine::Handle<engine::SceneObject>(object), object != nullptr});
  return object;
}

engine::Component* Loader::LoadWindow(const std::type_info& type) {
  auto it = s_preloadedWindows.find(std::type_index(type));
  if (it != s_preloadedWindows.end() && it->second.Valid()) return it->second.handle.Get();
  // The name is appended with no separator, so the attribute's path must bring its own: "Windows/"
  // and "Shop" give "Windows/Shop".
  return LoadCached(s_preloadedWindows, type, std::string(RequirePath(type).Path) + AttributesExtensions::NameOf(type));
}

void Loader::ClearAllPreloadElements() {
  s_preloadedResources.clear();
  s_preloadedComponents.clear();
  s_preloadedWindows.clear();
}

}  // namespace game
