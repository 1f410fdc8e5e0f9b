#include "Runtime/TexturesImages/Procedural/SubstanceInput.h"

#include <cmath>

namespace
{
// trunc toward zero as a float, within int32 so the conversion is defined.
float TruncatedToInteger(float value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return static_cast<float>(static_cast<int32_t>(std::fmax(std::fmin(value, 2147483520.0f), -2147483520.0f)));
}

// The clamped rounding of integer inputs: the bounds are truncated, and the lower bound is
// tested against the rounded value, not against the result of the upper test, so crossed
// bounds give the lower bound for values below it and the upper bound above it.
float ClampIntegerComponent(float component, float minimum, float maximum)
{
    float rounded = TruncatedToInteger(component + 0.5f);
    float upper = TruncatedToInteger(maximum);
    float lower = TruncatedToInteger(minimum);
    float result = rounded > upper ? upper : rounded;
    if (rounded < lower)
        result = lower;
    return result;
}

bool HasEnumItem(const std::vector<SubstanceEnumItem>& items, int32_t value)
{
    for (const SubstanceEnumItem& item : items)
        if (item.value == value)
            return true;
    return false;
}
}  // namespace

int32_t SubstanceInput::ComponentCount() const
{
    switch (internalType)
    {
    case 0: case 4: return 1;
    case 1: case 8: return 2;
    case 2: case 9: return 3;
    case 3: case 10: return 4;
    default: return 0;
    }
}

bool SubstanceInput::IsIntegerType() const
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}

bool SubstanceInput::StoreNewValue(const float scalars[4], int32_t textureID)
{
    float incoming[4] = {scalars[0], scalars[1], scalars[2], scalars[3]};
    int32_t count = ComponentCount();
    if (type == kSubstanceInputTypeEnum && !enumValues.empty())
    {
        if (!HasEnumItem(enumValues, static_cast<int32_t>(TruncatedToInteger(incoming[0]))))
            incoming[0] = static_cast<float>(enumValues.front().value);
    }
    else if (IsIntegerType())
    {
        for (int32_t i = 0; i < count; ++i)
            incoming[i] = (flags & kSubstanceInputClamp) ? ClampIntegerComponent(incoming[i], minimum, maximum)
                                                        : TruncatedToInteger(incoming[i] + 0.5f);
    }
    else if (flags & kSubstanceInputClamp)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (incoming[i] < minimum)
                incoming[i] = minimum;
            else if (incoming[i] > maximum)
                incoming[i] = maximum;
        }
    }

    if (type == kSubstanceInputTypeTexture)
    {
        value.texture.SetInstanceID(textureID);
    }
    else
    {
        bool same = true;
        for (int32_t i = 0; i < count; ++i)
            same = same && value.scalar[i] == incoming[i];
        if (same)
            return false;
        for (int32_t i = 0; i < count; ++i)
            value.scalar[i] = incoming[i];
    }
    flags |= kSubstanceInputChanged;
    return true;
}
