// Script fields played in process: one class of the content tests' assembly per family, loaded
// through the player's checked script-field read. Each field a content line names holds its
// value; each one no line names holds its constructor's.

#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/Mono/NativeRecordSlot.h"
#include "Tests/ContentPlayer/ContentPlayerWorld.h"
#include "Tests/ContentScripts/ContentFieldFamilies.h"
#include "Tests/ContentScripts/ContentReferenceScripts.h"

using namespace ContentPlayerWorld;

namespace
{
// Loads Level1 once for the whole suite. The tests only read the scripts, so they can share the
// scene and run in any order; one that changed a field would alter what the others see.
class ContentPlayerScriptFields : public testing::Test
{
protected:
    static void SetUpTestSuite() { LoadScene("Level1"); }

    template <class T>
    static T& Script(const char* objectName)
    {
        T* script = FindScript<T>(objectName);
        EXPECT_NE(script, nullptr) << objectName;
        static T none{};
        return script != nullptr ? *script : none;
    }
};
}  // namespace

TEST_F(ContentPlayerScriptFields, TheCheckedReadOfTheScenesReportsNoLayoutMismatch)
{
    // The messages cover the start-up and each scene load so far, Level1 included. The whole text
    // is printed on failure, since the search alone would not show which field was at fault.
    EXPECT_EQ(LoadMessages().find("cannot be read as"), std::string::npos) << LoadMessages();
    EXPECT_EQ(LoadMessages().find("m_OldBaseType"), std::string::npos) << LoadMessages();
}

TEST_F(ContentPlayerScriptFields, NumbersOfEveryWidthHoldTheirValues)
{
    // Several values fit only the exact width and sign of their field: 250 is too large for a
    // signed byte, 60000 for a signed 16-bit number, 4000000000 for a signed 32-bit one, and
    // 18000000000000000000 for a signed 64-bit one. A read with the wrong width or sign would
    // change them.
    const auto& numbers = Script<ContentTests::Numbers>("Numbers");
    EXPECT_EQ(numbers.tiny, -5);
    EXPECT_EQ(numbers.small, 250);
    EXPECT_EQ(numbers.shortValue, -300);
    EXPECT_EQ(numbers.unsignedShort, 60000);
    EXPECT_EQ(numbers.whole, 123456);
    EXPECT_EQ(numbers.unsignedWhole, 4000000000u);
    EXPECT_EQ(numbers.big, -9000000000ll);
    EXPECT_EQ(numbers.unsignedBig, 18000000000000000000ull);
    // 1.5 and 2.25 have exact binary forms, so no rounding of the text enters the comparison.
    EXPECT_FLOAT_EQ(numbers.single, 1.5f);
    EXPECT_DOUBLE_EQ(numbers.precise, 2.25);
    EXPECT_EQ(numbers.letter, u'Q');
    EXPECT_EQ(numbers.kept, 7);
}

TEST_F(ContentPlayerScriptFields, BoolsStringsAndEnumsHoldTheirValues)
{
    EXPECT_TRUE(Script<ContentTests::Flags>("Flags").on);
    EXPECT_TRUE(Script<ContentTests::Flags>("Flags").kept);
    EXPECT_EQ(Text(Script<ContentTests::Texts>("Texts").title), "Hello content world");
    EXPECT_EQ(Text(Script<ContentTests::Texts>("Texts").kept), "constructor");
    const auto& choices = Script<ContentTests::Choices>("Choices");
    // The two enums are written in different ways: mood by its name, "Angry", and size by its
    // number, 200.
    EXPECT_EQ(choices.mood, ContentTests::Mood::Angry);
    EXPECT_EQ(choices.size, ContentTests::Size::Large);
    EXPECT_EQ(choices.kept, ContentTests::Mood::Busy);
}

TEST_F(ContentPlayerScriptFields, ColoursVectorsRotationsRectsAndMasksHoldTheirValues)
{
    const auto& colours = Script<ContentTests::Colours>("Colours");
    EXPECT_FLOAT_EQ(colours.tint.g, 0.5f);
    EXPECT_FLOAT_EQ(colours.tint.b, 0.25f);
    // The packed colour is written as whole numbers, 10,20,30,40 in the order r, g, b, a, while
    // tint is written as fractions.
    EXPECT_EQ(colours.packed.r, 10);
    EXPECT_EQ(colours.packed.a, 40);
    EXPECT_FLOAT_EQ(colours.kept.b, 0.75f);

    const auto& vectors = Script<ContentTests::Vectors>("Vectors");
    EXPECT_FLOAT_EQ(vectors.flat.y, 2.0f);
    // This vector is written with blanks, "1 2 3", and the other two with commas, so both
    // spellings are covered.
    EXPECT_FLOAT_EQ(vectors.place.z, 3.0f);
    EXPECT_FLOAT_EQ(vectors.wide.w, 4.0f);
    EXPECT_FLOAT_EQ(vectors.kept.x, 1.0f);

    // 90 degrees about y.
    const auto& rotations = Script<ContentTests::Rotations>("Rotations");
    // The line "0,90,0" gives angles in degrees, and the field holds a quaternion. Half the angle
    // is 45 degrees, whose sine (y) and cosine (w) are both about 0.7071. The tolerance allows for
    // rounding in the conversion.
    EXPECT_NEAR(rotations.turn.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(rotations.turn.w, std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(rotations.kept.w, 1.0f);

    const auto& areas = Script<ContentTests::Areas>("Areas");
    // The line "1,2,3,4" is read as x, y, width and height, so the last number is a height and not
    // a far edge.
    EXPECT_FLOAT_EQ(areas.area.m_XMin, 1.0f);
    EXPECT_FLOAT_EQ(areas.area.m_Height, 4.0f);
    // "Ships|Default" sets one bit for each layer named: bit 11 for Ships and bit 0 for Default,
    // 2048 + 1 = 2049.
    EXPECT_EQ(areas.hits.m_Mask, (1 << 11) | 1);
    EXPECT_FLOAT_EQ(areas.kept.m_Width, 3.0f);
}

TEST_F(ContentPlayerScriptFields, CurvesAndGradientsHoldTheirKeys)
{
    const auto& curves = Script<ContentTests::Curves>("Curves");
    ASSERT_NE(curves.speed, nullptr);
    // The script field holds a managed object, while the keys are in the native record it refers
    // to, so the check has to go through the slot. The gradient below is reached in the same way.
    AnimationCurve* speed = NativeRecordSlot<AnimationCurve>(reinterpret_cast<XelcorObject*>(curves.speed));
    ASSERT_NE(speed, nullptr);
    ASSERT_EQ(speed->GetKeyCount(), 2);
    // Each key is written as time:value, so "0:0 1:2" gives a second key at time 1 with value 2.
    EXPECT_FLOAT_EQ(speed->GetKey(1).time, 1.0f);
    EXPECT_FLOAT_EQ(speed->GetKey(1).value, 2.0f);
    ASSERT_NE(curves.kept, nullptr);
    AnimationCurve* kept = NativeRecordSlot<AnimationCurve>(reinterpret_cast<XelcorObject*>(curves.kept));
    ASSERT_EQ(kept->GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(kept->GetKey(0).value, 3.0f);

    const auto& gradients = Script<ContentTests::Gradients>("Gradients");
    ASSERT_NE(gradients.fade, nullptr);
    Gradient* fade = NativeRecordSlot<Gradient>(reinterpret_cast<XelcorObject*>(gradients.fade));
    ASSERT_NE(fade, nullptr);
    ASSERT_EQ(fade->ColorKeyCount(), 2);
    // The line gives red at time 0 and blue at time 1, with parts from 0 to 1. The native keys
    // hold them as bytes, so 1 becomes 255.
    EXPECT_EQ(fade->key[0].r, 255);
    EXPECT_EQ(fade->key[1].b, 255);
    // Colour key times are held scaled: time 1 is stored as kTimeScale.
    EXPECT_EQ(fade->ctime[1], Gradient::kTimeScale);
}

TEST_F(ContentPlayerScriptFields, ListsAndRecordListsHoldTheirEntries)
{
    const auto& lists = Script<ContentTests::Lists>("Lists");
    ASSERT_NE(lists.numbers, nullptr);
    ASSERT_EQ(lists.numbers->Length(), 3);
    // The array was written as "1 2 3", so index 2 holds the last entry.
    EXPECT_EQ(lists.numbers->Data()[2], 3);
    ASSERT_NE(lists.names, nullptr);
    ASSERT_EQ(lists.names->get_Count(), 2);
    EXPECT_EQ(Text(lists.names->get_Item(1)), "Bob");
    ASSERT_NE(lists.lines, nullptr);
    ASSERT_EQ(lists.lines->get_Count(), 2);
    EXPECT_EQ(Text(lists.lines->get_Item(0)), "First line");
    ASSERT_NE(lists.points, nullptr);
    ASSERT_EQ(lists.points->Length(), 2);
    // Blanks part the entries and commas part the numbers within one: "0,0,1 0,1,0" is two points,
    // and the second has y 1.
    EXPECT_FLOAT_EQ(lists.points->Data()[1].y, 1.0f);
    ASSERT_NE(lists.kept, nullptr);
    ASSERT_EQ(lists.kept->get_Count(), 2);
    EXPECT_EQ(lists.kept->get_Item(0), 4);

    // pools[1] set field by field made pools[0] a new record with its constructor's values but the one set.
    const auto& records = Script<ContentTests::Records>("Records");
    ASSERT_NE(records.pools, nullptr);
    ASSERT_EQ(records.pools->get_Count(), 2);
    ContentTests::PoolSettings* first = records.pools->get_Item(0);
    ContentTests::PoolSettings* second = records.pools->get_Item(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->grows);
    EXPECT_EQ(first->preloadCount, 1);
    // The scene names pools[1] before pools[0], so the list has to grow to two entries at the
    // first line and keep both in index order.
    EXPECT_EQ(second->preloadCount, 10);
    EXPECT_EQ(Text(second->name), "Bullets");
    EXPECT_TRUE(second->grows);
    EXPECT_FLOAT_EQ(records.range.low, 1.0f);
    EXPECT_FLOAT_EQ(records.range.high, 2.0f);
    // Only the name inside main is given, and that alone is enough for the record to be there.
    ASSERT_NE(records.main, nullptr);
    EXPECT_EQ(Text(records.main->name), "Main");
}

TEST_F(ContentPlayerScriptFields, EachReferenceKindReachesItsObject)
{
    const auto& references = Script<ContentTests::References>("Refs");
    EXPECT_EQ(references.target, Find("Floor"));
    ASSERT_NE(references.place, nullptr);
    // "@Left/Body" is a path into a placed prefab copy. Right has a Body too, so the parent is
    // checked as well as the name.
    EXPECT_EQ(Text(references.place->get_gameObject()->get_name()), "Body");
    EXPECT_EQ(references.place->get_parent(), Find("Left")->get_transform());
    // The line names an object, "@Numbers", but the field's type is a script, so the reference
    // ends at that script on the object.
    EXPECT_EQ(references.numbers, FindScript<ContentTests::Numbers>("Numbers"));
    ASSERT_NE(references.clip, nullptr);
    EXPECT_EQ(Text(references.clip->get_name()), "Beep");
    ASSERT_NE(references.sprite, nullptr);
    // The sprite and the texture are both called Dot; the "sprite:" and "texture:" prefixes tell
    // them apart.
    EXPECT_EQ(Text(references.sprite->get_name()), "Dot");
    ASSERT_NE(references.texture, nullptr);
    EXPECT_EQ(Text(references.texture->get_name()), "Dot");
    ASSERT_NE(references.material, nullptr);
    EXPECT_EQ(Text(references.material->get_name()), "Plain");
    ASSERT_NE(references.settings, nullptr);
    // Level 9 is set by the asset named Local, so it cannot be mistaken for the constructor's 1.
    EXPECT_EQ(references.settings->level, 9);
    EXPECT_EQ(references.font, nullptr) << "no line names it";
}
