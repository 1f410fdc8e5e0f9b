/*
 * Finds strings in packed name runs and decides whether a mixer description's indices stay inside
 * its arrays. The tree, snapshots and exposed parameters are checked first and the effects last,
 * and the first failure ends the check. Names take no part in it, so the lookup guards itself
 * against a short or unterminated run.
 */
#include "Runtime/Audio/Mixer/AudioMixerConstant.h"

#include <cstring>

const char* AudioMixerNameAt(const dynamic_array<char>& names, uint32_t index)
{
    // With the characters A, zero, B, C, zero, index 1 stops at offset 2, the start of BC; index 2
    // runs to offset 5, the size, and yields the empty string.
    size_t at = 0;
    for (uint32_t skipped = 0; skipped < index && at < names.size(); ++at)
        if (names[at] == '\0')
            ++skipped;
    // A last name without its zero would send the caller's string functions past the array.
    if (at >= names.size() || std::memchr(names.data() + at, '\0', names.size() - at) == nullptr)
        return "";
    return names.data() + at;
}

namespace
{
bool IsParameterOrNone(int32_t index, uint32_t parameterCount)
{
    return index == -1 || (index >= 0 && uint32_t(index) < parameterCount);
}

bool AreEffectsUsable(const AudioMixerConstant& constant)
{
    // Signed, because against an unsigned count the -1 for "none" would convert to a huge value
    // and be refused.
    const auto effectCount = int64_t(constant.effects.size());
    for (const AudioMixerEffectConstant& effect : constant.effects)
    {
        if (effect.groupIndex < 0 || size_t(effect.groupIndex) >= constant.groups.size())
            return false;
        if (!IsParameterOrNone(effect.wetLevelParameter, constant.parameterCount))
            return false;
        if (effect.sendTargetEffect < -1 || effect.sendTargetEffect >= effectCount)
            return false;
        if (effect.linkedEffect < -1 || effect.linkedEffect >= effectCount)
            return false;
        for (uint32_t parameter : effect.parameterIndices)
            if (parameter >= constant.parameterCount)
                return false;
    }
    return true;
}
}  // namespace

bool IsUsableAudioMixerConstant(const AudioMixerConstant& constant)
{
    if (constant.groups.empty() || constant.snapshots.empty() || constant.groups[0].parentIndex != -1)
        return false;
    for (size_t index = 0; index < constant.groups.size(); ++index)
    {
        const AudioMixerGroupConstant& group = constant.groups[index];
        // Parents at lower indices rule out cycles and let one forward pass meet each parent
        // before its children.
        if (index > 0 && (group.parentIndex < 0 || size_t(group.parentIndex) >= index))
            return false;
        if (!IsParameterOrNone(group.volumeParameter, constant.parameterCount) ||
            !IsParameterOrNone(group.pitchParameter, constant.parameterCount))
            return false;
    }
    for (const AudioMixerSnapshotConstant& snapshot : constant.snapshots)
    {
        // The exact size makes an index checked against parameterCount valid in each snapshot's
        // values too.
        if (snapshot.values.size() != constant.parameterCount)
            return false;
        for (const AudioMixerTransitionOverride& entry : snapshot.overrides)
            if (entry.parameterIndex >= constant.parameterCount)
                return false;
    }
    for (uint32_t exposed : constant.exposedParameters)
        if (exposed >= constant.parameterCount)
            return false;
    return AreEffectsUsable(constant);
}
