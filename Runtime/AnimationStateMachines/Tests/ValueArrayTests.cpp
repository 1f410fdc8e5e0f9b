#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "Runtime/AnimationStateMachines/Math/Quaternion.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
class ValueArrayTest : public testing::Test
{
protected:
    ~ValueArrayTest() override
    {
        DestroyValueArrayMask(touched, heap);
        DestroyValueArrayWeights(weights, heap);
        for (ValueArray* values : created)
            DestroyValueArray(values, heap);
        for (ValueArrayMask* mask : masks)
            DestroyValueArrayMask(mask, heap);
    }
    ValueArray* Values(const ValueArrayConstant* constant)
    {
        created.push_back(CreateValueArray(constant, heap));
        return created.back();
    }
    ValueArrayMask* Mask(const ValueArrayConstant* constant, bool value)
    {
        masks.push_back(CreateValueArrayMask(constant, heap));
        ValueArrayMaskFill(*masks.back(), value);
        return masks.back();
    }
    void StartMixer(const ValueArrayConstant* constant)
    {
        touched = CreateValueArrayMask(constant, heap);
        weights = CreateValueArrayWeights(constant, heap);
    }

    TestBlob blob;
    kinetra::memory::KinetraAllocator heap{kMemAnimation};
    std::vector<ValueArray*> created;
    std::vector<ValueArrayMask*> masks;
    ValueArrayMask* touched = nullptr;
    ValueArrayWeights* weights = nullptr;
};
}  // namespace

TEST_F(ValueArrayTest, ValuesAreSizedByTypeCodeWithTriggersAmongTheBoolsAndUnknownCodesTakingNothing)
{
    ValueArrayConstant* constant = blob.Parameters({{1, kFloatType}, {2, kTriggerType}, {3, 5}, {4, kQuaternionType}});
    ValueArray* values = Values(constant);
    EXPECT_EQ(values->m_FloatCount, 1u);
    EXPECT_EQ(values->m_BoolCount, 1u);
    EXPECT_EQ(values->m_IntCount + values->m_PositionCount + values->m_ScaleCount, 0u);
    EXPECT_TRUE(values->m_IntValues.IsNull());
    ASSERT_EQ(values->m_QuaternionCount, 1u);
    EXPECT_EQ(values->m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_FALSE(values->m_BoolValues[0]);
    ValueArrayMask* mask = CreateValueArrayMask(constant, heap);
    EXPECT_EQ(mask->m_BoolCount, 0u);
    EXPECT_EQ(mask->m_FloatCount, 1u);
    DestroyValueArrayMask(mask, heap);
}

TEST_F(ValueArrayTest, TheHeaviestIntSourceWinsAndTheFirstStaysOnEqualOrLowerWeight)
{
    struct Case
    {
        float first;
        float second;
        int32_t expected;
    };
    const Case kCases[] = {{0.3f, 0.5f, 20}, {0.5f, 0.3f, 10}, {0.4f, 0.4f, 10}};
    ValueArrayConstant* constant = blob.Parameters({{1, kIntType}});
    for (const Case& c : kCases)
    {
        ValueArray* acc = Values(constant);
        ValueArray* a = Values(constant);
        ValueArray* b = Values(constant);
        a->m_IntValues[0] = 10;
        b->m_IntValues[0] = 20;
        ValueArrayMask* all = Mask(constant, true);
        StartMixer(constant);
        ValueArrayAccumulate(*acc, *weights, *touched, *a, *all, c.first);
        ValueArrayAccumulate(*acc, *weights, *touched, *b, *all, c.second);
        EXPECT_EQ(acc->m_IntValues[0], c.expected) << c.first << " then " << c.second;
        DestroyValueArrayMask(touched, heap);
        DestroyValueArrayWeights(weights, heap);
        touched = nullptr;
        weights = nullptr;
    }
}

TEST_F(ValueArrayTest, FinishingWithDefaultsFillsTheMissingWeightAndNormalisesQuaternions)
{
    ValueArrayConstant* constant = blob.Parameters({{1, kFloatType}, {2, kQuaternionType}});
    ValueArray* acc = Values(constant);
    ValueArray* source = Values(constant);
    ValueArray* defaults = Values(constant);
    source->m_FloatValues[0] = 2.0f;
    defaults->m_FloatValues[0] = 5.0f;
    source->m_QuaternionValues[0] = float4(0, 0, 0, -1);
    StartMixer(constant);
    ValueArrayAccumulate(*acc, *weights, *touched, *source, *Mask(constant, true), 0.3f);
    ValueArrayAccumulateFinish(*acc, *touched, *weights, defaults);
    EXPECT_NEAR(acc->m_FloatValues[0], 4.1f, 1e-6f);
    EXPECT_NEAR(std::fabs(acc->m_QuaternionValues[0].w), 1.0f, 1e-6f);
}

TEST_F(ValueArrayTest, OppositeHemisphereQuaternionsSumToTheSameRotation)
{
    ValueArrayConstant* constant = blob.Parameters({{1, kQuaternionType}});
    ValueArray* acc = Values(constant);
    ValueArray* a = Values(constant);
    ValueArray* b = Values(constant);
    b->m_QuaternionValues[0] = float4(0, 0, 0, -1);
    ValueArrayMask* all = Mask(constant, true);
    StartMixer(constant);
    ValueArrayAccumulate(*acc, *weights, *touched, *a, *all, 0.5f);
    ValueArrayAccumulate(*acc, *weights, *touched, *b, *all, 0.5f);
    ValueArrayAccumulateFinish(*acc, *touched, *weights, nullptr);
    EXPECT_EQ(acc->m_QuaternionValues[0], float4(0, 0, 0, 1));
}

TEST_F(ValueArrayTest, BlendingIntsAndScalesFollowsTheWeightAndTheAdditiveFlag)
{
    struct Case
    {
        bool additive;
        float weight;
        int32_t expectedInt;
        float expectedScale;
        float expectedFloat;
    };
    const Case kCases[] = {
        {false, 0.3f, 1, 2.3f, 2.3f},
        {false, 0.7f, 9, 2.7f, 2.7f},
        {true, 0.3f, 1, 2.9f, 2.9f},
        {false, 1.0f, 9, 3.0f, 3.0f},
    };
    ValueArrayConstant* constant = blob.Parameters({{1, kIntType}, {2, kScaleType}, {3, kFloatType}});
    for (const Case& c : kCases)
    {
        ValueArray* base = Values(constant);
        ValueArray* layer = Values(constant);
        ValueArray* destination = Values(constant);
        base->m_IntValues[0] = 1;
        layer->m_IntValues[0] = 9;
        base->m_ScaleValues[0] = float4(2, 2, 2, 1);
        layer->m_ScaleValues[0] = float4(3, 3, 3, 1);
        base->m_FloatValues[0] = 2.0f;
        layer->m_FloatValues[0] = 3.0f;
        ValueArrayMask* pending = Mask(constant, true);
        ValueArrayBlend(*base, *layer, *Mask(constant, true), c.additive, *destination, *pending, c.weight);
        EXPECT_EQ(destination->m_IntValues[0], c.expectedInt) << c.weight;
        EXPECT_NEAR(destination->m_ScaleValues[0].x, c.expectedScale, 1e-6f) << c.weight << " " << c.additive;
        EXPECT_NEAR(destination->m_FloatValues[0], c.expectedFloat, 1e-6f) << c.weight << " " << c.additive;
        EXPECT_FALSE(pending->m_IntValues[0]);
    }
}

TEST_F(ValueArrayTest, UnmaskedElementsKeepTheDestinationAndThePendingFlag)
{
    ValueArrayConstant* constant = blob.Parameters({{1, kFloatType}});
    ValueArray* base = Values(constant);
    ValueArray* layer = Values(constant);
    ValueArray* destination = Values(constant);
    layer->m_FloatValues[0] = 5.0f;
    destination->m_FloatValues[0] = 7.0f;
    ValueArrayMask* pending = Mask(constant, true);
    ValueArrayBlend(*base, *layer, *Mask(constant, false), false, *destination, *pending, 1.0f);
    EXPECT_EQ(destination->m_FloatValues[0], 7.0f);
    EXPECT_TRUE(pending->m_FloatValues[0]);
}

TEST_F(ValueArrayTest, CopiesTakeTheSmallerCountAndMapCopiesNeedEqualTypes)
{
    ValueArrayConstant* small = blob.Parameters({{1, kFloatType}});
    ValueArrayConstant* large = blob.Parameters({{1, kFloatType}, {2, kFloatType}, {3, kIntType}});
    ValueArray* from = Values(large);
    ValueArray* to = Values(small);
    from->m_FloatValues[0] = 1.5f;
    from->m_FloatValues[1] = 2.5f;
    from->m_IntValues[0] = 4;
    ValueArrayCopy(*from, *to);
    EXPECT_EQ(to->m_FloatValues[0], 1.5f);
    const int32_t toFrom[] = {1};
    ValueArrayCopyByDestinationMap(*large, *from, *small, *to, toFrom);
    EXPECT_EQ(to->m_FloatValues[0], 2.5f);
    const int32_t intToFloat[] = {2};
    ValueArrayCopyByDestinationMap(*large, *from, *small, *to, intToFloat);
    EXPECT_EQ(to->m_FloatValues[0], 2.5f);
    const int32_t sourceMap[] = {-1, 0, -1};
    to->m_FloatValues[0] = 0.0f;
    ValueArrayCopyBySourceMap(*large, *from, *small, *to, sourceMap);
    EXPECT_EQ(to->m_FloatValues[0], 2.5f);
}

TEST_F(ValueArrayTest, FindValueIndexGivesTheFirstMatchOrMinusOne)
{
    ValueArrayConstant* constant = blob.Parameters({{7, kFloatType}, {9, kIntType}, {7, kIntType}});
    EXPECT_EQ(FindValueIndex(nullptr, 7), -1);
    EXPECT_EQ(FindValueIndex(constant, 7), 0);
    EXPECT_EQ(FindValueIndex(constant, 9), 1);
    EXPECT_EQ(FindValueIndex(constant, 8), -1);
    EXPECT_EQ(FindValueIndex(blob.Parameters({}), 7), -1);
}

TEST(PredefinedValueIDTest, EveryIDIsTheStandardCrcOfItsName)
{
    const PredefinedValueName* table = GetPredefinedIDTable();
    for (uint32_t i = 0; i < kPredefinedValueCount; ++i)
    {
        const uint32_t expected =
            uint32_t(crc32(0, reinterpret_cast<const Bytef*>(table[i].name), uInt(std::strlen(table[i].name))));
        EXPECT_EQ(GetPredefinedID(i), expected) << table[i].name;
    }
    EXPECT_STREQ(table[kGravityWeightPredefinedIndex].name, "GravityWeight");
    EXPECT_STREQ(table[0].name, "T");
    EXPECT_STREQ(table[102].name, "DynamicCurve");
}
