/*
 * Checks how buttons turn pointer events into registered callbacks, and how an element switches
 * between a normal and a changed look. The first fixture holds two buttons, and the callbacks
 * append words to one list, so comparing the list proves what fired, how often and in which order.
 * Raw presses, moves and releases go to the backend and are followed by a stepped frame in which
 * the interface handles them. Registrations, the block on all buttons and its exceptions are
 * static state shared by both buttons. The second fixture skips the pointer and hands events
 * straight to the element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "src/content/ui/ui_layout.h"
#include "src/ui/button_event_listener.h"
#include "src/ui/button_listener.h"
#include "src/ui/change_element_item.h"
#include "ui/ui_fixture.h"

namespace button_test {

using game::ButtonEventListener;
using game::ButtonListener;
using game::EButtonAction;
namespace layout = game::ui_layout;

class ButtonTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The buttons lie well apart, so moving the pointer from one to the other is sure to leave the
    // first.
    left = layout::MakeButton(canvasObject->transform(), "Left", layout::At(0.25f, 0.5f, 300, 200), layout::kButton);
    right = layout::MakeButton(canvasObject->transform(), "Right", layout::At(0.75f, 0.5f, 300, 200), layout::kButton);
  }
  engine::Vector3 Scale(ButtonListener* b) const { return b->transform().localScale(); }

  ButtonListener* left = nullptr;
  ButtonListener* right = nullptr;
  std::vector<std::string> calls;
};

// Registrations for the same button and action do not add up: two taps give two entries, where
// keeping both callbacks would give four.
TEST_F(ButtonTest, ASecondRegistrationReplacesTheFirst) {
  ButtonEventListener::SetFunctionToButton(left, [&] { calls.push_back("first"); }, EButtonAction::Click);
  ButtonEventListener::SetFunctionToButton(left, [&] { calls.push_back("second"); }, EButtonAction::Click);
  Tap(left->gameObject());
  Tap(left->gameObject());
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"}));
}

TEST_F(ButtonTest, EachActionAnswersItsOwnPointerEvent) {
  ButtonEventListener::SetFunctionToButton(left, [&] { calls.push_back("down"); }, EButtonAction::MouseDown);
  ButtonEventListener::SetFunctionToButton(right, [&] { calls.push_back("exit"); }, EButtonAction::MouseExit);
  backend_.Press(CenterOf(left->gameObject()));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"down"})) << "a press is enough, no release needed";
  // The first press has to end before the next one, or the pointer would merely be dragged over to
  // the right button.
  backend_.Release();
  Step();
  backend_.Press(CenterOf(right->gameObject()));
  Step();
  // The pointer arrives on the left button still held down. That must not count as a new press
  // there, or "down" would be in the list twice.
  backend_.MoveTo(CenterOf(left->gameObject()));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "exit"}));
}

TEST_F(ButtonTest, PressShrinksTheButtonUntilReleaseOrExit) {
  // Taken before the press, so the checks below hold for whatever scale the button rests at.
  const engine::Vector3 normal = Scale(left);
  backend_.Press(CenterOf(left->gameObject()));
  Step();
  EXPECT_FLOAT_EQ(Scale(left).x, normal.x * 0.95f);
  EXPECT_FLOAT_EQ(Scale(left).y, normal.y * 0.95f);
  EXPECT_FLOAT_EQ(Scale(left).z, normal.z);
  EXPECT_TRUE(left->IsPressed());
  // Leaving the button drops the pressed look before any release.
  backend_.MoveTo(CenterOf(right->gameObject()));
  Step();
  EXPECT_EQ(Scale(left), normal);
  backend_.Release();
  Step();
  // The scale was already restored on leaving, so the late release must not enlarge the button a
  // second time.
  EXPECT_EQ(Scale(left), normal);
  EXPECT_FALSE(left->IsPressed());
}

TEST_F(ButtonTest, NonInteractableButtonPressesButNeverClicks) {
  ButtonEventListener::SetFunctionToButton(left, [&] { calls.push_back("click"); }, EButtonAction::Click);
  // The button's own event, separate from the registered click. It shows that the press still
  // arrives while the click is held back.
  left->onDown += [&] { calls.push_back("down"); };
  left->SetInteractable(false);
  backend_.Press(CenterOf(left->gameObject()));
  Step();
  EXPECT_LT(Scale(left).x, 1.0f);
  backend_.Release();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"down"}));
}

TEST_F(ButtonTest, BlockedButtonsWarnAndOnlyExceptionsWork) {
  ButtonEventListener::SetFunctionToButton(left, [&] { calls.push_back("left"); }, EButtonAction::Click);
  ButtonEventListener::SetFunctionToButton(right, [&] { calls.push_back("right"); }, EButtonAction::Click);
  ButtonEventListener::SetAllButtonsInteractive(false);
  // The same button is added twice, alone and in a list. It must still act as one exception: a
  // single tap gives one call and one warning.
  ButtonEventListener::AddExceptionButton(right);
  ButtonEventListener::AddExceptionButton(std::vector<ButtonListener*>{right});
  {
    // Lives for just the two taps, so the count of 2 below is one warning for the blocked button
    // and one for the exception.
    engine::LogCapture capture;
    Tap(left->gameObject());
    Tap(right->gameObject());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "All Buttons Are Disabled"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Rightis exception button for disable"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"right"}));

  // Unblocking ends the exceptions: the next block holds the former exception too.
  ButtonEventListener::SetAllButtonsInteractive(true);
  Tap(left->gameObject());
  ButtonEventListener::SetAllButtonsInteractive(false);
  engine::LogCapture quiet;
  Tap(right->gameObject());
  EXPECT_EQ(calls, (std::vector<std::string>{"right", "left"}));
}

TEST_F(ButtonTest, RegistrationFaultsAreLogged) {
  engine::SceneObject* plain = engine::SceneObject::Create("Plain", &canvasObject->transform());
  auto* image = plain->AddComponent<engine::Image>();
  engine::LogCapture capture;
  // The cast gives the null pointer the button type, so the call takes the same overload as a real
  // button would.
  ButtonEventListener::SetFunctionToButton(static_cast<ButtonListener*>(nullptr), [] {}, EButtonAction::Click);
  // The listener is looked for on the image's object. There is none, so the error names that
  // object.
  ButtonEventListener::SetFunctionToButton(image, [] {}, EButtonAction::Click);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "BUTTON IS NULL"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "There is no ButtonListener component on object Plain"));
}

TEST_F(ButtonTest, ResetForgetsRegistrations) {
  // MouseDown is enough here because a tap begins with a press: a registration that survived Reset
  // would add an entry.
  ButtonEventListener::SetFunctionToButton(left, [&] { calls.push_back("left"); }, EButtonAction::MouseDown);
  // The block is set as well, so Reset has two kinds of shared state to clear. Without that the
  // tap below would prove nothing, as a blocked button stays silent anyway.
  ButtonEventListener::SetAllButtonsInteractive(false);
  ButtonEventListener::Reset();
  EXPECT_TRUE(ButtonEventListener::AllButtonsInteractive());
  Tap(left->gameObject());
  EXPECT_TRUE(calls.empty());
}

}  // namespace button_test

namespace button_test {

class ChangeElementItemTest : public testing_support::EngineTest {};

TEST_F(ChangeElementItemTest, EachStateTypeSwitchesBetweenItsNormalAndChangedValue) {
  using game::ChangeStateType;
  engine::SceneObject* object = engine::SceneObject::Create("Item");
  object->transform().SetLocalPosition({10.0f, 20.0f, 0.0f});
  object->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  auto* image = object->AddComponent<engine::Image>();
  auto normalSprite = std::make_shared<engine::Sprite>();
  auto stateSprite = std::make_shared<engine::Sprite>();
  image->SetSprite(normalSprite);
  // A second image on the same object. The item must still take the first one as its target, while
  // this one is what ComponentOnOff switches.
  auto* other = object->AddComponent<engine::Image>();
  // Added after the images because it searches for its target as it wakes.
  auto* item = object->AddComponent<game::ChangeElementItem>();
  ASSERT_EQ(item->sprTarget.Get(), image) << "the image on its object, found as it wakes";
  item->normalColor = {1.0f, 0.5f, 0.0f, 0.3f};
  item->stateColor = {0.0f, 0.0f, 1.0f, 1.0f};
  item->stateColorTint = 0.75f;
  item->statePositionShift = {0.0f, -6.0f, 0.0f};
  item->stateSprite = stateSprite;
  item->ComponentTarget = other;
  item->normalActive = true;
  item->stateActive = false;
  item->ReceiveEvent(game::ChangeStateEvent::ElementChosen, true);  // not its event
  // Still white, not normalColor: neither filling in the fields nor an event of another kind
  // touches the image.
  EXPECT_EQ(image->color(), engine::Color::White());

  struct Case {
    ChangeStateType type;
    std::function<void(bool changed)> check;
  };
  // Expected values follow from the fields above. The y position 20 with a shift of -6 gives 14,
  // and stateActive is false, so for the last two types the changed state means switched off.
  const std::vector<Case> cases = {
      {ChangeStateType::Color,
       [&](bool c) { EXPECT_EQ(image->color(), c ? item->stateColor : item->normalColor); }},
      {ChangeStateType::ColorTint,
       [&](bool c) {
         // The tint multiplies red, green and blue of normalColor: 1.0 * 0.75 = 0.75, 0.5 * 0.75 =
         // 0.375 and 0. Alpha becomes 1, neither the normal 0.3 nor 0.3 * 0.75.
         EXPECT_EQ(image->color(), c ? engine::Color(0.75f, 0.375f, 0.0f, 1.0f) : item->normalColor);
       }},
      {ChangeStateType::LocalPosition,
       [&](bool c) { EXPECT_FLOAT_EQ(object->transform().localPosition().y, c ? 14.0f : 20.0f); }},
      {ChangeStateType::LocalScale,
       [&](bool c) { EXPECT_FLOAT_EQ(object->transform().localScale().x, c ? 1.9f : 2.0f); }},
      {ChangeStateType::Image, [&](bool c) { EXPECT_EQ(image->sprite(), c ? stateSprite : normalSprite); }},
      {ChangeStateType::ComponentOnOff, [&](bool c) { EXPECT_EQ(other->enabled(), !c); }},
      {ChangeStateType::OnOff, [&](bool c) { EXPECT_EQ(object->activeSelf(), !c); }},
  };
  // The cases share one object and one image, so each has to end in the normal state before the
  // next begins.
  for (const Case& c : cases) {
    item->changeStateType = c.type;
    item->ReceiveEvent(game::ChangeStateEvent::ButtonPressed, true);
    c.check(true);
    // In the OnOff case the object is inactive by now, and the item must still take the event, or
    // it could not switch itself back on.
    item->ReceiveEvent(game::ChangeStateEvent::ButtonPressed, false);
    c.check(false);
  }
}

}  // namespace button_test
