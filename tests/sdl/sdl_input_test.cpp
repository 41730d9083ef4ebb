#include "engine/backend/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace {

using engine::InputState;
using engine::KeyCode;
using engine::Letterbox;
using engine::SdlInput;

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = which;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

// A 540 x 960 canvas in a landscape 1000 x 500 window (points) on a 2x screen: 2000 x 1000
// drawable pixels, the canvas 562.5 x 1000 in the middle with bars left and right.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box_ = Letterbox::Fit(540, 960, 2000, 1000);
    input_.SetLetterbox(box_, 2000, 1000, 2.0f);
  }
  InputState Frame() {
    InputState s;
    input_.TakeFrame(s);
    return s;
  }
  Letterbox box_;
  SdlInput input_;
};

TEST_F(SdlInputTest, LetterboxCentresTheCanvasAndMapsThroughIt) {
  EXPECT_EQ(box_.viewport.w, 563);
  EXPECT_EQ(box_.viewport.h, 1000);
  EXPECT_EQ(box_.viewport.x, (2000 - 563) / 2);
  EXPECT_EQ(box_.viewport.y, 0);
  // Window points -> drawable pixels -> screen pixels with the origin bottom-left.
  const engine::Vector2 centre = box_.ToScreen(1000.0f, 500.0f);
  EXPECT_NEAR(centre.x, 270.0f, 0.5f);
  EXPECT_NEAR(centre.y, 480.0f, 0.5f);
  const engine::Vector2 topLeft = box_.ToScreen(static_cast<float>(box_.viewport.x), 0.0f);
  EXPECT_NEAR(topLeft.x, 0.0f, 0.01f);
  EXPECT_NEAR(topLeft.y, 960.0f, 0.01f);
  // On a bar: pulled onto the canvas edge.
  EXPECT_NEAR(box_.ToScreen(10.0f, 1000.0f).x, 0.0f, 0.01f);
  EXPECT_NEAR(box_.ToScreen(10.0f, 1000.0f).y, 0.0f, 0.01f);
  const Letterbox tall = Letterbox::Fit(540, 960, 540, 1200);
  EXPECT_EQ(tall.viewport.y, 120);
  EXPECT_EQ(tall.viewport.w, 540);
}

TEST_F(SdlInputTest, MousePressDragAndReleaseAreThePrimaryPointer) {
  input_.Handle(Mouse(SDL_MOUSEMOTION, 500, 250));
  InputState s = Frame();
  EXPECT_FALSE(s.pointerHeld);
  EXPECT_EQ(s.touchCount, 0);
  EXPECT_NEAR(s.pointerPosition.x, 270.0f, 0.5f);  // hovering still tells where

  input_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 250));
  s = Frame();
  EXPECT_TRUE(s.pointerDown && s.pointerHeld);
  EXPECT_EQ(s.touchCount, 1);
  input_.Handle(Mouse(SDL_MOUSEMOTION, 560, 125));
  s = Frame();
  EXPECT_FALSE(s.pointerDown);
  EXPECT_NEAR(s.pointerPosition.x, 270.0f + 120.0f * 540.0f / 563.0f, 0.5f);
  EXPECT_NEAR(s.pointerPosition.y, 720.0f, 0.5f);
  input_.Handle(Mouse(SDL_MOUSEBUTTONUP, 560, 125));
  s = Frame();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
  EXPECT_EQ(s.touchCount, 1) << "the frame of the release still has the touch";
  EXPECT_EQ(Frame().touchCount, 0);

  // A click within one frame is a down and an up in that frame.
  input_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 250));
  input_.Handle(Mouse(SDL_MOUSEBUTTONUP, 500, 250));
  s = Frame();
  EXPECT_TRUE(s.pointerDown && s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
  // SDL's mouse copies of touches are not a second pointer.
  input_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(Frame().pointerDown);
}

TEST_F(SdlInputTest, FingersCountAndTheFirstOneSteers) {
  input_.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  InputState s = Frame();
  EXPECT_TRUE(s.pointerDown);
  EXPECT_EQ(s.touchCount, 1);
  input_.Handle(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
  input_.Handle(Finger(SDL_FINGERMOTION, 9, 0.6f, 0.1f));  // the second finger does not move the pointer
  s = Frame();
  EXPECT_EQ(s.touchCount, 2);
  EXPECT_FALSE(s.pointerDown);
  EXPECT_NEAR(s.pointerPosition.x, 270.0f, 0.5f);
  input_.Handle(Finger(SDL_FINGERUP, 9, 0.6f, 0.1f));
  EXPECT_EQ(Frame().touchCount, 1);
  input_.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
  s = Frame();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_NEAR(s.pointerPosition.y, 240.0f, 0.5f);
  EXPECT_EQ(Frame().touchCount, 0);
}

TEST_F(SdlInputTest, KeysWheelControllerAndFocusLoss) {
  input_.Handle(Key(SDLK_ESCAPE));
  InputState s = Frame();
  EXPECT_TRUE(s.keyDown[static_cast<int>(KeyCode::Escape)]);
  EXPECT_FALSE(Frame().keyDown[static_cast<int>(KeyCode::Escape)]) << "a key press is one frame";
  input_.Handle(Key(SDLK_AC_BACK));
  EXPECT_TRUE(Frame().keyDown[static_cast<int>(KeyCode::Escape)]);
  input_.Handle(Key(SDLK_SPACE));
  EXPECT_TRUE(Frame().keyDown[static_cast<int>(KeyCode::Space)]);

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = -2.0f;
  input_.Handle(wheel);
  EXPECT_FLOAT_EQ(Frame().scrollDelta.y, -2.0f);
  EXPECT_FLOAT_EQ(Frame().scrollDelta.y, 0.0f);

  // The stick presses at the middle and drags sideways; centring it lets go.
  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  stick.caxis.value = 32767;
  input_.Handle(stick);
  s = Frame();
  EXPECT_TRUE(s.pointerDown);
  EXPECT_NEAR(s.pointerPosition.x, 270.0f, 0.5f);
  input_.Advance(0.1f);
  EXPECT_NEAR(Frame().pointerPosition.x, 270.0f + 0.1f * SdlInput::kStickSpeed * 540.0f, 1.0f);
  stick.caxis.value = 100;  // inside the dead zone
  input_.Handle(stick);
  EXPECT_TRUE(Frame().pointerUp);

  // A finger held when the window goes to the background is let go.
  input_.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  EXPECT_TRUE(Frame().pointerHeld);
  input_.ReleaseAll();
  s = Frame();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
  EXPECT_EQ(Frame().touchCount, 0);
}

}  // namespace
