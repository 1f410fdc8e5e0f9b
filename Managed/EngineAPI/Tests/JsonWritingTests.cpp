/*
 * Turns managed values into text through JsonCodec::Serialize and compares the result with exact
 * strings, using nlohmann::json as an independent reader for much of the output. A managed enum
 * and three small managed classes come first, with registration blocks that give the runtime the
 * names and visibility the writer goes by. The fixture's Written helper carries a value through
 * the codec to a UTF-8 std::string. Tests that expect no text call Serialize directly and look for
 * nullptr or a raised exception.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Managed/EngineAPI/Json/JsonArray.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Managed/EngineAPI/Json/JsonObject.h"
#include "Managed/EngineAPI/Tests/JsonTestSupport.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTimeOffset.h"
#include "Platform/Xelcor/ClassLibrary/System/Decimal.h"
#include "Platform/Xelcor/ClassLibrary/System/Guid.h"
#include "Platform/Xelcor/ClassLibrary/System/Uri.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace JsonWritingFixtures
{
enum class Mood : int32_t
{
    Calm = 1,
    Angry = 3,
};

// Only the public field and the public instance property are written, the property first.
struct Sample : System::Object
{
    int32_t count;
    int32_t secret;
    XELCOR_MANAGED_CLASS();
    System::String* get_Label() { return System::String::FromUtf8("seven"); }
    static int32_t get_Shared() { return 9; }
    int32_t get_Hidden() { return 11; }
};

// Written through the mapping as an object whose member is the next link.
struct Chain : System::Object
{
    Chain* next;
    XELCOR_MANAGED_CLASS();
};

// A class whose getter raises: the error leaves the writer.
struct Faulty : System::Object
{
    XELCOR_MANAGED_CLASS();
    int32_t get_Broken() { xelcor::RaiseCorlibException("System", "InvalidOperationException", "broken getter"); }
};
}
XELCOR_MANAGED_ENUM(JsonWritingFixtures::Mood);

XELCOR_DEFINE_ENUM(JsonWritingFixtures::Mood, "EngineAPITests.dll", "JsonWritingFixtures", "Mood")
{
    c.EnumValue("Calm", 1).EnumValue("Angry", 3);
}

XELCOR_DEFINE_CLASS(JsonWritingFixtures::Sample, "EngineAPITests.dll", "JsonWritingFixtures", "Sample", System::Object)
{
    using JsonWritingFixtures::Sample;
    c.Flags(kTypeAttributePublic);
    c.Field<&Sample::count>("count");
    // The member is public in C++, but the writer goes by this registration, so the private flag
    // is what keeps the value out of the text.
    c.Field<&Sample::secret>("secret", kFieldPrivate);
    c.Method<&Sample::get_Label>("get_Label");
    // Registered like get_Label, but the function is static, and that alone keeps Shared out of
    // the written object.
    c.Method<&Sample::get_Shared>("get_Shared");
    // The Property call for Hidden has the same form as the one for Label; the private flag on
    // this getter makes the difference.
    c.Method<&Sample::get_Hidden>("get_Hidden", kMethodPrivate);
    c.Property("Label", "get_Label");
    c.Property("Shared", "get_Shared");
    c.Property("Hidden", "get_Hidden");
}

XELCOR_DEFINE_CLASS(JsonWritingFixtures::Chain, "EngineAPITests.dll", "JsonWritingFixtures", "Chain", System::Object)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&JsonWritingFixtures::Chain::next>("next");
}

XELCOR_DEFINE_CLASS(JsonWritingFixtures::Faulty, "EngineAPITests.dll", "JsonWritingFixtures", "Faulty", System::Object)
{
    c.Method<&JsonWritingFixtures::Faulty::get_Broken>("get_Broken");
    c.Property("Broken", "get_Broken");
}

namespace
{
using OrvexEngine::Json::JsonArray;
using OrvexEngine::Json::JsonCodec;
using OrvexEngine::Json::JsonObject;
using ObjectList = System::Collections::Generic::List<System::Object*>;

class JsonWritingTest : public ManagedMathTest
{
protected:
    static std::string Written(System::Object* value) { return Utf8Of(JsonCodec::Serialize(value)); }

    // The three int32 parts form one 96-bit unsigned integer, which is divided by ten to the power
    // of scale: lo 150 with scale 2 is 1.50. Passing -1 sets all 32 bits of a part, so three of
    // them give 2^96 - 1, or 79228162514264337593543950335.
    static System::Decimal DecimalOf(int32_t lo, int32_t mid, int32_t hi, bool negative, uint8_t scale)
    {
        System::Decimal value{};
        value._ctor(lo, mid, hi, negative, scale);
        return value;
    }

    static ObjectList* ListOf(std::initializer_list<System::Object*> items)
    {
        ObjectList* list = ObjectList::New();
        for (System::Object* item : items)
            list->Add(item);
        return list;
    }
};

TEST_F(JsonWritingTest, WritesEachKindOfValueCompactly)
{
    // The value type decides the shape: this table with int32 values is written as an array of Key
    // and Value objects, while the string-to-string table below becomes a plain JSON object.
    auto* intTable = System::Collections::Generic::Dictionary<System::String*, int32_t>::New();
    intTable->Add(System::String::FromUtf8("a"), 1);
    auto* stringTable = System::Collections::Generic::Dictionary<System::String*, System::String*>::New();
    stringTable->Add(System::String::FromUtf8("k"), System::String::FromUtf8("v"));
    JsonObject* object = JsonObject::New();
    object->Add(System::String::FromUtf8("n"), System::Boxed(int64_t{-5}));
    object->Add(System::String::FromUtf8("list"), ListOf({System::Boxed(int32_t{1}), System::Boxed(true)}));
    auto* numbers = System::SZArray<int16_t>::New(2);
    numbers->Data()[0] = 7;
    numbers->Data()[1] = -8;
    auto* sample = xelcor::New<JsonWritingFixtures::Sample>();
    sample->count = 4;
    sample->secret = 5;

    struct Case
    {
        System::Object* value;
        const char* expected;
    };
    // Newline, tab, quote and backslash take two-character escapes, the other control characters
    // become a u escape with four uppercase hex digits, and the slash stays as it is. The uint64
    // case lies beyond the range of a signed 64-bit number.
    const Case cases[] = {
        {System::String::FromUtf8("a\nb/c\"\\"), R"("a\nb/c\"\\")"},
        {System::String::FromUtf8("\x01\x1f\t"), R"("\u0001\u001F\t")"},
        {ListOf({System::Boxed(int32_t{1}), System::Boxed(true)}), "[1,true]"},
        {intTable, R"([{"Key":"a","Value":1}])"},
        {stringTable, R"({"k":"v"})"},
        {object, R"({"n":-5,"list":[1,true]})"},
        {numbers, "[7,-8]"},
        {System::Boxed(uint64_t{18446744073709551615u}), "18446744073709551615"},
        // A decimal keeps its scale and all of its 29 digits.
        {System::Boxed(DecimalOf(-1, -1, -1, true, 28)), "-7.9228162514264337593543950335"},
        {System::Boxed(DecimalOf(150, 0, 0, false, 2)), "1.50"},
        {System::Boxed(0.1), "0.1"},
        {System::Boxed(1.5f), "1.5"},
        {System::Boxed(1e30f), "1E+30"},
        // JSON has no NaN or infinity: they are written as null.
        {System::Boxed(std::numeric_limits<float>::quiet_NaN()), "null"},
        {System::Boxed(-std::numeric_limits<double>::infinity()), "null"},
        {System::Boxed(JsonWritingFixtures::Mood::Angry), "3"},
        {sample, R"({"Label":"seven","count":4})"},
        {nullptr, "null"},
        {System::Boxed(false), "false"},
    };
    for (const Case& c : cases)
    {
        std::string text = Written(c.value);
        EXPECT_EQ(text, c.expected);
        // Tests the expected literals as well: one that matched the writer but was not valid JSON
        // would still fail here.
        EXPECT_TRUE(nlohmann::json::accept(text)) << text;
    }
}

// Doubles, and the small integers written through the double path, read back by the outside
// peer to exactly the value written.
TEST_F(JsonWritingTest, NumbersReadBackToTheSameValue)
{
    // The sum 0.1 + 0.2 needs 17 significant digits to survive, 5e-324 is the smallest positive
    // double and 1.7976931348623157e308 the largest finite one.
    const double doubles[] = {0.1 + 0.2, 1e-7, 5e-324, 1.7976931348623157e308, 123456789.125, -2.5e-300, 1e21};
    for (double value : doubles)
    {
        std::string text = Written(System::Boxed(value));
        ASSERT_TRUE(nlohmann::json::accept(text)) << text;
        double read = nlohmann::json::parse(text).get<double>();
        EXPECT_EQ(std::memcmp(&read, &value, sizeof read), 0) << text;
    }
    EXPECT_EQ(Written(System::Boxed(-0.0)), "-0");
    // Whole doubles beyond 64-bit integers keep a fraction, and this reader reads them back as
    // the same doubles; integer texts beyond 64 bits read as doubles too.
    struct WholeDouble
    {
        double value;
        const char* text;
    };
    // The first value is 2^63, one above the largest int64, and the last is -2^64. Near 3.6e19
    // neighbouring doubles lie 4096 apart, so the literal 36200000000205812965 is stored as
    // 36200000000205811712, and the text shows that exact stored value.
    const WholeDouble wholeDoubles[] = {
        {9223372036854775808.0, "9223372036854775808.0"},
        {36200000000205812965., "36200000000205811712.0"},
        {-18446744073709551616.0, "-18446744073709551616.0"},
    };
    for (const WholeDouble& c : wholeDoubles)
    {
        EXPECT_EQ(Written(System::Boxed(c.value)), c.text);
        System::Object* read = nullptr;
        ASSERT_TRUE(JsonCodec::TryParse(JsonCodec::Serialize(System::Boxed(c.value)), &read)) << c.text;
        ASSERT_EQ(read->klass, xelcor::ClassOf<double>()) << c.text;
        EXPECT_EQ(xelcor::Unbox<double>(read), c.value) << c.text;
        // Dropping the last two characters removes the .0 and leaves an integer text.
        // 9223372036854775808 would still fit an unsigned 64-bit integer, yet the reader has to
        // give a double for it too.
        ASSERT_TRUE(JsonCodec::TryParse(System::String::FromUtf8(std::string(c.text, std::strlen(c.text) - 2).c_str()), &read));
        ASSERT_EQ(read->klass, xelcor::ClassOf<double>()) << c.text;
        EXPECT_EQ(xelcor::Unbox<double>(read), c.value) << c.text;
    }
    EXPECT_EQ(Written(System::Boxed(int8_t{-128})), "-128");
    EXPECT_EQ(Written(System::Boxed(uint16_t{65535})), "65535");
    EXPECT_EQ(Written(System::Boxed(std::numeric_limits<int64_t>::min())), "-9223372036854775808");
}

TEST_F(JsonWritingTest, GuidsAndUrisAreWrittenAsTheirText)
{
    auto* bytes = System::SZArray<uint8_t>::New(16);
    // Bytes 0 to 15 make the layout visible: the first three groups are stored low byte first, so
    // 00 01 02 03 prints as 03020100, and the last eight bytes print in order.
    for (int32_t i = 0; i < 16; ++i)
        bytes->Data()[i] = static_cast<uint8_t>(i);
    System::Guid guid{};
    guid._ctor(bytes);
    EXPECT_EQ(Written(System::Boxed(guid)), R"("03020100-0504-0706-0809-0a0b0c0d0e0f")");
    auto* uri = xelcor::New<System::Uri>(System::String::FromUtf8("https://example.org/a?b=1"));
    EXPECT_EQ(Written(uri), R"("https://example.org/a?b=1")");
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([] { xelcor::New<System::Uri>(System::String::FromUtf8("no scheme")); })),
              "UriFormatException");
}

TEST_F(JsonWritingTest, DatesAreWrittenInUniversalTime)
{
    System::DateTime universal{};
    // A tick is 100 nanoseconds, so the trailing 1230000 ticks are the 123 milliseconds of the
    // expected text.
    universal._ctor(638451936001230000, System::DateTimeKind::Utc);  // 2024-03-05 00:00:00.123 UTC
    EXPECT_EQ(Written(System::Boxed(universal)), R"("2024-03-05T00:00:00.123Z")");
    System::DateTime wall{};
    // One hour is 36000000000 ticks. The offset below is given in minutes, so 02:00 less 120
    // minutes is midnight in universal time, and a zero fraction is still written as .000.
    wall._ctor(638451936000000000 + 2 * 36000000000, System::DateTimeKind::Unspecified);  // 02:00 at +02:00
    System::DateTimeOffset withOffset{};
    withOffset._ctor(wall, 120);
    EXPECT_EQ(Written(System::Boxed(withOffset)), R"("2024-03-05T00:00:00.000Z")");
    System::DateTime local{};
    local._ctor(638451936001230000, System::DateTimeKind::Local);
    System::DateTime converted = local.ToUniversalTime();
    // Compared with the output for the converted time and not with a literal, because the result
    // depends on the time zone of the machine.
    EXPECT_EQ(Written(System::Boxed(local)), Written(System::Boxed(converted)));
}

// Every code unit a string can hold comes back unchanged through the outside peer.
TEST_F(JsonWritingTest, StringsRoundTripThroughTheOutsidePeer)
{
    std::u16string units;
    // Starts at zero, so the string holds an embedded NUL, where a conversion that stopped at a
    // terminator would cut it off.
    for (char16_t unit = 0; unit < 0x80; ++unit)
        units.push_back(unit);
    units += u"\u00e9\u4e2d\U0001F600";
    System::String* original = ManagedText(units);
    std::string text = Written(original);
    ASSERT_TRUE(nlohmann::json::accept(text)) << text;
    EXPECT_EQ(nlohmann::json::parse(text).get<std::string>(), original->ToUtf8());
}

TEST_F(JsonWritingTest, ValuesWithoutAWrittenFormGiveNull)
{
    // The list contains itself, so writing could go on without end; the result is nullptr for the
    // whole call, not a text cut short.
    ObjectList* selfReaching = ObjectList::New();
    selfReaching->Add(selfReaching);
    EXPECT_EQ(JsonCodec::Serialize(selfReaching), nullptr);
    EXPECT_EQ(JsonCodec::Serialize(selfReaching, nullptr), nullptr);
    // An object that reaches itself through its members ends at the depth limit too.
    auto* loop = xelcor::New<JsonWritingFixtures::Chain>();
    loop->next = loop;
    EXPECT_EQ(JsonCodec::Serialize(loop), nullptr);
    auto* end = xelcor::New<JsonWritingFixtures::Chain>();
    auto* start = xelcor::New<JsonWritingFixtures::Chain>();
    start->next = end;
    EXPECT_EQ(Written(start), R"({"next":{"next":null}})");
    // Sample is written when Serialize gets one argument, but with an explicit nullptr as the
    // second it has no written form, and that one element makes the result for the whole list
    // null.
    EXPECT_EQ(JsonCodec::Serialize(ListOf({System::Boxed(int32_t{1}), xelcor::New<JsonWritingFixtures::Sample>()}), nullptr), nullptr);
    EXPECT_EQ(Utf8Of(JsonArray::New()->ToString()), "[]");
}

TEST_F(JsonWritingTest, ErrorsOfGettersLeaveTheWriter)
{
    XelcorObject* raised = ManagedExceptionOf([] { JsonCodec::Serialize(xelcor::New<JsonWritingFixtures::Faulty>()); });
    // The getter raised InvalidOperationException; the caller sees the wrapper that reflection
    // puts around an error of an invoked method.
    EXPECT_EQ(ExceptionClassName(raised), "TargetInvocationException");
}

TEST_F(JsonWritingTest, WrittenTextReadsBackToTheSameValues)
{
    const char16_t* text = uR"({"a":[1,2.5,"x\ny",true,null,{"b":{}}],"c":"\u00e9"})";
    System::Object* value = nullptr;
    ASSERT_TRUE(JsonCodec::TryParse(ManagedText(text), &value));
    std::string written = Written(value);
    System::Object* again = nullptr;
    ASSERT_TRUE(JsonCodec::TryParse(System::String::FromUtf8(written), &again));
    EXPECT_EQ(DescribeJsonValue(again), DescribeJsonValue(value));
    // The outside parser compares the source with the written text, which would catch a mistake
    // that the codec's reader and writer share.
    EXPECT_EQ(nlohmann::json::parse(written), nlohmann::json::parse(System::String::New(text)->ToUtf8()));
}
}
