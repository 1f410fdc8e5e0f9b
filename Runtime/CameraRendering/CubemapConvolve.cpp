/*
 * Builds a blurred mip chain by bouncing between two cube textures, so that no blur reads the
 * texture it writes when the two differ. CubemapConvolve first runs BlurMipChain, which leaves the
 * odd mips in the destination and the even ones in the source. Then either FinishMipChain gathers
 * the chain in the destination and resamples it into the source, or CopyBackOddMips returns the
 * odd mips to the source. One CubeConvolution object serves all these passes, because its depth
 * has to keep falling from quad to quad.
 */
#include "Runtime/CameraRendering/CubemapUtilities.h"

#include <cmath>

#include "Runtime/CameraRendering/CubeDrawContext.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
constexpr float kConvolveDepthStep = 1.0f / 65536.0f;
// The sampling level of the 1 x 1 mip in the finishing resample.
constexpr float kLastMipSampleLevel = 7.0f;

struct ConvolveNames
{
    FastPropertyName mainTex{"_MainTex"};
    FastPropertyName texel{"_Texel"};
    FastPropertyName scale{"_Scale"};
    FastPropertyName radius{"_Radius"};
    FastPropertyName level{"_Level"};
};
const ConvolveNames& Names()
{
    static const ConvolveNames names;
    return names;
}

// One convolution's drawing: the two materials, the context and the quad depth, which moves a
// step towards the camera with every quad so that later quads never fail the depth test.
class CubeConvolution
{
public:
    CubeConvolution(GfxDevice& device, Material& copy, Material& blur, uint32_t faceMask)
        : m_Context(device), m_Copy(copy), m_Blur(blur), m_FaceMask(faceMask)
    {
    }

    void Copy(RenderTexture& from, RenderTexture& into, int32_t mip, float level)
    {
        for (int32_t face = 0; face < 6; ++face)
        {
            if ((m_FaceMask & (1u << face)) == 0)
                continue;
            // This does nothing when the material is already current, so the pass is prepared once
            // for a run of copies and again after a change between copy and blur.
            m_Context.SetMaterial(&m_Copy);
            SetTexture(from);
            m_Context.properties.SetFloat(Names().level, level, false);
            Draw(into, mip, face);
        }
    }

    void Blur(RenderTexture& from, RenderTexture& into, int32_t mip, float texel)
    {
        for (int32_t face = 0; face < 6; ++face)
        {
            if ((m_FaceMask & (1u << face)) == 0)
                continue;
            m_Context.SetMaterial(&m_Blur);
            SetTexture(from);
            ShaderPropertySheet& sheet = m_Context.properties;
            sheet.SetFloat(Names().texel, texel, false);
            sheet.SetFloat(Names().scale, 1.0f, false);
            sheet.SetFloat(Names().radius, 3.0f, false);
            // Each blur reads the next larger mip, which the previous step wrote to the texture
            // now being read. This makes the order of the mips binding.
            sheet.SetFloat(Names().level, float(mip - 1), false);
            Draw(into, mip, face);
        }
    }

private:
    void SetTexture(RenderTexture& texture)
    {
        // The texture goes on the sheet rather than on the material because the prepared pass is
        // reused while the texture changes.
        m_Context.properties.SetTexture(Names().mainTex, OrvexPropertySheet::ResolveTexture(texture.GetInstanceID()));
    }
    void Draw(RenderTexture& into, int32_t mip, int32_t face)
    {
        DrawCubeFace(m_Context, into, mip, face, m_Depth);
        m_Depth -= kConvolveDepthStep;
    }

    CubeDrawContext m_Context;
    Material& m_Copy;
    Material& m_Blur;
    uint32_t m_FaceMask;
    // Starts one step below 1, the depth that DrawCubeFace clears to, and is never reset during a
    // convolution.
    float m_Depth = 1.0f - kConvolveDepthStep;
};

bool WithinLastMip(uint32_t mip, int32_t lastMip)
{
    // The unsigned cast turns a lastMip of -1 into the largest value, so no mip lies beyond it.
    return mip <= uint32_t(lastMip);
}

// Odd mips are blurred into the destination from the source's mip above, even ones into the
// source from the destination's; the odd mip just below firstMip is copied across first so the
// chain starts from the source's content. True when the 1 x 1 mip was reached.
bool BlurMipChain(CubeConvolution& drawing, RenderTexture& source, RenderTexture& destination, uint32_t flags,
                  int32_t firstMip, int32_t lastMip)
{
    const int32_t width = source.GetWidth();
    bool reachedEnd = false;
    if (width < 2)
        return false;
    // Size and texel describe the mip being written. For a width of 128, mip 1 has size 64 and
    // texel 1/64, and mip 7 has size 1 and texel 1.
    int32_t size = width / 2;
    float texel = 1.0f / float(size);
    for (uint32_t mip = 1; size >= 1; ++mip, size /= 2, texel *= 2.0f)
    {
        if (!WithinLastMip(mip, lastMip))
            continue;
        if (mip < uint32_t(firstMip))
        {
            const bool odd = (mip & 1u) != 0;
            // With firstMip 2, mip 2 is blurred from the destination's mip 1, which this call has
            // not written, so it is copied over first. With firstMip 3 no copy is needed: mip 3
            // reads the source's mip 2, which is already in place.
            if (&source != &destination && mip == uint32_t(firstMip) - 1 && odd &&
                (flags & kCubemapConvolveSkipCopy) == 0)
                drawing.Copy(source, destination, int32_t(mip), float(mip));
        }
        else if ((mip & 1u) != 0)
        {
            drawing.Blur(source, destination, int32_t(mip), texel);
        }
        else
        {
            drawing.Blur(destination, source, int32_t(mip), texel);
        }
        // Mips beyond lastMip skip this line, so a chain cut short by lastMip returns false.
        reachedEnd = size == 1;
    }
    return reachedEnd;
}

// The level the finishing resample reads for source mip `mip` of a cube `width` wide: a level
// that grows with the mip index, between the blurred mips.
float FinishingSampleLevel(int32_t width, int32_t mip)
{
    if ((width >> mip) == 1)
        return kLastMipSampleLevel;
    const float roughness = float(mip) / 6.0f;
    // For width 128 and mip 3, roughness is 0.5 and coverage about 68.6. The largest power of two
    // within that is 64, so k is 6 and the level is 5 + 4.6 / 64, about 5.07.
    const float coverage = std::pow(roughness, 1.9f) * 2.0f * float(width);
    // A coverage of exactly 1 also gives -1 in the formula below, so the level does not jump at
    // this limit.
    if (coverage < 1.0f)
        return -1.0f;
    int k = 0;
    while (k < 8 && float(1 << (k + 1)) <= coverage)
        ++k;
    const float step = float(1 << k);
    return float(k - 1) + (coverage - step) / step;
}

int32_t FinishMipChain(CubeConvolution& drawing, RenderTexture& source, RenderTexture& destination,
                       uint32_t faceMask, int32_t firstMip)
{
    const int32_t width = source.GetWidth();
    // Odd mips from firstMip on are already in the destination from the blur. Copying them from
    // the source would replace them with its older content.
    for (int32_t mip = 0; (width >> mip) >= 1; ++mip)
        if (mip < firstMip || (mip & 1) == 0)
            drawing.Copy(source, destination, mip, float(mip));
    // The resample asks for levels between two mips, so the destination must blend neighbouring
    // mips from here on. This has to come after the chain is complete and before the copies below.
    destination.SetFilterMode(GLTextureSettings::kFilterTrilinear);
    if (width > 1)
        for (int32_t mip = 1; (width >> mip) >= 1; ++mip)
            drawing.Copy(destination, source, mip, FinishingSampleLevel(width, mip));
    return (faceMask & (1u << 5)) != 0 ? 1 : 0;
}

// Without finishing, the odd mips the blur left in the destination go back into the source.
int32_t CopyBackOddMips(CubeConvolution& drawing, RenderTexture& source, RenderTexture& destination,
                        uint32_t faceMask, int32_t firstMip, int32_t lastMip)
{
    const int32_t width = source.GetWidth();
    if (&source == &destination || width < 2)
        return 0;
    bool lastWasOneByOne = false;
    int32_t size = width / 2;
    // Each turn moves two mips down, hence the division by 4: a width of 128 visits mips 1, 3, 5
    // and 7 with sizes 64, 16, 4 and 1.
    for (uint32_t mip = 1; size >= 1; mip += 2, size /= 4)
    {
        if (mip < uint32_t(firstMip) || !WithinLastMip(mip, lastMip))
            continue;
        drawing.Copy(destination, source, int32_t(mip), float(mip));
        lastWasOneByOne = size == 1;
    }
    return lastWasOneByOne && (faceMask & (1u << 5)) != 0 ? 1 : 0;
}
}  // namespace

int32_t CubemapConvolve(RenderTexture* source, RenderTexture* destination, uint32_t flags, uint32_t faceMask,
                        int32_t firstMip, int32_t lastMip, bool finish)
{
    if (source == nullptr || destination == nullptr)
        return -1;
    Material* blur = GetCubeUtilityMaterial("Hidden/CubeBlur");
    Material* copy = GetCubeUtilityMaterial("Hidden/CubeCopy");
    GfxDevice* device = PeekGfxDevice();
    if (blur == nullptr || copy == nullptr || device == nullptr)
        return -1;

    // With point filtering, a read at a whole level stays within that one mip.
    source->SetFilterMode(GLTextureSettings::kFilterPoint);
    destination->SetFilterMode(GLTextureSettings::kFilterPoint);
    int32_t result = 0;
    {
        DeviceMatrixScope matrices(*device);
        // The frame is ended below only if it was begun here, so a caller already inside a frame
        // keeps it open.
        const bool beganFrame = !device->IsInsideFrame();
        if (beganFrame)
            device->BeginFrame();
        CubeConvolution drawing(*device, *copy, *blur, faceMask);
        const bool reachedEnd = BlurMipChain(drawing, *source, *destination, flags, firstMip, lastMip);
        if (reachedEnd && finish)
            result = FinishMipChain(drawing, *source, *destination, faceMask, firstMip);
        else
            result = CopyBackOddMips(drawing, *source, *destination, faceMask, firstMip, lastMip);
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        // With any other result the source keeps point filtering, for instance after a call whose
        // mask lacks face 5.
        if (result == 1)
            source->SetFilterMode(GLTextureSettings::kFilterTrilinear);
        if (beganFrame)
            device->EndFrame();
    }
    return result;
}
