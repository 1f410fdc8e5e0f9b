#include "Runtime/ShaderProperties/ShaderTextureProperty.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"

const char* GetTextureDimensionName(int32_t dimension)
{
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= kTexDimNone && dimension <= kTexDimAny ? kNames[dimension] : "";
}

void ShaderTextureProperty::SetTexture(int32_t id, int32_t dimension, FastPropertyName propertyName)
{
    textureID = id;
    boundDimension = dimension;
    if (id == 0 && dimension == kTexDimNone)
        return;
    if (propertyDimension != kTexDimAny && propertyDimension != dimension)
    {
        ErrorString(FormatString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                                 GetTextureDimensionName(dimension), GetTextureDimensionName(propertyDimension),
                                 propertyName.GetName()));
    }
}
