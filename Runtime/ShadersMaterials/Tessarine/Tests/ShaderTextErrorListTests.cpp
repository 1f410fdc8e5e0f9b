/*
 * Checks two small pieces that shader parsing reports through: the ordered, duplicate-free error
 * list and the table that turns tag texts into integer IDs. The list tests add records out of
 * order and compare a flattened copy; the tag test covers built-in texts and ones added at run
 * time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

namespace
{
// Holds the fields that order the records; the program error flag is left out because it takes no
// part in ordering.
struct Seen
{
    std::string message;
    int32_t line;
    bool warning;
};

// Keeps the iteration order of GetErrors, which is what the tests compare.
std::vector<Seen> InOrder(const ShaderErrors& errors)
{
    std::vector<Seen> seen;
    for (const ShaderErrorRecord& record : errors.GetErrors())
        seen.push_back({record.message, record.line, record.warning});
    return seen;
}

TEST(ShaderErrors, ErrorsComeFirstThenLineThenMessageAndEqualRecordsAreOne)
{
    ShaderErrors errors;
    errors.AddError("b warning", 3, true, false);
    errors.AddError("same", 5, false, false);
    errors.AddError("same", 5, false, true);  // equal in the ordering fields: not a second record
    errors.AddError("same", 5, true, false);  // a warning is a different record
    errors.AddError("a error", 9, false, false);
    errors.AddError("z error", 2, false, false);
    errors.AddError("a error", 2, false, false);

    const std::vector<Seen> seen = InOrder(errors);
    ASSERT_EQ(seen.size(), 6u);
    const Seen kExpected[] = {{"a error", 2, false}, {"z error", 2, false}, {"same", 5, false},
                              {"a error", 9, false}, {"b warning", 3, true}, {"same", 5, true}};
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(seen[i].message, kExpected[i].message) << i;
        EXPECT_EQ(seen[i].line, kExpected[i].line) << i;
        EXPECT_EQ(seen[i].warning, kExpected[i].warning) << i;
    }
    EXPECT_TRUE(errors.HasErrors());
}

TEST(ShaderErrors, WarningsAloneAreNoErrorsAndClearingKeepsProgramErrors)
{
    ShaderErrors errors;
    errors.AddError("only a warning", 1, true, false);
    EXPECT_FALSE(errors.HasErrors());

    errors.AddError("parse error", 4, false, false);
    errors.AddError("compile error", 7, false, true);
    // Drops the warning and the parse error; the last argument of AddError marks the record that
    // stays.
    errors.ClearNonProgramErrors();
    const std::vector<Seen> seen = InOrder(errors);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, "compile error");
    EXPECT_TRUE(errors.HasErrors());
}

TEST(ShaderTagID, BuiltinTextsHaveFixedIDsWhateverTheCase)
{
    EXPECT_EQ(GetShaderTagID("lightmode"), kShaderTagLightMode);
    EXPECT_EQ(GetShaderTagID("Queue"), kShaderTagQueue);
    EXPECT_EQ(GetShaderTagID("True"), kShaderTagTrue);
    EXPECT_EQ(GetShaderTagID("ShadowSupport"), kShaderTagShadowSupport);
    EXPECT_EQ(GetShaderTagName(0), "LIGHTMODE");
    EXPECT_EQ(GetShaderTagName(-1), "<unknown tag>");

    // New texts get consecutive IDs after the built-in ones, and looking one up in another case
    // adds nothing. The unusual suffix keeps these texts apart from ordinary tags, since first + 1
    // holds only if the second text is new.
    const int32_t first = GetShaderTagID("RenderType_TagIDTest");
    EXPECT_GE(first, kShaderTagBuiltinCount);
    EXPECT_EQ(GetShaderTagID("RENDERTYPE_TAGIDTEST"), first);
    EXPECT_EQ(GetShaderTagName(first), "RenderType_TagIDTest");  // the first spelling is kept
    EXPECT_EQ(GetShaderTagID("Opaque_TagIDTest"), first + 1);
    EXPECT_EQ(GetShaderTagName(first + 2), "<unknown tag>");
}
}  // namespace
