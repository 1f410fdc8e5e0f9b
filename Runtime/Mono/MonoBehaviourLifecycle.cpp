// When a script component calls into its script: "Awake", "OnEnable", the start calls, the
// per-frame updates, "OnDisable" and "OnDestroy", and calls with one argument.

#include <cstdio>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/IIMGUI.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptCoroutineStarter.h"
#include "Runtime/Mono/ScriptRenderingSeam.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"

namespace
{
// The first delayed-call pass of the fixed, dynamic or start-up kind after this one.
constexpr int32_t kStartCallMode = kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame;
// Negative, so the call is already due when the next matching pass looks at it.
constexpr float kStartCallDelay = -10.0f;

// The values are the element type codes of the CLI metadata standard, which the runtime reports,
// so they cannot be renumbered.
enum ManagedTypeCode : int32_t
{
    kTypeCodeInt32 = 8,
    kTypeCodeFloat = 12,
    kTypeCodeDouble = 13,
    kTypeCodeString = 14,
    kTypeCodeValueType = 17,
    kTypeCodeClass = 18,
    kTypeCodeObject = 28,
};

bool IsPrimitiveTypeCode(int32_t code)
{
    // In the same numbering this spans boolean (2) to double (13), so types without a name above,
    // such as the 64-bit integer (10), count as primitive too.
    return code >= 2 && code <= 13;
}

// Read through the instance kept on the caller's stack: a call may have destroyed the behaviour,
// and then the native object can no longer be asked.
bool IsAlive(ScriptingObjectPtr instance)
{
    return GetNativePointerFromManagedObject(instance) != nullptr;
}

int32_t TypeCodeOf(ScriptingObjectPtr object)
{
    return ScriptingTypeGetTypeCode(ScriptingClassGetType(ScriptingObjectGetClass(object)));
}

// The boxed primitive converted to the parameter's type, or null when no conversion applies.
ScriptingObjectPtr ConvertPrimitive(ScriptingObjectPtr argument, int32_t targetCode, ScriptingClassPtr targetClass)
{
    const int32_t sourceCode = TypeCodeOf(argument);
    const void* value = ScriptingObjectUnbox(argument);
    // Conversion goes by way of a double, which holds every int32 and every float exactly. Only
    // int32, float and double take part; a boxed bool, for example, gives null. An int32 3 for a
    // float parameter becomes 3.0f, and a double 2.9 for an int32 parameter becomes 2.
    double number = 0.0;
    if (sourceCode == kTypeCodeInt32)
        number = *static_cast<const int32_t*>(value);
    else if (sourceCode == kTypeCodeFloat)
        number = *static_cast<const float*>(value);
    else if (sourceCode == kTypeCodeDouble)
        number = *static_cast<const double*>(value);
    else
        return nullptr;
    // AddFittingArgument passes equal codes on unconverted, so each branch handles only a real
    // change of type.
    if (targetCode == kTypeCodeDouble && sourceCode != kTypeCodeDouble)
        return ScriptingObjectBox(targetClass, &number);
    if (targetCode == kTypeCodeFloat && sourceCode != kTypeCodeFloat)
    {
        float converted = static_cast<float>(number);
        return ScriptingObjectBox(targetClass, &converted);
    }
    if (targetCode == kTypeCodeInt32 && sourceCode != kTypeCodeInt32)
    {
        int32_t converted = static_cast<int32_t>(number);  // truncates toward zero
        return ScriptingObjectBox(targetClass, &converted);
    }
    return nullptr;
}

// Adds the argument when it fits the parameter; answers whether it did.
bool AddFittingArgument(ScriptingInvocation& invocation, ScriptingObjectPtr argument)
{
    // Only the first parameter is examined, so the caller must already know that there is exactly
    // one and that the argument is not null.
    ScriptingTypePtr parameter = ScriptingMethodGetParameterType(invocation.method, 0);
    const int32_t code = ScriptingTypeGetTypeCode(parameter);
    ScriptingClassPtr parameterClass = ScriptingTypeGetClassOrElementClass(parameter);
    if (IsPrimitiveTypeCode(code))
    {
        if (TypeCodeOf(argument) == code)
        {
            invocation.arguments.AddStruct(ScriptingObjectUnbox(argument));
            return true;
        }
        ScriptingObjectPtr converted = ConvertPrimitive(argument, code, parameterClass);
        if (converted == nullptr)
            return false;
        invocation.arguments.AddStruct(ScriptingObjectUnbox(converted));
        return true;
    }
    // A value type must be the very same class, while a class parameter also takes derived classes
    // and an object parameter takes anything. Any other code, such as an array's, does not fit.
    const bool fits = (code == kTypeCodeString && TypeCodeOf(argument) == kTypeCodeString) ||
                      (code == kTypeCodeValueType && ScriptingObjectGetClass(argument) == parameterClass) ||
                      (code == kTypeCodeClass && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(argument), parameterClass)) ||
                      code == kTypeCodeObject;
    if (!fits)
        return false;
    if (code == kTypeCodeValueType)
        invocation.arguments.AddStruct(ScriptingObjectUnbox(argument));
    else
        invocation.arguments.AddObject(argument);
    return true;
}
}  // namespace

bool MonoBehaviour::IsGameObjectActive() const
{
    // Script objects have no game object and so count as inactive here.
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void MonoBehaviour::FastCall(int slot)
{
    // Callers test the slot for an empty method beforehand. Nothing is returned, so a caller that
    // goes on afterwards has to check for itself whether the script survived.
    ScriptingInvocationNoArgs invocation(GetMethod(slot));
    invocation.object = GetInstance();
    invocation.logContext = GetInstanceID();
    invocation.Invoke();
}

bool MonoBehaviour::CallMethod(ScriptingMethodHandle method)
{
    ScriptingInvocation invocation(method);
    invocation.object = GetInstance();
    invocation.logContext = GetInstanceID();
    invocation.TrimArgumentsToMethod();
    invocation.InvokeChecked();
    // False means that the script threw; CallAwake uses this to disable the behaviour.
    return invocation.lastException == nullptr;
}

bool MonoBehaviour::CallMethodByName(const char* name)
{
    if (GetClass() == nullptr)
        return false;
    // Found by name, base classes included, so this also serves methods that have no slot in the
    // cache.
    ScriptingMethodHandle method = ScriptingClassFindMethodInHierarchy(GetClass(), name, kScriptingSkipMethodsWithParameters);
    if (method.IsEmpty())
        return false;
    // The outcome is not passed on: true means that the method was found and called, even if it
    // threw.
    CallMethod(method);
    return true;
}

ScriptingObjectPtr MonoBehaviour::InvokeMethodWithArgument(ScriptingMethodHandle method, ScriptingObjectPtr argument,
                                                           ScriptingExceptionPtr* exception)
{
    ScriptingInvocation invocation(method);
    invocation.object = GetInstance();
    // The caller receives the exception and does the logging, as CallMethodWithArgument does with
    // the instance ID.
    invocation.logException = false;
    const int parameterCount = ScriptingMethodGetParameterCount(method);
    // A method without parameters is called and the argument ignored. A null argument or more than
    // one parameter is an error: with an argument and two parameters the log ends in "with 1
    // parameter but the function requires 2."
    if (parameterCount == 0)
        return invocation.Invoke(exception);
    if (argument == nullptr || parameterCount > 1)
    {
        const std::string header = FormatString("Failed to call function %s of class %s\n", ScriptingMethodGetName(method),
                                                GetScriptClassName().c_str());
        const char* form = argument == nullptr ? "Calling function %s with no parameters but the function requires %d."
                                               : "Calling function %s with 1 parameter but the function requires %d.";
        PostLogEntry((header + FormatString(form, ScriptingMethodGetName(method), parameterCount)).c_str(), 0, "", 0,
                     kLogModeError, GetInstanceID());
        return nullptr;
    }
    if (AddFittingArgument(invocation, argument))
        return invocation.Invoke(exception);
    // The argument does not fit as it is, so a managed helper gets the instance, the method's name
    // and the argument and makes the call. Without that helper the result is null and nothing is
    // logged.
    ScriptingInvocation member(GetCoreScriptingClasses().setupCoroutineInvokeMember);
    member.logException = false;
    member.arguments.AddObject(GetInstance());
    member.arguments.AddString(ScriptingMethodGetName(method));
    member.arguments.AddObject(argument);
    if (member.method.IsEmpty())
        return nullptr;
    return member.Invoke(exception);
}

Coroutine* MonoBehaviour::CallMethodWithArgument(ScriptingMethodHandle method, ScriptingObjectPtr argument)
{
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = InvokeMethodWithArgument(method, argument, &exception);
    if (exception != nullptr)
    {
        LogScriptingException(exception, GetInstanceID(), "");
        return nullptr;
    }
    // Most script methods return nothing, which ends here; for a result, the method's declared
    // type decides what happens to it.
    return result != nullptr ? StartCoroutineFromResult(method, result) : nullptr;
}

Coroutine* MonoBehaviour::StartCoroutineFromResult(ScriptingMethodHandle method, ScriptingObjectPtr result)
{
    // The declared return type is compared, not the class of the result: a method declared to
    // return object starts no coroutine even if it hands back an enumerator.
    ScriptingClassPtr enumerator = FindMonoManager() != nullptr ? GetMonoManager().GetCorlibClasses().iEnumerator : nullptr;
    ScriptingClassPtr returned = ScriptingTypeGetClassOrElementClass(ScriptingMethodGetReturnType(method));
    if (enumerator == nullptr || returned != enumerator)
        return nullptr;
    return CreateScriptCoroutineRecord(*this, result, method);
}

void MonoBehaviour::CallAwake()
{
    // Set before the call, so that script code which leads back to AddToManager or AfterLoad
    // cannot run Awake a second time.
    m_AwakeCalled = true;
    ScriptingMethodHandle awake = GetMethod(kScriptMethodAwake);
    // A throwing Awake switches the behaviour off, and AddToManager then stops before OnEnable.
    if (!awake.IsEmpty() && !CallMethod(awake))
        SetEnabled(false);
}

void MonoBehaviour::RunStartIfNeeded()
{
    ScriptingObjectPtr instance = GetInstance();
    if (m_DidStart)
        return;
    // The start calls come from whichever is first: the delayed call, an update, a render callback
    // or a GUI pass. The flag goes up before the script runs, so a start that re-enters does not
    // repeat.
    m_DidStart = true;
    // Either method may be a coroutine, so both go through the call that passes the result on. If
    // the first one destroys the behaviour, the second is skipped.
    for (int slot : {kScriptMethodCoroutineMain, kScriptMethodCoroutineStart})
    {
        ScriptingMethodHandle method = GetMethod(slot);
        if (!method.IsEmpty())
            CallMethodWithArgument(method, nullptr);
        if (!IsAlive(instance))
            return;
    }
}

void MonoBehaviour::DelayedStartCall(Object* object, void*)
{
    // The cast holds because AddToManager queues this call with the behaviour's own instance ID.
    static_cast<MonoBehaviour*>(object)->RunStartIfNeeded();
}

void MonoBehaviour::CallUpdateMethod(int slot)
{
    ScriptingObjectPtr instance = GetInstance();
    if (IsBlocked() || !HasInstance())
        return;
    RunStartIfNeeded();
    // IsAlive has to come first: if the start calls destroyed the behaviour, the tests after it
    // would read a dead native object. The start calls may also have deactivated the game object,
    // hence the last test.
    if (!IsAlive(instance) || GetMethod(slot).IsEmpty() || !IsGameObjectActive())
        return;
    FastCall(slot);
}

void MonoBehaviour::Update()
{
    CallUpdateMethod(kScriptMethodUpdate);
}

void MonoBehaviour::LateUpdate()
{
    CallUpdateMethod(kScriptMethodLateUpdate);
}

void MonoBehaviour::FixedUpdate()
{
    CallUpdateMethod(kScriptMethodFixedUpdate);
}

void MonoBehaviour::AfterLoad(int mode)
{
    // The load's objects are all read now: the references its read could not answer resolve.
    if (!m_PendingReferences.Empty())
        m_PendingReferences.Resolve();
    ScriptingObjectPtr instance = GetInstance();
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetSupportedMessagesDirty();
    if (!HasInstance())
    {
        Super::AfterLoad(mode);
        return;
    }
    const bool blocked = IsBlocked();
    const bool active = IsGameObjectActive();
    // An enabled behaviour on an active game object is woken by AddToManager, so no script call is
    // made here.
    if (!blocked && GetEnabled() && active)
    {
        Super::AfterLoad(mode);
        return;
    }
    // What remains is a behaviour that is disabled, inactive, blocked or without a game object. A
    // disabled component on an active game object still gets Awake, but no OnEnable. A
    // ScriptableObject or an unblocked state machine behaviour gets both. An ordinary component on
    // an inactive game object gets neither yet. Once m_AwakeCalled is set, another after-load
    // repeats nothing.
    const bool awakeNow = !blocked && !m_AwakeCalled && active;
    const bool isStateMachine = m_ScriptCache->isStateMachineBehaviour && !blocked;
    const bool enableNow = !m_AwakeCalled && (isStateMachine || GetScriptType() == kScriptTypeScriptableObject);
    if (awakeNow || enableNow)
    {
        CallAwake();
        // Awake may have destroyed this object, and then not even the base class's part may run.
        if (!IsAlive(instance))
            return;
        if (enableNow && !GetMethod(kScriptMethodOnEnable).IsEmpty())
        {
            CallMethod(GetMethod(kScriptMethodOnEnable));
            if (!IsAlive(instance))
                return;
        }
    }
    Super::AfterLoad(mode);
}

void MonoBehaviour::AddToUpdateLists()
{
    // One order applies to the update, fixed-update and late-update lists; a script without an
    // asset uses 0.
    MonoScript* script = m_Script.Dereference();
    const int order = script != nullptr ? script->GetExecutionOrder() : 0;
    // Only the lists whose method the script has are joined, so a script without Update is not
    // visited every frame.
    if (!GetMethod(kScriptMethodUpdate).IsEmpty())
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (!GetMethod(kScriptMethodFixedUpdate).IsEmpty())
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (!GetMethod(kScriptMethodLateUpdate).IsEmpty())
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (!GetMethod(kScriptMethodOnRenderObject).IsEmpty())
    {
        // A null function means that nothing is there to take the node, and the behaviour simply
        // gets no render callback.
        if (auto add = GetScriptRenderingSeam().addOnRenderObject)
            add(m_RenderObjectNode);
    }
    if (!GetMethod(kScriptMethodOnGUI).IsEmpty())
        AddToGUIList();
}

void MonoBehaviour::CallOnRenderObject()
{
    ScriptingObjectPtr instance = GetInstance();
    if (!HasInstance())
        return;
    RunStartIfNeeded();
    if (!IsAlive(instance) || GetMethod(kScriptMethodOnRenderObject).IsEmpty() || !IsGameObjectActive())
        return;
    FastCall(kScriptMethodOnRenderObject);
}

// The camera an image effect of this behaviour belongs to: the one on its own game object.
static Component* ImageEffectCamera(const MonoBehaviour& behaviour)
{
    GameObject* gameObject = behaviour.GetGameObject();
    auto cameraOf = GetScriptRenderingSeam().cameraOf;
    return gameObject != nullptr && cameraOf != nullptr ? cameraOf(*gameObject) : nullptr;
}

void MonoBehaviour::AddImageEffect()
{
    ScriptingMethodHandle method = GetMethod(kScriptMethodOnRenderImage);
    Component* camera = ImageEffectCamera(*this);
    auto add = GetScriptRenderingSeam().addImageEffect;
    // An image effect needs the method, a camera on the same game object and a renderer that takes
    // effects; without any one of them nothing is added.
    if (method.IsEmpty() || camera == nullptr || add == nullptr)
        return;
    const CoreScriptingClasses& core = GetCoreScriptingClasses();
    // The attributes are looked for on the method itself. An attribute class that is null counts
    // as not carried.
    auto carries = [&](ScriptingClassPtr attribute) {
        return attribute != nullptr && ScriptingMethodHasAttribute(method, attribute);
    };
    add(*camera, *this, carries(core.imageEffectTransformsToLDR), carries(core.imageEffectOpaque));
}

void MonoBehaviour::RemoveImageEffect()
{
    // RemoveFromManager comes here even when AddToManager stopped before adding the effect, so the
    // remove function has to accept a behaviour it does not hold.
    if (GetMethod(kScriptMethodOnRenderImage).IsEmpty())
        return;
    Component* camera = ImageEffectCamera(*this);
    auto remove = GetScriptRenderingSeam().removeImageEffect;
    if (camera != nullptr && remove != nullptr)
        remove(*camera, *this);
}

void MonoBehaviour::RenderImageFilter(Component* component, Object* source, Object* destination)
{
    auto& behaviour = *static_cast<MonoBehaviour*>(component);
    ScriptingObjectPtr instance = behaviour.GetInstance();
    if (behaviour.IsBlocked() || !behaviour.HasInstance())
        return;
    behaviour.RunStartIfNeeded();
    ScriptingMethodHandle method = behaviour.GetMethod(kScriptMethodOnRenderImage);
    if (!IsAlive(instance) || method.IsEmpty())
        return;
    ScriptingInvocation invocation(method);
    invocation.object = instance;
    invocation.logContext = behaviour.GetInstanceID();
    // A null destination reaches the script as a null argument, because the wrapper of null is
    // null.
    invocation.arguments.AddObject(GetOrCreateManagedWrapper(source));
    invocation.arguments.AddObject(GetOrCreateManagedWrapper(destination));
    invocation.Invoke();
}

void MonoBehaviour::AddToGUIList()
{
    IIMGUI* gui = GetIMGUIInterface();
    if (gui == nullptr)
    {
        std::fputs("OnGUI function detected on MonoBehaviour, but not called, because IMGUI module is stripped.\n", stdout);
        return;
    }
    // Refreshed each time the behaviour joins the list. A mask of 5, bits 0 and 2, means displays
    // 0 and 2; the initial value 1 means display 0 alone.
    m_GUITargetDisplays = gui->GetGUITargetDisplayMask(GetClass());
    gui->AddGUIBehaviour(m_GUINode);
}

bool MonoBehaviour::DoGUI(int32_t layoutType, int32_t skinMode, int32_t displayIndex)
{
    ScriptingObjectPtr instance = GetInstance();
    IIMGUI* gui = GetIMGUIInterface();
    if (!HasInstance() || GetMethod(kScriptMethodOnGUI).IsEmpty() || gui == nullptr)
        return false;
    RunStartIfNeeded();
    if (!IsAlive(instance))
        return false;
    // Made on the first pass that reaches the script and kept for later passes, so behaviours that
    // never draw a GUI carry no state.
    if (m_GUIState == nullptr)
        m_GUIState = std::make_unique<ObjectGUIState>();
    return gui->DoGUI(displayIndex, *m_GUIState, layoutType, skinMode, GetMethod(kScriptMethodOnGUI), 0,
                      GetInstanceID());
}

void MonoBehaviour::RemoveFromUpdateLists()
{
    // This also runs for a behaviour that joined only some of the lists or none, so removing an
    // unlinked node has to be harmless.
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.Unlink();
}

// The order matters. The start call is queued and the lists are joined before Awake and OnEnable
// run, so a script that disables itself there has registrations in place for RemoveFromManager to
// undo. The image effect comes last, only for a behaviour that is still alive and enabled.
void MonoBehaviour::AddToManager()
{
    ScriptingObjectPtr instance = GetInstance();
    if (!HasInstance() || IsBlocked())
        return;
    SetAudioFilterBypass(false);
    const bool hasStart = !GetMethod(kScriptMethodCoroutineStart).IsEmpty() || !GetMethod(kScriptMethodCoroutineMain).IsEmpty();
    if (hasStart)
    {
        // An update may arrive before the queued call and run the start itself; the queued call
        // then finds m_DidStart set and does nothing.
        if (DelayedCallManager* delayed = GetDelayedCallManagerPtr())
            delayed->CallDelayed(&MonoBehaviour::DelayedStartCall, GetInstanceID(), nullptr, nullptr, kStartCallMode,
                                 kStartCallDelay, 0.0f);
    }
    if (BehaviourManagersExist())
        AddToUpdateLists();
    if (!m_AwakeCalled)
    {
        CallAwake();
        // The alive test guards the enabled test, which reads the native object. A behaviour that
        // Awake destroyed or disabled must not receive OnEnable.
        if (!IsAlive(instance) || !GetEnabled())
            return;
    }
    // Awake may have deactivated the game object without disabling the behaviour, so the active
    // state is asked only now.
    if (!GetMethod(kScriptMethodOnEnable).IsEmpty() && IsGameObjectActive())
    {
        FastCall(kScriptMethodOnEnable);
        if (!IsAlive(instance) || !GetEnabled())
            return;
    }
    AddImageEffect();
}

void MonoBehaviour::RemoveFromManager()
{
    ScriptingObjectPtr instance = GetInstance();
    // Unlinked before any script code runs, and also without an instance, so the managers hold no
    // node of a behaviour that is on its way out.
    RemoveFromUpdateLists();
    if (HasInstance())
    {
        SetAudioFilterBypass(true);
        RemoveImageEffect();
    }
    if (IsBlocked() || !HasInstance())
        return;
    // OnDisable is owed only to a script that had its Awake. The instance is tested again before
    // the internal variant, since the first call may have destroyed the behaviour.
    if (IsAlive(instance) && m_AwakeCalled && !GetMethod(kScriptMethodOnDisable).IsEmpty())
        CallMethod(GetMethod(kScriptMethodOnDisable));
    if (IsAlive(instance) && m_AwakeCalled && !GetMethod(kScriptMethodOnDisableInternal).IsEmpty())
        CallMethod(GetMethod(kScriptMethodOnDisableInternal));
    const bool hasStart = !GetMethod(kScriptMethodCoroutineStart).IsEmpty() || !GetMethod(kScriptMethodCoroutineMain).IsEmpty();
    if (IsAlive(instance) && hasStart)
    {
        // A start that has not run yet is withdrawn. AddToManager queues it again when the
        // behaviour returns, and m_DidStart keeps one that already ran from repeating.
        if (DelayedCallManager* delayed = GetDelayedCallManagerPtr())
            delayed->CancelCallDelayed(GetInstanceID(), &MonoBehaviour::DelayedStartCall);
    }
}

void MonoBehaviour::Deactivate(int mode)
{
    // Coroutines are stopped here and not in RemoveFromManager, so merely disabling the behaviour
    // leaves them running.
    StopAllScriptCoroutines(*this);
    Super::Deactivate(mode);
}

bool MonoBehaviour::WillUnloadScriptableObject()
{
    ScriptingObjectPtr instance = GetInstance();
    // Without a loaded script asset or an instance there is nothing to call, and that counts as a
    // normal unload.
    if (m_Script.GetInstanceID() == 0 || PPtrDereference(m_Script.GetInstanceID()) == nullptr || !HasInstance())
        return true;
    const bool stateMachine = m_ScriptCache != nullptr && m_ScriptCache->isStateMachineBehaviour && !IsBlocked();
    // These kinds hear of the unload here; an ordinary component gets its OnDisable from
    // RemoveFromManager.
    if (stateMachine || GetScriptType() == kScriptTypeScriptableObject)
    {
        if (!GetMethod(kScriptMethodOnDisable).IsEmpty())
            CallMethod(GetMethod(kScriptMethodOnDisable));
        if (IsAlive(instance) && !GetMethod(kScriptMethodOnDisableInternal).IsEmpty())
            CallMethod(GetMethod(kScriptMethodOnDisableInternal));
    }
    return IsAlive(instance);
}

void MonoBehaviour::WillDestroyComponent()
{
    ScriptingObjectPtr instance = GetInstance();
    // A script that destroys its object again from one of the calls below arrives here a second
    // time. It gets an error, and the calls are not repeated.
    if (m_IsDestroying)
    {
        ErrorString("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour");
        return;
    }
    m_IsDestroying = true;
    Super::WillDestroyComponent();
    // OnDestroy pairs with Awake: a script that was never woken is not told that it goes away.
    if (!HasInstance() || !m_AwakeCalled)
        return;
    // A ScriptableObject gets its disable calls here, ahead of OnDestroy. Either of them may
    // destroy it, hence the tests before each later call.
    if (GetScriptType() == kScriptTypeScriptableObject)
    {
        if (!GetMethod(kScriptMethodOnDisable).IsEmpty())
            CallMethod(GetMethod(kScriptMethodOnDisable));
        if (IsAlive(instance) && !GetMethod(kScriptMethodOnDisableInternal).IsEmpty())
            CallMethod(GetMethod(kScriptMethodOnDisableInternal));
    }
    if (IsAlive(instance) && !GetMethod(kScriptMethodOnDestroy).IsEmpty())
        CallMethod(GetMethod(kScriptMethodOnDestroy));
}

void MonoBehaviour::ResetWithDefaults()
{
    Super::ResetWithDefaults();
    // Called after the base class has set its defaults, so the values the script's own Reset
    // chooses are the last ones written. While the game plays it is left out.
    if (HasInstance() && !IsGamePlaying())
        CallMethodByName("Reset");
}
