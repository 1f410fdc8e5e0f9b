#pragma once

// OrvexEngine.Experimental.Director.Playable: the scripting handle of one node of the engine's
// playable graph. It owns its native playable, checks validity and port indices before it
// forwards graph edits, and treats every handle without a native node alike. A script's class
// may redefine the four frame callbacks, which the director finds by name.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::Experimental::Director
{
// The node's play state, passed through to the engine unchanged.
enum class PlayState : int32_t
{
    Paused = 0,
    Playing = 1,
};

// The record the director hands the frame callbacks, in the layout it writes.
struct FrameData
{
    int32_t m_UpdateId;
    double m_Time;
    double m_LastTime;
    float m_TimeScale;
    XELCOR_MANAGED_CLASS();
};

struct Playable : System::Object
{
    void* nativePlayable;
    int32_t uniqueId;
    XELCOR_MANAGED_CLASS();

    using PlayableList = System::Collections::Generic::List<Playable*>;

    void _ctor();
    void _ctor(bool createNative);
    void Dispose();
    void Dispose(bool disposing);
    void Finalize();

    static bool Connect(Playable* source, Playable* target);
    static bool Connect(Playable* source, Playable* target, int32_t sourceOutputPort, int32_t targetInputPort);
    static void Disconnect(Playable* target, int32_t inputPort);
    float GetInputWeight(int32_t index);
    bool SetInputWeight(int32_t index, float weight);
    void GetInputs(PlayableList* list);
    void GetOutputs(PlayableList* list);
    System::SZArray<Playable*>* GetInputs();
    System::SZArray<Playable*>* GetOutputs();
    Playable* GetInput(int32_t index);
    Playable* GetOutput(int32_t index);
    int32_t get_inputCount();
    int32_t get_outputCount();
    void ClearInputs();
    double get_time();
    void set_time(double time);
    PlayState get_state();
    void set_state(PlayState state);

    static bool Equivalent(Playable* lhs, Playable* rhs);
    static bool op_Equality(Playable* lhs, Playable* rhs) { return Equivalent(lhs, rhs); }
    static bool op_Inequality(Playable* lhs, Playable* rhs) { return !Equivalent(lhs, rhs); }
    static bool op_Implicit(Playable* playable) { return !Equivalent(playable, nullptr); }
    bool Equals(System::Object* other);
    int32_t GetHashCode() { return uniqueId; }
    bool IsValid();

    // The frame callbacks; scripts redefine them.
    void PrepareFrame(FrameData) {}
    void ProcessFrame(FrameData, System::Object*) {}
    void OnSetTime(float) {}
    void OnSetPlayState(PlayState) {}

    static bool RequireValid(Playable* playable, System::String* argumentName);
    bool CheckInputIndex(int32_t index, bool anyPortAllowed);
    bool CheckOutputIndex(int32_t index, bool anyPortAllowed);
};
}  // namespace OrvexEngine::Experimental::Director

XELCOR_MANAGED_ENUM(OrvexEngine::Experimental::Director::PlayState);
