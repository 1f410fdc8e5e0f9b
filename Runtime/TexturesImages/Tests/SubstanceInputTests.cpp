/*
 * Checks how a SubstanceInput takes a new value, how it comes back from its stored form, and when
 * an animation time is due to be written. The helpers build integer and enumeration inputs, and
 * StoredAfter runs one value through StoreNewValue on a copy, so that a table can list the rules
 * case by case. Changes are observed through the return value and the flags, which both
 * StoreNewValue and a read can set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TexturesImages/Procedural/ProceduralAnimationTime.h"
#include "Runtime/TexturesImages/Procedural/SubstanceInput.h"

namespace
{
SubstanceInput IntegerInput(bool clamp, float minimum, float maximum)
{
    SubstanceInput input;
    input.internalType = 4;
    input.flags = clamp ? kSubstanceInputClamp : 0;
    input.minimum = minimum;
    input.maximum = maximum;
    return input;
}

SubstanceInput EnumInput(std::vector<int32_t> items)
{
    SubstanceInput input;
    input.type = kSubstanceInputTypeEnum;
    input.internalType = 4;
    input.flags = 0;
    for (int32_t item : items)
        input.enumValues.push_back({item, "item"});
    return input;
}

float StoredAfter(SubstanceInput input, float value)
{
    const float scalars[4] = {value, 0, 0, 0};
    // The second argument is a texture's instance ID; the inputs here have none.
    input.StoreNewValue(scalars, 0);
    return input.value.scalar[0];
}
}  // namespace

TEST(SubstanceInputValue, NewValuesFollowTheInputsRules)
{
    struct Case
    {
        const char* what;
        SubstanceInput input;
        float given;
        float stored;
    };
    SubstanceInput clampedFloat;
    clampedFloat.internalType = 0;
    clampedFloat.flags = kSubstanceInputClamp;
    clampedFloat.minimum = -1.0f;
    clampedFloat.maximum = 2.0f;
    // Integer bounds lose their fraction, so 1.9 and 8.9 act as 1 and 8. With crossed bounds 5 and
    // 3, a 4 is raised to 5 and not lowered again to 3, so a value gets one bound at most.
    // Rounding agrees with adding 0.5 and truncating: 2.5 becomes 3, and -2.5 becomes -2.
    const Case cases[] = {
        {"clamped integer above", IntegerInput(true, 1.9f, 8.9f), 9.6f, 8.0f},
        {"clamped integer below", IntegerInput(true, 1.9f, 8.9f), -3.0f, 1.0f},
        {"crossed bounds below the minimum", IntegerInput(true, 5.0f, 3.0f), 4.0f, 5.0f},
        {"crossed bounds above", IntegerInput(true, 5.0f, 3.0f), 6.0f, 3.0f},
        {"integer rounds half up", IntegerInput(false, 0, 0), 2.5f, 3.0f},
        {"negative half truncates", IntegerInput(false, 0, 0), -2.5f, -2.0f},
        {"enumeration without the item", EnumInput({0, 1}), 2.7f, 0.0f},
        {"enumeration with the truncated item", EnumInput({2, 5}), 2.7f, 2.7f},
        {"clamped float below", clampedFloat, -5.0f, -1.0f},
        {"clamped float above", clampedFloat, 7.0f, 2.0f},
        {"clamped float inside", clampedFloat, 0.25f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredAfter(c.input, c.given), c.stored) << c.what;

    // A NaN is unequal to itself, so this case cannot sit in the table above with its EXPECT_EQ.
    EXPECT_TRUE(std::isnan(StoredAfter(clampedFloat, NAN))) << "a NaN stays";
}

TEST(SubstanceInputValue, OnlyADifferentValueOrATextureCountsAsAChange)
{
    SubstanceInput colour;
    colour.internalType = 2;
    colour.flags = 0;
    const float value[4] = {0.1f, 0.2f, 0.3f, 0.9f};
    EXPECT_TRUE(colour.StoreNewValue(value, 0));
    EXPECT_EQ(colour.flags, uint32_t(kSubstanceInputChanged));
    // Cleared by hand, or the next call could not show that it leaves the mark unset.
    colour.flags = 0;
    const float sameFirstThree[4] = {0.1f, 0.2f, 0.3f, 0.5f};
    EXPECT_FALSE(colour.StoreNewValue(sameFirstThree, 0)) << "only the type's components are compared";
    EXPECT_EQ(colour.flags, 0u);
    // The fourth number is not copied either: 0.9 was given first and the component is still 0.
    EXPECT_EQ(colour.value.scalar[3], 0.0f);

    SubstanceInput image;
    image.internalType = kSubstanceInternalTypeImage;
    image.flags = 0;
    EXPECT_FALSE(image.StoreNewValue(value, 0)) << "an image without a texture type has no components";

    SubstanceInput texture;
    texture.type = kSubstanceInputTypeTexture;
    texture.internalType = kSubstanceInternalTypeImage;
    texture.value.texture.SetInstanceID(42);
    texture.flags = 0;
    // The ID given equals the one held, so comparing IDs alone would have returned false.
    EXPECT_TRUE(texture.StoreNewValue(value, 42)) << "its own texture again";
    EXPECT_EQ(texture.value.texture.GetInstanceID(), 42);
    EXPECT_TRUE(texture.flags & kSubstanceInputChanged);
}

TEST(SubstanceInputStoredForm, ReadingMarksTheInputDirtyAndReplacesItsSets)
{
    SubstanceInput written;
    written.name = "tint";
    written.type = 3;
    written.internalType = 2;
    written.internalIdentifier = 101;
    written.value.scalar[1] = 0.5f;
    written.componentLabels = {"R", "G", "B"};
    written.flags = kSubstanceInputClamp | kSubstanceInputAlwaysHint | kSubstanceInputChanged;
    written.alteredTexturesUID = {7, 9};
    written.enumValues = {{3, "three"}};
    std::vector<uint8_t> bytes = WriteTransferBytes(written);

    SubstanceInput read;
    // Filled beforehand: a read that merged the sets would end with 1, 2, 3, 7 and 9.
    read.alteredTexturesUID = {1, 2, 3};
    // The read has to use up exactly the bytes written, so a field of the wrong size shows here
    // before the values are compared.
    ASSERT_EQ(ReadTransferBytes<StreamReadTransfer>(read, bytes), bytes.size());
    EXPECT_EQ(read.name, "tint");
    EXPECT_EQ(read.internalIdentifier, 101u);
    EXPECT_EQ(read.value.scalar[1], 0.5f);
    EXPECT_EQ(read.componentLabels.size(), 3u);
    // The always-hint bit was written but is gone after the read, the clamp and changed bits
    // survive, and the dirty bit is new.
    EXPECT_EQ(read.flags, uint32_t(kSubstanceInputClamp | kSubstanceInputChanged | kSubstanceInputDirty));
    EXPECT_EQ(read.alteredTexturesUID, (std::set<uint32_t>{7, 9}));
    ASSERT_EQ(read.enumValues.size(), 1u);
    EXPECT_EQ(read.enumValues[0].text, "three");
}

TEST(SubstanceInputValue, AnimationTimeIsWrittenAtTheUpdateRateOrWhenTimeGoesBack)
{
    float last = 0.0f;
    std::vector<float> written;
    // 0.05 is written, 0.08 comes too soon after it, 0.1 is far enough from 0.05, and 0.02 lies
    // before the last written time and so is written at once.
    for (float t : {0.05f, 0.08f, 0.1f, 0.02f})
        if (ShouldWriteAnimationTime(42, last, t))
        {
            written.push_back(t);
            // Moves just on a write, so the gap to 0.1 is measured from 0.05 and not from the
            // skipped 0.08.
            last = t;
        }
    EXPECT_EQ(written, (std::vector<float>{0.05f, 0.1f, 0.02f}));
    // A rate of zero or below turns the writing off, even after a long gap or when time goes back.
    EXPECT_FALSE(ShouldWriteAnimationTime(0, 0.0f, 5.0f));
    EXPECT_FALSE(ShouldWriteAnimationTime(-1, 1.0f, 0.0f));
}
