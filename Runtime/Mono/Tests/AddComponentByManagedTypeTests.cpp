/*
 * Adds components to a game object from managed reflection types and checks both outcomes. A
 * refused type gives a null result, exactly one log message and no new component. A script class
 * is accepted by way of a script asset that the call makes and that the test has to delete itself.
 */
#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using AddComponentByManagedTypeTest = ScriptingTest;

TEST_F(AddComponentByManagedTypeTest, RefusalsNameTheType)
{
    GameObject* host = CreateGameObjectWithTransform("Host");
    ASSERT_NE(host, nullptr);
    struct Case
    {
        ScriptingClassPtr klass;
        const char* message;
        LogType type;
    };
    // The null class has no name to report, so its message differs from Walker's, a real class
    // that is refused by name.
    const Case kCases[] = {
        {nullptr, "AddComponent asking for invalid type", kLogTypeWarning},
        {FixtureClass("Walker"), "AddComponent asking for \"Walker\" which is not a Orvex engine type.", kLogTypeWarning},
    };
    for (const Case& c : kCases)
    {
        LogCapture log;
        EXPECT_EQ(AddComponentByManagedType(*host, ScriptingClassGetReflectionType(c.klass)), nullptr);
        EXPECT_TRUE(log.Contains(c.message, c.type)) << c.message;
        // The exact count shows that a refusal is reported once, with no second message from a
        // deeper layer.
        EXPECT_EQ(log.Count(), 1u);
    }
    // An engine type that cannot be added reports what adding said, as a plain message.
    LogCapture log;
    EXPECT_EQ(AddComponentByManagedType(*host, ScriptingClassGetReflectionType(EngineClass("Component"))), nullptr);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].type, kLogTypeLog);
    // The one component is the transform made with the host, so none of the three refused calls
    // attached anything.
    EXPECT_EQ(host->GetComponentCount(), 1);
    DestroyObjectImmediate(host, true);
}

TEST_F(AddComponentByManagedTypeTest, ScriptClassesGoThroughTheScriptComponent)
{
    GameObject* host = CreateGameObjectWithTransform(nullptr);
    // A run-time script asset is made for the class and the script component bound to it.
    ScriptingObjectPtr added = AddComponentByManagedType(*host, ScriptingClassGetReflectionType(FixtureClass("Mover")));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(added), FixtureClass("Mover"));
    EXPECT_EQ(host->GetComponentCount(), 2);
    MonoScript* script = FindScriptByClass(FixtureClass("Mover"));
    ASSERT_NE(script, nullptr);
    DestroyObjectImmediate(host, true);
    // The script asset outlives the host that used it, so it is deleted separately.
    DeleteObject(script);
}
}  // namespace
