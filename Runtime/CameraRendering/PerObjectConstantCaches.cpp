/*
 * Keeps the shader constants that change from object to object in step with the batcher while
 * sending as few of them as it can. Each cache follows the same path: Init stores the batcher and
 * sends a known starting value, then Apply decides whether the next object needs a send, which
 * flushes pending draws before it writes. Until Init has run, Apply does nothing. SetSHConstants
 * shares the probe arithmetic but writes straight to a property sheet, with no cache and no flush.
 */
#include "Runtime/CameraRendering/PerObjectConstantCaches.h"

#include <cstring>

#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"

namespace
{
constexpr int kSHVectorCount = 7;
constexpr uint16_t kFirstReservedLightmapIndex = 0xFFFE;

// The order must match the output of ComputeSHVectors, since the two arrays are walked with one
// index: red, green and blue linear terms, the same channels' quadratic terms, then the shared
// last vector.
const FastPropertyName* SHNames()
{
    static const FastPropertyName names[kSHVectorCount] = {
        FastPropertyName("orvex_SHAr"), FastPropertyName("orvex_SHAg"), FastPropertyName("orvex_SHAb"),
        FastPropertyName("orvex_SHBr"), FastPropertyName("orvex_SHBg"), FastPropertyName("orvex_SHBb"),
        FastPropertyName("orvex_SHC"),
    };
    return names;
}

// The seven vectors the shaders evaluate the probe with: the band-1 terms with the constant,
// the band-2 quadratic terms, and the last band-2 term of each channel together.
void ComputeSHVectors(const float* sh, Vector4f out[kSHVectorCount])
{
    constexpr int n = SphericalHarmonicsL2::kCoefficientsPerChannel;
    for (int c = 0; c < 3; ++c)
    {
        const float* k = sh + c * n;
        // The k[6] term stands for 3z² - 1. Its -1 is folded into the constant here and its 3 goes
        // into the z² factor below, which spares the shader a subtraction. With k[0] = 0.5 and
        // k[6] = 0.1 the constant is 0.4 and the factor 0.3; at z = 1 they add up to 0.7, the same
        // as 0.5 + 0.1 * 2.
        out[c] = Vector4f(k[3], k[1], k[2], k[0] - k[6]);
        out[3 + c] = Vector4f(k[4], k[5], 3.0f * k[6], k[7]);
    }
    out[6] = Vector4f(sh[8], sh[n + 8], sh[2 * n + 8], 1.0f);
}

void FlushRun(DrawBatcher& batcher)
{
    // Callers do this before their first SetVector or SetTexture; afterwards, the draws already
    // queued would go out with the new object's values.
    if (batcher.HasPendingDraws())
        batcher.Flush();
}
}  // namespace

void SetSHConstants(ShaderPropertySheet& sheet, const float coefficients[SphericalHarmonicsL2::kCoefficientCount])
{
    Vector4f vectors[kSHVectorCount];
    ComputeSHVectors(coefficients, vectors);
    const FastPropertyName* names = SHNames();
    for (int i = 0; i < kSHVectorCount; ++i)
        sheet.SetVector(names[i], vectors[i], false);
}

void SHConstantCache::Init(DrawBatcher& batcher)
{
    m_Batcher = &batcher;
    // Clearing m_Last and sending the same zeros keeps the cache and the batcher in agreement, so
    // a first Apply with all-zero coefficients can be skipped.
    std::memset(m_Last, 0, sizeof(m_Last));
    FlushRun(batcher);
    Vector4f vectors[kSHVectorCount];
    ComputeSHVectors(m_Last, vectors);
    const FastPropertyName* names = SHNames();
    for (int i = 0; i < kSHVectorCount; ++i)
        batcher.SetVector(names[i], vectors[i]);
}

void SHConstantCache::Apply(const float coefficients[SphericalHarmonicsL2::kCoefficientCount])
{
    // The comparison is by bits, not by value: 0.0 and -0.0 count as different, which costs an
    // extra send but leaves the result correct.
    if (m_Batcher == nullptr || std::memcmp(m_Last, coefficients, sizeof(m_Last)) == 0)
        return;
    std::memcpy(m_Last, coefficients, sizeof(m_Last));
    FlushRun(*m_Batcher);
    Vector4f vectors[kSHVectorCount];
    ComputeSHVectors(m_Last, vectors);
    const FastPropertyName* names = SHNames();
    for (int i = 0; i < kSHVectorCount; ++i)
        m_Batcher->SetVector(names[i], vectors[i]);
}

void LightmapSTCache::Send(const Vector4f& lightmapST, const Vector4f& dynamicST)
{
    static const FastPropertyName kLightmapST("orvex_LightmapST");
    static const FastPropertyName kDynamicLightmapST("orvex_DynamicLightmapST");
    // m_Batcher is not tested here: Init sets it just before calling, and Apply returns early
    // while it is null.
    FlushRun(*m_Batcher);
    m_Batcher->SetVector(kLightmapST, lightmapST);
    m_Batcher->SetVector(kDynamicLightmapST, dynamicST);
}

void LightmapSTCache::Init(DrawBatcher& batcher)
{
    m_Batcher = &batcher;
    const Vector4f identity(1.0f, 1.0f, 0.0f, 0.0f);
    Send(identity, identity);
    m_DefaultIsCurrent = true;
}

void LightmapSTCache::Apply(const BaseRenderer& renderer, int32_t staticBatchKey)
{
    if (m_Batcher == nullptr)
        return;
    // One valid index of either kind is enough. With a static index of 0xFFFF and a real-time
    // index of 2 the renderer counts as lightmapped, and both of its scale-offsets are sent.
    const bool lightmapped = renderer.GetLightmapIndex() < kFirstReservedLightmapIndex ||
                             renderer.GetRealtimeLightmapIndex() < kFirstReservedLightmapIndex;
    if (staticBatchKey == 0 && lightmapped)
    {
        // These values are not compared with the last ones, so each lightmapped renderer that gets
        // here ends the open run. Clearing the flag makes the next renderer without its own values
        // send the default again.
        Send(renderer.GetLightmapST(), renderer.GetRealtimeLightmapST());
        m_DefaultIsCurrent = false;
        return;
    }
    if (m_DefaultIsCurrent)
        return;
    const Vector4f identity(1.0f, 1.0f, 0.0f, 0.0f);
    Send(identity, identity);
    m_DefaultIsCurrent = true;
}

void ReflectionProbeCache::Send(const ProbeBlendRecord& record)
{
    struct ProbeNames
    {
        FastPropertyName texture, hdr, boxMin, boxMax, position;
    };
    static const ProbeNames kNames[2] = {
        {FastPropertyName("orvex_SpecCube0"), FastPropertyName("orvex_SpecCube0_HDR"),
         FastPropertyName("orvex_SpecCube0_BoxMin"), FastPropertyName("orvex_SpecCube0_BoxMax"),
         FastPropertyName("orvex_SpecCube0_ProbePosition")},
        {FastPropertyName("orvex_SpecCube1"), FastPropertyName("orvex_SpecCube1_HDR"),
         FastPropertyName("orvex_SpecCube1_BoxMin"), FastPropertyName("orvex_SpecCube1_BoxMax"),
         FastPropertyName("orvex_SpecCube1_ProbePosition")},
    };
    FlushRun(*m_Batcher);
    for (int i = 0; i < 2; ++i)
    {
        const ProbeBlendEntry& probe = record.entries[i];
        const ProbeNames& names = kNames[i];
        const Vector3f& c = probe.boxCenter;
        const Vector3f& e = probe.boxExtent;
        // Only the first probe's box carries the blend weight.
        const float minW = i == 0 ? record.blend : 1.0f;
        m_Batcher->SetTexture(names.texture, probe.textureID, kTexDimCUBE);
        m_Batcher->SetVector(names.hdr,
                             Vector4f(probe.hdrDecode[0], probe.hdrDecode[1], probe.hdrDecode[2], probe.hdrDecode[3]));
        // The box goes out as corners: a centre of 2 and an extent of 3 on one axis give -1 and 5.
        m_Batcher->SetVector(names.boxMin, Vector4f(c.x - e.x, c.y - e.y, c.z - e.z, minW));
        m_Batcher->SetVector(names.boxMax, Vector4f(c.x + e.x, c.y + e.y, c.z + e.z, 1.0f));
        m_Batcher->SetVector(names.position,
                             Vector4f(probe.position.x, probe.position.y, probe.position.z, probe.boxProjection));
    }
}

void ReflectionProbeCache::Init(DrawBatcher& batcher, const ProbeBlendRecord& defaultRecord)
{
    m_Batcher = &batcher;
    // Copying bytes rather than assigning keeps any padding identical too, so the memcmp in Apply
    // finds an unchanged record equal.
    std::memcpy(&m_Last, &defaultRecord, sizeof(m_Last));
    Send(m_Last);
}

void ReflectionProbeCache::Apply(const ProbeBlendRecord& record)
{
    if (m_Batcher == nullptr || std::memcmp(&m_Last, &record, sizeof(m_Last)) == 0)
        return;
    std::memcpy(&m_Last, &record, sizeof(m_Last));
    Send(m_Last);
}
