/*
 * Describes the fixture classes to the managed runtime and supplies the bodies of the static
 * methods that invocation tests call. Each definition block ties C++ member functions to the
 * managed names under which lookups find them. StartRuntimeWithFixture then starts the runtime
 * once and registers the classes as one image. Several Calls methods leave their name in a shared
 * log, by which a test can tell whether and in what order they ran.
 */
#include "Runtime/Mono/Tests/ScriptingFixtureClasses.h"

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/TagFromManagedString.h"

namespace
{
// Used by the class definitions and by the registration below, which have to name the same image;
// tests look classes up under this text.
constexpr const char* kMonoFixtureImage = "MonoFixture.dll";
}

XELCOR_DEFINE_CLASS(MonoFixture::Walker, kMonoFixtureImage, "MonoFixture", "Walker", System::Object)
{
    c.Method<&MonoFixture::Walker::Step>("Step");
    c.Method<&MonoFixture::Walker::Count>("Count");
    c.Method<&MonoFixture::Walker::Reset>("Reset");
    c.Method<&MonoFixture::Walker::Awake>("Awake");
}

XELCOR_DEFINE_CLASS(MonoFixture::Runner, kMonoFixtureImage, "MonoFixture", "Runner", MonoFixture::Walker)
{
    // Takes two integers where the inherited Step takes one, and returns 10 instead of 1, so both
    // the parameter count and the result tell them apart.
    c.Method<&MonoFixture::Runner::Step>("Step");
    // Two entries share the name Make: one marked as the generic definition, one as an inflated
    // method. Their results differ, being sizeof(T): 4 for int32_t and 8 for int64_t.
    c.Method<&MonoFixture::Runner::Make<int32_t>>("Make").GenericDefinition();
    c.Method<&MonoFixture::Runner::Make<int64_t>>("Make").Inflated();
}

XELCOR_DEFINE_CLASS(MonoFixture::Calls, kMonoFixtureImage, "MonoFixture", "Calls", System::Object)
{
    using MonoFixture::Calls;
    c.Method<&Calls::AddOne>("AddOne");
    c.Method<&Calls::IsPositive>("IsPositive");
    c.Method<&Calls::Nothing>("Nothing");
    c.Method<&Calls::Throw>("Throw");
    c.Method<&Calls::RaiseLongMessage>("RaiseLongMessage");
    c.Method<&Calls::TakeObject>("TakeObject");
    c.Method<&Calls::TagOf>("TagOf");
    c.Method<&Calls::LogFromManaged>("LogFromManaged");
    c.Method<&Calls::EngineBefore>("EngineBefore");
    c.Method<&Calls::GameBefore>("GameBefore");
    c.Method<&Calls::EngineAfter>("EngineAfter");
    c.Method<&Calls::GameAfter>("GameAfter");
}

XELCOR_DEFINE_CLASS(MonoFixture::BaseMover, kMonoFixtureImage, "MonoFixture", "BaseMover", OrvexEngine::MonoBehaviour)
{
    c.Method<&MonoFixture::BaseMover::Update>("Update");
    c.Method<&MonoFixture::BaseMover::Awake>("Awake");
}

XELCOR_DEFINE_CLASS(MonoFixture::Mover, kMonoFixtureImage, "MonoFixture", "Mover", MonoFixture::BaseMover)
{
    // Mover has no Awake of its own, so a search for it has to go on to BaseMover, while Update is
    // found here first.
    c.Method<&MonoFixture::Mover::Update>("Update");
}

XELCOR_DEFINE_CLASS(MonoFixture::CoroutineScript, kMonoFixtureImage, "MonoFixture", "CoroutineScript", OrvexEngine::MonoBehaviour)
{
    // Both methods return an enumerator type instead of void, though the value is null and there
    // is nothing to step through.
    c.Method<&MonoFixture::CoroutineScript::Start>("Start");
    c.Method<&MonoFixture::CoroutineScript::Update>("Update");
}

XELCOR_DEFINE_CLASS(MonoFixture::AwakeWithParameter, kMonoFixtureImage, "MonoFixture", "AwakeWithParameter",
                    OrvexEngine::MonoBehaviour)
{
    c.Method<&MonoFixture::AwakeWithParameter::Awake>("Awake");
}

XELCOR_DEFINE_CLASS(MonoFixture::AbstractScript, kMonoFixtureImage, "MonoFixture", "AbstractScript", OrvexEngine::MonoBehaviour)
{
    // The C++ struct is an ordinary one; only these flags make the managed class abstract.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract);
}

XELCOR_DEFINE_CLASS(MonoFixture::SettingsAsset, kMonoFixtureImage, "MonoFixture", "SettingsAsset", OrvexEngine::ScriptableObject)
{
}

XELCOR_DEFINE_CLASS(MonoFixture::TriggerByCollider, kMonoFixtureImage, "MonoFixture", "TriggerByCollider", OrvexEngine::MonoBehaviour)
{
    // The four trigger classes share this method name and differ in parameters: a Component, an
    // Object, a String, or two Objects.
    c.Method<&MonoFixture::TriggerByCollider::OnTriggerEnter>("OnTriggerEnter");
}

XELCOR_DEFINE_CLASS(MonoFixture::TriggerByObject, kMonoFixtureImage, "MonoFixture", "TriggerByObject", OrvexEngine::MonoBehaviour)
{
    c.Method<&MonoFixture::TriggerByObject::OnTriggerEnter>("OnTriggerEnter");
}

XELCOR_DEFINE_CLASS(MonoFixture::TriggerByString, kMonoFixtureImage, "MonoFixture", "TriggerByString", OrvexEngine::MonoBehaviour)
{
    c.Method<&MonoFixture::TriggerByString::OnTriggerEnter>("OnTriggerEnter");
}

XELCOR_DEFINE_CLASS(MonoFixture::TriggerWithTwoParameters, kMonoFixtureImage, "MonoFixture", "TriggerWithTwoParameters",
                    OrvexEngine::MonoBehaviour)
{
    c.Method<&MonoFixture::TriggerWithTwoParameters::OnTriggerEnter>("OnTriggerEnter");
}

XELCOR_DEFINE_CLASS(MonoFixture::CollisionListener, kMonoFixtureImage, "MonoFixture", "CollisionListener", OrvexEngine::MonoBehaviour)
{
    // Enter and exit are here and the stay messages in StayListener, so the two classes have no
    // message in common.
    c.Method<&MonoFixture::CollisionListener::OnCollisionEnter>("OnCollisionEnter");
    c.Method<&MonoFixture::CollisionListener::OnCollisionExit>("OnCollisionExit");
}

XELCOR_DEFINE_CLASS(MonoFixture::StayListener, kMonoFixtureImage, "MonoFixture", "StayListener", OrvexEngine::MonoBehaviour)
{
    c.Method<&MonoFixture::StayListener::OnCollisionStay>("OnCollisionStay");
    c.Method<&MonoFixture::StayListener::OnTriggerStay>("OnTriggerStay");
}

// The managed name differs from the C++ one: lookups must ask for OrvexEngine.ParticleEmitter,
// although the image is still the fixture's.
XELCOR_DEFINE_CLASS(MonoFixture::ParticleEmitterLookalike, kMonoFixtureImage, "OrvexEngine", "ParticleEmitter", System::Object)
{
}

namespace MonoFixture
{
std::vector<std::string>& Calls::Log()
{
    // Created on the first call and kept until the process ends, so entries outlast a test unless
    // they are cleared.
    static std::vector<std::string> log;
    return log;
}

int32_t Calls::AddOne(int32_t value)
{
    Log().push_back("AddOne");
    return value + 1;
}

bool Calls::IsPositive(int32_t value)
{
    Log().push_back("IsPositive");
    return value > 0;
}

void Calls::Nothing()
{
    Log().push_back("Nothing");
}

void Calls::Throw()
{
    // Logged before raising, since control does not come back here afterwards.
    Log().push_back("Throw");
    RaiseInvalidOperationException("%s", "boom");
}

void Calls::RaiseLongMessage()
{
    // Leaves no entry in Log(), and neither do TagOf and LogFromManaged. The 6000 characters are
    // meant to exceed what a raised message can hold.
    RaiseArgumentException("%s", std::string(6000, 'x').c_str());
}

int32_t Calls::TagOf(System::String* name)
{
    // A null name is passed on as it is; the exception for it comes from the callee.
    return TagFromManagedString(reinterpret_cast<ScriptingStringPtr>(name));
}

void Calls::LogFromManaged(int32_t mode)
{
    // The mode arrives as a plain integer, so a test can pass any combination of mode bits.
    PostLogEntry("from managed", 0, "Spawner.cs", 12, static_cast<LogMode>(mode));
}

void Calls::TakeObject(System::Object*)
{
    Log().push_back("TakeObject");
}

void StartRuntimeWithFixture()
{
    static bool started = false;
    if (started)
        return;
    // Set before the work begins, so later calls return at once. A start that fails partway is not
    // tried again.
    started = true;
    const char* arguments[] = {"MonoTests"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    // Comes after the engine assembly, which holds the bases of many of these classes. A new
    // fixture class needs an entry in this list as well as its definition block.
    xelcor::RegisterAssembly(kMonoFixtureImage,
                             {&Walker::Class, &Runner::Class, &Calls::Class, &BaseMover::Class, &Mover::Class,
                              &CoroutineScript::Class, &AwakeWithParameter::Class, &AbstractScript::Class,
                              &SettingsAsset::Class, &TriggerByCollider::Class, &TriggerByObject::Class, &TriggerByString::Class,
                              &TriggerWithTwoParameters::Class, &ParticleEmitterLookalike::Class, &CollisionListener::Class,
                              &StayListener::Class});
}
}
