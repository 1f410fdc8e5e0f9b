// The platform information's own logic: session numbers and install-mode texts.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Managed/Analytics/Platform/PlatformInfo.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using OrvexEngine::Analytics::PlatformInfo;

TEST(PlatformInfoTest, SessionNumbersAreNeverNegativeAndVary)
{
    auto* info = xelcor::New<PlatformInfo>();
    std::set<int64_t> seen;
    for (int i = 0; i < 100000; ++i)
    {
        const int64_t id = info->NewSessionId();
        // The assertion ends the test at the first negative number, so a broken generator reports
        // one draw and not thousands.
        ASSERT_GE(id, 0) << "draw " << i;
        seen.insert(id);
    }
    // The set keeps distinct numbers only, so up to nine repeats in the 100000 draws still pass.
    EXPECT_GT(seen.size(), 99990u) << "64 random bits rarely repeat";
}

TEST(PlatformInfoTest, OnlyCodesOneToFiveHaveAnInstallModeText)
{
    EXPECT_EQ(PlatformInfo::InstallModeText(0), nullptr) << "so the device event leaves the member out";
    EXPECT_EQ(PlatformInfo::InstallModeText(6), nullptr);
    EXPECT_EQ(PlatformInfo::InstallModeText(-1), nullptr);
    std::set<std::string> texts;
    for (int32_t code = 1; code <= 5; ++code)
    {
        System::String* text = PlatformInfo::InstallModeText(code);
        // This has to stop the test on null, since the next line converts the text.
        ASSERT_NE(text, nullptr) << code;
        texts.insert(System::String::ToUtf8(text));
    }
    // Two codes sharing one text would collapse in the set and leave fewer than five.
    EXPECT_EQ(texts.size(), 5u) << "five distinct texts";
}
}  // namespace
