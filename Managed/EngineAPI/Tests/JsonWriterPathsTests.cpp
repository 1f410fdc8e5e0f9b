// The writer's shortcuts (strings copied in runs, lists and arrays walked in place, a buffer kept
// between texts) give the same text as the plain paths would.

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "Managed/EngineAPI/Json/JsonArray.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Managed/EngineAPI/Tests/JsonTestSupport.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace JsonWriterPathsFixtures
{
enum class Level : int32_t
{
    Low = 1,
    High = 3,
};

using ObjectList = System::Collections::Generic::List<System::Object*>;

// Its getter adds to the list that is being written.
struct Grower : System::Object
{
    static inline ObjectList* s_Target = nullptr;
    XELCOR_MANAGED_CLASS();
    int32_t get_Size()
    {
        s_Target->Add(nullptr);
        return s_Target->get_Count();
    }
};

// Its getter writes a text of its own while the outer text is being written.
struct Nesting : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::String* get_Inner()
    {
        auto* inner = OrvexEngine::Json::JsonArray::New();
        inner->Add(System::String::FromUtf8("in\"ner"));
        inner->Add(System::Boxed(int32_t{2}));
        return OrvexEngine::Json::JsonCodec::Serialize(inner);
    }
};
}
XELCOR_MANAGED_ENUM(JsonWriterPathsFixtures::Level);

XELCOR_DEFINE_ENUM(JsonWriterPathsFixtures::Level, "EngineAPITests.dll", "JsonWriterPathsFixtures", "Level")
{
    c.EnumValue("Low", 1).EnumValue("High", 3);
}

XELCOR_DEFINE_CLASS(JsonWriterPathsFixtures::Grower, "EngineAPITests.dll", "JsonWriterPathsFixtures", "Grower", System::Object)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&JsonWriterPathsFixtures::Grower::get_Size>("get_Size");
    c.Property("Size", "get_Size");
}

XELCOR_DEFINE_CLASS(JsonWriterPathsFixtures::Nesting, "EngineAPITests.dll", "JsonWriterPathsFixtures", "Nesting", System::Object)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&JsonWriterPathsFixtures::Nesting::get_Inner>("get_Inner");
    c.Property("Inner", "get_Inner");
}

namespace
{
using JsonWriterPathsFixtures::ObjectList;
using OrvexEngine::Json::JsonArray;
using OrvexEngine::Json::JsonCodec;

class JsonWriterPathsTest : public ManagedMathTest
{
protected:
    static std::string Written(System::Object* value) { return Utf8Of(JsonCodec::Serialize(value)); }

    template <typename T>
    static System::SZArray<T>* ArrayOf(std::initializer_list<T> items)
    {
        auto* array = System::SZArray<T>::New(static_cast<int32_t>(items.size()));
        int32_t i = 0;
        for (T item : items)
            array->Data()[i++] = item;
        return array;
    }
};

// Each unit that needs an escape, and some that must not get one, at every position of a text
// long enough to span several blocks of the scan (and its tail), alone and beside a second escape.
TEST_F(JsonWriterPathsTest, EscapesAreFoundAtEveryPosition)
{
    struct Unit
    {
        char16_t unit;
        const char* written;
    };
    const Unit units[] = {
        {u'"', "\\\""},     {u'\\', "\\\\"},     {u'\0', "\\u0000"},   {u'\x1f', "\\u001F"}, {u'\n', "\\n"},
        {u'\x7f', "\x7f"},  {u' ', " "},         {u'\u8000', "\xe8\x80\x80"}, {u'\uffff', "\xef\xbf\xbf"},
        {u'\u2028', "\xe2\x80\xa8"},
    };
    constexpr size_t kLength = 21;
    for (const Unit& u : units)
    {
        for (size_t position = 0; position < kLength; ++position)
        {
            std::u16string text(kLength, u'a');
            text[position] = u.unit;
            std::string expected = "\"" + std::string(position, 'a') + u.written + std::string(kLength - position - 1, 'a') + "\"";
            EXPECT_EQ(Written(ManagedText(text)), expected) << "unit " << int(u.unit) << " at " << position;
            // A tab right after it: a second escape straight after the first.
            if (position + 1 < kLength)
            {
                text[position + 1] = u'\t';
                expected = "\"" + std::string(position, 'a') + u.written + "\\t" + std::string(kLength - position - 2, 'a') + "\"";
                EXPECT_EQ(Written(ManagedText(text)), expected) << "unit " << int(u.unit) << " at " << position;
            }
        }
    }
    EXPECT_EQ(Written(ManagedText(u"")), "\"\"");
    EXPECT_EQ(Written(ManagedText(std::u16string(17, u'\x01'))), "\"" + [] {
        std::string all;
        for (int i = 0; i < 17; ++i)
            all += "\\u0001";
        return all;
    }() + "\"");
}

// Arrays of numbers and booleans are written from the elements themselves; other element kinds
// still go through their boxes, enums through the mapping.
TEST_F(JsonWriterPathsTest, ArraysOfEachElementKind)
{
    struct Case
    {
        System::Object* value;
        const char* expected;
    };
    const Case cases[] = {
        {ArrayOf<int32_t>({0, -1, std::numeric_limits<int32_t>::min()}), "[0,-1,-2147483648]"},
        {ArrayOf<uint32_t>({4294967295u}), "[4294967295]"},
        {ArrayOf<int64_t>({std::numeric_limits<int64_t>::max()}), "[9223372036854775807]"},
        {ArrayOf<uint64_t>({18446744073709551615u}), "[18446744073709551615]"},
        {ArrayOf<double>({0.1, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(), -0.0}),
         "[0.1,null,null,-0]"},
        {ArrayOf<float>({1.5f, std::numeric_limits<float>::infinity(), 1e30f}), "[1.5,null,1E+30]"},
        {ArrayOf<bool>({true, false}), "[true,false]"},
        {ArrayOf<int8_t>({-128, 127}), "[-128,127]"},
        {ArrayOf<uint8_t>({255}), "[255]"},
        {ArrayOf<uint16_t>({65535}), "[65535]"},
        {ArrayOf<int32_t>({}), "[]"},
        {ArrayOf<System::String*>({System::String::FromUtf8("x"), nullptr}), R"(["x",null])"},
        {ArrayOf<System::Object*>({System::Boxed(int64_t{7}), ArrayOf<bool>({false})}), "[7,[false]]"},
        {ArrayOf<JsonWriterPathsFixtures::Level>({JsonWriterPathsFixtures::Level::High, JsonWriterPathsFixtures::Level::Low}),
         "[3,1]"},
    };
    for (const Case& c : cases)
    {
        std::string text = Written(c.value);
        EXPECT_EQ(text, c.expected);
        EXPECT_TRUE(nlohmann::json::accept(text)) << text;
    }
}

// A list changed while it is being written raises as its enumerator would.
TEST_F(JsonWriterPathsTest, ListChangedWhileWrittenRaises)
{
    for (ObjectList* list : {static_cast<ObjectList*>(ObjectList::New()), static_cast<ObjectList*>(JsonArray::New())})
    {
        JsonWriterPathsFixtures::Grower::s_Target = list;
        list->Add(xelcor::New<JsonWriterPathsFixtures::Grower>());
        XelcorObject* raised = ManagedExceptionOf([&] { JsonCodec::Serialize(list); });
        EXPECT_EQ(ExceptionClassName(raised), "InvalidOperationException");
    }
    JsonWriterPathsFixtures::Grower::s_Target = nullptr;
}

// The buffer kept between texts never lends old text to a later one, not when a long text went
// before, when a text outgrew what is kept, or when a text is written while another is.
TEST_F(JsonWriterPathsTest, TextsWrittenAfterOrInsideOthersAreTheirOwn)
{
    std::u16string longText(300000, u'x');
    EXPECT_EQ(JsonCodec::Serialize(ManagedText(longText))->get_Length(), 300002);
    EXPECT_EQ(Written(System::Boxed(int32_t{5})), "5");
    std::u16string hugeText(5u << 20, u'y');
    EXPECT_EQ(JsonCodec::Serialize(ManagedText(hugeText))->get_Length(), static_cast<int32_t>(hugeText.size() + 2));
    EXPECT_EQ(Written(ManagedText(u"ab")), R"("ab")");

    auto* outer = JsonArray::New();
    outer->Add(System::String::FromUtf8("before"));
    outer->Add(xelcor::New<JsonWriterPathsFixtures::Nesting>());
    outer->Add(System::String::FromUtf8("after"));
    EXPECT_EQ(Written(outer), R"(["before",{"Inner":"[\"in\\\"ner\",2]"},"after"])");
    EXPECT_EQ(Written(outer), R"(["before",{"Inner":"[\"in\\\"ner\",2]"},"after"])");
}
}
