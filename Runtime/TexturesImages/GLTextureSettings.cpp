/*
 * Holds the engine-wide anisotropy limits and turns a texture's stored settings into sampler state
 * on the device. Apply works out the anisotropy from the limits of that moment, so new limits do
 * not touch a texture already set up until Apply runs for it again.
 */
#include "Runtime/TexturesImages/GLTextureSettings.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

namespace
{
int32_t gUserMinAniso = 1;
int32_t gUserMaxAniso = 16;
}  // namespace

void SetAnisoLimits(int32_t minimum, int32_t maximum)
{
    gUserMinAniso = minimum;
    gUserMaxAniso = maximum;
    if (minimum <= 0)
        ErrorString("gUserMinAniso < 1");
    if (maximum > 16)
        ErrorString("gUserMaxAniso > 16");
}

void GetAnisoLimits(int32_t& minimum, int32_t& maximum)
{
    minimum = gUserMinAniso;
    maximum = gUserMaxAniso;
}

void GLTextureSettings::CheckConsistency()
{
    // A filter mode of 7 becomes 2 (trilinear) and a negative one 0 (point).
    m_FilterMode = std::clamp(m_FilterMode, kFilterPoint, kFilterTrilinear);
    m_WrapMode = std::clamp(m_WrapMode, kWrapRepeat, kWrapClamp);
}

int32_t GLTextureSettings::GetEffectiveAniso() const
{
    // Tested before the limits, so a raised minimum cannot turn filtering on for a texture that
    // has it off.
    if (m_FilterMode == kFilterPoint || m_Aniso == 0)
        return 1;
    if (m_Aniso < gUserMinAniso)
        return gUserMinAniso;
    // With limits 4 and 8, a level of 2 has already returned 4, and a level of 16 becomes 8 here.
    return std::min(m_Aniso, gUserMaxAniso);
}

void GLTextureSettings::Apply(int32_t textureID, int32_t dimension, bool hasMipMap, int32_t colorSpace,
                              int32_t shadowSamplingMode, bool nonPowerOfTwo) const
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    GfxTextureParams params;
    params.filterMode = m_FilterMode;
    params.wrapMode = m_WrapMode;
    params.anisotropy = GetEffectiveAniso();
    params.mipBias = m_MipBias;
    params.hasMipMaps = hasMipMap;
    params.colorSpace = colorSpace;
    params.shadowSamplingMode = shadowSamplingMode;
    params.nonPowerOfTwo = nonPowerOfTwo;
    device->SetTextureParams(textureID, dimension, params);
}
