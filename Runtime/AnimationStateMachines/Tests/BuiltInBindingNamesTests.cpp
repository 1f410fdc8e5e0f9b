/*
 * Checks the table that maps the CRC of a curve name to a fixed row, and the tests for root and
 * motion curves that rely on those rows. Zlib's crc32 serves as the independent reference, so both
 * the stored IDs and the lookups are held to the standard checksum. Names, rows and IDs are
 * compared in both directions.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>

#include "Runtime/AnimationStateMachines/Human/BuiltInBindingNames.h"
#include "Runtime/AnimationStateMachines/Human/HumanTables.h"
#include "Runtime/AnimationStateMachines/Motion/ClipRootMotion.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"

using namespace kinetra::animation;

namespace
{
uint32_t ZlibCrc(const std::string& text)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}
// Looks a name up by its checksum alone; an unknown name gives -1.
int32_t RowOf(const std::string& name) { return FindBuiltInBindingIndex(ZlibCrc(name)); }
}  // namespace

TEST(BuiltInBindingNames, NamesMapToTheirRows)
{
    BuildBuiltInBindingNames();
    // Each transform takes seven rows, T.x to Q.w, so LeftFootQ.x is 14 + 3 = 17 and the last goal
    // ends at 41. Muscles follow from 42, fingers from 94, and translation axes from 134 in
    // threes: 134 + 3 * 6 + 2 = 154.
    const struct
    {
        std::string name;
        int32_t row;
    } cases[] = {
        {"MotionT.x", 0},
        {"MotionQ.w", 6},
        {"RootT.x", 7},
        {"RootQ.w", 13},
        {"LeftFootT.x", 14},
        {"LeftFootQ.x", 17},
        {"RightHandQ.w", 41},
        {"Spine Front-Back", 42},
        {"Right Hand In-Out", 93},
        {"LeftHand.Thumb.1 Stretched", 94},
        {std::string("RightHand.") + GetFingerName(4) + "." + GetFingerDoFName(3), 133},
        {"SpineTDOF.x", 134},
        {std::string(GetBoneName(uint32_t(GetTDoFBone(6)))) + "TDOF" + ".z", 154},
    };
    for (const auto& entry : cases)
    {
        EXPECT_EQ(RowOf(entry.name), entry.row) << entry.name;
        EXPECT_STREQ(GetBuiltInBindingName(uint32_t(entry.row)), entry.name.c_str());
    }
    // Translations have no w, so this name is in no row.
    EXPECT_EQ(RowOf("RootT.w"), -1);
    EXPECT_EQ(RowOf(""), -1);
    // The count itself is one past the last row and yields an empty string, not a null pointer.
    EXPECT_STREQ(GetBuiltInBindingName(kBuiltInBindingCount), "");
}

TEST(BuiltInBindingNames, EveryIDIsTheCrcOfItsNameAndTheTableIsSorted)
{
    const BuiltInBindingID* ids = GetBuiltInBindingIDs();
    bool seen[kBuiltInBindingCount] = {};
    for (uint32_t i = 0; i < kBuiltInBindingCount; ++i)
    {
        ASSERT_GE(ids[i].row, 0);
        ASSERT_LT(ids[i].row, int32_t(kBuiltInBindingCount));
        seen[ids[i].row] = true;
        EXPECT_EQ(ids[i].id, ZlibCrc(GetBuiltInBindingName(uint32_t(ids[i].row)))) << ids[i].row;
        // Strictly ascending, so no two names share an ID. Together with the seen flags this makes
        // the table a reordering of all rows.
        if (i > 0)
            EXPECT_LT(ids[i - 1].id, ids[i].id);
    }
    for (bool row : seen)
        EXPECT_TRUE(row);
}

TEST(BuiltInBindingNames, RootAndMotionCurvesAreTheirOwnRowGroups)
{
    TestBlob blob;
    ClipMuscleConstant* constant = blob.New<ClipMuscleConstant>();
    Clip* clip = blob.New<Clip>();
    // Two constant curves, so 0 and 1 are the only curve indices that exist.
    blob.Fill(clip->m_ConstantClip.data, {0.0f, 0.0f});
    constant->m_Clip.Set(clip);
    constant->m_IndexArray[RowOf("RootT.x")] = 0;
    constant->m_IndexArray[RowOf("RootQ.y")] = 1;
    EXPECT_TRUE(HasRootCurves(*constant));
    EXPECT_FALSE(HasMotionCurves(*constant));

    constant->m_IndexArray[RowOf("MotionT.z")] = 1;
    EXPECT_TRUE(HasMotionCurves(*constant));
    // A row naming a curve the clip does not have counts as no curve.
    constant->m_IndexArray[RowOf("MotionT.z")] = 2;
    EXPECT_FALSE(HasMotionCurves(*constant));
    // The lookup reports the missing curve as -1 and does not pass on the stored 2.
    EXPECT_EQ(GetClipCurveForRow(*constant, uint32_t(RowOf("MotionT.z"))), -1);
}
