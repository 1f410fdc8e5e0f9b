#include <nlohmann/json.hpp>

#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Managed/EngineAPI/Tests/JsonTestSupport.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

using OrvexEngine::Json::JsonCodec;

namespace
{
class JsonReadingTest : public ManagedMathTest
{
protected:
    static bool Read(const std::u16string& text, std::string& described)
    {
        System::Object* value = nullptr;
        bool read = JsonCodec::TryParse(ManagedText(text), &value);
        described = DescribeJsonValue(value);
        return read;
    }
};

struct ReadCase
{
    const char16_t* text;
    bool succeeds;
    const char* expected;  // checked only when reading succeeds
};

const ReadCase kReadCases[] = {
    {uR"({"n": 5, "a": [true, null, 0.25, "\u0041b"]})", true, R"({n:i5,a:[true,null,d0.25,"Ab"]})"},
    // Commas may be missing, doubled, leading or trailing.
    {u"[1 2,,3,]", true, "[i1,i2,i3]"},
    {u"{,\"a\":1,,\"b\":2,}", true, "{a:i1,b:i2}"},
    // A repeated member keeps its first position and takes the later value.
    {uR"({"a":1,"b":2,"a":3})", true, "{a:i3,b:i2}"},
    {u"12345678901234567890", true, "d1.2345678901234567E+19"},
    {u"-9223372036854775809", true, "d-9.223372036854776E+18"},
    {u"-9223372036854775808", true, "i-9223372036854775808"},
    {u"1.5e3", true, "d1500"},
    {u"2E-1", true, "d0.2"},
    {u"-", false, ""},
    {u"1-2", false, ""},
    {u"\"abc", false, ""},
    {u"\"a\\qb\"", true, "\"ab\""},
    {u"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", true, "\"\"\\/\b\f\n\r\t\""},
    {u"\"\\ud83d\\ude00\"", true, "\"\xF0\x9F\x98\x80\""},
    {u"\"\\ud83dx\"", false, ""},
    {u"\"\\ud83d\\u0041\"", false, ""},
    // A lone low surrogate names no character: false, not an error raised out of the reader.
    {u"\"\\udc00\"", false, ""},
    {u"\"\\u00\"", false, ""},
    {u"\"\\u00g1\"", false, ""},
    {u"true false", true, "true"},
    {u"nullx", true, "null"},
    {u"", false, ""},
    {u" \t\r\n", false, ""},
    {u"{\"a\" 1}", false, ""},
    {u"{\"a\":}", false, ""},
    {u"[", false, ""},
    {u"{", false, ""},
    {u"]", false, ""},
    {u"tru", false, ""},
};

TEST_F(JsonReadingTest, ReadsTheTableOfTexts)
{
    for (const ReadCase& c : kReadCases)
    {
        std::string described;
        std::u16string text = c.text;
        EXPECT_EQ(Read(text, described), c.succeeds) << Utf8Of(ManagedText(text));
        if (c.succeeds)
            EXPECT_EQ(described, c.expected) << Utf8Of(ManagedText(text));
    }
}

TEST_F(JsonReadingTest, NullTextGivesNullAndSuccess)
{
    System::Object* value = System::String::FromUtf8("stale");
    EXPECT_TRUE(JsonCodec::TryParse(nullptr, &value));
    EXPECT_EQ(value, nullptr);
}

TEST_F(JsonReadingTest, NestingBeyondTheLimitFailsInsteadOfExhaustingTheStack)
{
    std::string described;
    const int32_t limit = OrvexEngine::Json::kMaxJsonDepth;
    EXPECT_TRUE(Read(std::u16string(limit, u'[') + std::u16string(limit, u']'), described));
    EXPECT_FALSE(Read(std::u16string(limit + 1, u'[') + std::u16string(limit + 1, u']'), described));
    EXPECT_FALSE(Read(std::u16string(100000, u'{'), described));
}

// Text written by an outside JSON library reads to the same values.
TEST_F(JsonReadingTest, ReadsWhatTheOutsidePeerWrites)
{
    nlohmann::ordered_json payload = {
        {"event", "level_end"},
        {"count", 42},
        {"ratio", 0.125},
        {"flags", {true, false, nullptr}},
        {"nested", {{"name", "caf\xC3\xA9 \xF0\x9F\x98\x80"}, {"empty", nlohmann::ordered_json::array()}}},
    };
    std::string text = payload.dump();
    std::string described;
    ASSERT_TRUE(Read(std::u16string(System::String::FromUtf8(text)->View()), described));
    EXPECT_EQ(described, "{event:\"level_end\",count:i42,ratio:d0.125,flags:[true,false,null],"
                         "nested:{name:\"caf\xC3\xA9 \xF0\x9F\x98\x80\",empty:[]}}");
}

// A list holding an object read as "{}" (which has no member table yet) writes back as read:
// the writer's look-ahead at the next items must not step from a table that does not exist.
TEST_F(JsonReadingTest, AListWithAnEmptyObjectWritesBackAsRead)
{
    System::Object* value = nullptr;
    ASSERT_TRUE(JsonCodec::TryParse(ManagedText(u"[0{}]"), &value));
    EXPECT_EQ(Utf8Of(JsonCodec::Serialize(value)), "[0,{}]");
}
}
