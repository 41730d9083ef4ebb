#include "engine/core/resources.h"

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Template>, std::less<>>& Registry() {
  static auto* registry = new std::map<std::string, std::shared_ptr<Template>, std::less<>>();
  return *registry;
}

std::string_view LastSegment(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Resources::Register(std::string path, Template::Builder builder) {
  auto& slot = Registry()[path];
  if (slot && slot->prototypeHandle_) DestroyImmediate(slot->prototype_);
  slot = std::make_shared<Template>();
  slot->path_ = std::move(path);
  slot->builder_ = std::move(builder);
}

void Resources::Unregister(std::string_view path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) return;
  if (it->second->prototypeHandle_) DestroyImmediate(it->second->prototype_);
  Registry().erase(it);
}

bool Resources::Exists(std::string_view path) { return Registry().find(path) != Registry().end(); }

SceneObject* Resources::Build(const std::shared_ptr<const Template>& tpl, Transform* parent) {
  // Built under the inactive construction area, so nothing wakes before the builder is done.
  SceneObject* root = SceneObject::Create(LastSegment(tpl->path_), &Runtime::Get().scenes.Limbo()->transform());
  root->template_ = tpl;
  if (tpl->builder_) tpl->builder_(*root);
  if (parent != nullptr) root->transform().SetParent(parent, false);
  return root;
}

SceneObject* Resources::Load(std::string_view path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) return nullptr;
  Template& tpl = *it->second;
  if (tpl.prototype_ == nullptr || !tpl.prototypeHandle_) {
    tpl.prototype_ = Build(it->second, nullptr);
    tpl.prototypeHandle_ = Handle<SceneObject>(tpl.prototype_);
  }
  return tpl.prototype_;
}

void Resources::ForgetPrototypes() {
  // The construction area is gone with the runtime; only the pointers need forgetting.
  for (auto& [path, tpl] : Registry()) {
    tpl->prototype_ = nullptr;
    tpl->prototypeHandle_ = {};
  }
}

void Resources::Clear() {
  for (auto& [path, tpl] : Registry()) {
    if (tpl->prototypeHandle_) DestroyImmediate(tpl->prototype_);
  }
  Registry().clear();
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
  if (original == nullptr) {
    Log::Error("Instantiate: the object to copy is missing");
    return nullptr;
  }
  if (original->template_ == nullptr) {
    Log::Error("Instantiate: '" + original->name() + "' comes from no template and cannot be copied");
    return nullptr;
  }
  // Held here: the builder may re-register the path and drop the registry's reference.
  std::shared_ptr<const Template> tpl = original->template_;
  SceneObject* copy = Resources::Build(tpl, nullptr);
  // Out of the construction area: under the parent, or a root of the active scene.
  copy->transform().SetParent(parent, false);
  return copy;
}

}  // namespace engine
