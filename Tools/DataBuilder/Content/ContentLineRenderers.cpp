// Lines and trails on game objects: "lineRenderer material=<material> [width=<w> | startWidth=<w>
// endWidth=<w>] [color=r,g,b,a] positions x,y,z x,y,z ..." (world positions, two or more) and
// "trailRenderer material=<material> [time=<s>] [startWidth=<w>] [endWidth=<w>]
// [minVertexDistance=<d>]".
#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/MeshesRenderers/LineRenderer.h"
#include "Runtime/MeshesRenderers/TrailRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"

namespace
{
// The failure messages below spell these limits out as 10000, 3600 and 65536, so a changed limit
// needs its message changed with it. The width limit also bounds a trail's minVertexDistance.
constexpr float kMaxContentLineWidth = 10000.0f;
constexpr float kMaxContentTrailTime = 3600.0f;
constexpr size_t kMaxContentLinePositions = 65536;

// A NaN fails both comparisons and is refused with the widths out of range; 0 is a valid width.
bool IsLineWidth(float width)
{
    return width >= 0.0f && width <= kMaxContentLineWidth;
}

// Channels outside 0 to 1 are clamped before scaling, so the byte cannot wrap: 1.5 becomes 255,
// and 0.5 gives 127.5, which rounds to 128.
ColorRGBA32 LineColor(const ColorRGBA& color)
{
    auto channel = [](float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return ColorRGBA32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}
}  // namespace

// Reads and checks the whole line before making the component, so a refused line leaves nothing
// half built on the game object.
bool ContentBuilder::AddLineRenderer(GameObject& gameObject, const ContentProperty& property)
{
    std::string materialName;
    float width = 1.0f;
    ColorRGBA color(1, 1, 1, 1);
    if (!m_Values.OptionWord(property, "material", materialName, true) ||
        !m_Values.OptionNumbers(property, "width", &width, 1, false) || !m_Values.OptionColor(property, "color", color, false))
        return false;
    // "width" is read first because it is the default of both ends: "width=2 endWidth=0.5" runs
    // from 2 to 0.5.
    float startWidth = width;
    float endWidth = width;
    if (!m_Values.OptionNumbers(property, "startWidth", &startWidth, 1, false) ||
        !m_Values.OptionNumbers(property, "endWidth", &endWidth, 1, false))
        return false;
    if (!IsLineWidth(startWidth) || !IsLineWidth(endWidth))
        return m_Values.Fail(property.line, "a line's widths are from 0 to 10000");
    // Every value after the word "positions" is one position.
    const auto first = std::find(property.values.begin(), property.values.end(), "positions");
    std::vector<Vector3f> positions;
    // Without the word, first is already the end and must not be advanced; the loop then does
    // nothing and the count check below reports the line.
    for (auto value = first == property.values.end() ? first : first + 1; value != property.values.end(); ++value)
    {
        float xyz[3];
        // Tested before the value is parsed, so 65536 positions pass and one more fails. The limit
        // also keeps the int32_t casts below in range.
        if (positions.size() == kMaxContentLinePositions)
            return m_Values.Fail(property.line, "a line has at most 65536 positions");
        if (!m_Values.CommaNumbers(*value, property.line, "a position", xyz, 3))
            return false;
        positions.emplace_back(xyz[0], xyz[1], xyz[2]);
    }
    if (positions.size() < 2)
        return m_Values.Fail(property.line, "a line needs 'positions' and two or more x,y,z after it");
    Object* material = FindAsset("material", materialName, property.line);
    if (material == nullptr)
        return false;

    LineRenderer* line = Make<LineRenderer>();
    // The slot count comes before the material for slot 0, as the vertex count comes before the
    // positions written by index.
    line->SetMaterialCount(1);
    line->SetMaterial(material->GetInstanceID(), 0);
    line->SetVertexCount(int32_t(positions.size()));
    for (size_t i = 0; i < positions.size(); ++i)
        line->SetPosition(int32_t(i), positions[i]);
    // A reference, so the assignments change the renderer's own parameters.
    LineParameters& parameters = line->GetParameters();
    parameters.startWidth = startWidth;
    parameters.endWidth = endWidth;
    // The line format has a single colour, so both ends get the same one.
    parameters.startColor = LineColor(color);
    parameters.endColor = LineColor(color);
    gameObject.AddComponentInternal(line);
    Keep(line);
    return true;
}

// Follows the order of AddLineRenderer: options, ranges, material, and only then the component.
// The values set here are the defaults for options left out.
bool ContentBuilder::AddTrailRenderer(GameObject& gameObject, const ContentProperty& property)
{
    std::string materialName;
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float minVertexDistance = 0.1f;
    if (!m_Values.OptionWord(property, "material", materialName, true) ||
        !m_Values.OptionNumbers(property, "time", &time, 1, false) ||
        !m_Values.OptionNumbers(property, "startWidth", &startWidth, 1, false) ||
        !m_Values.OptionNumbers(property, "endWidth", &endWidth, 1, false) ||
        !m_Values.OptionNumbers(property, "minVertexDistance", &minVertexDistance, 1, false))
        return false;
    // Written as a negated range so that NaN is refused too. Unlike a width, a time of 0 is not
    // accepted.
    if (!(time > 0.0f && time <= kMaxContentTrailTime))
        return m_Values.Fail(property.line, "a trail's time is above 0 and at most 3600 seconds");
    if (!IsLineWidth(startWidth) || !IsLineWidth(endWidth) || !(minVertexDistance >= 0.0f && minVertexDistance <= kMaxContentLineWidth))
        return m_Values.Fail(property.line, "a trail's widths and minVertexDistance are from 0 to 10000");
    Object* material = FindAsset("material", materialName, property.line);
    if (material == nullptr)
        return false;

    TrailRenderer* trail = Make<TrailRenderer>();
    trail->SetMaterialCount(1);
    trail->SetMaterial(material->GetInstanceID(), 0);
    trail->SetTime(time);
    trail->SetStartWidth(startWidth);
    trail->SetEndWidth(endWidth);
    trail->SetMinVertexDistance(minVertexDistance);
    gameObject.AddComponentInternal(trail);
    Keep(trail);
    return true;
}
