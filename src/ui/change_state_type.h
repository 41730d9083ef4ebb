#pragma once
// What a button's visual reaction changes between its normal and its changed state.
#include <cstdint>

namespace game {

enum class ChangeStateType : int32_t {
  Color = 0,
  ColorTint = 1,
  LocalPosition = 2,
  LocalScale = 3,
  Image = 4,
  OnOff = 5,
  ComponentOnOff = 6,
};

}  // namespace game
