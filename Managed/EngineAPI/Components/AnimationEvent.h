#pragma once

// OrvexEngine.AnimationEvent: what a script's event method receives when an animation event
// fires. The engine fills the fields in this order; the info accessors log when the event came
// from the other kind of player and return what they have.

#include <cstdint>

#include "Managed/EngineAPI/Components/AnimationState.h"
#include "Managed/EngineAPI/Components/AnimatorClipInfo.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine
{
struct AnimationEvent : System::Object
{
    float m_Time;
    System::String* m_FunctionName;
    System::String* m_StringParameter;
    Object* m_ObjectReferenceParameter;
    float m_FloatParameter;
    int32_t m_IntParameter;
    int32_t m_MessageOptions;
    int32_t m_Source;
    AnimationState* m_StateSender;
    AnimatorStateInfo m_AnimatorStateInfo;
    AnimatorClipInfo m_AnimatorClipInfo;

    XELCOR_MANAGED_CLASS();

    static constexpr int32_t kFiredByLegacy = 1;
    static constexpr int32_t kFiredByAnimator = 2;

    void _ctor();

    // The older name of stringParameter.
    System::String* get_data() { return m_StringParameter; }
    void set_data(System::String* value) { m_StringParameter = value; }
    System::String* get_stringParameter() { return m_StringParameter; }
    void set_stringParameter(System::String* value) { m_StringParameter = value; }
    float get_floatParameter() { return m_FloatParameter; }
    void set_floatParameter(float value) { m_FloatParameter = value; }
    int32_t get_intParameter() { return m_IntParameter; }
    void set_intParameter(int32_t value) { m_IntParameter = value; }
    Object* get_objectReferenceParameter() { return m_ObjectReferenceParameter; }
    void set_objectReferenceParameter(Object* value) { m_ObjectReferenceParameter = value; }
    System::String* get_functionName() { return m_FunctionName; }
    void set_functionName(System::String* value) { m_FunctionName = value; }
    float get_time() { return m_Time; }
    void set_time(float value) { m_Time = value; }
    int32_t get_messageOptions() { return m_MessageOptions; }
    void set_messageOptions(int32_t value) { m_MessageOptions = value; }
    bool get_isFiredByLegacy() { return m_Source == kFiredByLegacy; }
    bool get_isFiredByAnimator() { return m_Source == kFiredByAnimator; }
    AnimationState* get_animationState();
    AnimatorStateInfo get_animatorStateInfo();
    AnimatorClipInfo get_animatorClipInfo();
    // The function name's hash times 33 plus the time's; NullReferenceException without a name.
    int32_t GetHash();
};
}
