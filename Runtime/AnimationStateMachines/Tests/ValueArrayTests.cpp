/*
 * Tests the arrays that hold animated values by type: creating them, accumulating weighted
 * sources, finishing with defaults, blending layers, copying through index maps and looking up
 * IDs. The first half uses one or two elements with results worked out by hand. The second half
 * mixes 53 elements of each type and compares them bit for bit with plain loops that state the
 * rule for a single element. The mixer calls share state: the accumulated values, their weights
 * and the touched mask have to be carried together from the first source to the finish.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "Runtime/AnimationStateMachines/Math/Quaternion.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

using namespace kinetra::animation;
using kinetra::math::float4;

namespace
{
// Owns what its helpers create and releases it after the test through the same heap. Constants
// come from the blob and are not destroyed one by one.
class ValueArrayTest : public testing::Test
{
protected:
    ~ValueArrayTest() override
    {
        // Tests that start no mixer leave both pointers null, and so do those that have already
        // released them.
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
    // Every element of the mask gets the same flag; tests that need a pattern write over it
    // afterwards.
    ValueArrayMask* Mask(const ValueArrayConstant* constant, bool value)
    {
        masks.push_back(CreateValueArrayMask(constant, heap));
        ValueArrayMaskFill(*masks.back(), value);
        return masks.back();
    }
    // Replaces both pointers without releasing the old ones. A test that starts a mixer repeatedly
    // must destroy the previous pair first.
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
    // Type code 5 matches no section, so that entry adds to no count. The trigger takes a bool
    // slot, which makes one bool although no bool was declared.
    ValueArrayConstant* constant = blob.Parameters({{1, kFloatType}, {2, kTriggerType}, {3, 5}, {4, kQuaternionType}});
    ValueArray* values = Values(constant);
    EXPECT_EQ(values->m_FloatCount, 1u);
    EXPECT_EQ(values->m_BoolCount, 1u);
    EXPECT_EQ(values->m_IntCount + values->m_PositionCount + values->m_ScaleCount, 0u);
    // A section with no elements has a null pointer, so the count must be looked at before the
    // data.
    EXPECT_TRUE(values->m_IntValues.IsNull());
    ASSERT_EQ(values->m_QuaternionCount, 1u);
    // New quaternions start as the identity and not as zero.
    EXPECT_EQ(values->m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_FALSE(values->m_BoolValues[0]);
    ValueArrayMask* mask = CreateValueArrayMask(constant, heap);
    // The trigger has a value but no mask element, so the bool sections of values and mask differ
    // in length.
    EXPECT_EQ(mask->m_BoolCount, 0u);
    EXPECT_EQ(mask->m_FloatCount, 1u);
    DestroyValueArrayMask(mask, heap);
}

// Ints can't be averaged, so the accumulator keeps the value of the heaviest source so far. A
// later source must be strictly heavier to replace it, as the case of 0.4 against 0.4 shows.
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
        // The next round calls StartMixer again, which would lose this pair. The nulls keep the
        // destructor from destroying it a second time after the last round.
        DestroyValueArrayMask(touched, heap);
        DestroyValueArrayWeights(weights, heap);
        touched = nullptr;
        weights = nullptr;
    }
}

// The weight missing to one is made up from the defaults: 0.3 * 2 + 0.7 * 5 = 4.1.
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
    // The source has w at -1 and the default at 1. They stand for the same rotation, so the length
    // must come out as one and the sign is left open.
    EXPECT_NEAR(std::fabs(acc->m_QuaternionValues[0].w), 1.0f, 1e-6f);
}

TEST_F(ValueArrayTest, OppositeHemisphereQuaternionsSumToTheSameRotation)
{
    ValueArrayConstant* constant = blob.Parameters({{1, kQuaternionType}});
    ValueArray* acc = Values(constant);
    ValueArray* a = Values(constant);
    ValueArray* b = Values(constant);
    // Minus identity is the same rotation as the identity in a. Added as it stands at half weight,
    // it would cancel a's half to zero; it has to be flipped first to give the identity.
    b->m_QuaternionValues[0] = float4(0, 0, 0, -1);
    ValueArrayMask* all = Mask(constant, true);
    StartMixer(constant);
    ValueArrayAccumulate(*acc, *weights, *touched, *a, *all, 0.5f);
    ValueArrayAccumulate(*acc, *weights, *touched, *b, *all, 0.5f);
    // Without defaults the finish fills in no missing weight, but it still normalises.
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
    // The base holds 1, 2 and 2 for int, scale and float, the layer 9, 3 and 3. A plain blend at
    // 0.3 gives 2 + 0.3 * (3 - 2) = 2.3, an additive one 2 + 0.3 * 3 = 2.9. The int is not mixed
    // but taken from one side: the base at 0.3, the layer at 0.7 and at 1.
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
        // While an element is pending, the blend starts from the base and ignores what the
        // destination holds.
        ValueArrayMask* pending = Mask(constant, true);
        ValueArrayBlend(*base, *layer, *Mask(constant, true), c.additive, *destination, *pending, c.weight);
        EXPECT_EQ(destination->m_IntValues[0], c.expectedInt) << c.weight;
        EXPECT_NEAR(destination->m_ScaleValues[0].x, c.expectedScale, 1e-6f) << c.weight << " " << c.additive;
        EXPECT_NEAR(destination->m_FloatValues[0], c.expectedFloat, 1e-6f) << c.weight << " " << c.additive;
        // Writing an element clears its pending flag, so a further layer would build on the result
        // and not on the base again.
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
    // Full weight has no effect where the layer's mask is clear. The flag has to stay set, since a
    // later layer must still start from the base there.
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
    // The source has two floats and an int, the destination a single float. The copy stops at the
    // shorter section and does not write past it.
    ValueArrayCopy(*from, *to);
    EXPECT_EQ(to->m_FloatValues[0], 1.5f);
    // Indexed by destination entry, giving the source entry to read: destination 0 takes source 1,
    // which is 2.5.
    const int32_t toFrom[] = {1};
    ValueArrayCopyByDestinationMap(*large, *from, *small, *to, toFrom);
    EXPECT_EQ(to->m_FloatValues[0], 2.5f);
    // Source entry 2 is an int and the destination a float, so nothing is converted and the
    // earlier 2.5 remains.
    const int32_t intToFloat[] = {2};
    ValueArrayCopyByDestinationMap(*large, *from, *small, *to, intToFloat);
    EXPECT_EQ(to->m_FloatValues[0], 2.5f);
    // The reverse direction: indexed by source entry, giving the destination entry, with -1 for
    // entries that are not copied. Source 1 goes to destination 0.
    const int32_t sourceMap[] = {-1, 0, -1};
    // Cleared first, because the destination already held the 2.5 that the copy is expected to
    // write.
    to->m_FloatValues[0] = 0.0f;
    ValueArrayCopyBySourceMap(*large, *from, *small, *to, sourceMap);
    EXPECT_EQ(to->m_FloatValues[0], 2.5f);
}

TEST_F(ValueArrayTest, FindValueIndexGivesTheFirstMatchOrMinusOne)
{
    // ID 7 occurs twice with different types. The lookup goes by ID alone and stops at the first,
    // entry 0.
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
        // The checksum covers the characters of the name without the terminating zero; including
        // it would change every ID.
        const uint32_t expected =
            uint32_t(crc32(0, reinterpret_cast<const Bytef*>(table[i].name), uInt(std::strlen(table[i].name))));
        EXPECT_EQ(GetPredefinedID(i), expected) << table[i].name;
    }
    EXPECT_STREQ(table[kGravityWeightPredefinedIndex].name, "GravityWeight");
    EXPECT_STREQ(table[0].name, "T");
    EXPECT_STREQ(table[102].name, "DynamicCurve");
}

namespace
{
// Enough values for three blocks of 16 floats and thirteen of four vectors, each with a tail.
constexpr uint32_t kMixCount = 53;

// Masks in runs of 16: all set, scattered, all clear, starting `phase` runs in; so the blocks of
// a mix meet every combination of full, empty and partial masks.
bool MixFlag(uint32_t i, uint32_t phase)
{
    // The 53 elements form runs 0 to 15, 16 to 31, 32 to 47 and a tail of five. Phase 0 makes
    // these set, scattered, clear and set; phase 1 makes them scattered, clear, set and scattered.
    switch ((i / 16 + phase) % 3)
    {
        case 0: return true;
        // The unsigned product wraps, which is well defined, and one of its bits gives a pattern
        // that is irregular yet the same on every run.
        case 1: return ((i * 2654435761u) >> 13) & 1u;
        default: return false;
    }
}

// Comparing bits tells -0 from +0 and lets identical NaNs match, neither of which float comparison
// does. The copy through memcpy avoids reading the float through a pointer of another type.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Per-element copies of the sections a mix touches.
struct PlainValues
{
    std::vector<float> floats;
    std::vector<float4> positions, quaternions, scales;
};

PlainValues Plain(const ValueArray& values)
{
    // Copies the ranges out, so later changes to the array don't reach the plain values and the
    // two can be advanced separately.
    return PlainValues{{values.m_FloatValues.Get(), values.m_FloatValues.Get() + values.m_FloatCount},
                       {values.m_PositionValues.Get(), values.m_PositionValues.Get() + values.m_PositionCount},
                       {values.m_QuaternionValues.Get(), values.m_QuaternionValues.Get() + values.m_QuaternionCount},
                       {values.m_ScaleValues.Get(), values.m_ScaleValues.Get() + values.m_ScaleCount}};
}

// Every value of the array bit for bit as the plain copies.
void ExpectSameBits(const ValueArray& values, const PlainValues& plain, const char* step)
{
    auto same4 = [](const float4& a, const float4& b) {
        return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z) && Bits(a.w) == Bits(b.w);
    };
    // Relies on all four sections having kMixCount elements, as the constant in ValueArrayMixTest
    // gives them. Int and bool sections are not compared.
    for (uint32_t i = 0; i < kMixCount; ++i)
    {
        EXPECT_EQ(Bits(values.m_FloatValues[i]), Bits(plain.floats[i])) << step << " float " << i;
        EXPECT_TRUE(same4(values.m_PositionValues[i], plain.positions[i])) << step << " position " << i;
        EXPECT_TRUE(same4(values.m_QuaternionValues[i], plain.quaternions[i])) << step << " quaternion " << i;
        EXPECT_TRUE(same4(values.m_ScaleValues[i], plain.scales[i])) << step << " scale " << i;
    }
}

// Supplies four inputs and four masks over the same constant. The patterns depend on element and
// input number alone, so a failure repeats exactly.
class ValueArrayMixTest : public ValueArrayTest
{
protected:
    ValueArrayMixTest()
    {
        constant = blob.New<ValueArrayConstant>();
        kinetra::ResizeBlobArray(constant->m_ValueArray, blob.allocator, 4 * kMixCount);
        const uint32_t types[] = {kFloatType, kPositionType, kQuaternionType, kScaleType};
        uint32_t entry = 0;
        // The entries of one type lie next to each other. The entry number runs on through all the
        // types while the index i starts again at 0 for each.
        for (uint32_t type : types)
        {
            for (uint32_t i = 0; i < kMixCount; ++i, ++entry)
                constant->m_ValueArray[entry] = ValueConstant{entry, 0, type, i};
        }
        for (uint32_t n = 0; n < 4; ++n)
        {
            inputs[n] = Values(constant);
            masks[n] = Mask(constant, false);
            for (uint32_t i = 0; i < kMixCount; ++i)
            {
                // The remainder lies in 0 to 22, so v runs from about -1.9 to 1.9. The conversion
                // to int32_t comes before the subtraction, since unsigned arithmetic would wrap
                // instead of going negative.
                const float v = float(int32_t((i * 37 + n * 11) % 23) - 11) * 0.173f;
                inputs[n]->m_FloatValues[i] = v;
                inputs[n]->m_PositionValues[i] = float4(v, -v, 2.0f * v, 0.5f);
                inputs[n]->m_ScaleValues[i] = float4(1.0f + v, 1.0f, 1.0f - v, 1.0f);
                // Both hemispheres, and in the blends' base now and then a zero or a tiny quaternion
                // (whose squared length underflows): a zero weight leaves them so, and normalising
                // them takes the unrefined estimate of the reciprocal length.
                const float4 q = float4(v, 0.3f * float(n), -0.2f, (i + n) % 3 == 0 ? -0.8f : 0.9f);
                // Elements 7, 21, 35 and 49 get the tiny quaternion, the other multiples of 7 the
                // zero one. Only input 0, the base of the blends, uses them.
                const float4 degenerate = i % 14 == 7 ? float4(1e-30f, 0, 0, 0) : float4(0, 0, 0, 0);
                inputs[n]->m_QuaternionValues[i] =
                    n == 0 && i % 7 == 0 ? degenerate : kinetra::math::QuaternionNormalize(q);
                // The last input covers everything, so touched and pending flags meet full blocks too.
                const bool flag = n == 3 || MixFlag(i, n);
                // The four sections share one pattern, so a mistake in a single type stands out
                // against the others.
                masks[n]->m_FloatValues[i] = masks[n]->m_PositionValues[i] = flag;
                masks[n]->m_QuaternionValues[i] = masks[n]->m_ScaleValues[i] = flag;
            }
        }
    }
    ValueArrayConstant* constant = nullptr;
    ValueArray* inputs[4] = {};
    // Hides the vector of the same name in the base class. Mask still records its results in that
    // vector, so the base destructor releases these and nothing may be destroyed through this
    // array.
    ValueArrayMask* masks[4] = {};
};

// The element rule of a mixer: an untouched value starts from zero value and weight.
template <class T, class Add>
void PlainAccumulate(std::vector<T>& acc, std::vector<float>& weights, std::vector<bool>& touched, const T* source,
                     const bool* mask, float weight, Add add)
{
    // The add callback carries the one difference between types: quaternions are aligned before
    // they are added, the rest are summed directly. Elements outside the mask keep their value,
    // weight and touched flag.
    for (uint32_t i = 0; i < kMixCount; ++i)
    {
        if (!mask[i])
            continue;
        if (!touched[i])
        {
            weights[i] = 0.0f;
            acc[i] = T();
            touched[i] = true;
        }
        weights[i] += weight;
        acc[i] = add(acc[i], source[i], weight);
    }
}

// The element rule of a layer: from the base while pending, else from what the destination has.
template <class T, class Mix>
void PlainBlend(const T* base, const T* layer, const bool* mask, std::vector<T>& destination,
                std::vector<bool>& pending, Mix mix)
{
    // The flag is read before it is cleared, so the first layer to reach an element mixes with the
    // base and the following ones with the result so far.
    for (uint32_t i = 0; i < kMixCount; ++i)
    {
        if (!mask[i])
            continue;
        destination[i] = mix(pending[i] ? base[i] : destination[i], layer[i]);
        pending[i] = false;
    }
}
}  // namespace

TEST_F(ValueArrayMixTest, AccumulatingAndFinishingMatchThePlainElementRuleBitForBit)
{
    namespace m = kinetra::math;
    // Past one in sum where all four reach, so that a finish meets weights on both sides of one.
    const float kWeights[4] = {0.5f, 0.4f, 0.3f, 0.2f};
    ValueArray* defaults = Values(constant);
    for (uint32_t i = 0; i < kMixCount; ++i)
    {
        defaults->m_FloatValues[i] = 0.5f * float(i);
        defaults->m_PositionValues[i] = float4(1, 2, 3, 0);
        defaults->m_QuaternionValues[i] = float4(0, 0.6f, 0, -0.8f);
    }
    struct Case
    {
        uint32_t inputs;  // the first two have partial masks, the other two full ones
        const ValueArray* defaults;
    };
    // After two inputs, elements 16 to 31 are touched just where input 0 has a scattered flag,
    // because input 1 is clear there. The stale values set below must survive in between.
    const Case kCases[] = {{2, nullptr}, {4, nullptr}, {2, defaults}, {4, defaults}};
    for (const Case& c : kCases)
    {
        const ValueArray* finishDefaults = c.defaults;
        // Stale values, not unit quaternions, where no input reaches: they must stay as they are.
        ValueArray* acc = Values(constant);
        for (uint32_t i = 0; i < kMixCount; ++i)
        {
            acc->m_FloatValues[i] = -3.0f;
            acc->m_QuaternionValues[i] = float4(0.5f, 0.5f, 0.5f, 2.0f);
        }
        StartMixer(constant);
        // Taken after the stale values are written, so both sides start from the same bits.
        PlainValues plain = Plain(*acc);
        std::vector<float> floatWeights(kMixCount), positionWeights(kMixCount), quaternionWeights(kMixCount),
            scaleWeights(kMixCount);
        std::vector<bool> floatTouched(kMixCount), positionTouched(kMixCount), quaternionTouched(kMixCount),
            scaleTouched(kMixCount);
        // The shape of the expression counts: another grouping of the same sum could round
        // differently and fail the bit comparison.
        auto sum = [](auto a, auto b, float w) { return a + w * b; };
        // Alignment is against the sum so far and not against the first source, so the order of
        // the inputs is part of the result.
        auto rotationSum = [](const float4& a, const float4& b, float w) {
            return a + w * m::QuaternionAlignHemisphere(a, b);
        };
        for (uint32_t n = 0; n < c.inputs; ++n)
        {
            // Only the first two inputs are partial, so the last two add to blocks touched in part,
            // and a finish after the first two normalises blocks touched in part.
            const ValueArrayMask& mask = *masks[n < 2 ? n : 3];
            ValueArrayAccumulate(*acc, *weights, *touched, *inputs[n], mask, kWeights[n]);
            const ValueArray& in = *inputs[n];
            PlainAccumulate(plain.floats, floatWeights, floatTouched, in.m_FloatValues.Get(), mask.m_FloatValues.Get(),
                            kWeights[n], sum);
            PlainAccumulate(plain.positions, positionWeights, positionTouched, in.m_PositionValues.Get(),
                            mask.m_PositionValues.Get(), kWeights[n], sum);
            PlainAccumulate(plain.quaternions, quaternionWeights, quaternionTouched, in.m_QuaternionValues.Get(),
                            mask.m_QuaternionValues.Get(), kWeights[n], rotationSum);
            PlainAccumulate(plain.scales, scaleWeights, scaleTouched, in.m_ScaleValues.Get(), mask.m_ScaleValues.Get(),
                            kWeights[n], sum);
            // Compared after each input and not just at the end, so a mismatch shows up at the
            // input that caused it.
            ExpectSameBits(*acc, plain, "accumulate");
            for (uint32_t i = 0; i < kMixCount; ++i)
            {
                EXPECT_EQ(touched->m_FloatValues[i], floatTouched[i]) << n << " " << i;
                EXPECT_EQ(touched->m_QuaternionValues[i], quaternionTouched[i]) << n << " " << i;
                EXPECT_EQ(Bits(weights->m_FloatValues[i]), Bits(floatWeights[i])) << n << " " << i;
                EXPECT_EQ(Bits(weights->m_PositionValues[i]), Bits(positionWeights[i])) << n << " " << i;
                EXPECT_EQ(Bits(weights->m_QuaternionValues[i]), Bits(quaternionWeights[i])) << n << " " << i;
            }
        }
        ValueArrayAccumulateFinish(*acc, *touched, *weights, finishDefaults);
        for (uint32_t i = 0; i < kMixCount; ++i)
        {
            // Defaults go to touched elements with less than full weight. At weight 0.9 the
            // default counts with 0.1; at 1.2 nothing is added, and the sum isn't scaled back
            // either.
            if (finishDefaults != nullptr && floatTouched[i] && floatWeights[i] < 1.0f)
                plain.floats[i] += (1.0f - floatWeights[i]) * finishDefaults->m_FloatValues[i];
            if (finishDefaults != nullptr && positionTouched[i] && positionWeights[i] < 1.0f)
                plain.positions[i] = plain.positions[i] + (1.0f - positionWeights[i]) * finishDefaults->m_PositionValues[i];
            if (finishDefaults != nullptr && scaleTouched[i] && scaleWeights[i] < 1.0f)
                plain.scales[i] = plain.scales[i] + (1.0f - scaleWeights[i]) * finishDefaults->m_ScaleValues[i];
            // Untouched quaternions keep the stale, non-unit value, so the finish must skip them
            // and not normalise a whole block.
            if (!quaternionTouched[i])
                continue;
            // The default is aligned and added before the normalisation below; in the other order
            // the result would not have unit length.
            if (finishDefaults != nullptr && quaternionWeights[i] < 1.0f)
                plain.quaternions[i] =
                    plain.quaternions[i] + (1.0f - quaternionWeights[i]) *
                                               m::QuaternionAlignHemisphere(plain.quaternions[i],
                                                                            finishDefaults->m_QuaternionValues[i]);
            // Applies with and without defaults, and for weights above one too, where it brings
            // the oversized sum back to unit length.
            plain.quaternions[i] = m::QuaternionNormalize(plain.quaternions[i]);
        }
        ExpectSameBits(*acc, plain, finishDefaults != nullptr ? "finish with defaults" : "finish");
        DestroyValueArrayMask(touched, heap);
        DestroyValueArrayWeights(weights, heap);
        touched = nullptr;
        weights = nullptr;
    }
}

TEST_F(ValueArrayMixTest, BlendingLayersMatchesThePlainElementRuleBitForBit)
{
    namespace m = kinetra::math;
    struct Case
    {
        bool additive;
        float weights[3];
    };
    // The weights include the borders: 0 leaves the starting value in place but still counts as
    // written, 1 takes the layer as it is, and 1.5 does the same in a plain blend. The additive
    // case scales by the weight even at 1.
    const Case kCases[] = {
        {false, {1.0f, 0.5f, 0.25f}},
        {false, {0.0f, 0.6f, 1.5f}},
        {true, {0.7f, 0.3f, 1.0f}},
    };
    for (const Case& c : kCases)
    {
        ValueArray* destination = Values(constant);
        // Where an element is not pending, the first layer builds on the destination, so it needs
        // contents of its own that differ from the base.
        ValueArrayCopy(*inputs[3], *destination);
        ValueArrayMask* pending = Mask(constant, false);
        std::vector<bool> floatPending(kMixCount), positionPending(kMixCount), quaternionPending(kMixCount),
            scalePending(kMixCount);
        for (uint32_t i = 0; i < kMixCount; ++i)
        {
            // Phase 2 leaves elements 0 to 15 and the tail not pending, 16 to 31 pending and 32 to
            // 47 scattered, which crosses the layer masks in different combinations.
            const bool flag = MixFlag(i, 2);
            pending->m_FloatValues[i] = pending->m_PositionValues[i] = floatPending[i] = positionPending[i] = flag;
            pending->m_QuaternionValues[i] = pending->m_ScaleValues[i] = quaternionPending[i] = scalePending[i] = flag;
        }
        PlainValues plain = Plain(*destination);
        const ValueArray& base = *inputs[0];
        for (uint32_t layer = 0; layer < 3; ++layer)
        {
            const float w = c.weights[layer];
            // Inputs and masks are offset by one, because input 0 serves as the base: layer 0
            // takes input 1 under mask 0.
            const ValueArray& in = *inputs[layer + 1];
            const ValueArrayMask& mask = *masks[layer];
            ValueArrayBlend(base, in, mask, c.additive, *destination, *pending, w);
            auto mixFloat = [&](float from, float to) {
                // Floats mix as w * to + (1 - w) * from and vectors below as from + w * (to -
                // from). The two are equal on paper but round differently, so neither may be
                // rewritten as the other. From weight one on, the layer's value is taken
                // unchanged.
                return c.additive ? w * to + from : w >= 1.0f ? to : w * to + (1.0f - w) * from;
            };
            auto mixVector = [&](const float4& from, const float4& to) {
                return c.additive ? from + w * to : w >= 1.0f ? to : from + w * (to - from);
            };
            auto mixRotation = [&](const float4& from, const float4& to) {
                // An additive rotation is applied as a fraction of its angle, multiplied on the
                // right of the existing one, and then normalised. The plain blend normalises
                // through the interpolation, except at full weight, where the layer's quaternion
                // is copied.
                return c.additive ? m::QuaternionNormalize(m::QuaternionMultiply(from, m::QuaternionScaleAngle(to, w)))
                       : w >= 1.0f ? to
                                   : m::QuaternionNlerp(from, to, w);
            };
            // The plain loops run once per layer, as the call above does, and carry their pending
            // flags on to the next layer. Without that, the second layer would start from the base
            // again.
            PlainBlend(base.m_FloatValues.Get(), in.m_FloatValues.Get(), mask.m_FloatValues.Get(), plain.floats,
                       floatPending, mixFloat);
            PlainBlend(base.m_PositionValues.Get(), in.m_PositionValues.Get(), mask.m_PositionValues.Get(),
                       plain.positions, positionPending, mixVector);
            PlainBlend(base.m_QuaternionValues.Get(), in.m_QuaternionValues.Get(), mask.m_QuaternionValues.Get(),
                       plain.quaternions, quaternionPending, mixRotation);
            PlainBlend(base.m_ScaleValues.Get(), in.m_ScaleValues.Get(), mask.m_ScaleValues.Get(), plain.scales,
                       scalePending, mixVector);
            ExpectSameBits(*destination, plain, c.additive ? "additive blend" : "blend");
            for (uint32_t i = 0; i < kMixCount; ++i)
            {
                // Flags are compared after every layer, since a wrong one would not show in the
                // values until a later layer reads it.
                EXPECT_EQ(pending->m_FloatValues[i], floatPending[i]) << layer << " " << i;
                EXPECT_EQ(pending->m_PositionValues[i], positionPending[i]) << layer << " " << i;
                EXPECT_EQ(pending->m_QuaternionValues[i], quaternionPending[i]) << layer << " " << i;
            }
        }
    }
}
