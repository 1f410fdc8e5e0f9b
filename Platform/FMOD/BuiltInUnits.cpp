/*
 * Connects the kit's own effects to the callbacks of a DSP unit. DescribeBuiltInUnit finds a type
 * in a table and fills in a description; the create callback in it builds the effect and leaves it
 * in plugindata, where the read, parameter and release callbacks pick it up. Those callbacks do
 * not check the pointer, so reading and parameter access are valid just between a successful
 * create and the release.
 */
#include "Platform/FMOD/BuiltInUnits.h"

#include <cstring>
#include <mutex>

#include "Platform/FMOD/DelayEffects.h"
#include "Platform/FMOD/DynamicsEffects.h"
#include "Platform/FMOD/FMODDSP.h"
#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/FilterEffects.h"
#include "Platform/FMOD/KitMemory.h"
#include "Platform/FMOD/ReverbEffect.h"

namespace FMOD
{
namespace
{
class PassThroughEffect final : public BuiltInEffect
{
public:
    explicit PassThroughEffect(int rate) : BuiltInEffect({}, rate) {}

private:
    // Nothing to do: BuiltInEffect::Process has already copied the input to the output.
    void ProcessBlock(const float*, float*, unsigned int, int, int) override {}
};

DSP& UnitOf(FMOD_DSP_STATE* state)
{
    return *reinterpret_cast<DSP*>(state->instance);
}

BuiltInEffect& EffectOf(FMOD_DSP_STATE* state)
{
    return *static_cast<BuiltInEffect*>(state->plugindata);
}

template <class Effect>
FMOD_RESULT CreateEffect(FMOD_DSP_STATE* state)
{
    DSP& unit = UnitOf(state);
    // The memory type given here must match the one ReleaseEffect passes to KitDelete.
    Effect* effect = KitNew<Effect>(FMOD_MEMORY_DSP_BUFFER, unit.m_System->m_SampleRate);
    if (effect == nullptr)
        return FMOD_ERR_MEMORY;
    state->plugindata = effect;
    // The description leaves this count at zero, as it is known only once the effect with its
    // parameter table exists.
    unit.m_Description.numparameters = effect->ParameterCount();
    return FMOD_OK;
}

FMOD_RESULT ReleaseEffect(FMOD_DSP_STATE* state)
{
    // Deletes through the base class, whose virtual destructor lets one release callback serve
    // every type in the table.
    KitDelete(static_cast<BuiltInEffect*>(state->plugindata), FMOD_MEMORY_DSP_BUFFER);
    state->plugindata = nullptr;
    return FMOD_OK;
}

// The last argument is ignored: the output gets as many channels as the input has.
FMOD_RESULT ReadEffect(FMOD_DSP_STATE* state, float* in, float* out, unsigned int length, int channels, int)
{
    EffectOf(state).Process(in, out, length, channels);
    return FMOD_OK;
}

// The mixer runs under the system's lock: a parameter never changes inside a block.
FMOD_RESULT SetEffectParameter(FMOD_DSP_STATE* state, int index, float value)
{
    std::lock_guard<std::recursive_mutex> lock(UnitOf(state).m_System->m_Lock);
    return EffectOf(state).Set(index, value) ? FMOD_OK : FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT GetEffectParameter(FMOD_DSP_STATE* state, int index, float* value, char*)
{
    std::lock_guard<std::recursive_mutex> lock(UnitOf(state).m_System->m_Lock);
    // Read into a local first, so the caller's value stays untouched when the index is out of
    // range.
    float held = 0.0f;
    if (value == nullptr || !EffectOf(state).Get(index, held))
        return FMOD_ERR_INVALID_PARAM;
    *value = held;
    return FMOD_OK;
}

struct BuiltInType
{
    FMOD_DSP_TYPE type;
    const char* name;
    FMOD_DSP_CREATECALLBACK create;
};

// Each row pairs a type with the CreateEffect instance for its class; the other callbacks are
// shared. A new effect needs a constructor that takes just the mixing rate.
constexpr BuiltInType kBuiltInTypes[] = {
    {FMOD_DSP_TYPE_MIXER, "Mixer", &CreateEffect<PassThroughEffect>},
    {FMOD_DSP_TYPE_LOWPASS, "Lowpass", &CreateEffect<LowPassEffect>},
    {FMOD_DSP_TYPE_HIGHPASS, "Highpass", &CreateEffect<HighPassEffect>},
    {FMOD_DSP_TYPE_ECHO, "Echo", &CreateEffect<EchoEffect>},
    {FMOD_DSP_TYPE_CHORUS, "Chorus", &CreateEffect<ChorusEffect>},
    {FMOD_DSP_TYPE_DISTORTION, "Distortion", &CreateEffect<DistortionEffect>},
    {FMOD_DSP_TYPE_PARAMEQ, "ParamEQ", &CreateEffect<ParametricEQEffect>},
    {FMOD_DSP_TYPE_COMPRESSOR, "Compressor", &CreateEffect<CompressorEffect>},
    {FMOD_DSP_TYPE_REVERB, "Reverb", &CreateEffect<ReverbEffect>},
    {FMOD_DSP_TYPE_PITCHSHIFT, "Pitch shifter", &CreateEffect<PitchShiftEffect>},
};
}  // namespace

bool DescribeBuiltInUnit(FMOD_DSP_TYPE type, FMOD_DSP_DESCRIPTION& description)
{
    for (const BuiltInType& entry : kBuiltInTypes)
    {
        if (entry.type != type)
            continue;
        // Leaves the callbacks not set below null, and supplies the terminating zero that strncpy
        // omits when a name fills the space it is given.
        std::memset(&description, 0, sizeof(description));
        std::strncpy(description.name, entry.name, sizeof(description.name) - 1);
        description.version = 1;
        description.create = entry.create;
        description.release = &ReleaseEffect;
        description.read = &ReadEffect;
        description.setparameter = &SetEffectParameter;
        description.getparameter = &GetEffectParameter;
        return true;
    }
    return false;
}
}  // namespace FMOD
