#pragma once

#include <gtest/gtest.h>

#include "Tests/PlayerScene/PlayerRunSupport.h"

// Where the first scene's heads-up display draws (its `Hud` script: a box in the top-right
// corner of the screen with the coin label above the "Pause" button), and the checks of a frame
// that shows it.

// Half-open, in frame pixels from the top left.
struct PixelRect
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

struct HudLayout
{
    PixelRect box;
    PixelRect label;
    PixelRect button;
};

// `pixelsPerPoint` is 1 for the engine's own frame and 0.5 for the window, which shows that frame
// at half its size; `frameWidth` is in the frame's own pixels.
HudLayout HudLayoutIn(int frameWidth, float pixelsPerPoint);

// Texels brighter than the scene ever draws behind the display: the skin's text colour.
int BrightTexels(const Frame& frame, const PixelRect& rect);

// The box's fill between the label and the button, the label's and the button's glyphs inside
// their own rectangles and nowhere else in the box, the button's plain fill beside its text.
// `minimumGlyphTexels` scales with the frame's pixels per point.
::testing::AssertionResult ShowsHud(const Frame& frame, float pixelsPerPoint, int minimumGlyphTexels);

// The button's fill colours in the skin's images: its normal state, and its on state while the
// game is paused. Once a touch ends the GUI's pointer is far away, so nothing shows as hovered.
const glm::vec3 kHudButtonFill(96, 104, 128);
const glm::vec3 kHudButtonOnFill(104, 128, 96);
// A point of the button's fill beside its text.
glm::vec2 HudButtonFillPoint(const HudLayout& layout, float pixelsPerPoint);
