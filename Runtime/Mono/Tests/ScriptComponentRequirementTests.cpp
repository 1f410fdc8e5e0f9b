/*
 * Checks how attributes on script classes affect adding them to a game object: a required script
 * is added along with the one that needs it, and a single-instance script is refused when one of
 * its kind is already there. The fixture classes are defined here and registered once for the
 * suite, and scripts are added through their managed type. A new host already has its transform,
 * so scripts start at component index 1. Script assets made along the way are deleted after each
 * test.
 */
#include <gtest/gtest.h>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Platform/Xelcor/Runtime.h"
#include "Tests/Support/LogCapture.h"

// Scripts whose attributes restrict how they join a game object.
namespace RequirementFixture
{
struct Helper : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct NeedsHelper : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct Solo : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct SoloChild : Solo
{
    XELCOR_MANAGED_CLASS();
};
}

namespace
{
}

XELCOR_DEFINE_CLASS(RequirementFixture::Helper, kFixtureImage, "RequirementFixture", "Helper", OrvexEngine::MonoBehaviour) {}

XELCOR_DEFINE_CLASS(RequirementFixture::NeedsHelper, kFixtureImage, "RequirementFixture", "NeedsHelper", OrvexEngine::MonoBehaviour)
{
    // The attribute carries the class that has to be present, here Helper.
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<RequirementFixture::Helper>{});
}

XELCOR_DEFINE_CLASS(RequirementFixture::Solo, kFixtureImage, "RequirementFixture", "Solo", OrvexEngine::MonoBehaviour)
{
    c.Attribute<OrvexEngine::SingleInstanceComponentAttribute>();
}

// Has no attribute of its own. It is still of the kind Solo, which is what the second refusal case
// depends on.
XELCOR_DEFINE_CLASS(RequirementFixture::SoloChild, kFixtureImage, "RequirementFixture", "SoloChild", RequirementFixture::Solo) {}

namespace
{
using namespace RequirementFixture;

class ScriptComponentRequirementTest : public ScriptingTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class, so the shared set-up has to be
        // called by name.
        ScriptingTest::SetUpTestSuite();
        xelcor::RegisterAssembly(kFixtureImage, {&Helper::Class, &NeedsHelper::Class, &Solo::Class, &SoloChild::Class});
    }

    // The run-time script assets made for the fixture classes go with each test.
    void TearDown() override
    {
        // Not every test makes an asset for each class, so a class without one is passed over.
        for (XelcorClass* klass : {Helper::Class(), NeedsHelper::Class(), Solo::Class(), SoloChild::Class()})
            if (MonoScript* script = FindScriptByClass(klass))
                DeleteObject(script);
        ScriptingTest::TearDown();
    }

    static ScriptingObjectPtr Add(GameObject& host, XelcorClass* klass)
    {
        // Returns null when the script is refused, which the tests use as their sign of failure.
        return AddComponentByManagedType(host, ScriptingClassGetReflectionType(klass));
    }

    static std::string ScriptClassAt(GameObject& host, int index)
    {
        // Anything but a script component, an index without a component included, answers
        // "(engine)". The cast below is reached only for a MonoBehaviour.
        Component* component = host.GetComponentAtIndex(index);
        if (component == nullptr || component->GetClassID() != MonoBehaviour::kClassID)
            return "(engine)";
        return ScriptingClassGetName(static_cast<MonoBehaviour*>(component)->GetClass());
    }
};

TEST_F(ScriptComponentRequirementTest, ARequiredScriptIsAddedFirst)
{
    // Only Helper gets a script asset up front. NeedsHelper is added by its managed type alone.
    CreateMonoScriptForClass(Helper::Class());
    GameObject* host = CreateGameObjectWithTransform("Host");
    ASSERT_NE(Add(*host, NeedsHelper::Class()), nullptr);
    // The transform, the helper and the script that asked for it. Stops here on another count, as
    // the order is read by index next.
    ASSERT_EQ(host->GetComponentCount(), 3);
    EXPECT_EQ(ScriptClassAt(*host, 1), "Helper");
    EXPECT_EQ(ScriptClassAt(*host, 2), "NeedsHelper");
    // Present already: not added again.
    ASSERT_NE(Add(*host, NeedsHelper::Class()), nullptr);
    // Only the second NeedsHelper is new: 3 + 1 = 4. Adding the helper again would give 5.
    EXPECT_EQ(host->GetComponentCount(), 4);
    DestroyObjectImmediate(host, true);
}

TEST_F(ScriptComponentRequirementTest, ASecondSingleInstanceScriptIsRefused)
{
    struct Case
    {
        XelcorClass* first;
        XelcorClass* second;
        const char* message;
    };
    // With the same class twice the message just names it. When a derived class is in the way, the
    // message names that class and adds which one may exist only once.
    const Case cases[] = {
        {Solo::Class(), Solo::Class(), "Can't add 'Solo' to Host because a 'Solo' is already added to the game object!"},
        {SoloChild::Class(), Solo::Class(),
         "Can't add 'Solo' to Host because a 'SoloChild' is already added to the game object!\nA GameObject can only contain one 'Solo' component."},
    };
    for (const Case& c : cases)
    {
        GameObject* host = CreateGameObjectWithTransform("Host");
        ASSERT_NE(Add(*host, c.first), nullptr);
        // Opened after the first script has joined, so that only the refusal is captured.
        LogCapture log;
        EXPECT_EQ(Add(*host, c.second), nullptr);
        // The refusal is reported as an ordinary log entry, not as an error.
        EXPECT_TRUE(log.Contains(c.message, kLogTypeLog)) << c.message;
        // The transform and the first script: a refused script leaves nothing behind on the host.
        EXPECT_EQ(host->GetComponentCount(), 2);
        DestroyObjectImmediate(host, true);
    }
}
}
