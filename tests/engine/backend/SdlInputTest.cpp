/*
 * Checks a table of raw scancodes against KeyFromScancode, one expectation per row, so that a
 * changed or dropped mapping is reported by its number.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlInput.h"

namespace engine {
namespace {

TEST(SdlInputTest, ScancodesMapToKeysByPosition) {
  // USB HID usage ids, which SDL scancodes are: the same physical key on QWERTY, AZERTY or Dvorak.
  struct Case {
    int scancode;
    KeyCode key;
  };
  // Two codes may share a key: 40 and 88 both give Return. The last row holds codes that must give
  // None rather than a neighbouring key.
  const Case cases[] = {
      {7, KeyCode::D},       {9, KeyCode::F},       {13, KeyCode::J},     {14, KeyCode::K},
      {4, KeyCode::A},       {29, KeyCode::Z},      {30, KeyCode::Num1},  {38, KeyCode::Num9},
      {39, KeyCode::Num0},   {40, KeyCode::Return}, {41, KeyCode::Escape}, {42, KeyCode::Backspace},
      {43, KeyCode::Tab},    {44, KeyCode::Space},  {68, KeyCode::F11},   {79, KeyCode::Right},
      {80, KeyCode::Left},   {81, KeyCode::Down},   {82, KeyCode::Up},    {88, KeyCode::Return},
      {225, KeyCode::LeftShift}, {229, KeyCode::RightShift}, {224, KeyCode::LeftCtrl}, {228, KeyCode::RightCtrl},
      {76, KeyCode::Delete}, {74, KeyCode::Home},   {77, KeyCode::End},
      {0, KeyCode::None},    {58, KeyCode::None},   {226, KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromScancode(c.scancode), c.key) << "scancode " << c.scancode;
}

}  // namespace
}  // namespace engine
