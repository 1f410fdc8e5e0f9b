#include <gtest/gtest.h>

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"

namespace
{
using MonoScriptTest = ScriptingTest;

MonoScript* NewScript(const char* className, const char* namespaze, const char* assembly)
{
    auto* script = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init("", className, namespaze, assembly, false);
    script->AfterLoad(0);
    return script;
}

TEST_F(MonoScriptTest, ResolvesItsClassWhateverAssemblyItNames)
{
    MonoScript* script = NewScript("Mover", "MonoFixture", "Assembly - Elsewhere.dll");
    EXPECT_EQ(script->GetClass(), FixtureClass("Mover"));
    EXPECT_EQ(script->GetScriptType(), kScriptTypeMonoBehaviour);
    EXPECT_EQ(script->GetFullClassName(), "MonoFixture.Mover");
    DeleteObject(script);
}

TEST_F(MonoScriptTest, AMissingClassLeavesAClassNotFoundCache)
{
    MonoScript* script = NewScript("Nowhere", "", "Game.dll");
    EXPECT_EQ(script->GetClass(), nullptr);
    EXPECT_EQ(script->GetScriptType(), kScriptTypeClassNotFound);
    EXPECT_EQ(script->GetFullClassName(), "Nowhere");
    DeleteObject(script);
}

TEST_F(MonoScriptTest, AssetsOfOneClassShareTheirCache)
{
    MonoScript* first = NewScript("BaseMover", "MonoFixture", "MonoFixture.dll");
    MonoScript* second = NewScript("BaseMover", "MonoFixture", "MonoFixture.dll");
    EXPECT_EQ(first->GetScriptCache(), second->GetScriptCache());
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(MonoScriptTest, TheScriptSetForgetsUnloadedAssets)
{
    MonoScript* script = NewScript("SettingsAsset", "MonoFixture", "MonoFixture.dll");
    const int instanceID = script->GetInstanceID();
    EXPECT_EQ(FindScriptByClassName("SettingsAsset"), script);
    EXPECT_EQ(FindScriptByClass(FixtureClass("SettingsAsset")), script);
    DeleteObject(script);
    EXPECT_EQ(FindScriptByClassName("SettingsAsset"), nullptr);
    EXPECT_EQ(GetMonoManager().GetScripts().count(PPtr<MonoScript>(instanceID)), 0u);
}

TEST_F(MonoScriptTest, ScriptsMadeForAClassAtRunTimeAreResolvedAndListed)
{
    MonoScript* script = CreateMonoScriptForClass(FixtureClass("Mover"));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetScriptClassName(), "Mover");
    EXPECT_EQ(script->GetNamespace(), "MonoFixture");
    // The runtime names the assembly without its extension; the asset stores the file name.
    EXPECT_EQ(script->GetAssemblyName(), "MonoFixture.dll");
    EXPECT_EQ(script->GetClass(), FixtureClass("Mover"));
    EXPECT_EQ(FindScriptByClass(FixtureClass("Mover")), script);
    DeleteObject(script);
}
}  // namespace
