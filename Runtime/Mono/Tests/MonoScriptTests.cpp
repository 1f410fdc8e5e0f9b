/*
 * Checks script assets from their creation to their removal, and the form in which they are
 * stored. A script is given its names with Init, is then taken through AfterLoad, and from there
 * answers with its class, script type and a cache shared with other scripts of that class. Lookups
 * by class or class name find it until it is deleted. The later tests write bytes and read them
 * into a fresh script, once from an older layout and once from the current one. Each test deletes
 * the scripts it makes.
 */
#include <gtest/gtest.h>

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"

namespace
{
using MonoScriptTest = ScriptingTest;

// Makes a script the way a loaded asset comes about. Init has to come before AfterLoad, so that
// the names are in place when the load step runs. The caller deletes the result.
MonoScript* NewScript(const char* className, const char* namespaze, const char* assembly)
{
    auto* script = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init("", className, namespaze, assembly, false);
    script->AfterLoad(0);
    return script;
}

TEST_F(MonoScriptTest, ResolvesItsClassWhateverAssemblyItNames)
{
    // Mover is registered in MonoFixture.dll, not in the assembly named here, so the class has to
    // be found by its namespace and name alone.
    MonoScript* script = NewScript("Mover", "MonoFixture", "Assembly - Elsewhere.dll");
    EXPECT_EQ(script->GetClass(), FixtureClass("Mover"));
    EXPECT_EQ(script->GetScriptType(), kScriptTypeMonoBehaviour);
    EXPECT_EQ(script->GetFullClassName(), "MonoFixture.Mover");
    DeleteObject(script);
}

TEST_F(MonoScriptTest, AMissingClassLeavesAClassNotFoundCache)
{
    MonoScript* script = NewScript("Nowhere", "", "Game.dll");
    // A script without a class still has a cache to ask, so GetScriptType answers with a type and
    // callers need no null check before it.
    EXPECT_EQ(script->GetClass(), nullptr);
    EXPECT_EQ(script->GetScriptType(), kScriptTypeClassNotFound);
    // With an empty namespace the full name is the bare class name, without a leading dot.
    EXPECT_EQ(script->GetFullClassName(), "Nowhere");
    DeleteObject(script);
}

TEST_F(MonoScriptTest, AssetsOfOneClassShareTheirCache)
{
    MonoScript* first = NewScript("BaseMover", "MonoFixture", "MonoFixture.dll");
    MonoScript* second = NewScript("BaseMover", "MonoFixture", "MonoFixture.dll");
    // Compares the pointers: the two assets hold one cache, not two equal ones.
    EXPECT_EQ(first->GetScriptCache(), second->GetScriptCache());
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(MonoScriptTest, TheScriptSetForgetsUnloadedAssets)
{
    MonoScript* script = NewScript("SettingsAsset", "MonoFixture", "MonoFixture.dll");
    // Read before the script is deleted, as the object can't be asked afterwards.
    const int instanceID = script->GetInstanceID();
    EXPECT_EQ(FindScriptByClassName("SettingsAsset"), script);
    EXPECT_EQ(FindScriptByClass(FixtureClass("SettingsAsset")), script);
    DeleteObject(script);
    EXPECT_EQ(FindScriptByClassName("SettingsAsset"), nullptr);
    // The set is keyed by instance ID, so a stale entry can be looked for without touching the
    // deleted object.
    EXPECT_EQ(GetMonoManager().GetScripts().count(PPtr<MonoScript>(instanceID)), 0u);
}

TEST_F(MonoScriptTest, ScriptsMadeForAClassAtRunTimeAreResolvedAndListed)
{
    // No Init or AfterLoad is needed here: the call takes the names from the class and returns a
    // script that is already resolved and listed.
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

#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
// A script asset as builds of the first data version stored it: an assembly identifier in
// place of the assembly name.
struct StoredVersion1Script
{
    // The values the conversion has to carry over or change. "Game" is there to show whether the
    // namespace survives, and 7 is the execution order expected after reading.
    std::string m_Name = "Enemy";
    int32_t m_ExecutionOrder = 7;
    std::string m_ClassName = "Enemy";
    std::string m_Namespace = "Game";
    std::string m_AssemblyIdentifier;
    bool m_IsEditorScript = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder");
        transfer.Transfer(m_ClassName, "m_ClassName");
        transfer.Transfer(m_Namespace, "m_Namespace");
        transfer.Transfer(m_AssemblyIdentifier, "m_AssemblyIdentifier");
        transfer.Transfer(m_IsEditorScript, "m_IsEditorScript");
    }
};

TEST_F(MonoScriptTest, OldDataConvertsItsAssemblyIdentifier)
{
    struct Case
    {
        const char* identifier;
        const char* assemblyName;
        const char* namespaze;
    };
    // The two special identifiers name the engine's own assemblies and also replace the stored
    // namespace, so "Game" becomes "OrvexEngine" or "OrvexEditor". An ordinary identifier such as
    // "CSharp" only yields the assembly file name and leaves "Game" alone.
    const Case kCases[] = {
        {"Orvex Engine Special", "OrvexEngine.dll", "OrvexEngine"},
        {"Orvex Editor Special", "OrvexEditor.dll", "OrvexEditor"},
        {"CSharp", "Assembly - CSharp.dll", "Game"},
    };
    for (const Case& c : kCases)
    {
        StoredVersion1Script stored;
        stored.m_AssemblyIdentifier = c.identifier;
        auto* script = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Writes the old struct and reads its bytes into the script under the type name
        // MonoScript, so the script's own transfer code does the conversion.
        CheckedReadTransferBytes(stored, *script, 0, "MonoScript");
        EXPECT_EQ(script->GetAssemblyName(), c.assemblyName) << c.identifier;
        EXPECT_EQ(script->GetNamespace(), c.namespaze) << c.identifier;
        // Fields that did not change between the layouts come through as they were stored.
        EXPECT_EQ(script->GetScriptClassName(), "Enemy");
        EXPECT_EQ(script->GetExecutionOrder(), 7);
        DeleteObject(script);
    }
}

TEST_F(MonoScriptTest, StreamedFormRoundTripsWithoutTheText)
{
    auto* written = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The text is not empty on purpose: the empty text expected after reading then proves that it
    // was left out of the stream. AfterLoad is not called, since only the stored fields matter
    // here.
    written->Init("text is not stored", "Mover", "MonoFixture", "MonoFixture.dll", true);
    std::vector<uint8_t> bytes = WriteTransferBytes(*written);
    auto* read = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The reader must use up exactly the bytes that were written. A field transferred on one side
    // only would show as a different size.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*read, bytes), bytes.size());
    EXPECT_EQ(read->GetScriptClassName(), "Mover");
    EXPECT_EQ(read->GetNamespace(), "MonoFixture");
    EXPECT_EQ(read->GetAssemblyName(), "MonoFixture.dll");
    EXPECT_EQ(read->GetScript(), "");
    DeleteObject(written);
    DeleteObject(read);
}
}  // namespace
