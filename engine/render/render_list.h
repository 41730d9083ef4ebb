#pragma once
// Every live instance of a drawable type, in creation order, so that a front end can draw
// without walking the scene. Instances add themselves on construction and leave on destruction.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class RenderList {
 public:
  static const std::vector<T*>& All() { return Items(); }
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) {
    auto& items = Items();
    auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) items.erase(it);
  }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace engine
