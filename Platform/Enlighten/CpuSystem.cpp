/*
 * Solves one radiosity pass on the CPU and hands its texels from the worker to the host thread.
 * Solve lights the input sample points, keeps the result in m_Irradiance, encodes it and stages
 * the outputs whose bytes changed; PublishSolvedOutputs later copies the staged bytes into the
 * output memory. The irradiance one pass leaves is the light the next pass bounces, so indirect
 * light travels one bounce further with each Solve. Staged texels and their fresh flags cross
 * threads under m_StagingLock, while m_Irradiance has no lock and must not be read during a pass.
 */
#include "Platform/Enlighten/CpuSystem.h"

#include <cmath>
#include <cstring>

#include "Platform/Enlighten/GpuTextureInterfaces.h"
#include "Platform/Enlighten/LightContribution.h"
#include "Platform/Enlighten/RgbmEncoding.h"
#include "Platform/Enlighten/SystemLayout.h"

namespace Enlighten
{
namespace
{
constexpr int kIrradianceOutput = 0;
constexpr int kDirectionOutput = 1;
constexpr size_t kTexelBytes = 4;
// A point whose irradiance moved less than this share is settled.
constexpr float kSettledShare = 1e-5f;

// Rec. 709 weights; they sum to 1, so a grey of value v has luminance v.
float Luminance(const float colour[3])
{
    return 0.2126f * colour[0] + 0.7152f * colour[1] + 0.0722f * colour[2];
}

// The form factors of a system of n points when its visibility data holds exactly n x n of
// them; null otherwise, and the points then see only the environment.
const float* FormFactorsOf(const VisibilityData* visibility, uint32_t pointCount)
{
    if (visibility == nullptr || visibility->data == nullptr || pointCount == 0)
        return nullptr;
    // Widened before multiplying: 70,000 points need 19.6 billion bytes, which 32-bit arithmetic
    // would wrap to a small number that a wrong length could match.
    const uint64_t expected = uint64_t(pointCount) * pointCount * sizeof(float);
    return uint64_t(visibility->length) == expected ? static_cast<const float*>(visibility->data) : nullptr;
}

// Stored factors are outside data: anything that is not a finite share counts as none.
float UsableFactor(float factor)
{
    // Infinity and NaN become 0 rather than 1, so a damaged factor neither blocks the environment
    // nor adds bounce.
    return std::isfinite(factor) && factor > 0.0f ? (factor < 1.0f ? factor : 1.0f) : 0.0f;
}

// The tolerance is relative above a magnitude of 1 and absolute below it: 200 may drift by 0.002,
// 0.5 by 0.00001. The negated comparison makes a NaN count as moved.
bool Moved(float before, float after)
{
    const float scale = std::fabs(before) > 1.0f ? std::fabs(before) : 1.0f;
    return !(std::fabs(after - before) <= kSettledShare * scale);
}

// The sample point each texel of output 0 shows, from "rsc" block 0; -1 when empty or beyond the
// block.
int32_t SampleOfTexel(const RadSystemCore* core, size_t texel, uint32_t pointCount)
{
    if (core == nullptr)
        return -1;
    const GeoBlock& block = core->blocks[kSystemTexelSamplesBlock];
    // The whole index must fit: a block of 16 bytes serves texels 0 to 3, and texel 4 would need
    // 20.
    if (block.data == nullptr || block.length < 0 || (texel + 1) * sizeof(int32_t) > size_t(block.length))
        return -1;
    int32_t sample = -1;
    std::memcpy(&sample, static_cast<const uint8_t*>(block.data) + texel * sizeof(int32_t), sizeof(sample));
    return sample >= 0 && uint32_t(sample) < pointCount ? sample : -1;
}
bool HasTexelMemory(IGpuTexture* output)
{
    IGpuTextureUpdater* updater = output != nullptr ? output->GetTextureUpdater() : nullptr;
    return updater != nullptr && updater->GetTexels() != nullptr;
}
}  // namespace

// What one pass finds for one point. The direct part is also contained in irradiance and kept
// apart for the direction output's alpha; dominantDirection is a unit vector, or zero when no
// light reaches the point or the lights cancel out.
struct CpuSystem::PointResult
{
    float irradiance[3] = {0.0f, 0.0f, 0.0f};
    float direct[3] = {0.0f, 0.0f, 0.0f};
    float dominantDirection[3] = {0.0f, 0.0f, 0.0f};
};

bool CpuSystem::Solve(const SolveInputs& inputs)
{
    std::vector<PointResult> results;
    // Must run before m_Irradiance is touched: it reads the previous pass from there, and every
    // point has to see the same pass whatever its index.
    SolvePoints(inputs, results);
    bool changed = m_Irradiance.size() != results.size() * 3;
    m_Irradiance.resize(results.size() * 3, 0.0f);
    for (size_t i = 0; i < results.size(); ++i)
        for (int c = 0; c < 3; ++c)
        {
            changed |= Moved(m_Irradiance[i * 3 + size_t(c)], results[i].irradiance[c]);
            m_Irradiance[i * 3 + size_t(c)] = results[i].irradiance[c];
        }
    std::vector<uint8_t> texels[kSolvedOutputCount];
    EncodeOutputs(results, inputs.properties.indirectOutputScale, texels);
    // The compound assignment still calls StageOutputs when changed is already true; a
    // short-circuiting "or" would skip the staging.
    changed |= StageOutputs(texels);
    environmentChanged = false;
    albedoChanged = false;
    return changed;
}

// Each point: the lights, the environment over the share of its view the other points leave
// free, the bounce of what the others received in the last pass, and its own emission.
void CpuSystem::SolvePoints(const SolveInputs& inputs, std::vector<PointResult>& results) const
{
    const uint32_t pointCount = GetInputSampleCount(inputWorkspace);
    results.assign(pointCount, PointResult());
    if (pointCount == 0)
        return;
    const float* formFactors = FormFactorsOf(visibilityData, pointCount);
    // Environment light is added only when the pass carries the environment this system was
    // assigned; otherwise the points get none.
    const bool seesEnvironment = environment == inputs.environment;
    // Each buffer is used only when its size fits the point count exactly, which keeps the
    // indexing below in range. Albedo and emission have a stride of four floats, irradiance one of
    // three; on a first pass m_Irradiance is still empty, so nothing bounces.
    const bool hasAlbedo = m_PointAlbedo.size() == size_t(pointCount) * 4;
    const bool hasEmission = m_PointEmission.size() == size_t(pointCount) * 4;
    const bool hasPreviousPass = m_Irradiance.size() == size_t(pointCount) * 3;
    for (uint32_t i = 0; i < pointCount; ++i)
    {
        const InputSamplePoint point = GetInputSamplePoint(*inputWorkspace, i);
        PointResult& result = results[i];
        float weightedDirection[3] = {0.0f, 0.0f, 0.0f};
        for (const LightRecord& light : inputs.lights)
        {
            LightAtPoint lit;
            if (!EvaluateLight(light, point.position, point.normal, lit))
                continue;
            // Brighter lights pull the direction harder: luminance 3 from +x and 1 from +z sum to
            // (3, 0, 1), normalised to about (0.95, 0, 0.32).
            const float weight = Luminance(lit.colour);
            for (int c = 0; c < 3; ++c)
            {
                result.direct[c] += lit.colour[c];
                weightedDirection[c] += lit.towardsLight[c] * weight;
            }
        }
        const float length = std::sqrt(weightedDirection[0] * weightedDirection[0] +
                                       weightedDirection[1] * weightedDirection[1] +
                                       weightedDirection[2] * weightedDirection[2]);
        if (length > 0.0f)
            for (int c = 0; c < 3; ++c)
                result.dominantDirection[c] = weightedDirection[c] / length;

        float seenByOthers = 0.0f;
        float bounce[3] = {0.0f, 0.0f, 0.0f};
        if (formFactors != nullptr)
            for (uint32_t j = 0; j < pointCount; ++j)
            {
                // Row i of the matrix belongs to the receiving point, column j to the point it
                // sees.
                const float factor = UsableFactor(formFactors[size_t(i) * pointCount + j]);
                // Counted before the skip below, so other points hide the environment even while
                // there is no albedo or earlier pass to bounce from.
                seenByOthers += factor;
                if (factor == 0.0f || !hasAlbedo || !hasPreviousPass)
                    continue;
                for (int c = 0; c < 3; ++c)
                    bounce[c] += factor * m_PointAlbedo[size_t(j) * 4 + size_t(c)] * m_Irradiance[size_t(j) * 3 + size_t(c)];
            }
        // Factors adding up to 0.6 leave 0.4 for the environment; a sum of 1 or more leaves
        // nothing instead of going negative.
        const float environmentShare = seenByOthers < 1.0f ? 1.0f - seenByOthers : 0.0f;
        for (int c = 0; c < 3; ++c)
        {
            float value = result.direct[c] + inputs.properties.bounceScale * bounce[c];
            if (seesEnvironment)
                value += inputs.environmentMean[c] * environmentShare;
            if (hasEmission)
                value += m_PointEmission[size_t(i) * 4 + size_t(c)];
            // A value that is not finite would spread through m_Irradiance into the bounce of the
            // following passes, so it is dropped here.
            result.irradiance[c] = std::isfinite(value) ? value : 0.0f;
        }
    }
}

// Fills one byte array per solved output. An array left empty means the output is not to be
// staged, which is how StageOutputs reads it.
void CpuSystem::EncodeOutputs(const std::vector<PointResult>& results, float outputScale,
                              std::vector<uint8_t> (&texels)[kSolvedOutputCount]) const
{
    if (outputWidth <= 0 || outputHeight <= 0)
        return;
    const size_t texelCount = size_t(outputWidth) * size_t(outputHeight);
    // Only outputs the host gave memory are encoded: the stored output size is outside data,
    // and the host bounds it by the memory it hands out.
    for (int output = 0; output < kSolvedOutputCount; ++output)
        if (HasTexelMemory(outputs[output]))
            texels[output].assign(texelCount * kTexelBytes, 0);
    for (size_t texel = 0; texel < texelCount; ++texel)
    {
        const int32_t sample = SampleOfTexel(core, texel, uint32_t(results.size()));
        // A texel without a sample keeps the four zero bytes it was assigned above.
        if (sample < 0)
            continue;
        const PointResult& result = results[size_t(sample)];
        if (!texels[kIrradianceOutput].empty())
        {
            float shown[3];
            // The output scale affects only the shown texels; m_Irradiance stays unscaled, so the
            // scale does not build up over the bounces.
            for (int c = 0; c < 3; ++c)
                shown[c] = outputScale * result.irradiance[c];
            EncodeRgbm(shown, &texels[kIrradianceOutput][texel * kTexelBytes]);
        }
        if (!texels[kDirectionOutput].empty())
        {
            uint8_t* out = &texels[kDirectionOutput][texel * kTexelBytes];
            // Maps each component from -1..1 to 0..1, so a zero direction is stored as the middle
            // value 0.5 in all three channels.
            for (int c = 0; c < 3; ++c)
                out[c] = ToUnitByte(0.5f + 0.5f * result.dominantDirection[c]);
            // Both luminances are unscaled: direct 0.3 out of a total of 1.2 gives an alpha of
            // 0.25. A black point gets 0 instead of a division by zero.
            const float total = Luminance(result.irradiance);
            out[3] = total > 0.0f ? ToUnitByte(Luminance(result.direct) / total) : 0;
        }
    }
}

// Takes over arrays that differ from what is already staged. The swap avoids copying under the
// lock and leaves the old texels in the caller's array, to be freed after the lock is gone.
bool CpuSystem::StageOutputs(std::vector<uint8_t> (&texels)[kSolvedOutputCount])
{
    bool changed = false;
    std::lock_guard<std::mutex> lock(m_StagingLock);
    for (int output = 0; output < kSolvedOutputCount; ++output)
    {
        if (texels[output].empty() || texels[output] == m_Staged[output])
            continue;
        m_Staged[output].swap(texels[output]);
        m_StagedFresh[output] = true;
        changed = true;
    }
    // Raised after the per-output flags, still under the lock, so a publisher that sees it finds
    // those flags set once it holds the lock.
    if (changed)
        m_AnyFresh.store(true, std::memory_order_release);
    return changed;
}

// The flag is cleared before the staging is read. A pass that stages afterwards raises it again
// for the next call; clearing it after the copy could wipe out that signal and leave new texels
// unpublished.
void CpuSystem::PublishSolvedOutputs()
{
    // A plain load first: most ticks find nothing new, and they should cost no atomic write.
    if (!m_AnyFresh.load(std::memory_order_acquire) || !m_AnyFresh.exchange(false, std::memory_order_acquire))
        return;
    {
        std::lock_guard<std::mutex> lock(m_StagingLock);
        for (int output = 0; output < kSolvedOutputCount; ++output)
        {
            if (!m_StagedFresh[output])
                continue;
            m_StagedFresh[output] = false;
            IGpuTextureUpdater* updater = outputs[output] != nullptr ? outputs[output]->GetTextureUpdater() : nullptr;
            auto* destination = updater != nullptr ? static_cast<uint8_t*>(updater->GetTexels()) : nullptr;
            const size_t rowBytes = size_t(outputWidth) * kTexelBytes;
            // An output without memory, or one whose rows would overlap, is never written.
            if (destination == nullptr || updater->GetPitch() < 0 || size_t(updater->GetPitch()) < rowBytes ||
                m_Staged[output].size() != rowBytes * size_t(outputHeight))
                continue;
            // Staged rows are packed while the destination may pad them: at width 100 and pitch
            // 512, row 3 is read from byte 1200 and written at byte 1536.
            for (int32_t row = 0; row < outputHeight; ++row)
                std::memcpy(destination + size_t(row) * size_t(updater->GetPitch()),
                            m_Staged[output].data() + size_t(row) * rowBytes, rowBytes);
            outputUpdated[output] = true;
        }
    }
    // Called with the lock released, so a host's override does not hold up a worker that wants to
    // stage.
    OnOutputsUpdated();
}

// Widens the packed three floats per point to the buffer's four. The caller owns the copy and
// gives it back through FreeInputLightingBuffer.
InputLightingBuffer* CpuSystem::CopyInputLighting() const
{
    const uint32_t pointCount = uint32_t(m_Irradiance.size() / 3);
    InputLightingBuffer* copy = CreateInputLightingBuffer(pointCount);
    if (copy == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < pointCount; ++i)
    {
        float* value = copy->values + size_t(i) * 4;
        std::memcpy(value, m_Irradiance.data() + size_t(i) * 3, 3 * sizeof(float));
        value[3] = 1.0f;
    }
    return copy;
}
}  // namespace Enlighten
