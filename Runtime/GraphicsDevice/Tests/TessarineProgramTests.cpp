/*
 * Checks how a program picks the variant that best fits a set of requested keywords, and how it
 * remembers the answer. Add hands over variants whose source text tells the test device whether to
 * support them, and Match asks for one and can report the status. GPU programs are created during
 * matching, so an unsupported variant is normally found out by the first request that picks it.
 * Cached answers and the list of unsupported keyword sets carry over between requests, so the
 * order of the calls matters in these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/TessarineProgram.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ShaderProperties/RendererCodes.h"

namespace
{
ShaderKeywordMask Keywords(std::initializer_list<int> indices)
{
    ShaderKeywordMask mask;
    for (int index : indices)
        mask.Enable(index);
    return mask;
}

// These lie outside the shadow keywords; the last test uses index 7 for one that counts as such.
constexpr int A = 40;
constexpr int B = 41;
constexpr int C = 42;

// A program holding one variant per keyword set; a variant's code says whether the device
// will run it.
class TessarineProgramTest : public testing::Test
{
protected:
    void Add(const ShaderKeywordMask& keywords, const std::string& code = "ok")
    {
        auto* subProgram = new Tessarine::SubProgram(4, reinterpret_cast<const uint8_t*>(code.data()), code.size(),
                                                     nullptr);
        subProgram->SetKeywords(keywords);
        m_Program->AddSubProgram(subProgram);
    }
    Tessarine::SubProgram* Match(const ShaderKeywordMask& requested, Tessarine::Program::MatchStatus* status = nullptr)
    {
        ShaderKeywordMask chosen;
        Tessarine::Program::MatchStatus ignored;
        // The status is an output reference, so callers that do not want it still need somewhere
        // for it to go.
        return m_Program->GetMatchingSubProgram(requested, chosen, status != nullptr ? *status : ignored);
    }
    // GoogleTest calls this before it destroys the fixture's members, so the program is released
    // while m_Device still exists.
    void TearDown() override { m_Program->Release(); }

    TessarineTestDevice m_Device{kGfxRendererOpenGLES3x};
    Tessarine::Program* m_Program = new Tessarine::Program(4, 1);
};
}  // namespace

TEST_F(TessarineProgramTest, TheVariantWithTheRequestedKeywordsWins)
{
    Add(Keywords({}));
    Add(Keywords({A}));
    Add(Keywords({A, B}));
    // The variant without keywords lacks A and the third has B too many, so the exact match wins
    // although it is neither first nor last.
    Tessarine::SubProgram* chosen = Match(Keywords({A}));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetKeywords(), Keywords({A}));
    EXPECT_NE(chosen->GetGpuProgram(), nullptr);
    // The code is dropped once the GPU program exists.
    EXPECT_TRUE(chosen->GetSource().empty());
}

TEST_F(TessarineProgramTest, EqualScoresGoToTheEarliestVariant)
{
    Add(Keywords({A}));
    Add(Keywords({C}));
    // Each variant has one requested keyword and lacks the other, so they tie. For B alone they
    // tie again: neither has it, and each has one keyword too many.
    EXPECT_EQ(Match(Keywords({A, C}))->GetKeywords(), Keywords({A}));
    EXPECT_EQ(Match(Keywords({B}))->GetKeywords(), Keywords({A}));
    Add(Keywords({}));
    // A cached answer stays; a new request sees the variant without keywords.
    EXPECT_EQ(Match(Keywords({B}))->GetKeywords(), Keywords({A}));
    EXPECT_EQ(Match(Keywords({}))->GetKeywords(), Keywords({}));
}

TEST_F(TessarineProgramTest, AnUnsupportedVariantIsReportedOnceAndThenAvoided)
{
    Add(Keywords({A}), "unsupported");
    Add(Keywords({}));
    Tessarine::Program::MatchStatus status;
    Tessarine::SubProgram* first = Match(Keywords({A}), &status);
    // The first request still returns the unsupported variant, and the status is what tells the
    // caller not to use it.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(status, Tessarine::Program::kMatchUnsupported);
    EXPECT_EQ(m_Program->GetUnsupportedKeywordSets().size(), 1u);  // requested and chosen are the same set

    // The same request now gives another answer, so the unsupported result was not kept in the
    // cache. With {A} excluded, the variant without keywords is the one left.
    Tessarine::SubProgram* second = Match(Keywords({A}), &status);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(status, Tessarine::Program::kMatchUsable);
    EXPECT_EQ(second->GetKeywords(), Keywords({}));
}

TEST_F(TessarineProgramTest, WhenEveryVariantIsExcludedTheNullIsCached)
{
    Add(Keywords({A}));
    m_Program->AddUnsupportedKeywordSet(Keywords({A}));
    EXPECT_EQ(Match(Keywords({A})), nullptr);
    const int created = m_Device.programsCreated;
    EXPECT_EQ(Match(Keywords({A})), nullptr);
    EXPECT_EQ(m_Device.programsCreated, created);
}

TEST_F(TessarineProgramTest, OnTheNullDeviceEveryVariantCountsAsSupported)
{
    // A test device makes itself current when constructed, so this one takes over from m_Device
    // and the match sees the null renderer.
    TessarineTestDevice nullDevice(kGfxRendererNull);
    Add(Keywords({A}), "unsupported");
    Tessarine::Program::MatchStatus status;
    EXPECT_NE(Match(Keywords({A}), &status), nullptr);
    EXPECT_EQ(status, Tessarine::Program::kMatchUsable);
}

TEST_F(TessarineProgramTest, WithoutIDOrVariantsNothingIsLookedUp)
{
    EXPECT_EQ(Match(Keywords({A})), nullptr);
    EXPECT_FALSE(m_Program->HasSubPrograms());
}

TEST_F(TessarineProgramTest, RemovingVariantsClearsEarlierAnswers)
{
    Add(Keywords({A}));
    Add(Keywords({B}));
    Add(Keywords({A}));
    EXPECT_EQ(Match(Keywords({A}))->GetKeywords(), Keywords({A}));
    // Both variants with A go, leaving one of three. The cached answer for A must go with them,
    // since it names a removed variant.
    m_Program->RemoveSubPrograms({Keywords({A})});
    EXPECT_EQ(m_Program->GetSubProgramCount(), 1u);
    EXPECT_EQ(Match(Keywords({A}))->GetKeywords(), Keywords({B}));
}

TEST_F(TessarineProgramTest, AVariantAlreadyUnsupportedIsDroppedWhenOffered)
{
    // 11 is the length of the text without its terminator, which the device compares as a whole.
    auto* subProgram = new Tessarine::SubProgram(4, reinterpret_cast<const uint8_t*>("unsupported"), 11, nullptr);
    subProgram->SetKeywords(Keywords({B}));
    // Creating the GPU program first makes the lack of support known before the variant is
    // offered, so the program records its keywords and does not keep it.
    subProgram->CreateGpuProgram();
    m_Program->AddSubProgram(subProgram);
    EXPECT_EQ(m_Program->GetSubProgramCount(), 0u);
    EXPECT_FALSE(m_Program->HasSubPrograms());
    ASSERT_EQ(m_Program->GetUnsupportedKeywordSets().size(), 1u);
    EXPECT_EQ(m_Program->GetUnsupportedKeywordSets()[0], Keywords({B}));
}

TEST_F(TessarineProgramTest, TheMatchCacheGrowsPastHalfFullAndKeepsItsAnswers)
{
    Add(Keywords({}));
    for (int keyword = 0; keyword < 40; ++keyword)
        EXPECT_NE(Match(Keywords({keyword})), nullptr);
    // 40 answers are more than half of 64 buckets but fewer than half of 128, so the table must
    // have grown to 128.
    EXPECT_EQ(m_Program->GetMatchCacheBucketCount(), 128u);
    const int created = m_Device.programsCreated;
    for (int keyword = 0; keyword < 40; ++keyword)
        EXPECT_EQ(Match(Keywords({keyword}))->GetKeywords(), Keywords({}));
    EXPECT_EQ(m_Device.programsCreated, created);
}

TEST_F(TessarineProgramTest, ShadowKeywordsAreNoticed)
{
    Add(Keywords({A}));
    m_Program->UpdateShadowKeywordFlag();
    EXPECT_FALSE(m_Program->UsesShadowKeywords());
    Add(Keywords({7}));
    // The flag is worked out by this call, so it is made again after the new variant is added.
    m_Program->UpdateShadowKeywordFlag();
    EXPECT_TRUE(m_Program->UsesShadowKeywords());
}
