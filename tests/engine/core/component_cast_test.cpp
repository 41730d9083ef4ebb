#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::ComponentCast;

class IFirst {
 public:
  virtual ~IFirst() = default;
  virtual int first() const { return 1; }
};
class ISecond {
 public:
  virtual ~ISecond() = default;
  virtual int second() const = 0;
};

class Plain : public Component {};
class Derived : public Plain {};
// Interfaces after the component and before it, so the casts move the pointer.
class Mixed : public Component, public IFirst, public ISecond {
 public:
  int second() const override { return 2; }
};
class InterfaceFirst : public ISecond, public Plain {
 public:
  int second() const override { return 3; }
};

// Enough classes to make the remembered table grow a few times.
template <int N>
class Numbered : public Plain, public IFirst {
 public:
  int first() const override { return N; }
};

template <class T>
void ExpectLikeDynamicCast(const std::vector<Component*>& components) {
  for (Component* c : components) {
    EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(*c).name() << " as " << typeid(T).name();
    const Component* constant = c;
    EXPECT_EQ(ComponentCast<const T>(constant), dynamic_cast<const T*>(constant));
  }
}

template <int... N>
void AddNumbered(engine::SceneObject& object, std::integer_sequence<int, N...>) {
  (object.AddComponent<Numbered<N>>(), ...);
}

class ComponentCastTest : public testing_support::EngineTest {};

// Every target against every concrete class, twice: the answer worked out the first time and
// the one remembered after must both be dynamic_cast's.
TEST_F(ComponentCastTest, AnswersAsDynamicCastDoesForEveryClassBeforeAndAfterRemembering) {
  engine::SceneObject* object = engine::SceneObject::Create("Object");
  object->AddComponent<Plain>();
  object->AddComponent<Derived>();
  object->AddComponent<Mixed>();
  object->AddComponent<InterfaceFirst>();
  AddNumbered(*object, std::make_integer_sequence<int, 40>{});
  std::vector<Component*> components;
  for (const auto& c : object->components()) components.push_back(c.get());
  components.push_back(nullptr);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first sight" : "remembered");
    ExpectLikeDynamicCast<Component>(components);
    ExpectLikeDynamicCast<Plain>(components);
    ExpectLikeDynamicCast<Derived>(components);
    ExpectLikeDynamicCast<Mixed>(components);
    ExpectLikeDynamicCast<IFirst>(components);
    ExpectLikeDynamicCast<ISecond>(components);
    ExpectLikeDynamicCast<Numbered<7>>(components);
  }
  // Through the moved pointers the right objects answer.
  EXPECT_EQ(ComponentCast<ISecond>(components[2])->second(), 2);
  EXPECT_EQ(ComponentCast<ISecond>(components[3])->second(), 3);
  EXPECT_EQ(ComponentCast<IFirst>(components[4 + 33])->first(), 33);
  EXPECT_EQ(object->GetComponent<Numbered<39>>(), dynamic_cast<Numbered<39>*>(components[4 + 39]));
}

}  // namespace
