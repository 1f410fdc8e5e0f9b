#pragma once

#include <vector>

#include "Platform/FMOD/FMODDSPConnection.h"

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
class System;
class ChannelGroup;
class DSPConnection;

// A unit of the mixing graph: a custom unit made from a description, a group's own fader
// (the tail of its chain, where its channels and child groups are summed) or the output unit.
class DSP
{
public:
    enum class Kind
    {
        kCustom,
        kGroupFader,
        kOutput,
    };

    DSP(System* system, Kind kind, const FMOD_DSP_DESCRIPTION* description);
    ~DSP();

    FMOD_RESULT release();
    FMOD_RESULT getInput(int index, DSP** input, DSPConnection** connection);
    FMOD_RESULT getOutput(int index, DSP** output, DSPConnection** connection);
    FMOD_RESULT getNumInputs(int* count);
    FMOD_RESULT getNumOutputs(int* count);
    FMOD_RESULT addInput(DSP* input, DSPConnection** connection);
    FMOD_RESULT disconnectAll(bool inputs, bool outputs);
    FMOD_RESULT remove();
    FMOD_RESULT getInfo(char* name, unsigned int* version, int* channels, int* configwidth, int* configheight);
    FMOD_RESULT setBypass(bool bypass);
    FMOD_RESULT getBypass(bool* bypass);
    FMOD_RESULT setActive(bool active);
    FMOD_RESULT getActive(bool* active);
    FMOD_RESULT setUserData(void* userdata);
    FMOD_RESULT getUserData(void** userdata);
    FMOD_RESULT setParameter(int index, float value);
    FMOD_RESULT getParameter(int index, float* value, char* valuestr, int valuestrlen);
    FMOD_RESULT getNumParameters(int* count);
    FMOD_RESULT getSystemObject(System** system);

    // Mixer side (system lock held): runs the unit over one block, in place.
    // `chainInput` is the unit before this one in the chain (the block's producer), if any.
    void Process(float*& block, float*& scratch, unsigned int length, int channels, const DSP* chainInput);
    // Drops every direct link that takes this unit as input.
    void ForgetAsInput();
    // The unit this one feeds: the one before it in its group's chain, the parent group's fader
    // below the head, or the output unit below the master; null when cut off.
    DSP* OutputUnit() const;
    // The level of a direct link from `input` into this unit; 0 without one.
    float DirectInputMix(const DSP* input) const;

    System* m_System;
    Kind m_Kind;
    FMOD_DSP_DESCRIPTION m_Description;
    FMOD_DSP_STATE m_State;
    ChannelGroup* m_Group = nullptr;          // the group whose chain holds the unit
    ChannelGroup* m_FaderOf = nullptr;        // for a fader: its group
    std::vector<DSP*> m_ExtraInputs;          // added with addInput
    std::vector<DSPConnection*> m_ExtraConnections;  // one per extra input
    DSPConnection m_OutputConnection;
    bool m_OutputsCut = false;
    bool m_Bypass = false;
    bool m_Active = true;
    void* m_UserData = nullptr;
};
}  // namespace FMOD
