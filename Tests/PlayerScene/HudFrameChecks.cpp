/*
 * Checks a captured frame for the HUD by recomputing where its box, label and button should lie
 * and sampling pixels there. The layout is worked out in GUI points and scaled to pixels, and the
 * same rectangles then serve the colour samples and the glyph counts. The checks stop at the first
 * failure and report the measured values.
 */
#include "Tests/PlayerScene/HudFrameChecks.h"

#include <cmath>

namespace
{
// The script's layout in GUI points.
constexpr float kMargin = 10.0f;
constexpr float kBoxWidth = 160.0f;
constexpr float kBoxHeight = 86.0f;
constexpr float kInset = 10.0f;
constexpr float kLabelHeight = 26.0f;
constexpr float kButtonHeight = 32.0f;
// The box image's fill, blended over what lies behind it.
const glm::vec3 kBoxFill(64, 64, 80);
constexpr float kBoxFillAlpha = 230.0f / 255.0f;
constexpr int kBrightChannel = 180;

PixelRect ScaledRect(float x, float y, float width, float height, float pixelsPerPoint)
{
    // Both edges are rounded, not the size, so rectangles that meet in points still share a pixel
    // edge. The second corner is exclusive.
    return PixelRect{int(std::lround(x * pixelsPerPoint)), int(std::lround(y * pixelsPerPoint)),
                     int(std::lround((x + width) * pixelsPerPoint)), int(std::lround((y + height) * pixelsPerPoint))};
}

::testing::AssertionResult ColourNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                                      const char* what)
{
    const glm::vec3 difference = glm::abs(actual - expected);
    if (difference.x <= tolerance && difference.y <= tolerance && difference.z <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}
}  // namespace

HudLayout HudLayoutIn(int frameWidth, float pixelsPerPoint)
{
    const float screenWidth = float(frameWidth) / pixelsPerPoint;
    // The box hangs from the right edge: a 320-pixel frame at scale 1 puts it at x 150 to 310,
    // with the label at y 20 to 46 and the button at y 54 to 86.
    const float boxX = screenWidth - kMargin - kBoxWidth;
    const float innerWidth = kBoxWidth - 2 * kInset;
    HudLayout layout;
    layout.box = ScaledRect(boxX, kMargin, kBoxWidth, kBoxHeight, pixelsPerPoint);
    layout.label = ScaledRect(boxX + kInset, kMargin + kInset, innerWidth, kLabelHeight, pixelsPerPoint);
    layout.button = ScaledRect(boxX + kInset, kMargin + kBoxHeight - kInset - kButtonHeight, innerWidth, kButtonHeight,
                               pixelsPerPoint);
    return layout;
}

int BrightTexels(const Frame& frame, const PixelRect& rect)
{
    int count = 0;
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x)
        {
            const glm::vec3 texel = frame.At(x, y);
            // All three channels must exceed the threshold, so a strongly tinted texel is not
            // counted. The box's fill stays far below it even over a white sky.
            if (texel.x > kBrightChannel && texel.y > kBrightChannel && texel.z > kBrightChannel)
                ++count;
        }
    return count;
}

glm::vec2 HudButtonFillPoint(const HudLayout& layout, float pixelsPerPoint)
{
    return glm::vec2(float(layout.button.x0) + 8.0f * pixelsPerPoint, float(layout.button.y0 + layout.button.y1) * 0.5f);
}

::testing::AssertionResult ShowsHud(const Frame& frame, float pixelsPerPoint, int minimumGlyphTexels)
{
    const HudLayout layout = HudLayoutIn(frame.width, pixelsPerPoint);
    // This must precede all sampling: it keeps the sky sample, four pixels left of the box, and
    // the box's rows inside the frame.
    if (layout.box.x0 < 8 || layout.box.y1 >= frame.height)
        return ::testing::AssertionFailure() << "the frame (" << frame.width << " x " << frame.height
                                             << ") is too small for the display";
    // Between the label and the button only the box's fill lies over the sky beside it.
    const int gapY = (layout.label.y1 + layout.button.y0) / 2;
    const glm::vec3 sky = frame.At(layout.box.x0 - 4, gapY);
    // The expected colour follows the sky actually drawn: a sky channel of 200 over a fill of 64
    // gives about 57.7 + 19.6 = 77.3.
    const glm::vec3 fill = kBoxFill * kBoxFillAlpha + sky * (1.0f - kBoxFillAlpha);
    if (auto result = ColourNear(frame.At((layout.box.x0 + layout.box.x1) / 2, gapY), fill, 6.0f, "the box's fill");
        !result)
        return result;
    const glm::vec2 buttonPoint = HudButtonFillPoint(layout, pixelsPerPoint);
    if (auto result = ColourNear(frame.At(int(buttonPoint.x), int(buttonPoint.y)), kHudButtonFill, 6.0f,
                                 "the button's fill");
        !result)
        return result;
    const int labelGlyphs = BrightTexels(frame, layout.label);
    const int buttonGlyphs = BrightTexels(frame, layout.button);
    if (labelGlyphs < minimumGlyphTexels || buttonGlyphs < minimumGlyphTexels)
        return ::testing::AssertionFailure() << "too few glyph texels: " << labelGlyphs << " in the label (\"Coins: N\"), "
                                             << buttonGlyphs << " in the button (\"Pause\"), at least "
                                             << minimumGlyphTexels << " each";
    // The label and button lie inside the box without overlapping, so subtracting their counts
    // leaves just the bright texels that strayed outside both.
    const int elsewhere = BrightTexels(frame, layout.box) - labelGlyphs - buttonGlyphs;
    if (elsewhere != 0)
        return ::testing::AssertionFailure() << elsewhere << " glyph texels lie in the box outside the label and the button";
    return ::testing::AssertionSuccess();
}
