/*
 * Checks how a ScriptableObject is made from a class name or a type: which inputs are refused with
 * a logged error, which yield null silently, and when the installed creator is reached. The
 * fixture can swap in RecordCreation, which notes the script it is given and returns null, so a
 * test sees which script was chosen without building an instance.
 */
#include <gtest/gtest.h>

#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptObjectCreation.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ScriptObjectCreationTest : public ScriptingTest
{
protected:
    // The script component's own creator is installed for the whole program; tests that swap it
    // put it back for the tests that follow.
    void SetUp() override
    {
        ScriptingTest::SetUp();
        m_InstalledCreator = GetScriptObjectCreator();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT has left the test body early, so a swapped
        // creator does not leak into the next test.
        SetScriptObjectCreator(m_InstalledCreator);
        for (MonoScript* script : m_Scripts)
            DeleteObject(script);
        ScriptingTest::TearDown();
    }
    void AddScript(const char* className)
    {
        auto* script = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        script->Init("", className, "MonoFixture", "MonoFixture.dll", false);
        script->AfterLoad(0);
        // The raw pointer is kept so that TearDown can delete the script.
        m_Scripts.push_back(script);
    }

    static ScriptingObjectPtr RecordCreation(MonoScript& script)
    {
        s_Created = &script;
        return nullptr;
    }

    std::vector<MonoScript*> m_Scripts;
    ScriptObjectCreator m_InstalledCreator = {};
    // Static because RecordCreation has no fixture instance to write to. The value outlives a
    // test, so a test clears it before use.
    static inline MonoScript* s_Created = nullptr;
};

TEST_F(ScriptObjectCreationTest, CreationByNameChecksTheScriptFirst)
{
    AddScript("Mover");
    AddScript("SettingsAsset");
    SetScriptObjectCreator({nullptr, &RecordCreation});
    s_Created = nullptr;
    struct Case
    {
        const char* name;
        const char* error;
    };
    const Case kCases[] = {
        {"Nowhere", "Instance of Nowhere couldn't be created because there is no script with that name."},
        {"Mover", "Instance of Mover couldn't be created. The the script class needs to derive from ScriptableObject."},
    };
    for (const Case& c : kCases)
    {
        LogCapture log;
        EXPECT_EQ(CreateScriptableObjectByName(c.name), nullptr);
        EXPECT_TRUE(log.Contains(c.error, kLogTypeError)) << c.name;
        EXPECT_EQ(log.Count(), 1u);
    }
    EXPECT_EQ(s_Created, nullptr);

    LogCapture log;
    // The result says nothing here, since RecordCreation returns null even on success; s_Created
    // is the evidence.
    CreateScriptableObjectByName("SettingsAsset");
    EXPECT_EQ(log.Count(), 0u);
    ASSERT_NE(s_Created, nullptr);
    EXPECT_EQ(s_Created->GetScriptClassName(), "SettingsAsset");
}

TEST_F(ScriptObjectCreationTest, ANullTypeMakesNothing)
{
    LogCapture log;
    EXPECT_EQ(CreateScriptableObjectFromType(nullptr, true), nullptr);
    EXPECT_EQ(log.Count(), 0u);
}
}  // namespace
