#include "Runtime/Mono/Tests/RecordingScripts.h"

#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"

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
}

XELCOR_DEFINE_CLASS(MonoFixture::FailingAwake, "MonoFixture.dll", "MonoFixture", "FailingAwake", MonoFixture::Recorder)
{
    c.Method<&MonoFixture::FailingAwake::Awake>("Awake");
}

namespace MonoFixture
{
RecordingLog& Recordings()
{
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
    Recordings().entries.push_back(std::string(native.GetName()) + "." + message);
    if (Recordings().onRecord)
        Recordings().onRecord(native, message);
}

void FailingAwake::Awake()
{
    Note("Awake");
    RaiseInvalidOperationException("%s", "awake failed");
}

void RegisterRecordingScripts()
{
    xelcor::RegisterAssembly("MonoFixture.dll", {&Recorder::Class, &FailingAwake::Class});
}
}
