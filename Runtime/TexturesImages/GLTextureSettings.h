#pragma once

#include <cstdint>

// The sampling settings of a texture, stored by the texture classes as "m_TextureSettings".
struct GLTextureSettings
{
    static constexpr int32_t kFilterPoint = 0;
    static constexpr int32_t kFilterBilinear = 1;
    static constexpr int32_t kFilterTrilinear = 2;
    static constexpr int32_t kWrapRepeat = 0;
    static constexpr int32_t kWrapClamp = 1;

    int32_t m_FilterMode = kFilterBilinear;
    int32_t m_Aniso = 1;  // requested anisotropy; 0 means off
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = kWrapRepeat;

    static const char* GetTypeString() { return "GLTextureSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }

    // Clamps the filter and wrap values a file may hold out of range; aniso and bias stay.
    void CheckConsistency();
    // The anisotropy the device gets: 1 when unfiltered or off, else the level within the
    // engine-wide limits (a raised minimum lifts every filtered texture with a level).
    int32_t GetEffectiveAniso() const;
    // Sets these settings as the sampler state of the texture on the current device.
    void Apply(int32_t textureID, int32_t dimension, bool hasMipMap, int32_t colorSpace, int32_t shadowSamplingMode,
               bool nonPowerOfTwo) const;
};

// The engine-wide anisotropy limits (initially 1 and 16). Out-of-range values are reported and
// still stored: the texture settings then use them as they are.
void SetAnisoLimits(int32_t minimum, int32_t maximum);
void GetAnisoLimits(int32_t& minimum, int32_t& maximum);
