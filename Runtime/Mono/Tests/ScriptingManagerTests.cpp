#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using ScriptingManagerTest = ScriptingTest;

TEST_F(ScriptingManagerTest, InternalCallsAreInPlaceOnceTheRuntimeRuns)
{
    EXPECT_GT(GetRegisteredInternalCallCount(), 0);
    // The managed side resolves by full signature, falling back to the registered name.
    EXPECT_NE(xelcor_resolve_internal_call("OrvexEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()"), nullptr);
}

TEST_F(ScriptingManagerTest, AssemblyImagesKeepTheirListOrder)
{
    MonoManager& manager = GetMonoManager();
    ASSERT_NE(manager.GetAssemblyImage(0), nullptr);
    ASSERT_NE(manager.GetAssemblyImage(1), nullptr);
    EXPECT_EQ(manager.GetAssemblyIndex(manager.GetAssemblyImage(1)), 1);
    EXPECT_EQ(manager.GetAssemblyImage(2), nullptr);
    EXPECT_EQ(manager.GetAssemblyIndex(nullptr), -1);
    EXPECT_EQ(manager.GetCorlibClasses().engineImage, manager.GetAssemblyImage(0));
    EXPECT_NE(manager.GetCorlibClasses().floatSingleArray, nullptr);
    EXPECT_FALSE(manager.GetCorlibClasses().iEnumeratorMoveNext.IsEmpty());
}

TEST_F(ScriptingManagerTest, ClassLookupIgnoresTheAssemblyNameAndPrefersTheCoreLibrary)
{
    MonoManager& manager = GetMonoManager();
    ScriptingClassPtr walker = manager.GetClass("SomethingElse.dll", "MonoFixture", "Walker");
    ASSERT_NE(walker, nullptr);
    EXPECT_STREQ(ScriptingClassGetName(walker), "Walker");
    EXPECT_EQ(manager.GetClass("OrvexEngine.dll", "System", "String"),
              ScriptingClassFromName(ScriptingGetCorlibImage(), "System", "String"));
}

TEST_F(ScriptingManagerTest, RequiredLookupsReportEachMissingNameOnce)
{
    LogCapture log;
    EXPECT_EQ(RequireScriptingClass("OrvexEngine.dll", "OrvexEngine", "NoSuchClass"), nullptr);
    EXPECT_TRUE(RequireScriptingMethod("MonoFixture.dll", "MonoFixture", "Walker", "NoSuchMethod").IsEmpty());
    EXPECT_EQ(FindScriptingClass("OrvexEngine.dll", "OrvexEngine", "NoSuchClass"), nullptr);
    ASSERT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("Unable to find type [OrvexEngine.dll]OrvexEngine.NoSuchClass", kLogTypeError));
    EXPECT_TRUE(log.Contains("Unable to find method NoSuchMethod in [MonoFixture.dll]MonoFixture.Walker", kLogTypeError));
}

TEST_F(ScriptingManagerTest, ClassIDTableFallsBackToTheNearestManagedBase)
{
    MonoManager& manager = GetMonoManager();
    ScriptingClassPtr component = EngineClass("Component");
    ScriptingClassPtr textAsset = FindScriptingClass("", "OrvexEngine", "TextAsset");
    const int kTransform = 4, kComponent = 2, kParticleEmitter = 88, kTextAsset = 49, kMonoScript = 115;
    EXPECT_EQ(manager.GetScriptingClassForClassID(kComponent), component);
    EXPECT_EQ(manager.GetScriptingClassForClassID(kTransform), EngineClass("Transform"));
    EXPECT_EQ(manager.GetClassIDForScriptingClass(component), kComponent);
    // A native class without a managed class of its own takes its nearest managed base.
    EXPECT_EQ(manager.GetScriptingClassForClassID(kParticleEmitter), FindScriptingClass("", "OrvexEngine", "ParticleEmitter"));
    EXPECT_EQ(manager.GetScriptingClassForClassID(kMonoScript), textAsset);
    EXPECT_EQ(manager.GetClassIDForScriptingClass(textAsset), kTextAsset);
    // Managed parameter types of messages are indexed under their pseudo class IDs.
    EXPECT_EQ(manager.GetClassIDForScriptingClass(ScriptingClassFromName(ScriptingGetCorlibImage(), "System", "Int32")), 100000);
}

TEST_F(ScriptingManagerTest, ClassIDsOutsideTheTableAnswerNull)
{
    MonoManager& manager = GetMonoManager();
    for (int classID : {-1, -100000, 1 << 20})
        EXPECT_EQ(manager.GetScriptingClassForClassID(classID), nullptr) << classID;
}

// Every class the cache requires exists in the engine assembly, so a fill reports nothing; an
// optional entry stays empty without a word. (A missing class is reported through the lookup
// tested above.)
TEST_F(ScriptingManagerTest, CoreCacheFillsEveryRequiredClassWithoutAWord)
{
    GetCoreScriptingClasses();
    LogCapture log;
    FillCoreScriptingClasses();
    EXPECT_FALSE(log.ContainsSubstring("Unable to find type"));
    EXPECT_EQ(GetCoreScriptingClasses().www, nullptr);
    EXPECT_EQ(GetCoreScriptingClasses().monoBehaviour, EngineClass("MonoBehaviour"));
    EXPECT_FALSE(GetCoreScriptingClasses().stackTraceUtilityExtractStackTrace.IsEmpty());

    // Every fill of the manager's class caches fills this record again, as quietly.
    log.Clear();
    RunScriptingClassCacheFillCallbacks();
    EXPECT_FALSE(log.ContainsSubstring("Unable to find type"));
    EXPECT_EQ(GetCoreScriptingClasses().monoBehaviour, EngineClass("MonoBehaviour"));
}
}  // namespace
