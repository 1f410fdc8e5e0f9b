/*
 * Moves a source's stored settings through one `Transfer` template, converts older layouts as they
 * are read, and brings values into range. `Transfer` rebuilds or rescales old curves at once, but
 * for data of another version it also raises `m_NeedsLegacyUpgrade`, which `CheckConsistency` acts
 * on later, when it looks at the clip. Curves end up keyed by distance as a fraction of
 * `m_MaxDistance`, the form the spatial code samples. `Reset` empties the curves and relies on
 * `CheckConsistency` to refill them.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
constexpr int kAudioSourceVersion = 4;
constexpr uint32_t kPlayOnAwakeMetaFlags = 0x800 | kMetaFlagAlignBytes;
constexpr float kMinimumDistanceGap = 9.99999997e-07f;

// Key times in units of `maxDistance`, slopes per unit of it; a scale that cannot be divided by
// leaves the times as they are. Keys that are not finite go either way.
void NormaliseCurveByDistance(AnimationCurve& curve, float maxDistance)
{
    if (std::isfinite(maxDistance) && maxDistance > 0.0f)
    {
        // Values stay and slopes grow as times shrink, so the curve keeps its shape. With a
        // maximum of 100, a key at 50 with slope -0.01 moves to 0.5 with slope -1.
        for (Keyframe& key : curve.GetKeys())
        {
            key.time /= maxDistance;
            key.inSlope *= maxDistance;
            key.outSlope *= maxDistance;
        }
    }
    curve.RemoveNonFiniteKeys();
    curve.InvalidateCache();
}

// Limits curves that are a single constant; NaN becomes 0. Curves with more keys are left alone
// here, and their results are limited where they are evaluated.
void ClampSingleKey(AnimationCurve& curve, float maximum)
{
    if (curve.GetKeyCount() != 1)
        return;
    float& value = curve.GetKeys()[0].value;
    value = value > 0.0f ? std::min(value, maximum) : 0.0f;
    curve.InvalidateCache();
}

void DefaultIfEmpty(AnimationCurve& curve, std::initializer_list<Keyframe> keys)
{
    if (curve.GetKeyCount() != 0)
        return;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    // Keys were changed, so cached evaluation data must be dropped before the next `Evaluate`.
    curve.InvalidateCache();
}
}  // namespace

template <class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    // Comes first because the version questions below depend on it.
    transfer.SetVersion(kAudioSourceVersion);
    Super::Transfer(transfer);
    if (transfer.IsReading() && !transfer.IsCurrentVersion())
        m_NeedsLegacyUpgrade = true;
    // The version 1 layout has its own, shorter field list and returns early, so settings it does
    // not mention keep the values they already had.
    if (transfer.IsOldVersion(1))
    {
        float minimumVolume = 0.0f;
        float maximumVolume = 1.0f;
        float rolloffFactor = 1.0f;
        transfer.Transfer(m_AudioClip, "m_audioClip");
        transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kPlayOnAwakeMetaFlags);
        transfer.Transfer(m_Volume, "m_Volume");
        transfer.Transfer(m_Pitch, "m_Pitch");
        transfer.Transfer(minimumVolume, "m_MinVolume");
        transfer.Transfer(maximumVolume, "m_MaxVolume");
        transfer.Transfer(rolloffFactor, "m_RolloffFactor");
        transfer.Transfer(m_Loop, "Loop", kMetaFlagAlignBytes);
        // Needs `m_Volume` already read, since the conversion bakes the volume into the curve. The
        // custom mode set next is what makes `EvaluateRolloff` use that curve.
        ConvertLegacyRolloff(rolloffFactor, minimumVolume, maximumVolume);
        m_RolloffMode = kRolloffCustom;
        return;
    }
    transfer.Transfer(m_OutputAudioMixerGroup, "OutputAudioMixerGroup");
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", kPlayOnAwakeMetaFlags);
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    // Loop, Mute and Spatialize are stored back to back, and the align flag on the last one pads
    // before the integer that follows. The order of these calls and their flags are part of the
    // stored layout.
    transfer.Transfer(m_Spatialize, "Spatialize", kMetaFlagAlignBytes);
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan2D, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones", kMetaFlagAlignBytes);
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
    transfer.Transfer(m_ReverbZoneMixCustomCurve, "reverbZoneMixCustomCurve");
    // Version 2 keys are in distance units. Rescaling has to wait until both `m_MaxDistance` and
    // the curves are read; the reverb zone mix curve is not rescaled.
    if (transfer.IsOldVersion(2))
        RescaleLegacyCurves();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(AudioSource)

void AudioSource::RescaleLegacyCurves()
{
    NormaliseCurveByDistance(m_RolloffCustomCurve, m_MaxDistance);
    NormaliseCurveByDistance(m_PanLevelCustomCurve, m_MaxDistance);
    NormaliseCurveByDistance(m_SpreadCustomCurve, m_MaxDistance);
}

// Replaces the rolloff curve with samples of the old formula, volume / ((distance - 1) * factor +
// 1), held between the two volume limits. With factor 0.5, volume 1 and limits 0 and 1, distance 5
// gives 1/3. A denominator of 0 or less counts as gain 1, and the minimum wins if the limits
// cross.
void AudioSource::ConvertLegacyRolloff(float rolloffFactor, float minimumVolume, float maximumVolume)
{
    float volume = m_Volume;
    auto attenuation = [&](float distance) {
        float denominator = (distance - 1.0f) * rolloffFactor + 1.0f;
        float gain = denominator > 0.0f ? 1.0f / denominator : 1.0f;
        return std::max(minimumVolume, std::min(maximumVolume, volume * gain));
    };
    AnimationCurve& curve = m_RolloffCustomCurve;
    curve.GetKeys().clear();
    curve.AddKey(Keyframe(0.0f, attenuation(0.0f), 0.0f, 0.0f));
    // A distance that is not finite would never end the doubling.
    float maxDistance = std::isfinite(m_MaxDistance) ? m_MaxDistance : 0.0f;
    // Doubling puts keys densely near the source, where gain changes fastest. For a maximum of 500
    // the keys run from 0.1 to 409.6, 13 in all, between the end keys at 0 and 500.
    for (float e = 0.1f; maxDistance > e; e *= 2.0f)
    {
        float step = e / 10.0f;
        float value = attenuation(e);
        // Each side's slope is measured separately over a tenth of the distance, so a bend where a
        // volume limit sets in is kept. With factor 1, volume 1 and limits 0 and 1, the key at 1.6
        // has value 0.625, slope about -0.43 in and -0.36 out.
        float inSlope = (value - attenuation(e - step)) / step;
        float outSlope = (attenuation(e + step) - value) / step;
        curve.AddKey(Keyframe(e, value, inSlope, outSlope));
    }
    curve.AddKey(Keyframe(maxDistance, attenuation(maxDistance), 0.0f, 0.0f));
    // The keys were built in distance units; this brings the last one to time 1.
    NormaliseCurveByDistance(curve, maxDistance);
}

// Gives every empty curve a default: rolloff falls from 1 to 0 across the maximum distance, blend
// and spread are constant 0, and reverb mix is constant 1. Afterwards each curve has at least one
// key.
void AudioSource::ApplyDefaultCurves()
{
    DefaultIfEmpty(m_RolloffCustomCurve, {Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(1.0f, 0.0f, 0.0f, 0.0f)});
    ClampSingleKey(m_RolloffCustomCurve, 1.0f);
    DefaultIfEmpty(m_PanLevelCustomCurve, {Keyframe(0.0f, 0.0f, 0.0f, 0.0f)});
    ClampSingleKey(m_PanLevelCustomCurve, 1.0f);
    DefaultIfEmpty(m_SpreadCustomCurve, {Keyframe(0.0f, 0.0f, 0.0f, 0.0f)});
    ClampSingleKey(m_SpreadCustomCurve, 1.0f);
    DefaultIfEmpty(m_ReverbZoneMixCustomCurve, {Keyframe(0.0f, 1.0f, 0.0f, 0.0f)});
    // The reverb mix may go above 1, up to the same limit `ApplyReverbZoneMix` uses.
    ClampSingleKey(m_ReverbZoneMixCustomCurve, 1.1f);
}

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    // Written so that NaN from stored data lands on the low end.
    m_Volume = m_Volume > 0.0f ? std::min(m_Volume, 1.0f) : 0.0f;
    m_Priority = std::clamp(m_Priority, 0, 256);
    m_Pitch = m_Pitch > -3.0f ? std::min(m_Pitch, 3.0f) : -3.0f;
    m_DopplerLevel = m_DopplerLevel > 0.0f ? std::min(m_DopplerLevel, 5.0f) : 0.0f;
    m_MinDistance = m_MinDistance > 0.0f ? m_MinDistance : 0.0f;
    // The minimum must be settled first, as the maximum is held above it: minimum 2 with a stored
    // maximum of 1 gives just over 2. At large minimums the gap rounds away, and the linear
    // rolloff allows for an empty range.
    float lowestMax = m_MinDistance + kMinimumDistanceGap;
    m_MaxDistance = m_MaxDistance >= lowestMax ? m_MaxDistance : lowestMax;
    ApplyDefaultCurves();
    // Runs after the defaults, so a blend curve that was empty now has one key and qualifies; a
    // blend curve with several keys is left as stored.
    if (!m_NeedsLegacyUpgrade || m_PanLevelCustomCurve.GetKeyCount() != 1)
        return;
    AudioClip* clip = GetAudioClip();
    // Only a clip that is present and not marked legacy 3D turns the source 2D, with blend 0 and
    // the first reverb mix key 0.
    if (clip == nullptr || clip->IsLegacy3D())
        return;
    m_PanLevelCustomCurve.GetKeys()[0].value = 0.0f;
    m_PanLevelCustomCurve.InvalidateCache();
    if (m_ReverbZoneMixCustomCurve.GetKeyCount() > 0)
    {
        m_ReverbZoneMixCustomCurve.GetKeys()[0].value = 0.0f;
        m_ReverbZoneMixCustomCurve.InvalidateCache();
    }
}

// Repeats the member initialisers of the class, so a changed default has to be changed in both
// places. The channel, groups and other playback state are not touched here.
void AudioSource::Reset()
{
    Super::Reset();
    m_OutputAudioMixerGroup = AudioMixerGroupReference{};
    m_AudioClip = PPtr<AudioClip>();
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = false;
    m_Mute = false;
    m_Spatialize = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan2D = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = false;
    m_BypassListenerEffects = false;
    m_BypassReverbZones = false;
    m_RolloffCustomCurve.GetKeys().clear();
    m_PanLevelCustomCurve.GetKeys().clear();
    m_SpreadCustomCurve.GetKeys().clear();
    m_ReverbZoneMixCustomCurve.GetKeys().clear();
    // Must come last: it refills the curves just cleared with their defaults.
    CheckConsistency();
}
