#include <gtest/gtest.h>

#include "Runtime/TextCanvasGUI/Text/FontEngine.h"

TEST(FontEngine, FallbackNamesEndWithThePlatformListThenLastResort)
{
    const std::vector<std::string>& names = GetFallbackFontNames();
    ASSERT_GE(names.size(), 9u);
    EXPECT_EQ(names.front(), "Arial");
    EXPECT_EQ(names.back(), "LastResort");
}
