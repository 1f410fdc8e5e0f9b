/*
 * Checks how class attributes are found along a script's inheritance chain and how attribute
 * objects on a field are made. The fixtures register small managed classes whose attributes are
 * placed so that own, inherited and absent ones give different answers. The tests pass their types
 * to AttributeHelperEngine, or read field attributes through the runtime API, and compare names,
 * types or object identity.
 */
#include "Managed/EngineAPI/AttributeHelperEngine.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/XelcorApi.h"

// A small script hierarchy: Child derives from MonoBehaviour, Grandchild from Child.
namespace AttributeFixtures
{
struct Child : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
struct Grandchild : Child
{
    XELCOR_MANAGED_CLASS();
};
// Carries no attribute of its own, so whatever a query finds for it comes from its ancestors.
struct GreatGrandchild : Grandchild
{
    XELCOR_MANAGED_CLASS();
};
// The counterpart without class attributes; its one field carries the attributes instead.
struct Plain : OrvexEngine::MonoBehaviour
{
    System::String* renamed;
    XELCOR_MANAGED_CLASS();
};
}

// Sits directly below MonoBehaviour and has one requirement, the shape for which the result keeps
// its unused slots.
XELCOR_DEFINE_CLASS(AttributeFixtures::Child, "EngineAPITests.dll", "AttributeFixtures", "Child", OrvexEngine::MonoBehaviour)
{
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::Transform>{});
    c.Attribute<OrvexEngine::SingleInstanceComponentAttribute>();
}

// Repeats the single-instance mark of Child and requires another component, so the tests can tell
// whether the nearer or the farther class decides. Edit mode is first set here, which leaves Child
// without it.
XELCOR_DEFINE_CLASS(AttributeFixtures::Grandchild, "EngineAPITests.dll", "AttributeFixtures", "Grandchild", AttributeFixtures::Child)
{
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::Behaviour>{});
    c.Attribute<OrvexEngine::SingleInstanceComponentAttribute>();
    c.Attribute<OrvexEngine::RunInEditModeAttribute>();
}

XELCOR_DEFINE_CLASS(AttributeFixtures::GreatGrandchild, "EngineAPITests.dll", "AttributeFixtures", "GreatGrandchild",
                    AttributeFixtures::Grandchild)
{
}

XELCOR_DEFINE_CLASS(AttributeFixtures::Plain, "EngineAPITests.dll", "AttributeFixtures", "Plain", OrvexEngine::MonoBehaviour)
{
    // The order matters: the attribute test reads "m_Old" at index 0 and "older" at index 1.
    c.Field<&AttributeFixtures::Plain::renamed>("renamed")
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("m_Old")
        .Attribute<OrvexEngine::Serialization::FormerlySerializedAsAttribute>("older");
}

namespace
{
using OrvexEngine::AttributeHelperEngine;
using System::Type;

class AttributeHelperEngineTest : public ManagedMathTest
{
protected:
    // Empty slots are written out, so the text shows the array's length as well as its content:
    // "Transform,null,null" has three entries and "Behaviour,Transform" has exactly two.
    static std::string Names(System::SZArray<Type*>* types)
    {
        if (types == nullptr)
            return "null";
        std::string text;
        for (int32_t i = 0; i < types->Length(); ++i)
            text += (i > 0 ? "," : "") + (types->Data()[i] != nullptr ? System::String::ToUtf8(types->Data()[i]->get_Name()) : "null");
        return text;
    }
};

// Requirements are listed from the queried class upwards: Grandchild gives its own Behaviour
// before the Transform of Child. GreatGrandchild adds nothing and gets the same list. Without any
// requirement, or for a null type, the expected answer is null.
TEST_F(AttributeHelperEngineTest, RequiredComponentsOfTheChain)
{
    struct Case
    {
        Type* type;
        const char* expected;
    };
    const Case cases[] = {
        // A direct child of MonoBehaviour with one requirement answers its three slots.
        {Type::Of<AttributeFixtures::Child>(), "Transform,null,null"},
        {Type::Of<AttributeFixtures::Grandchild>(), "Behaviour,Transform"},
        {Type::Of<AttributeFixtures::GreatGrandchild>(), "Behaviour,Transform"},
        {Type::Of<AttributeFixtures::Plain>(), "null"},
        {Type::Of<OrvexEngine::MonoBehaviour>(), "null"},
        {nullptr, "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(AttributeHelperEngine::GetRequiredComponents(c.type)), c.expected);
}

// Grandchild carries the mark itself, yet Child is expected for it, so the search must go on past
// the first match. MonoBehaviour, null and a chain without the mark give null.
TEST_F(AttributeHelperEngineTest, TheSingleInstanceAncestorNearestMonoBehaviourWins)
{
    struct Case
    {
        Type* type;
        Type* expected;
    };
    const Case cases[] = {
        {Type::Of<AttributeFixtures::GreatGrandchild>(), Type::Of<AttributeFixtures::Child>()},
        {Type::Of<AttributeFixtures::Grandchild>(), Type::Of<AttributeFixtures::Child>()},
        {Type::Of<AttributeFixtures::Plain>(), nullptr},
        {Type::Of<OrvexEngine::MonoBehaviour>(), nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(c.type), c.expected);
}

// The mark passes down the chain but not up: GreatGrandchild inherits it from Grandchild, while
// Child, their base, stays unmarked.
TEST_F(AttributeHelperEngineTest, EditorScriptsCarryRunInEditModeInTheirChain)
{
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(Type::Of<AttributeFixtures::GreatGrandchild>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(Type::Of<AttributeFixtures::Child>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(Type::Of<OrvexEngine::MonoBehaviour>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(nullptr));
}

// Attribute instances carry the arguments written where they are used, each query a new object.
TEST_F(AttributeHelperEngineTest, AttributeInstancesCarryTheirArguments)
{
    auto* field = System::Reflection::FieldInfo::For(xelcor::FindField(AttributeFixtures::Plain::Class(), "renamed"));
    auto* formerType = Type::Of<OrvexEngine::Serialization::FormerlySerializedAsAttribute>();
    EXPECT_TRUE(field->IsDefined(formerType, false));
    XelcorObject* first = xelcor_api_field_get_attribute(field->Field(), formerType->TypeClass(), 0);
    XelcorObject* second = xelcor_api_field_get_attribute(field->Field(), formerType->TypeClass(), 1);
    // An index past the last attribute gives null, which is how a caller can walk them without
    // knowing the count.
    EXPECT_EQ(xelcor_api_field_get_attribute(field->Field(), formerType->TypeClass(), 2), nullptr);
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    // The casts check nothing; they rely on the query having filtered by this attribute's class.
    EXPECT_EQ(System::String::ToUtf8(reinterpret_cast<FormerlySerializedAsAttribute*>(first)->get_oldName()), "m_Old");
    EXPECT_EQ(System::String::ToUtf8(reinterpret_cast<FormerlySerializedAsAttribute*>(second)->get_oldName()), "older");
    // Compares addresses: asking for index 0 again must give another object than the first query
    // did, though both describe the same attribute.
    EXPECT_NE(first, xelcor_api_field_get_attribute(field->Field(), formerType->TypeClass(), 0));
}
}
