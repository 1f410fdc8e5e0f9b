// Animation events: the walk of one window of clip time and the call of each selected event's
// method on the script components of the animated game object.

#include <cstring>

#include "Platform/Xelcor/ObjectLayout.h"
#include "Runtime/AnimationClips/Animator/AnimationEventRecord.h"
#include "Runtime/AnimationClips/Animator/AnimationEventWindowWalk.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationStateMachines/Avatar/AnimationSet.h"
#include "Runtime/AnimationStateMachines/Behaviours/AnimationScriptingClasses.h"
#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/ObjectModel/GameObject.h"

using namespace kinetra::animation;

namespace
{
// What every event of one window has in common. It passes through the walk as the untyped context
// and lives on FireEventWindow's stack, as does the state it points to, so neither may be kept
// after the walk.
struct EventWindowFiring
{
    Animator* animator;
    const AnimatorStateInfo* stateInfo;
    AnimatorClipInfo clipInfo;
};

ScriptingClassPtr CorlibClass(const char* name) { return ScriptingClassFromName(ScriptingGetCorlibImage(), "System", name); }

void ReportUnsupportedParameter(const MonoBehaviour& behaviour, ScriptingMethodHandle method)
{
    ErrorStringObject(FormatString("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 "
                                   "parameters and the parameter can only be: string, float, int, enum, Object and "
                                   "AnimationEvent.",
                                   ScriptingMethodGetName(method), behaviour.GetScriptClassName().c_str()),
                      behaviour.GetInstanceID());
}

// The managed class of an engine object: its script's class for a script behaviour.
ScriptingClassPtr ManagedClassOf(Object& object)
{
    // A script behaviour knows its class directly; any other object has to have a managed wrapper
    // first, and the result is null when none can be had.
    if (object.IsDerivedFrom(MonoBehaviour::kClassID))
        return static_cast<MonoBehaviour&>(object).GetClass();
    ScriptingObjectPtr wrapper = GetOrCreateManagedWrapper(&object);
    return wrapper != nullptr ? ScriptingObjectGetClass(wrapper) : nullptr;
}

ScriptingObjectPtr NewManagedEvent(const AnimationEvent& event, const EventWindowFiring& firing)
{
    ScriptingClassPtr eventClass = GetAnimationScriptingClasses().animationEvent;
    ScriptingObjectPtr managed = eventClass != nullptr ? ScriptingObjectNew(eventClass) : nullptr;
    // The copy below writes a whole record behind the object header, so a managed class too small
    // to hold both is refused here. The method is then still called, with null as its event.
    if (managed == nullptr ||
        size_t(ScriptingClassGetInstanceSize(eventClass)) < xelcor::kObjectHeaderSize + sizeof(AnimationEventRecord))
        return nullptr;
    // Filled natively and copied over in one block, which works only while the record's fields
    // match the managed class in order and size.
    AnimationEventRecord record;
    record.time = event.time;
    record.functionName = ScriptingStringNew(event.functionName);
    record.data = ScriptingStringNew(event.data);
    Object* referenced = Object::IDToPointer(event.objectReferenceParameter.GetInstanceID());
    record.objectReferenceParameter = referenced != nullptr ? GetOrCreateManagedWrapper(referenced) : nullptr;
    record.floatParameter = event.floatParameter;
    record.intParameter = event.intParameter;
    record.messageOptions = event.messageOptions;
    record.source = kAnimationEventFiredByAnimator;
    // Without a state the record keeps the default values of its state fields.
    if (firing.stateInfo != nullptr)
        record.animatorStateInfo = *firing.stateInfo;
    // The clip's ID only while the clip still exists.
    record.animatorClipInfo.m_ClipInstanceID =
        Object::IDToPointer(firing.clipInfo.m_ClipInstanceID) != nullptr ? firing.clipInfo.m_ClipInstanceID : 0;
    // The weight is passed on even when the clip is gone and its ID above has become 0.
    record.animatorClipInfo.m_Weight = firing.clipInfo.m_Weight;
    std::memcpy(reinterpret_cast<char*>(managed) + xelcor::kObjectHeaderSize, &record, sizeof(record));
    return managed;
}

// Fills the one argument the method takes; false when its type is none an event can give.
bool AddEventArgument(ScriptingInvocation& call, const AnimationEvent& event, const EventWindowFiring& firing)
{
    // Reads parameter 0 without checking that there is one; CallEventMethod comes here only when
    // the count is exactly 1.
    ScriptingClassPtr parameter = ScriptingTypeGetClassOrElementClass(ScriptingMethodGetParameterType(call.method, 0));
    if (parameter == nullptr)
        return false;
    // Simple types must match exactly: Single is a script's float and Int32 its int. A method
    // taking a double matches no branch and ends in the error report.
    if (parameter == CorlibClass("Single"))
        call.arguments.AddFloat(event.floatParameter);
    else if (parameter == CorlibClass("Int32"))
        call.arguments.AddInt(event.intParameter);
    else if (parameter == CorlibClass("String"))
        call.arguments.AddString(event.data);
    else if (parameter == GetAnimationScriptingClasses().animationEvent && parameter != nullptr)
        call.arguments.AddObject(NewManagedEvent(event, firing));
    else if (ScriptingClassIsSubclassOf(parameter, GetCoreScriptingClasses().object))
    {
        // An event whose object is missing still calls the method, with null. An object that
        // exists but is not of the parameter's class or a subclass is refused, so a script never
        // receives a reference of the wrong type.
        Object* referenced = Object::IDToPointer(event.objectReferenceParameter.GetInstanceID());
        ScriptingClassPtr referencedClass = referenced != nullptr ? ManagedClassOf(*referenced) : nullptr;
        if (referenced == nullptr)
            call.arguments.AddObject(nullptr);
        else if (referencedClass != nullptr &&
                 (referencedClass == parameter || ScriptingClassIsSubclassOf(referencedClass, parameter)))
            call.arguments.AddObject(GetOrCreateManagedWrapper(referenced));
        else if (ScriptingClassIsEnum(parameter))
            call.arguments.AddEnum(event.intParameter);
        else
            return false;
    }
    else if (ScriptingClassIsEnum(parameter))
        call.arguments.AddEnum(event.intParameter);
    else
        return false;
    return true;
}

void CallEventMethod(MonoBehaviour& behaviour, const AnimationEvent& event, const EventWindowFiring& firing)
{
    ScriptingMethodHandle method = behaviour.FindMethod(event.functionName.c_str());
    // A missing method is no error here: each script behaviour on the game object is asked in
    // turn, and usually only some of them have it.
    if (method.IsEmpty())
        return;
    ScriptingInvocation call(method);
    call.object = behaviour.GetInstance();
    call.logContext = behaviour.GetInstanceID();
    const int parameters = ScriptingMethodGetParameterCount(method);
    // With no parameters the call goes ahead without an argument; with one, AddEventArgument must
    // find a fitting value; with two or more it is reported without trying.
    if (parameters > 1 || (parameters == 1 && !AddEventArgument(call, event, firing)))
    {
        ReportUnsupportedParameter(behaviour, method);
        return;
    }
    // The earlier value is put back instead of plain false, so an event call nested in another
    // does not lift the ban while the outer one is still running. The ban matters because the
    // behaviour and the component loop are used again after the script returns.
    const bool previous = IsImmediateDestroyForbidden();
    SetImmediateDestroyForbidden(true);
    ScriptingObjectPtr result = call.Invoke();
    SetImmediateDestroyForbidden(previous);
    // A returned object, such as the iterator of a coroutine method, is handed on to be started; a
    // method that returns nothing is finished at this point.
    if (result != nullptr)
        behaviour.StartCoroutineFromResult(method, result);
}

bool FireAnimationEvent(const AnimationEvent& event, const EventWindowFiring& firing)
{
    GameObject* gameObject = firing.animator->GetGameObject();
    // Checked anew for each event: if one event's method deactivates the game object, later events
    // of the same window are not delivered. The remaining components still get the current event,
    // as the loop does not repeat the check.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    // The count is read again after each call: components a call adds are visited too.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        if (component == nullptr || !component->IsDerivedFrom(MonoBehaviour::kClassID))
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(component);
        // A behaviour without a managed instance has nothing to call the method on.
        if (behaviour->GetInstance() != nullptr)
            CallEventMethod(*behaviour, event, firing);
    }
    return true;
}

void FireSelectedEvent(void* context, const AnimationEvent& event)
{
    FireAnimationEvent(event, *static_cast<const EventWindowFiring*>(context));
}

AnimatorStateInfo StateInfoOf(const ClipPlayableState& state)
{
    // The values are matched by position, so their order must follow the fields of
    // AnimatorStateInfo; swapping two of the same type would still compile and give scripts wrong
    // data.
    return AnimatorStateInfo{state.m_StateNameHash, state.m_StatePathHash, state.m_StateFullPathHash,
                             state.m_NormalizedTime, state.m_StateDuration,  state.m_StateSpeed,
                             state.m_SpeedMultiplier, state.m_StateTagHash,  state.m_Loop ? 1 : 0};
}
}  // namespace

void Animator::FireEventWindow(const AnimationEventWindow& window)
{
    // The window keeps both a pointer and an ID because a script may have destroyed the clip since
    // the window was recorded. The pointer is only compared, not followed, until the lookup shows
    // that the ID still leads to the same object.
    if (window.clip == nullptr || Object::IDToPointer(window.clipInstanceID) != window.clip)
        return;
    AnimatorStateInfo stateInfo;
    if (window.stateInfo != nullptr)
        stateInfo = StateInfoOf(*window.stateInfo);
    EventWindowFiring firing{this, &stateInfo, AnimatorClipInfo{window.clipInstanceID, window.weight}};
    // Only a negative speed walks in reverse; zero counts as forward. At speed -1 from 0.8 to 0.3,
    // an event at 0.3 fires and one at 0.8 does not.
    WalkAnimationEventWindow(window.clip->GetEvents(), window.speed < 0.0f, window.fromTime, window.toTime,
                             &FireSelectedEvent, &firing);
}

bool Animator::HasRootMotionCurves() const
{
    // Tested from the outside in, so an animator without bindings or without an animation set
    // answers false; otherwise any set flag is enough.
    return m_SetBindings != nullptr && m_SetBindings->animationSet != nullptr &&
           m_SetBindings->animationSet->m_MotionCurveFlags != 0;
}
