#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Platform/Host/MainBundleInfo.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/PlatformIOS/BundleInformation.h"
#include "Runtime/PlatformIOS/PlayerPreferences.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// Preferences in a private Library folder; every test starts as a fresh process would.
class PlayerPreferencesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HostResetStandardUserDefaults();
        mkdir(m_Folder.Child("Preferences").c_str(), 0700);
    }
    void TearDown() override { HostResetStandardUserDefaults(); }

    // What a later run of the program reads: the store in memory is forgotten.
    static void Restart() { HostResetStandardUserDefaults(); }
    std::string StoreFile() const { return HostUserDefaults::FilePath(); }

    TemporaryFolder m_Folder;
    ScopedUserFolder m_Library{HostUserDirectory::kLibrary, m_Folder.Path()};
};
}  // namespace

TEST_F(PlayerPreferencesTest, EveryAtSignOfAKeyBecomesAnUnderscore)
{
    EXPECT_EQ(PlayerPreferences::DefaultsKey("a@b@c"), "a_b_c");
    EXPECT_TRUE(PlayerPreferences::SetString("a@b@c", "value"));
    EXPECT_EQ(PlayerPreferences::GetString("a_b_c", "none"), "value");
    EXPECT_EQ(HostUserDefaults::Standard().ValueForKey("a_b_c")->text, "value");
    EXPECT_FALSE(HostUserDefaults::Standard().ValueForKey("a@b@c").has_value());
}

TEST_F(PlayerPreferencesTest, IntegersOfEveryWidthReadAndOtherValuesGiveTheDefault)
{
    struct Case
    {
        HostPropertyValue stored;
        int expected;
    };
    auto number = [](char letter, int64_t value) {
        HostPropertyValue v = HostPropertyValue::Integer(value);
        v.typeLetter = letter;
        return v;
    };
    const Case kCases[] = {
        {HostPropertyValue::Integer(5), 5},           // type letter 'q'
        {number('c', 1), 1},     {number('C', 200), 200}, {number('i', -7), -7},  {number('I', 7), 7},
        {number('s', 3), 3},     {number('S', 4), 4},     {number('l', 9), 9},    {number('L', 10), 10},
        {number('Q', 11), 11},
        {HostPropertyValue::Integer(0x100000005), 5},  // intValue keeps the low 32 bits
        {HostPropertyValue::Real(5.0), -1},             // a real number is not an integer
        {number('f', 5), -1},
        {HostPropertyValue::String("5"), -1},
        {HostPropertyValue::Boolean(true), 1},         // a stored boolean is a char number
    };
    for (const Case& c : kCases)
    {
        HostUserDefaults::Standard().SetObject("n", c.stored);
        EXPECT_EQ(PlayerPreferences::GetInt("n", -1), c.expected) << "letter " << c.stored.typeLetter;
    }
    EXPECT_EQ(PlayerPreferences::GetInt("absent", 42), 42);
}

TEST_F(PlayerPreferencesTest, AStoredNumberReadAsAStringGivesTheDefault)
{
    HostUserDefaults::Standard().SetObject("n", HostPropertyValue::Integer(5));
    EXPECT_EQ(PlayerPreferences::GetString("n", "fallback"), "fallback");
    EXPECT_EQ(PlayerPreferences::GetString("absent", "fallback"), "fallback");
}

TEST_F(PlayerPreferencesTest, ValuesSurviveSyncAndANewProcess)
{
    PlayerPreferences::SetString("quality", "Fantastic");
    PlayerPreferences::SetString("text", "line\r\nnext & <tag> \"quoted\" \xC3\xA9");
    PlayerPreferences::Sync();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        Restart();
        const bool same = PlayerPreferences::GetString("quality", "") == "Fantastic" &&
                          PlayerPreferences::GetString("text", "") == "line\r\nnext & <tag> \"quoted\" \xC3\xA9";
        _exit(same ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PlayerPreferencesTest, WithoutSyncNothingReachesTheFile)
{
    PlayerPreferences::SetString("k", "v");
    Restart();
    EXPECT_EQ(PlayerPreferences::GetString("k", "none"), "none");
}

TEST_F(PlayerPreferencesTest, TextXMLCannotCarryIsReplacedAndTheStoreStaysReadable)
{
    PlayerPreferences::SetString("control", std::string("a\x01") + "b");
    PlayerPreferences::SetString("broken", "\xFF\xFE");  // not UTF-8: stored as the empty string
    PlayerPreferences::SetString("kept", "yes");
    PlayerPreferences::Sync();
    Restart();
    EXPECT_EQ(PlayerPreferences::GetString("control", "lost"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(PlayerPreferences::GetString("broken", "lost"), "");
    EXPECT_EQ(PlayerPreferences::GetString("kept", "lost"), "yes");
}

TEST_F(PlayerPreferencesTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty)
{
    WriteFile(StoreFile(), "<plist><dict><key>a</key><string>cut");
    EXPECT_EQ(PlayerPreferences::GetString("a", "default"), "default");
    EXPECT_EQ(ReadFile(StoreFile() + ".unreadable"), "<plist><dict><key>a</key><string>cut");
    PlayerPreferences::SetString("a", "new");
    PlayerPreferences::Sync();
    Restart();
    EXPECT_EQ(PlayerPreferences::GetString("a", "default"), "new");
}

TEST_F(PlayerPreferencesTest, EntriesWrittenByOtherProgramsSurviveARewrite)
{
    WriteFile(StoreFile(), "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                           "<key>real</key><real>2.5</real>"
                           "<key>list</key><array><string>x &amp; y</string><integer>3</integer></array>"
                           "</dict></plist>");
    PlayerPreferences::SetString("added", "1");
    PlayerPreferences::Sync();
    Restart();
    EXPECT_EQ(PlayerPreferences::GetInt("real", 7), 7);
    std::optional<HostPropertyValue> list = HostUserDefaults::Standard().ValueForKey("list");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->text, "<array><string>x &amp; y</string><integer>3</integer></array>");
    EXPECT_EQ(PlayerPreferences::GetString("added", ""), "1");
}

// A writer killed at any moment leaves the old store or the new one, whole.
TEST_F(PlayerPreferencesTest, AWriterKilledMidSyncLeavesTheOldOrTheNewStoreWhole)
{
    const std::string big(64 * 1024, 'x');
    for (int round = 0; round < 10; ++round)
    {
        int firstWrite[2];
        ASSERT_EQ(pipe(firstWrite), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            for (int i = 0;; ++i)
            {
                const std::string letter = i % 2 == 0 ? "A" : "B";
                for (int key = 0; key < 8; ++key)
                    PlayerPreferences::SetString("key" + std::to_string(key), letter + big);
                PlayerPreferences::Sync();
                if (i == 0 && write(firstWrite[1], "1", 1) != 1)
                    _exit(1);
            }
        }
        close(firstWrite[1]);
        char written = 0;
        ASSERT_EQ(read(firstWrite[0], &written, 1), 1);
        close(firstWrite[0]);
        // Each round kills the writer at another point of its later writes.
        usleep(useconds_t(500 + round * 700));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        Restart();
        const std::string first = PlayerPreferences::GetString("key0", "");
        ASSERT_EQ(first.size(), big.size() + 1) << "round " << round;
        EXPECT_FALSE(std::ifstream(StoreFile() + ".unreadable").good()) << "round " << round;
        for (int key = 1; key < 8; ++key)
            EXPECT_EQ(PlayerPreferences::GetString("key" + std::to_string(key), ""), first) << "round " << round;
    }
}

// An outside reader of property lists sees the same values.
TEST_F(PlayerPreferencesTest, PythonsPlistReaderReadsTheStore)
{
    if (system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3 with plistlib";
    PlayerPreferences::SetString("name", "caf\xC3\xA9 & <bar>");
    HostUserDefaults::Standard().SetObject("level", HostPropertyValue::Integer(-12));
    HostUserDefaults::Standard().SetObject("ratio", HostPropertyValue::Real(0.25));
    HostUserDefaults::Standard().SetObject("on", HostPropertyValue::Boolean(true));
    PlayerPreferences::Sync();
    const std::string output = m_Folder.Child("python.txt");
    const std::string command = "python3 -c 'import plistlib,sys; d=plistlib.load(open(sys.argv[1],\"rb\")); "
                                "print(sorted(d.items()))' '" + StoreFile() + "' > '" + output + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(output), "[('level', -12), ('name', 'caf\xC3\xA9 & <bar>'), ('on', True), ('ratio', 0.25)]\n");
}

namespace
{
class BundleInformationTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const char* key : {"CFBundleIdentifier", "CFBundleVersion", "CFBundleShortVersionString"})
            HostSetMainBundleInfoString(key, std::nullopt);
    }
    PlatformApplicationInfo m_Info;
};
}  // namespace

TEST_F(BundleInformationTest, TheBundleVersionWinsOverTheShortVersion)
{
    HostSetMainBundleInfoString("CFBundleVersion", "42");
    HostSetMainBundleInfoString("CFBundleShortVersionString", "1.2");
    EXPECT_EQ(GetApplicationVersion(m_Info), "42");
}

TEST_F(BundleInformationTest, WithoutABundleVersionTheShortVersionIsTheVersion)
{
    HostSetMainBundleInfoString("CFBundleShortVersionString", "1.2");
    EXPECT_EQ(GetApplicationVersion(m_Info), "1.2");
}

TEST_F(BundleInformationTest, AnswersAreCachedOnceKnownAndAskedAgainWhileEmpty)
{
    EXPECT_EQ(GetBundleIdentifier(m_Info), "");
    EXPECT_EQ(GetApplicationVersion(m_Info), "");
    HostSetMainBundleInfoString("CFBundleIdentifier", "com.example.game");
    HostSetMainBundleInfoString("CFBundleVersion", "3");
    EXPECT_EQ(GetBundleIdentifier(m_Info), "com.example.game");
    EXPECT_EQ(GetApplicationVersion(m_Info), "3");
    HostSetMainBundleInfoString("CFBundleIdentifier", "com.example.other");
    HostSetMainBundleInfoString("CFBundleVersion", "4");
    EXPECT_EQ(GetBundleIdentifier(m_Info), "com.example.game");
    EXPECT_EQ(GetApplicationVersion(m_Info), "3");
}
