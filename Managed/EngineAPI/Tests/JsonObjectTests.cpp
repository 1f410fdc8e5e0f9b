#include "Managed/EngineAPI/Json/JsonObject.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using OrvexEngine::Json::JsonMember;
using OrvexEngine::Json::JsonObject;

class JsonObjectTest : public ManagedMathTest
{
protected:
    static System::String* Key(const char* text) { return System::String::FromUtf8(text); }
};

TEST_F(JsonObjectTest, DictionaryOperationsRaiseWhatTheBackingDictionaryRaises)
{
    JsonObject* object = JsonObject::New();
    object->Add(Key("a"), System::Boxed(int64_t{1}));
    struct Case
    {
        std::function<void()> operation;
        const char* exception;
    };
    const Case cases[] = {
        {[&] { object->Add(Key("a"), nullptr); }, "ArgumentException"},
        {[&] { object->Add(nullptr, nullptr); }, "ArgumentNullException"},
        {[&] { object->get_Item(Key("missing")); }, "KeyNotFoundException"},
        {[&] { object->CopyTo(nullptr, 0); }, "ArgumentNullException"},
        {[&] { object->CopyTo(System::SZArray<JsonMember>::New(1), 1); }, "IndexOutOfRangeException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf(c.operation)), c.exception) << c.exception;
    EXPECT_EQ(object->get_Count(), 1);
    EXPECT_FALSE(object->get_IsReadOnly());
}

// A pair matches only the very object stored: two boxes of one number are different objects.
TEST_F(JsonObjectTest, PairsMatchByTheStoredObjectAndRemoveByKey)
{
    JsonObject* object = JsonObject::New();
    System::Object* stored = System::Boxed(int64_t{7});
    object->set_Item(Key("n"), stored);
    object->set_Item(Key("m"), nullptr);
    EXPECT_TRUE(object->Contains(JsonMember{Key("n"), stored}));
    EXPECT_FALSE(object->Contains(JsonMember{Key("n"), System::Boxed(int64_t{7})}));
    auto* pairs = System::SZArray<JsonMember>::New(3);
    object->CopyTo(pairs, 1);
    EXPECT_EQ(System::String::ToUtf8(pairs->At(1).key), "n");
    EXPECT_EQ(System::String::ToUtf8(pairs->At(2).key), "m");
    EXPECT_TRUE(object->Remove(JsonMember{Key("n"), nullptr}));
    EXPECT_FALSE(object->ContainsKey(Key("n")));
    EXPECT_EQ(System::String::ToUtf8(object->ToString()), R"({"m":null})");
}
}
