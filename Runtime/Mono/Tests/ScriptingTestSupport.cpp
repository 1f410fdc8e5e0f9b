/*
 * Builds the world the scripting tests run in and the helpers they look things up with. A global
 * test environment registers the native classes and starts the runtime before the first suite;
 * each suite set-up then loads the scripting manager or reuses the one already there. Around each
 * test the fixture switches script exception forwarding off and back on. The log recorder works
 * through a hook and one list at file level, so a second recorder alive at the same time would
 * empty the first one's list and remove its hook.
 */
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"

#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/TextAsset.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/Mono/Tests/ScriptingFixtureClasses.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"

namespace
{
std::vector<DeliveredLogEntry> gDelivered;

void RecordDelivered(const char* text, int, const char* file, int line, LogMode mode, int instanceID, int, int64_t)
{
    // A std::string must not be built from a null pointer, so an entry without a file is stored
    // with an empty one.
    gDelivered.push_back({text, file != nullptr ? file : "", line, mode, instanceID});
}

class ScriptingTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Classes are registered before they are initialised, the message handler exists before
        // CallInitializeClass, and its tables are built after that; the runtime starts last.
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterMonoClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        if (!HasMessageHandler())
            CreateMessageHandler();
        Object::CallInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        MonoFixture::StartRuntimeWithFixture();
    }
    void TearDown() override { Object::CleanupAllClasses(); }
};

// Runs during static initialisation, so the environment is known before the tests start. The test
// framework takes ownership and deletes it.
testing::Environment* const gScriptingTestEnvironment = testing::AddGlobalTestEnvironment(new ScriptingTestEnvironment);
}  // namespace

DeliveredLogRecorder::DeliveredLogRecorder()
{
    gDelivered.clear();
    SetLogFinalHook(&RecordDelivered);
}

DeliveredLogRecorder::~DeliveredLogRecorder()
{
    SetLogFinalHook(nullptr);
}

const std::vector<DeliveredLogEntry>& DeliveredLogRecorder::Entries() const
{
    return gDelivered;
}

size_t DeliveredLogRecorder::CountOf(const std::string& message) const
{
    size_t count = 0;
    // Searching backwards from position 0 can match only at the start, so this counts prefixes:
    // "Error" counts "Error: x" but not "An Error".
    for (const DeliveredLogEntry& entry : gDelivered)
        count += entry.message.rfind(message, 0) == 0 ? 1 : 0;
    return count;
}

MonoManager& LoadTestScriptingManager()
{
    if (MonoManager* existing = FindMonoManager())
        return *existing;
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, manager);
    // The list order fixes the image indices, engine 0 and fixture 1, and has to be set before
    // AfterLoad.
    manager->GetAssemblyNames() = {"OrvexEngine.dll", "MonoFixture.dll"};
    manager->AfterLoad(0);
    return *manager;
}

void ScriptingTest::SetUpTestSuite()
{
    // The environment has already made this call and each suite repeats it, so it has to tolerate
    // being called again.
    MonoFixture::StartRuntimeWithFixture();
    // The engine library here is a first subset: the core cache's first fill names what it lacks.
    LogCapture quiet;
    LoadTestScriptingManager();
    GetCoreScriptingClasses();
}

void ScriptingTest::SetUp()
{
    // Tests watch the invocation carry on; the forwarding test turns it back on itself.
    SetForwardScriptExceptions(false);
    MonoFixture::Calls::Log().clear();
}

void ScriptingTest::TearDown()
{
    SetForwardScriptExceptions(true);
    SetUnhandledScriptExceptionFunction(nullptr);
}

ScriptingClassPtr ScriptingTest::FixtureClass(const char* name)
{
    return FindScriptingClass("MonoFixture.dll", "MonoFixture", name);
}

ScriptingClassPtr ScriptingTest::EngineClass(const char* name)
{
    return FindScriptingClass("OrvexEngine.dll", "OrvexEngine", name);
}

ScriptingMethodHandle ScriptingTest::CallsMethod(const char* name)
{
    // A count of -1 accepts any number of parameters, so an overloaded name gives the first match.
    return ScriptingClassFindMethod(FixtureClass("Calls"), name, -1);
}

System::String* ManagedText(const char* utf8)
{
    return System::String::FromUtf8(utf8);
}

System::String* ManagedText(const char* utf8, uint32_t length)
{
    return reinterpret_cast<System::String*>(ScriptingStringNewWithLength(utf8, length));
}

std::string Utf8Of(System::String* string)
{
    return ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(string));
}

TextAsset* NewTextAsset()
{
    return static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
