// A script behaviour announces the physics messages its class handles through its game
// object's supported-message mask: without that the physics asks its kit for no report of the
// object's pairs, and the script never hears of its collisions.
#include <gtest/gtest.h>

#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
using BehaviourMessageMaskTest = ScriptingTest;

constexpr uint32_t kCollisionStay = 0x1;
constexpr uint32_t kCollisionEnterOrExit = 0x2;
constexpr uint32_t kTriggerStay = 0x200;
// The union is 0x203. Masking with it keeps other supported-message bits out of the comparisons,
// so a fixture class may handle further messages without upsetting these tests.
constexpr uint32_t kPhysicsBits = kCollisionStay | kCollisionEnterOrExit | kTriggerStay;

TEST_F(BehaviourMessageMaskTest, TheScriptsPhysicsMethodsSetTheirBits)
{
    struct Case
    {
        const char* className;
        uint32_t bits;
    };
    // Stay messages for collisions and triggers have separate bits, so StayListener expects 0x1 |
    // 0x200 = 0x201, while enter and exit share the single bit 0x2. The last two classes must
    // contribute no physics bit at all.
    const Case kCases[] = {
        {"CollisionListener", kCollisionEnterOrExit},
        {"StayListener", kCollisionStay | kTriggerStay},
        {"TriggerByCollider", 0},
        {"Mover", 0},
    };
    for (const Case& c : kCases)
    {
        GameObject* host = CreateGameObjectWithTransform("Host");
        ASSERT_NE(AddComponentByManagedType(*host, ScriptingClassGetReflectionType(FixtureClass(c.className))), nullptr);
        EXPECT_EQ(host->GetSupportedMessages() & kPhysicsBits, c.bits) << c.className;
        DestroyObjectImmediate(host, true);
        // Adding the component made a script asset for the class, which destroying the host does
        // not remove; it is looked up by class and deleted before the next case.
        DeleteObject(FindScriptByClass(FixtureClass(c.className)));
    }
}

TEST_F(BehaviourMessageMaskTest, TheMaskIsTheUnionOfTheGameObjectsScripts)
{
    GameObject* host = CreateGameObjectWithTransform("Host");
    AddComponentByManagedType(*host, ScriptingClassGetReflectionType(FixtureClass("CollisionListener")));
    AddComponentByManagedType(*host, ScriptingClassGetReflectionType(FixtureClass("StayListener")));
    // CollisionListener gives 0x2 and StayListener 0x201, so only both together reach 0x203; a
    // mask overwritten by the script added last would lack 0x2.
    EXPECT_EQ(host->GetSupportedMessages() & kPhysicsBits, kPhysicsBits);
    DestroyObjectImmediate(host, true);
    DeleteObject(FindScriptByClass(FixtureClass("CollisionListener")));
    DeleteObject(FindScriptByClass(FixtureClass("StayListener")));
}
}  // namespace
