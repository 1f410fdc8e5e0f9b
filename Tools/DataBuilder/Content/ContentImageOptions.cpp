// Sprites on UI images: "image sprite=<sprite> [type=simple|sliced|tiled|filled] [fillCenter=yes|no]
// [fillMethod=horizontal|vertical|radial90|radial180|radial360] [fillOrigin=<n>] [fillAmount=<0..1>]
// [fillClockwise=yes|no] [preserveAspect=yes|no]", and the nine-slice border of a sprite block.
#include <cmath>

#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/StoredUIGraphics.h"

namespace
{
// These follow the order in which ReadImageSprite lists the fillMethod names, horizontal first and
// vertical second, so the two places must change together.
constexpr int32_t kImageFillHorizontal = 0;
constexpr int32_t kImageFillVertical = 1;

// Horizontal and vertical fills start at one of two edges, the radial ones at one of four.
int32_t FillOriginCount(int32_t fillMethod)
{
    return fillMethod == kImageFillHorizontal || fillMethod == kImageFillVertical ? 2 : 4;
}
}  // namespace

// Changes the image in place, starting from the values it already holds. The chain stops at the
// first bad option, so earlier ones may already be stored when this returns false.
bool ContentBuilder::ReadImageSprite(const ContentProperty& property, StoredUIImage& image)
{
    std::string spriteName;
    // Options are read as floats, so the origin goes through one. It starts from the image's own
    // value, which is then checked like a given one.
    float fillOrigin = float(image.fillOrigin);
    if (!m_Values.OptionWord(property, "sprite", spriteName, false) ||
        !m_Values.OptionChoice(property, "type", {"simple", "sliced", "tiled", "filled"}, image.type) ||
        !m_Values.OptionYesNo(property, "fillCenter", image.fillCenter) ||
        !m_Values.OptionChoice(property, "fillMethod", {"horizontal", "vertical", "radial90", "radial180", "radial360"},
                               image.fillMethod) ||
        !m_Values.OptionNumbers(property, "fillOrigin", &fillOrigin, 1, false) ||
        !m_Values.OptionNumbers(property, "fillAmount", &image.fillAmount, 1, false) ||
        !m_Values.OptionYesNo(property, "fillClockwise", image.fillClockwise) ||
        !m_Values.OptionYesNo(property, "preserveAspect", image.preserveAspect))
        return false;
    if (!(image.fillAmount >= 0.0f && image.fillAmount <= 1.0f))
        return m_Values.Fail(property.line, "fillAmount is from 0 to 1");
    // Needs the fill method read above: origin 2 is refused for a horizontal fill, which has
    // origins 0 and 1, but is valid for radial90.
    const int32_t origins = FillOriginCount(image.fillMethod);
    if (!(fillOrigin >= 0.0f && fillOrigin < float(origins)) || std::floor(fillOrigin) != fillOrigin)
        return m_Values.Fail(property.line, "fillOrigin is a whole number below " + std::to_string(origins) +
                                                " for this fillMethod");
    image.fillOrigin = int32_t(fillOrigin);
    // Without a sprite option the image keeps the sprite reference it came with.
    if (spriteName.empty())
        return true;
    Object* sprite = FindAsset("sprite", spriteName, property.line);
    if (sprite == nullptr)
        return false;
    image.sprite = PPtr<Object>(sprite->GetInstanceID());
    return true;
}

// The border is set to zero first, so a sprite block without a border line succeeds with no
// nine-slice border.
bool ContentBuilder::ReadSpriteBorder(const ContentBlock& block, const Rectf& rect, Vector4f& border)
{
    border = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    const ContentProperty* line = block.Find("border");
    if (line == nullptr)
        return true;
    float sides[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The four numbers must form one word; a blank after a comma would split them and is refused.
    if (line->values.size() != 1)
        return m_Values.Fail(line->line, "border is <left>,<bottom>,<right>,<top> in pixels");
    if (!m_Values.CommaNumbers(line->values[0], line->line, "border", sides, 4))
        return false;
    for (float side : sides)
        if (!(side >= 0.0f))
            return m_Values.Fail(line->line, "a sprite's border is not below 0");
    // Opposite sides are added, left with right and bottom with top. On a rect 16 wide, 8 and 8
    // just fit and leave no middle, while 10 and 10 make 20 and are refused.
    if (sides[0] + sides[2] > rect.width || sides[1] + sides[3] > rect.height)
        return m_Values.Fail(line->line, "the border is wider or taller than the sprite's rect");
    // Kept in the order of the text: x is left, y bottom, z right and w top.
    border = Vector4f(sides[0], sides[1], sides[2], sides[3]);
    return true;
}
