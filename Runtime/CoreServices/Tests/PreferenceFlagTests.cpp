/*
 * Checks that boolean player preferences are stored as the words "yes" and "no", and that other
 * text falls back to the caller's default. A map stands in for the preference store and is reached
 * through two installed functions. The last test runs without those functions.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Runtime/CoreServices/CommandLine/PlayerPrefFlags.h"

namespace
{
std::map<std::string, std::string>& FakePlayerPrefs()
{
    // Created on first use and kept for the whole process, so tests must clear it themselves.
    static std::map<std::string, std::string> prefs;
    return prefs;
}

std::string ReadFakePref(const char* key)
{
    auto found = FakePlayerPrefs().find(key);
    // An absent key reads as an empty string, so the flag code cannot tell it from a stored empty
    // value.
    return found != FakePlayerPrefs().end() ? found->second : std::string();
}

void WriteFakePref(const char* key, const char* value)
{
    FakePlayerPrefs()[key] = value;
}

class PreferenceFlagTests : public testing::Test
{
protected:
    void SetUp() override
    {
        FakePlayerPrefs().clear();
        InstallPlayerPrefStringAccess(&ReadFakePref, &WriteFakePref);
    }
    // Removes the access functions so that tests outside this fixture run without a store.
    void TearDown() override { InstallPlayerPrefStringAccess(nullptr, nullptr); }
};
}  // namespace

TEST_F(PreferenceFlagTests, OnlyExactYesAndNoOverrideTheDefault)
{
    struct Case
    {
        const char* stored;  // null: absent
        bool defaultValue;
        bool expected;
    };
    // The match is exact: "YES", "1" and "yes " with its trailing space are ignored, so the
    // expected value in those rows equals the default.
    const Case cases[] = {
        {"yes", false, true}, {"no", true, false},  {"YES", false, false}, {"No", true, true},
        {"", true, true},     {nullptr, false, false}, {"1", false, false}, {"yes ", false, false},
    };
    for (const Case& c : cases)
    {
        FakePlayerPrefs().clear();
        if (c.stored != nullptr)
            FakePlayerPrefs()["flag"] = c.stored;
        EXPECT_EQ(GetPlayerPrefBool("flag", c.defaultValue), c.expected)
            << (c.stored ? c.stored : "(absent)") << " with default " << c.defaultValue;
    }
}

TEST_F(PreferenceFlagTests, SetWritesYesOrNo)
{
    SetPlayerPrefBool("shown", true);
    EXPECT_EQ(FakePlayerPrefs()["shown"], "yes");
    SetPlayerPrefBool("shown", false);
    EXPECT_EQ(FakePlayerPrefs()["shown"], "no");
    // The default is true, so false can only come from the stored "no".
    EXPECT_FALSE(GetPlayerPrefBool("shown", true));
}

TEST(PreferenceFlagWithoutStoreTests, ReadsTheDefaultAndDropsWrites)
{
    // If this write were kept somewhere, the next read would return true despite its default of
    // false.
    SetPlayerPrefBool("flag", true);
    EXPECT_FALSE(GetPlayerPrefBool("flag", false));
    EXPECT_TRUE(GetPlayerPrefBool("flag", true));
}
