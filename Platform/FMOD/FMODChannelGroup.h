#pragma once

#include <string>
#include <vector>

#include "Platform/FMOD/FMODTypes.h"
#include "Platform/FMOD/KitMemory.h"

namespace FMOD
{
class System;
class DSP;
class DSPConnection;
class Channel;

// A node of the group tree: volume, pitch and mute multiply down to its channels; its unit
// chain runs from the fader (tail) to the head.
class ChannelGroup
{
public:
    ChannelGroup(System* system, const char* name);
    ~ChannelGroup();

    FMOD_RESULT release();
    FMOD_RESULT addGroup(ChannelGroup* group);
    FMOD_RESULT addDSP(DSP* dsp, DSPConnection** connection);
    FMOD_RESULT getDSPHead(DSP** dsp);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setPitch(float pitch);
    FMOD_RESULT getPitch(float* pitch);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT getMute(bool* mute);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT getName(char* name, int namelen);
    FMOD_RESULT getNumGroups(int* count);
    FMOD_RESULT getGroup(int index, ChannelGroup** group);
    FMOD_RESULT getParentGroup(ChannelGroup** group);
    FMOD_RESULT getNumChannels(int* count);
    // The index-th running channel of the group, in the order getNumChannels counts them.
    FMOD_RESULT getChannel(int index, Channel** channel);
    FMOD_RESULT stop();

    // Products of volume and pitch up to the root; true when this group or a parent mutes or
    // pauses.
    float EffectiveVolume() const;
    float EffectivePitch() const;
    bool EffectiveMute() const;
    bool EffectivePaused() const;
    void Detach();

    System* m_System;
    std::string m_Name;
    ChannelGroup* m_Parent = nullptr;
    std::vector<ChannelGroup*> m_Children;
    std::vector<DSP*> m_Chain;      // head first, the fader last
    DSP* m_Fader = nullptr;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Mute = false;
    bool m_Paused = false;
    // The mixer's blocks for this group: its sum, and the spare its units write into.
    KitFloatBuffer m_MixBlock{FMOD_MEMORY_DSP_BUFFER};
    KitFloatBuffer m_SpareBlock{FMOD_MEMORY_DSP_BUFFER};
};
}  // namespace FMOD
