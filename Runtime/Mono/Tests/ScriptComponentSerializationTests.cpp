/*
 * Sets fields on a fixture script's managed instance, writes the whole component to bytes and
 * loads it into a second component of the same class. One test uses the streamed read, the other
 * the checked read together with the component's type tree. Both end by writing the target again
 * and comparing bytes, which also covers fields without an expectation of their own. The tests
 * rely on the suite setup, which registers the fixture classes and rebuilds the class tables after
 * the base setup.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Mono/Tests/MonoBehaviourTestSupport.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

using namespace SerializationFixture;

// A script component's own fields and its script's serialized fields travel together through the
// component's transfer.
class ScriptComponentSerializationTest : public MonoBehaviourTest
{
protected:
    static void SetUpTestSuite()
    {
        MonoBehaviourTest::SetUpTestSuite();
        RegisterSerializationFixtureClasses();
        GetMonoManager().RebuildClassIDTables();
    }
    static void TearDownTestSuite()
    {
        // The deletion is skipped when the lookup finds no script. It comes before the base
        // teardown, so the suite's own additions go first.
        if (MonoScript* script = FindScriptByClass(SerializationClass("EveryField")))
            DeleteObject(script);
        MonoBehaviourTest::TearDownTestSuite();
    }
    static ScriptingClassPtr SerializationClass(const char* name)
    {
        return FindScriptingClass("MonoFixture.dll", "SerializationFixture", name);
    }
    static MonoBehaviour* AddSerializationScript(GameObject& gameObject, const char* className)
    {
        // Adding by managed type hands back the managed wrapper, so the native component has to be
        // fetched from it.
        ScriptingObjectPtr wrapper = AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(SerializationClass(className)));
        return static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
    }
};

TEST_F(ScriptComponentSerializationTest, SavedFieldsComeBackWhenTheComponentIsWrittenAndRead)
{
    GameObject& gameObject = MakeGameObject("Saved");
    MonoBehaviour* source = AddSerializationScript(gameObject, "EveryField");
    MonoBehaviour* target = AddSerializationScript(gameObject, "EveryField");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    // The cast lays the fixture struct over the managed object, so the struct's members must match
    // the managed class field for field.
    auto* saved = reinterpret_cast<EveryField*>(source->GetInstance());
    saved->number = 4242;
    saved->text = reinterpret_cast<System::String*>(ScriptingStringNew("kept"));
    saved->numbers = System::SZArray<int32_t>::New(2);
    // Element 0 stays zero, so finding 17 at index 1 also shows that the elements keep their
    // order.
    saved->numbers->At(1) = 17;

    const std::vector<uint8_t> bytes = WriteTransferBytes(*source);
    // The read must use up every byte; a smaller count would mean that writer and reader disagree
    // on the layout.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*target, bytes), bytes.size());

    auto* loaded = reinterpret_cast<EveryField*>(target->GetInstance());
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, saved);
    EXPECT_EQ(loaded->number, 4242);
    EXPECT_EQ(ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(loaded->text)), "kept");
    ASSERT_NE(loaded->numbers, nullptr);
    EXPECT_EQ(loaded->numbers->Length(), 2);
    EXPECT_EQ(loaded->numbers->At(1), 17);
    EXPECT_EQ(WriteTransferBytes(*target), bytes) << "the read component writes the same bytes";
}

TEST_F(ScriptComponentSerializationTest, ComponentTypeTreeHoldsTheScriptFieldsAndTheCheckedReadFindsThem)
{
    GameObject& gameObject = MakeGameObject("Described");
    MonoBehaviour* source = AddSerializationScript(gameObject, "EveryField");
    MonoBehaviour* target = AddSerializationScript(gameObject, "EveryField");
    auto* saved = reinterpret_cast<EveryField*>(source->GetInstance());
    saved->number = 99;
    saved->words = System::SZArray<System::String*>::New(2);
    saved->words->At(1) = reinterpret_cast<System::String*>(ScriptingStringNew("second"));

    TypeTree tree;
    GenerateTypeTree(*source, "MonoBehaviour", tree, 0);
    bool described = false;
    // The walk visits the root's direct children, so a script field nested any deeper would not
    // count as found.
    for (TypeTreeIterator child = tree.Root().FirstChild(); child; child = child.NextSibling())
        described = described || std::string(child.GetName()) == "words";
    EXPECT_TRUE(described) << "the script's fields follow the component's own";
    const std::vector<uint8_t> bytes = WriteTransferBytes(*source);

    CheckedReadTransferBytes(*source, *target, 0, "MonoBehaviour");
    auto* loaded = reinterpret_cast<EveryField*>(target->GetInstance());
    EXPECT_EQ(loaded->number, 99);
    ASSERT_NE(loaded->words, nullptr);
    EXPECT_EQ(ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(loaded->words->At(1))), "second");
    EXPECT_EQ(WriteTransferBytes(*target), bytes);
}
