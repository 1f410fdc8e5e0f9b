/*
 * Lays out an image and a text block inside a content rectangle. CalcContentRects lets FitImage
 * shrink its own copy of the image and return the size of both parts together, aligns that block
 * in the rectangle, then places each part within the block. The fitting has to come first, because
 * the placement reads the reduced image size. Only the image gives way; the text keeps its size
 * even where it overflows.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleSupport.h"

namespace
{

float Clamp01(float value)
{
    // Used as an image scale, the upper bound stops enlargement, and the lower one turns a
    // negative factor, from text larger than the rectangle, into 0.
    return std::min(std::max(value, 0.0f), 1.0f);
}

void ScaleImage(Vector2f& image, float k)
{
    image.x = RoundToGUIPixel(k * image.x);
    image.y = RoundToGUIPixel(k * image.y);
}

// Fits the image into the content rectangle beside or above the text and gives the needed size.
Vector2f FitImage(const Rectf& r, Vector2f& image, const Vector2f& text, int32_t imagePosition)
{
    switch (imagePosition)
    {
        case GUIStyle::kImageLeft:
            // The tighter direction wins, so proportions hold up to pixel rounding. A 40 x 40
            // image beside text 30 wide in a 100 x 20 rectangle gets min(20/40, 70/40) = 0.5 and
            // becomes 20 x 20.
            if (image.x > 0.0f)
                ScaleImage(image, Clamp01(std::min(r.height / image.y, (r.width - text.x) / image.x)));
            return Vector2f(image.x + text.x, std::max(image.y, text.y));
        case GUIStyle::kImageAbove:
            if (image.x > 0.0f)
                ScaleImage(image, Clamp01(std::min(r.width / image.x, (r.height - text.y) / image.y)));
            return Vector2f(std::max(image.x, text.x), image.y + text.y);
        case GUIStyle::kImageOnly:
            if (image.x > 0.0f)
                ScaleImage(image, std::min({r.height / image.y, r.width / image.x, 1.0f}));
            return image;
        default:
            return text;
    }
}

float ColumnFactor(int32_t anchor)
{
    // Anchors 0 to 8 number a 3 x 3 grid row by row. Anchor 5 gives column 5 % 3 = 2, factor 1
    // (right), and row 5 / 3 = 1, factor 0.5 (middle). Other values fall back to the top left.
    return anchor >= 0 && anchor <= 8 ? 0.5f * float(anchor % 3) : 0.0f;
}

float RowFactor(int32_t anchor)
{
    return anchor >= 0 && anchor <= 8 ? 0.5f * float(anchor / 3) : 0.0f;
}
}  // namespace

Rectf SnapGUIRect(const Rectf& r)
{
    const float x = RoundToGUIPixel(r.x);
    const float y = RoundToGUIPixel(r.y);
    // The size comes from the two rounded edges and is not rounded by itself, so rectangles that
    // share an edge still share it after snapping.
    return Rectf(x, y, RoundToGUIPixel(r.x + r.width) - x, RoundToGUIPixel(r.y + r.height) - y);
}

GUIContentLayout CalcContentRects(const Rectf& r, Vector2f image, Vector2f text, int32_t imagePosition,
                                  int32_t alignment, const Vector2f& offset)
{
    GUIContentLayout layout{};
    const Vector2f needed = FitImage(r, image, text, imagePosition);
    layout.neededSize = needed;
    const float x0 = RoundToGUIPixel(offset.x + r.x + ColumnFactor(alignment) * (r.width - needed.x));
    const float y0 = RoundToGUIPixel(offset.y + r.y + RowFactor(alignment) * (r.height - needed.y));
    switch (imagePosition)
    {
        case GUIStyle::kImageLeft:
            if (image.x > 0.0f)
                layout.imageRect = Rectf(x0, y0 + (needed.y - image.y) * 0.5f, image.x, image.y);
            // The one-unit gap exists only beside an image and is not counted in neededSize.
            if (text.x > 0.0f)
                layout.textRect = Rectf(image.x > 0.0f ? x0 + image.x + 1.0f : x0, y0 + (needed.y - text.y) * 0.5f,
                                        text.x, text.y);
            break;
        case GUIStyle::kImageAbove:
            if (image.x > 0.0f)
                layout.imageRect = Rectf(RoundToGUIPixel(x0 + (needed.x - image.x) * 0.5f), y0, image.x, image.y);
            if (text.x > 0.0f)
                layout.textRect = Rectf(RoundToGUIPixel(x0 + (needed.x - text.x) * 0.5f), y0 + image.y, text.x, text.y);
            break;
        case GUIStyle::kImageOnly:
            if (image.x > 0.0f)
                layout.imageRect = Rectf(RoundToGUIPixel(x0 + (needed.x - image.x) * 0.5f), y0, image.x, image.y);
            break;
        default:
            if (text.x > 0.0f)
                layout.textRect = Rectf(x0, y0, text.x, text.y);
            break;
    }
    return layout;
}
