/*
 * Defines managed test scripts in C++ and makes them report what reaches them. Message methods go
 * through Note, which adds an entry to one shared log and then runs the callback the test has set,
 * so a test can step in while a message is being handled. Coroutine steps are native functions
 * kept in a static table, and the managed enumerator holds only its place in that table. CoreCalls
 * forwards to the engine's internal calls, and RegisterRecordingScripts makes the classes known to
 * the runtime.
 */
#include "Runtime/Mono/Tests/RecordingScripts.h"

#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/CoreObjectInternalCalls.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"

// The engine finds these methods by the names given here, so a new message needs an entry in this
// list as well as the C++ method.
XELCOR_DEFINE_CLASS(MonoFixture::Recorder, "MonoFixture.dll", "MonoFixture", "Recorder", OrvexEngine::MonoBehaviour)
{
    using MonoFixture::Recorder;
    c.Method<&Recorder::Awake>("Awake");
    c.Method<&Recorder::OnEnable>("OnEnable");
    c.Method<&Recorder::Start>("Start");
    c.Method<&Recorder::FixedUpdate>("FixedUpdate");
    c.Method<&Recorder::Update>("Update");
    c.Method<&Recorder::LateUpdate>("LateUpdate");
    c.Method<&Recorder::OnDisable>("OnDisable");
    c.Method<&Recorder::OnDestroy>("OnDestroy");
    c.Method<&Recorder::Ping>("Ping");
    c.Method<&Recorder::OnBecameVisible>("OnBecameVisible");
    c.Method<&Recorder::OnWillRenderObject>("OnWillRenderObject");
    c.Method<&Recorder::Count>("Count");
}

XELCOR_DEFINE_CLASS(MonoFixture::CoreCalls, "MonoFixture.dll", "MonoFixture", "CoreCalls", System::Object)
{
    c.Method<&MonoFixture::CoreCalls::InvokeRepeating>("InvokeRepeating");
    c.Method<&MonoFixture::CoreCalls::StartCoroutineWithNull>("StartCoroutineWithNull");
    c.Method<&MonoFixture::CoreCalls::StartCoroutineOn>("StartCoroutineOn");
}

namespace CoreObjectCalls
{
// Expands the list of internal calls into wrapper types, among them the
// MonoBehaviour_InvokeRepeating and MonoBehaviour_StartCoroutine_Auto that CoreCalls uses below.
ORVEX_MONOBEHAVIOUR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

// Lists only what differs from the base class: the other messages are inherited from Recorder.
XELCOR_DEFINE_CLASS(MonoFixture::FailingAwake, "MonoFixture.dll", "MonoFixture", "FailingAwake", MonoFixture::Recorder)
{
    c.Method<&MonoFixture::FailingAwake::Awake>("Awake");
}

XELCOR_DEFINE_CLASS(MonoFixture::CoroutineHost, "MonoFixture.dll", "MonoFixture", "CoroutineHost", MonoFixture::Recorder)
{
    c.Method<&MonoFixture::CoroutineHost::Walk>("Walk");
}

XELCOR_DEFINE_CLASS(MonoFixture::StepEnumerator, "MonoFixture.dll", "MonoFixture", "StepEnumerator", System::Object)
{
    using MonoFixture::StepEnumerator;
    // Coroutines are driven through this interface, so its three methods are registered as
    // virtual.
    c.Implements<System::Collections::IEnumerator>();
    c.Field<&StepEnumerator::table>("table");
    c.Field<&StepEnumerator::index>("index");
    c.Field<&StepEnumerator::current>("current");
    c.Virtual<&StepEnumerator::MoveNext>("MoveNext");
    c.Virtual<&StepEnumerator::get_Current>("get_Current");
    c.Virtual<&StepEnumerator::Reset>("Reset");
}

namespace MonoFixture
{
namespace
{
// Tables are only ever appended, so the number an enumerator holds stays valid for the whole run.
std::vector<std::vector<EnumeratorStep>>& StepTables()
{
    static std::vector<std::vector<EnumeratorStep>> tables;
    return tables;
}
}  // namespace

System::Collections::IEnumerator* CoroutineHost::Walk()
{
    // Noted before nextWalk is read, so the test's callback can still choose the enumerator that
    // this very call returns.
    Note("Walk");
    return reinterpret_cast<System::Collections::IEnumerator*>(Recordings().nextWalk);
}

bool StepEnumerator::MoveNext()
{
    // A step may itself make an enumerator and so grow the outer list. The step functions keep
    // their storage when that happens, and this reference is not used again once the step has run.
    std::vector<EnumeratorStep>& steps = StepTables()[size_t(table)];
    if (size_t(index) >= steps.size())
        return false;
    // The index moves on before the step runs, so a step that raises is not repeated by the next
    // call. With two steps the calls answer true, true and false, and current then still holds the
    // second result.
    current = steps[size_t(index++)]();
    return true;
}

System::Object* MakeStepEnumerator(std::vector<EnumeratorStep> steps)
{
    auto* enumerator = reinterpret_cast<StepEnumerator*>(ScriptingObjectNew(StepEnumerator::Class()));
    // The size before the append is the number of the new table: with two tables stored, this
    // enumerator gets 2 and its steps land at position 2.
    enumerator->table = int32_t(StepTables().size());
    enumerator->index = 0;
    enumerator->current = nullptr;
    StepTables().push_back(std::move(steps));
    return enumerator;
}

RecordingLog& Recordings()
{
    // Made on first use and shared by all recorders. Entries stay from one test to the next until
    // someone clears them.
    static RecordingLog log;
    return log;
}

::MonoBehaviour& Recorder::Native()
{
    return *static_cast<::MonoBehaviour*>(GetNativePointerFromManagedObject(reinterpret_cast<ScriptingObjectPtr>(this)));
}

void Recorder::Note(const char* message)
{
    ::MonoBehaviour& native = Native();
    // For an object named "Host", Update is recorded as "Host.Update" and Count with 3 as
    // "Host.Count 3".
    Recordings().entries.push_back(std::string(native.GetName()) + "." + message);
    // The entry is already in the log when the callback runs, so the callback can read it there.
    // Without a callback only the entry is made.
    if (Recordings().onRecord)
        Recordings().onRecord(native, message);
}

void FailingAwake::Awake()
{
    // Noted before raising, so the log shows that Awake was reached.
    Note("Awake");
    RaiseInvalidOperationException("%s", "awake failed");
}

void CoreCalls::InvokeRepeating(OrvexEngine::Object* target, System::String* name, float time, float rate)
{
    CoreObjectCalls::MonoBehaviour_InvokeRepeating::Invoke(reinterpret_cast<XelcorObject*>(target),
                                                           reinterpret_cast<XelcorString*>(name), time, rate);
}

void CoreCalls::StartCoroutineWithNull(OrvexEngine::Object* target)
{
    CoreObjectCalls::MonoBehaviour_StartCoroutine_Auto::Invoke(reinterpret_cast<XelcorObject*>(target), nullptr);
}

void CoreCalls::StartCoroutineOn(OrvexEngine::Object* target, System::Object* enumerator)
{
    CoreObjectCalls::MonoBehaviour_StartCoroutine_Auto::Invoke(reinterpret_cast<XelcorObject*>(target),
                                                               reinterpret_cast<XelcorObject*>(enumerator));
}

void RegisterRecordingScripts()
{
    xelcor::RegisterAssembly("MonoFixture.dll", {&Recorder::Class, &FailingAwake::Class, &CoroutineHost::Class, &StepEnumerator::Class,
                                                 &CoreCalls::Class});
}
}
