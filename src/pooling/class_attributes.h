#pragma once
// Class attributes. A class declares its attributes by specialising ClassAttributes for itself,
// right after its definition and in the same header (before anything asks for them):
//
//   class Wall : public ComponentExt, public IPooledObject { ... };
//   template <>
//   struct ClassAttributes<Wall> {
//     static constexpr PooledObjectAttribute pooledObject{20};
//     static constexpr TemplatePathAttribute templatePath{"Prefabs/Level/Wall"};
//     static inline const AttributeRegistration<Wall> registration;
//   };
//
// A plain record (made by its default constructor, handed around as std::shared_ptr) only needs
// the pool size:
//
//   template <>
//   struct ClassAttributes<WallData> {
//     static constexpr PooledObjectAttribute pooledObject{30};
//     static inline const AttributeRegistration<WallData> registration;
//   };
//
// Both attributes are optional; a class that declares one also declares the registration, which
// records its attributes for the lookups by run-time type as the program starts, so that giving
// back an object never depends on which typed call ran first (checked at compile time).
//
// A specialisation belongs to exactly one class: a derived class does not inherit its base's
// attributes and must declare its own. Read them through AttributesExtensions, never directly.
#include "src/pooling/pooled_object_attribute.h"
#include "src/pooling/template_path_attribute.h"

namespace game {

template <class T>
struct ClassAttributes {};

template <class T>
struct AttributeRegistration {
  AttributeRegistration();
};

}  // namespace game

// Defines AttributeRegistration's constructor; it reads the declarations above.
#include "src/pooling/attributes_extensions.h"
