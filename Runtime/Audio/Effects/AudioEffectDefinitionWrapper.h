#pragma once

#include <cstdint>

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/Audio/Effects/AudioEffectDefinition.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace FMOD
{
class System;
class DSP;
}
struct AudioEffectDescription;

// One live effect instance: the part its callbacks see, then the engine's own links.
struct AudioEffectState : AudioEffectStatePublic
{
    AudioEffectState* ringNext;
    AudioEffectState* ringPrevious;
    AudioEffectDescription* description;
    FMOD::DSP* unit;
};

// The audio manager's handle on one effect definition, from the engine or a native plug-in.
// A tracking wrapper keeps the ring of its live instances and releases their units when it goes.
class AudioEffectDefinitionWrapper
{
public:
    static AudioEffectDefinitionWrapper* Create(const AudioEffectDefinition& definition, bool trackInstances);
    void Destroy();

    const AudioEffectDefinition* GetDefinition() const;
    AudioEffectDescription* GetDescription() const { return m_Description; }
    bool IsPresent() const { return m_Present; }
    void SetPresent(bool present) { m_Present = present; }
    int32_t GetFMODDSPType() const { return m_FMODDSPType; }
    // A nonzero type makes instances the kit's own unit of that type.
    void SetFMODDSPType(int32_t type) { m_FMODDSPType = type; }
    AudioEffectState* GetInstanceRing() const { return m_InstanceRing; }
    size_t CountLiveInstances() const;

private:
    AudioEffectDescription* m_Description = nullptr;
    bool m_Present = false;
    int32_t m_FMODDSPType = 0;
    AudioEffectState* m_InstanceRing = nullptr;
};

// A unit of the definition with a fresh state; null when the kit refuses it. `spatializerData`,
// when given, receives the state's spatializer record when it has one.
FMOD::DSP* CreateEffectInstance(AudioEffectDefinitionWrapper& wrapper, FMOD::System& system, void* effectData,
                                float* sideChainBuffer, AudioSpatializerData** spatializerData = nullptr);

// Refreshes `wrappers` from the native plug-in registry: definitions found again keep their
// wrapper, new ones get a tracking wrapper, vanished ones are destroyed (order not kept).
// Empties nothing and finds nothing when audio is disabled.
void EnumerateEffectDefinitions(dynamic_array<AudioEffectDefinitionWrapper*>& wrappers, bool audioDisabled);
void ListSpatializerDefinitions(const dynamic_array<AudioEffectDefinitionWrapper*>& wrappers,
                                dynamic_array<AudioEffectDefinitionWrapper*>& spatializers);
void DestroyEffectDefinitions(dynamic_array<AudioEffectDefinitionWrapper*>& wrappers);
