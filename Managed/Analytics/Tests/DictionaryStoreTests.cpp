// The dictionary store over parsed JSON: typed getters and their defaults, stored files that do
// not read as an object, and saving through a bridge only when something changed.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/DictionaryStore.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"

namespace StoreFixture
{
// A bridge that keeps one file in memory and counts its saves.
struct FileBridge : System::Object
{
    // The bridge derives from System::Object alone in C++; the tie to the cloud service interface
    // is made by the class definition further down.
    XELCOR_MANAGED_CLASS();
    // The file name is ignored, and an empty s_File stands for "no file stored", answered with
    // null.
    System::String* RestoreFile(System::String*) { return s_File.empty() ? nullptr : System::String::FromUtf8(s_File); }
    bool SaveFile(System::String*, System::String* data)
    {
        s_File = System::String::ToUtf8(data);
        ++s_Saves;
        return true;
    }
    // Both members are static, so a test can fill the file before a bridge exists and read it
    // afterwards. They also outlive a test, so a test that relies on them sets both first.
    static inline std::string s_File;
    static inline int s_Saves = 0;
};
}  // namespace StoreFixture

XELCOR_DEFINE_CLASS(StoreFixture::FileBridge, OrvexEngine::kAnalyticsImageName, "StoreFixture", "FileBridge",
                    System::Object)
{
    c.Implements<OrvexEngine::Cloud::Service::ICloudServiceBridge>();
    c.Virtual<&StoreFixture::FileBridge::RestoreFile>("RestoreFile");
    c.Virtual<&StoreFixture::FileBridge::SaveFile>("SaveFile");
}

namespace
{
using OrvexEngine::Analytics::DictionaryStore;

System::String* S(const char* text) { return System::String::FromUtf8(text); }
DictionaryStore* StoreOf(const char* json) { return xelcor::New<DictionaryStore>(S(json)); }

// Gives the class name of the managed exception that the call raises, or an empty string when it
// returns normally. A C++ exception of another type is not caught here and fails the test by
// itself.
std::string RaisedClassOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& raised)
    {
        return reinterpret_cast<XelcorObject*>(raised.Exception())->klass->name;
    }
    return "";
}

TEST(DictionaryStoreTest, TypedGettersAnswerTheExactTypeOrTheDefault)
{
    // The two raw literals join into one JSON object, with one member for each kind of value the
    // getters must tell apart.
    DictionaryStore* store =
        StoreOf(R"({"n":12,"big":3000000000,"on":true,"name":"x","list":["a","b"],"mixed":["a",1],)"
                R"("ints":[1,2,3],"reals":[1.5,2],"inner":{"k":5},"none":null})");
    EXPECT_EQ(store->GetInt(S("n"), -1), 12) << "the reader's int64 converted";
    // 3000000000 is above the int32 maximum of 2147483647. The value is a number, so the default
    // does not apply and the conversion raises, while GetLong below returns it whole.
    EXPECT_EQ(RaisedClassOf([&] { store->GetInt(S("big"), -1); }), "OverflowException");
    EXPECT_EQ(store->GetInt(S("on"), -1), -1) << "a bool is no number";
    EXPECT_EQ(store->GetInt(S("missing"), -1), -1);
    EXPECT_EQ(store->GetInt(S("none"), -1), -1);
    EXPECT_EQ(store->GetLong(S("big"), 0), 3000000000LL);
    EXPECT_TRUE(store->GetBool(S("on"), false));
    EXPECT_FALSE(store->GetBool(S("n"), false));
    EXPECT_EQ(System::String::ToUtf8(store->GetString(S("name"), nullptr)), "x");
    EXPECT_EQ(store->GetString(S("n"), nullptr), nullptr);

    auto* list = store->GetStringList(S("list"), nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->get_Count(), 2);
    EXPECT_EQ(System::String::ToUtf8(list->get_Item(1)), "b");
    // One number among the strings turns the whole list down; the caller gets the default and not
    // a shortened list.
    EXPECT_EQ(store->GetStringList(S("mixed"), nullptr), nullptr) << "one element of another type";

    auto* ints = store->GetIntArray(S("ints"), nullptr);
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(std::vector<int32_t>(ints->Data(), ints->Data() + ints->Length()), (std::vector<int32_t>{1, 2, 3}));
    auto* reals = store->GetIntArray(S("reals"), nullptr);
    ASSERT_NE(reals, nullptr);
    // The 1.5 becomes 1, so the fraction is dropped, and a real next to an integer is accepted in
    // one array.
    EXPECT_EQ(std::vector<int32_t>(reals->Data(), reals->Data() + reals->Length()), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(store->GetIntArray(S("list"), nullptr), nullptr);

    DictionaryStore* inner = store->GetStore(S("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetInt(S("k"), 0), 5);
    // An array is a container too, but only an object can become a nested store.
    EXPECT_EQ(store->GetStore(S("list")), nullptr);
}

TEST(DictionaryStoreTest, TextThatIsNoObjectGivesAnEmptyStore)
{
    // The inputs are empty text, an object cut off before and after its value, valid JSON that is
    // not an object, and bytes that are not UTF-8. In the second cut the pair a:1 is already
    // complete, yet it must not be kept.
    for (const char* text : {"", "{\"a\":", "{\"a\":1", "[1,2]", "12", "null", "\"text\"", "\xff\xfe"})
    {
        DictionaryStore* store = StoreOf(text);
        ASSERT_NE(store->get_values(), nullptr) << text;
        EXPECT_EQ(store->get_values()->get_Count(), 0) << text;
    }
    // The cast gives the null a string pointer type, since a bare nullptr passed through New would
    // carry none.
    EXPECT_EQ(xelcor::New<DictionaryStore>(static_cast<System::String*>(nullptr))->get_values()->get_Count(), 0);
}

TEST(DictionaryStoreTest, ItSavesThroughTheBridgeOnlyWhenAValueChanged)
{
    // The file is filled before the store is made, because the first getter already expects "u1"
    // from it.
    StoreFixture::FileBridge::s_File = R"({"userid":"u1","count":2})";
    StoreFixture::FileBridge::s_Saves = 0;
    auto* bridge = xelcor::New<StoreFixture::FileBridge>();
    // The cast is needed because the C++ types are unrelated; the interface is only declared
    // through Implements.
    auto* store = xelcor::New<DictionaryStore>(
        reinterpret_cast<OrvexEngine::Cloud::Service::ICloudServiceBridge*>(bridge), S("values"));
    EXPECT_EQ(System::String::ToUtf8(store->GetString(S("userid"), nullptr)), "u1");

    store->Set(S("userid"), S("u1"), true);
    EXPECT_EQ(StoreFixture::FileBridge::s_Saves, 0) << "the same text";
    // The new box is a different object from the value the store read, so comparing by identity
    // would see a change here and save.
    store->Set(S("count"), static_cast<System::Object*>(xelcor::Box(int64_t(2))), true);
    EXPECT_EQ(StoreFixture::FileBridge::s_Saves, 0) << "a number of the same text";
    store->Set(S("userid"), S("u2"), true);
    EXPECT_EQ(StoreFixture::FileBridge::s_Saves, 1);
    // Comparing parsed JSON leaves member order out of it. The untouched count must be there as
    // well, which shows that a save writes the whole store and not just the changed entry.
    EXPECT_EQ(nlohmann::json::parse(StoreFixture::FileBridge::s_File),
              (nlohmann::json{{"userid", "u2"}, {"count", 2}}));

    auto* same = DictionaryStore::Values::New();
    // The entry holds the store's own current value, "u2", so even with saving asked for the
    // counter must stay at 1.
    same->set_Item(S("userid"), store->GetString(S("userid"), nullptr));
    store->Merge(same, true);
    EXPECT_EQ(StoreFixture::FileBridge::s_Saves, 1) << "every entry already held";
    store->Merge(DictionaryStore::Values::New(), true);
    EXPECT_EQ(StoreFixture::FileBridge::s_Saves, 1);
    auto* changed = DictionaryStore::Values::New();
    // A key the store has not held before counts as a change, which takes the counter from 1 to 2.
    changed->set_Item(S("level"), S("3"));
    store->Merge(changed, true);
    EXPECT_EQ(StoreFixture::FileBridge::s_Saves, 2);
    EXPECT_EQ(nlohmann::json::parse(StoreFixture::FileBridge::s_File)["level"], "3");
}
}  // namespace
