// The page's touches and clicks as the game reads them: CSS pixels of the canvas to screen pixels
// (origin bottom-left), one primary pointer, and what a frame sees of quick taps.
#include "engine/backend/web/web_input.h"

#include <gtest/gtest.h>

namespace {

using engine::InputState;
using engine::Vector2;
using engine::WebInput;

class WebInputTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    input.SetCanvasSize(270.0f, 480.0f);  // half the screen's size in CSS pixels
  }
  InputState Frame() {
    InputState state;
    input.TakeFrame(state);
    return state;
  }
  WebInput input;
};

TEST_F(WebInputTest, CanvasPointsLandWhereThePlayerSeesThem) {
  struct Case {
    float cssX, cssY;
    Vector2 screen;
  } cases[] = {
      {0.0f, 0.0f, {0.0f, 960.0f}},        // top-left of the canvas: the top of the screen
      {270.0f, 480.0f, {540.0f, 0.0f}},    // bottom-right
      {135.0f, 120.0f, {270.0f, 720.0f}},
      {-40.0f, 600.0f, {0.0f, 0.0f}},      // a drag that left the canvas stays on its edge
  };
  for (const Case& c : cases) {
    input.FingerDown(1, c.cssX, c.cssY);
    const InputState down = Frame();
    EXPECT_TRUE(down.pointerDown && down.pointerHeld);
    EXPECT_FLOAT_EQ(down.pointerPosition.x, c.screen.x) << c.cssX << "," << c.cssY;
    EXPECT_FLOAT_EQ(down.pointerPosition.y, c.screen.y) << c.cssX << "," << c.cssY;
    input.FingerUp(1);
    EXPECT_TRUE(Frame().pointerUp);
  }
}

TEST_F(WebInputTest, TheFirstFingerStaysThePointerUntilItLifts) {
  input.FingerDown(7, 10.0f, 10.0f);
  input.FingerDown(8, 200.0f, 400.0f);
  input.MouseDown(100.0f, 100.0f);  // a mouse beside a finger does not take the pointer
  InputState s = Frame();
  EXPECT_EQ(s.touchCount, 2);
  EXPECT_FLOAT_EQ(s.pointerPosition.x, 20.0f);
  input.FingerMove(8, 250.0f, 400.0f);
  input.MouseMove(100.0f, 100.0f);
  input.FingerMove(7, 30.0f, 10.0f);
  s = Frame();
  EXPECT_FLOAT_EQ(s.pointerPosition.x, 60.0f);
  input.FingerUp(8);
  s = Frame();
  EXPECT_TRUE(s.pointerHeld);
  EXPECT_FALSE(s.pointerUp);
  EXPECT_EQ(s.touchCount, 1);
  input.FingerUp(7);
  s = Frame();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
  EXPECT_EQ(s.touchCount, 1);  // the lifting finger still counts in its last frame
  EXPECT_EQ(Frame().touchCount, 0);
}

TEST_F(WebInputTest, ATapWithinOneFrameIsSeenWholeAndBackgroundLetsGo) {
  input.MouseDown(50.0f, 50.0f);
  input.MouseUp();
  InputState s = Frame();
  EXPECT_TRUE(s.pointerDown && s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
  EXPECT_EQ(s.touchCount, 1);

  input.FingerDown(3, 50.0f, 50.0f);
  Frame();
  input.ReleaseAll();  // the page went to the background with the finger down
  s = Frame();
  EXPECT_TRUE(s.pointerUp);
  EXPECT_FALSE(s.pointerHeld);
  input.FingerUp(3);  // its late lift changes nothing
  EXPECT_FALSE(Frame().pointerUp);
}

}  // namespace
