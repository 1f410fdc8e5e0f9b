#include <atomic>
#include <cstring>
#include <unistd.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/PreferredLanguages.h"
#include "Platform/Host/SystemControl.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/PlatformIOS/FirstAnswerCache.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"
#include "Runtime/PlatformIOS/ShellFileLocations.h"
#include "Runtime/PlatformIOS/SystemLanguage.h"
#include "Tests/Support/TestPlatform.h"

TEST(SystemLanguage, CodesMapToLanguageNumbers)
{
    struct Case
    {
        const char* code;
        int number;
    };
    const Case kCases[] = {
        {"en", 10},     {"en-GB", 10},   {"zh-TW", 6},    {"pt-BR", 28},   {"", 42},       {"he", 17},
        {"iw", 17},     {"nb", 26},      {"no", 26},      {"zh-HK", 41},   {"zh-Hans", 40}, {"zh-Hant", 41},
        {"zh", 6},      {"zh-Hans-CN", 6}, {"hr", 31},    {"sr", 31},      {"in", 20},     {"id", 20},
        {"af", 0},      {"vi", 39},      {"e", 42},       {"xx-YY", 42},   {"EN", 42},     {"de-AT", 15},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(SystemLanguageFromCode(c.code), c.number) << '"' << c.code << '"';
    EXPECT_EQ(SystemLanguageFromCode(nullptr), 42);
}

TEST(SystemLanguage, ThePreferredLanguageIsLookedUpOnceAndKept)
{
    {
        ScopedPreferredLanguages languages({"pt-BR", "en"});
        EXPECT_STREQ(ShellGetPreferredLanguage(), "pt-BR");
        EXPECT_EQ(GetCachedSystemLanguage(), 28);
        HostSetPreferredLanguages({"fr"});
        EXPECT_EQ(GetCachedSystemLanguage(), 28);
        EXPECT_STREQ(ShellGetPreferredLanguage(), "pt-BR");
    }
    {
        ScopedPreferredLanguages none({});
        EXPECT_EQ(ShellGetPreferredLanguage(), nullptr);
        EXPECT_EQ(GetCachedSystemLanguage(), 42);
        HostSetPreferredLanguages({"en-GB"});
        EXPECT_STREQ(ShellGetPreferredLanguage(), "en-GB");  // no answer was not kept
        EXPECT_EQ(GetCachedSystemLanguage(), 42);            // the language number was
    }
}

TEST(ShellDeviceIdentity, ProcessorCountIsKeptOncePositiveAndAskedAgainAfterAFailure)
{
    ScopedProcessorCount count(6);
    count.MakeQueryFail();
    EXPECT_EQ(ShellGetProcessorCount(), 0);
    HostSetProcessorCountQueryFails(false);
    EXPECT_EQ(ShellGetProcessorCount(), 6);
    EXPECT_EQ(GetProcessorCount(), 6);
    EXPECT_EQ(GetProcessorCountForJobs(), 6);
    HostSetProcessorCount(3);
    EXPECT_EQ(GetProcessorCount(), 6);
}

TEST(ShellDeviceIdentity, WithoutInjectionTheHostsProcessorsAreCounted)
{
    ScopedProcessorCount hostCount(0);
    EXPECT_EQ(GetProcessorCount(), static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
}

TEST(ShellFileLocations, DocumentsFolderIsTheFirstUserDocumentsDirectory)
{
    {
        ScopedUserFolder documents(HostUserDirectory::kDocuments, "/data/app/Documents");
        EXPECT_STREQ(ShellGetDocumentsPath(), "/data/app/Documents");
        EXPECT_STREQ(GetDocumentsFolder(), "/data/app/Documents");
    }
    {
        ScopedUserFolder missing(HostUserDirectory::kDocuments, std::nullopt);
        EXPECT_EQ(GetDocumentsFolder(), nullptr);
        HostSetUserDirectory(HostUserDirectory::kDocuments, "/data/later/Documents");
        EXPECT_STREQ(GetDocumentsFolder(), "/data/later/Documents");
        HostSetUserDirectory(HostUserDirectory::kDocuments, "/data/other/Documents");
        EXPECT_STREQ(GetDocumentsFolder(), "/data/later/Documents");
    }
    std::string home = getenv("HOME");
    EXPECT_EQ(std::string(GetDocumentsFolder()), home + "/.local/share/OrvexPlayer/Documents");
}

TEST(FirstAnswerCache, ManyFirstCallersAskTheSystemOnce)
{
    FirstTextAnswerCache text;
    FirstPositiveCountCache count;
    std::atomic<int> textQuestions{0}, countQuestions{0};
    std::vector<const char*> texts(8, nullptr);
    std::vector<int> counts(8, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < texts.size(); ++t)
        threads.emplace_back([&, t] {
            texts[t] = text.Get([&] {
                textQuestions.fetch_add(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return std::optional<std::string>("answer");
            });
            counts[t] = count.Get([&] {
                countQuestions.fetch_add(1);
                return 4;
            });
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(textQuestions.load(), 1);
    EXPECT_EQ(countQuestions.load(), 1);
    for (size_t t = 0; t < texts.size(); ++t)
    {
        EXPECT_EQ(texts[t], texts[0]);
        EXPECT_EQ(counts[t], 4);
    }
    EXPECT_STREQ(texts[0], "answer");
}

TEST(FirstAnswerCache, ForgettingKeepsHandedOutTextValid)
{
    FirstTextAnswerCache text;
    const char* first = text.Get([] { return std::optional<std::string>("one"); });
    text.Forget();
    const char* second = text.Get([] { return std::optional<std::string>("two"); });
    EXPECT_STREQ(first, "one");
    EXPECT_STREQ(second, "two");
}
