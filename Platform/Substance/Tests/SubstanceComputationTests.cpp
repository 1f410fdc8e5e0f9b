/*
 * Runs small packages through linker and engine and checks the texels that come out against values
 * worked out on the CPU. A typical test builds a package, links it through the fixture, sets
 * inputs by UID and calls Compute, which hands back the captured bytes with the largest mip level
 * first. Shuffled and compressed outputs have to be declared after their package is pushed and
 * before the link. A second Compute of the same UID replaces the captured entry, so tests that
 * compare two runs copy the bytes first.
 */
#include "Platform/Substance/SubstanceTesting.h"
#include "Platform/Substance/Tests/SubstanceKitFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Works out one channel the way the blend should: (1 - mix) of the tint plus mix of a gradient
// read at the texel centre. With tint 0.8, mix 0.3, x 0 and width 64 that is 0.56 + 0.3 * 0.0078 =
// 0.5623, and 255 times that rounds to 143.
int ExpectedBlendTexel(float tint, float mix, uint32_t x, uint32_t width)
{
    return static_cast<int>(std::lround(255.0f * ((1.0f - mix) * tint + mix * (x + 0.5f) / width)));
}

// Addresses the top level only, at four bytes a texel. In a 64 wide output, texel (5, 5) starts at
// byte (5 * 64 + 5) * 4 = 1300. Block-compressed outputs can't be read this way.
const uint8_t* Texel(const CapturedOutput& captured, uint32_t x, uint32_t y)
{
    return &captured.bytes[(static_cast<size_t>(y) * captured.output.width + x) * 4];
}

uint8_t* PatternPixels(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height)
{
    // The vector owns the memory, so the returned pointer holds only until the vector is resized
    // or destroyed.
    pixels.resize(static_cast<size_t>(width) * height * 4);
    // The step of 7 is odd, so the byte values repeat only after 256 bytes. A 4 by 4 image has 64,
    // all different (3, 10, 17 and so on), and a texel fetched from the wrong place can't match by
    // chance.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 + 3);
    return pixels.data();
}
}  // namespace

TEST(SubstanceComputation, BlendOfTintAndGradientGivesTheMixedTexelsAndAveragedMips)
{
    SubstanceKitFixture kit;
    // The package defaults differ from the values set below, so a computation that ignored
    // SetInput would fail the comparison.
    ASSERT_TRUE(kit.Link(WriteSubstancePackage(BlendPackageSource(0.25f, 0.5f))));
    float tint[3] = {0.8f, 0.4f, 0.1f};
    float mix = 0.3f;
    // The type has to agree with the input's declaration: 2 for the three floats of the tint, 0
    // for the single float of the mix.
    ASSERT_TRUE(kit.SetInput(101, 2, tint));
    ASSERT_TRUE(kit.SetInput(102, 0, &mix));

    const CapturedOutput& out = kit.Compute(201);
    ASSERT_EQ(out.output.width, 64);
    ASSERT_EQ(out.output.height, 64);
    // A count of 0 goes with a full chain, so the bytes hold seven levels from 64 down to 1 texel
    // a side, 5461 texels in all.
    EXPECT_EQ(out.output.mipmapCount, 0);
    EXPECT_EQ(out.bytes.size(), 4u * (64 * 64 + 32 * 32 + 16 * 16 + 8 * 8 + 4 * 4 + 2 * 2 + 1));
    // The gradient runs along x alone, so a few rows are enough while x is checked in full. The
    // tolerance of one step leaves room for a different rounding in the engine.
    for (uint32_t y = 0; y < 64; y += 9)
        for (uint32_t x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(Texel(out, x, y)[c], ExpectedBlendTexel(tint[c], mix, x, 64), 1) << x << "," << y << " channel " << c;
    EXPECT_EQ(Texel(out, 5, 5)[3], 255);

    // Levels lie one after another without padding, so the second one starts 16384 bytes in.
    const uint8_t* mip1 = out.bytes.data() + 64 * 64 * 4;
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            for (int c = 0; c < 4; ++c)
            {
                // Each texel of the smaller level is the mean of a 2 by 2 square above it.
                // Dividing by 4.0 keeps the fraction: a sum of 574 gives 143.5, which accepts both
                // 143 and 144.
                int sum = Texel(out, 2 * x, 2 * y)[c] + Texel(out, 2 * x + 1, 2 * y)[c] + Texel(out, 2 * x, 2 * y + 1)[c] +
                          Texel(out, 2 * x + 1, 2 * y + 1)[c];
                ASSERT_NEAR(mip1[(y * 32 + x) * 4 + c], sum / 4.0, 1);
            }
}

TEST(SubstanceComputation, NoiseFollowsThePerlinReferenceForItsSeed)
{
    SubstanceKitFixture kit;
    ASSERT_TRUE(kit.Link(WriteSubstancePackage(BlendPackageSource())));
    // Copied out because the second Compute of 202 erases the entry this comes from. The package's
    // default seed is 7, the same number passed to Perlin01 below.
    std::vector<uint8_t> seed7 = kit.Compute(202).bytes;
    for (uint32_t y = 0; y < 64; y += 5)
        for (uint32_t x = 0; x < 64; x += 3)
        {
            // The scale of 4 has to match the noise node's parameter in BlendPackageSource, and
            // the half texel offset samples at texel centres.
            float expected = Perlin01((x + 0.5f) / 64, (y + 0.5f) / 64, 4.0f, 7);
            // Allows one 8-bit step plus a little float error.
            ASSERT_NEAR(seed7[(y * 64 + x) * 4] / 255.0f, expected, 1.0f / 255.0f + 1e-4f) << x << "," << y;
        }

    int32_t seed = 8;
    ASSERT_TRUE(kit.SetInput(104, 4, &seed));
    std::vector<uint8_t> seed8 = kit.Compute(202).bytes;
    // Compares the top level alone, since the vectors also hold the smaller levels.
    EXPECT_NE(std::vector<uint8_t>(seed7.begin(), seed7.begin() + 64 * 64 * 4), std::vector<uint8_t>(seed8.begin(), seed8.begin() + 64 * 64 * 4));
}

TEST(SubstanceComputation, ShufflesMoveInvertAndFeedChannels)
{
    SubstanceKitFixture kit;
    // An empty push is refused with a status, and the linker must still take the real package
    // afterwards.
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(kit.linker, nullptr, 0), kSubstanceInvalidData);
    std::vector<uint8_t> package = WriteSubstancePackage(BlendPackageSource(0.25f, 0.5f));
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(kit.linker, package.data(), package.size()), 0);

    // A low level of 1 and a high level of 0 turn the channel round, so a stored 102 comes out
    // near 153. levelsUsed is set just on the two shuffles whose levels differ from 0 and 1.
    SubstanceShuffleDesc invertGreen = IdentityShuffleOf(201);
    invertGreen.channels[1] = {201, 1, 1.0f, 0.0f};
    invertGreen.levelsUsed = 1;
    SubstanceShuffleDesc greyFromGreen;  // red, green, blue = 1 - green, alpha = red
    for (int slot = 0; slot < 3; ++slot)
        greyFromGreen.channels[slot] = {201, 1, 1.0f, 0.0f};
    greyFromGreen.channels[3] = {201, 0, 0.0f, 1.0f};
    greyFromGreen.levelsUsed = 1;
    SubstanceShuffleDesc alphaFirst = IdentityShuffleOf(201);  // alpha in slot 0
    alphaFirst.channels[0] = {201, 3, 0, 1};
    alphaFirst.channels[1] = {201, 0, 0, 1};
    alphaFirst.channels[2] = {201, 1, 0, 1};
    alphaFirst.channels[3] = {201, 2, 0, 1};
    SubstanceShuffleDesc alphaFromNoise = IdentityShuffleOf(201);
    // Takes its alpha from the noise output, so a single declared output depends on two different
    // sources.
    alphaFromNoise.channels[3] = {202, 0, 0, 1};

    // The checks below go by position: 0 is the plain blend, 1 to 4 are the shuffles and 5 is the
    // noise. The shuffles ask for one mip level, the other two for the full chain.
    std::vector<uint32_t> uids = {kit.Declare(201), kit.Declare(invertGreen, 0, 1), kit.Declare(greyFromGreen, 0, 1),
                                  kit.Declare(alphaFirst, 0, 1), kit.Declare(alphaFromNoise, 0, 1), kit.Declare(202)};
    // The declaration can be read back before the link, which shows that levels and mip count are
    // recorded when it is made.
    SubstanceDeclaredShuffle kept;
    ASSERT_TRUE(SubstanceTestingDeclaredShuffle(uids[1], &kept));
    EXPECT_EQ(kept.shuffle.channels[1].levelLow, 1.0f);
    EXPECT_EQ(kept.mipLevels, 1u);
    ASSERT_TRUE(kit.LinkSelected(uids));

    std::vector<uint8_t> plain = kit.Compute(uids[0]).bytes;
    std::vector<uint8_t> noise = kit.Compute(uids[5]).bytes;
    const CapturedOutput inverted = kit.Compute(uids[1]);
    const CapturedOutput grey = kit.Compute(uids[2]);
    const CapturedOutput swapped = kit.Compute(uids[3]);
    const CapturedOutput fed = kit.Compute(uids[4]);
    // One requested level means 16384 bytes and no smaller levels behind them.
    EXPECT_EQ(inverted.bytes.size(), 64u * 64 * 4);
    // 37 shares no factor with 64, so the samples wander over the columns instead of staying in
    // one. The same index fits full chains and single levels, because the top level comes first in
    // both.
    for (size_t texel = 0; texel < 64 * 64; texel += 37)
    {
        const uint8_t* source = &plain[texel * 4];
        // The inverted channel is rounded anew and may be one step off, while channels that are
        // only moved must match exactly.
        EXPECT_NEAR(inverted.bytes[texel * 4 + 1], 255 - source[1], 1);
        EXPECT_EQ(inverted.bytes[texel * 4], source[0]);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(grey.bytes[texel * 4 + c], 255 - source[1], 1);
        EXPECT_EQ(grey.bytes[texel * 4 + 3], source[0]);
        EXPECT_EQ(swapped.bytes[texel * 4], source[3]);
        EXPECT_EQ(swapped.bytes[texel * 4 + 1], source[0]);
        EXPECT_EQ(fed.bytes[texel * 4 + 3], noise[texel * 4]);
    }
}

TEST(SubstanceComputation, CompressedFormatsAreBlockEncodedAndTheOthersRefused)
{
    SubstanceKitFixture kit;
    // A tint of 1 with a mix of 0 leaves the gradient without weight, so the blocks have one known
    // colour.
    std::vector<uint8_t> package = WriteSubstancePackage(BlendPackageSource(1.0f, 0.0f));  // solid white
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(kit.linker, package.data(), package.size()), 0);
    uint32_t uid = 0;
    // The refusal comes from the declaration itself, before any link, and the linker goes on to
    // accept the two supported formats.
    for (uint32_t refused : {7u, 11u, 3u})
        EXPECT_EQ(substanceLinkerHandleDeclareShuffledOutput(kit.linker, &uid, refused, 0, 2, IdentityShuffleOf(201)),
                  kSubstanceUnsupportedFormat) << refused;
    // A mip count of 0 asks for the full chain and 2 for the top two levels, which the sizes below
    // confirm.
    uint32_t dxt1 = kit.Declare(201, kSubstancePixelDXT1, 0);
    uint32_t dxt5 = kit.Declare(201, kSubstancePixelDXT5, 2);
    ASSERT_TRUE(kit.LinkSelected({dxt1, dxt5}));

    const CapturedOutput& first = kit.Compute(dxt1);
    // 64, 32, 16, 8, 4, 2 and 1 texels a side: 256 + 64 + 16 + 4 + 1 + 1 + 1 blocks of 8 bytes.
    EXPECT_EQ(first.bytes.size(), 343u * 8);
    // A DXT1 block starts with its first end colour as a 16-bit 5:6:5 value, low byte first. White
    // sets all sixteen bits.
    uint16_t colour0 = static_cast<uint16_t>(first.bytes[0] | (first.bytes[1] << 8));
    EXPECT_EQ(colour0, 0xFFFF);
    const CapturedOutput& second = kit.Compute(dxt5);
    EXPECT_EQ(second.output.pixelFormat, kSubstancePixelDXT5);
    // The 64 and 32 texel levels hold 16 * 16 and 8 * 8 blocks, and a DXT5 block takes 16 bytes,
    // which makes 5120.
    EXPECT_EQ(second.bytes.size(), (256u + 64u) * 16);
}

TEST(SubstanceComputation, ImageInputIsSampledAtTheNearestTexel)
{
    // The smallest graph that samples an image: a single node reading input 0. The size input
    // holds powers of two, so 3 and 2 give 8 by 4 texels.
    SubstancePackageSource source;
    source.uid = 5;
    SubstancePackageGraph graph;
    graph.prototypeName = "Picture";
    graph.inputs = {{1, "picture", 5, {}}, {2, "$outputsize", 8, {3, 2, 0, 0}}};
    SubstancePackageNode image;
    image.kind = 4;
    image.references[0] = SubstanceInputReference(0);
    graph.nodes = {image};
    graph.outputs = {{10, 0}};
    source.graphs = {graph};

    SubstanceKitFixture kit;
    ASSERT_TRUE(kit.Link(WriteSubstancePackage(source)));
    EXPECT_EQ(kit.Compute(10).bytes[3], 0) << "an image input never set is transparent black";

    std::vector<uint8_t> pixels;
    SubstanceTextureInput input;
    input.pixels = PatternPixels(pixels, 4, 4);
    input.width = 4;
    input.height = 4;
    input.rowBytes = 16;
    ASSERT_TRUE(kit.SetInput(1, 5, &input));
    pixels.assign(pixels.size(), 0);  // the kit keeps its own copy
    // Built again from the pattern, because the source pixels were just wiped. Output that still
    // read the caller's memory would be all zero.
    std::vector<uint8_t> expected;
    PatternPixels(expected, 4, 4);
    const CapturedOutput& out = kit.Compute(10);
    ASSERT_EQ(out.output.width, 8);
    ASSERT_EQ(out.output.height, 4);
    // The output is twice as wide as the image and equally high, so columns 0 and 1 both show
    // image column 0, and 6 and 7 show column 3.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            ASSERT_EQ(0, std::memcmp(Texel(out, x, y), &expected[(y * 4 + x / 2) * 4], 4)) << x << "," << y;

    // Four texels of four bytes need 16 bytes a row.
    input.rowBytes = 8;
    EXPECT_FALSE(kit.SetInput(1, 5, &input)) << "rows shorter than the width";
}

TEST(SubstanceComputation, TheResultIsTheSameOnAnyThreadCount)
{
    SubstanceKitFixture kit;
    ASSERT_TRUE(kit.Link(WriteSubstancePackage(BlendPackageSource())));
    // The descriptor has one byte per slot in bytes 4 to 35. Only the first slot is set to compute
    // here, which has to yield a single thread.
    uint8_t budget[kSubstanceBudgetDescSize] = {};
    std::memset(budget + 4, 1, 32);
    budget[4] = kSubstanceSlotComputes;
    ASSERT_EQ(substanceHandleSetMemoryBudget(kit.engine, 0, budget, nullptr, 0), 0);
    EXPECT_EQ(SubstanceTestingComputeThreads(kit.engine), 1u);
    std::vector<uint8_t> one = kit.Compute(202).bytes;

    // With all 32 slots computing, the count follows the hardware, between 1 and 32. The lower
    // bound matters since hardware_concurrency may return 0.
    std::memset(budget + 4, kSubstanceSlotComputes, 32);
    // Lies outside the slot bytes, so the comparison below also shows that the rest of the
    // descriptor is kept as given.
    budget[72] = 0x40;
    ASSERT_EQ(substanceHandleSetMemoryBudget(kit.engine, 0, budget, nullptr, 0), 0);
    uint8_t kept[kSubstanceBudgetDescSize];
    SubstanceTestingBudgetDescriptor(kit.engine, kept);
    EXPECT_EQ(0, std::memcmp(kept, budget, sizeof(budget)));
    EXPECT_EQ(SubstanceTestingComputeThreads(kit.engine), std::min(32u, std::max(1u, std::thread::hardware_concurrency())));
    // The noise must match byte for byte, mip levels included, however the work is split.
    EXPECT_EQ(kit.Compute(202).bytes, one);
}

TEST(SubstanceComputation, CountersRecordLinksComputationsAndTexels)
{
    // The counters outlive a single test, so they are cleared before the link that has to be
    // counted.
    SubstanceTestingResetCounters();
    SubstanceKitFixture kit;
    ASSERT_TRUE(kit.Link(WriteSubstancePackage(BlendPackageSource())));
    uint32_t both[2] = {201, 202};
    ASSERT_EQ(substanceHandlePushOutputs(kit.engine, kSubstancePushOutputs, both, 2, 0), 0);
    // Pushing the same list as hints adds to the hint counter but not to the outputs computed,
    // which stay at two.
    ASSERT_EQ(substanceHandlePushOutputs(kit.engine, kSubstancePushOutputsAsHints, both, 2, 0), 0);
    ASSERT_EQ(substanceHandleStart(kit.engine, 0), 0);
    // The second start finds nothing pushed, succeeds and leaves the computation count at 1.
    ASSERT_EQ(substanceHandleStart(kit.engine, 0), 0) << "the pushed list is emptied by a computation";
    SubstanceCounters counters = SubstanceTestingCounters();
    EXPECT_EQ(counters.links, 1u);
    EXPECT_EQ(counters.computations, 1u);
    EXPECT_EQ(counters.outputsComputed, 2u);
    // Only top level texels count: 2 * 4096 = 8192, without the mip levels.
    EXPECT_EQ(counters.texelsComputed, 2u * 64 * 64);
    EXPECT_EQ(counters.hints, 1u);
}

TEST(SubstanceComputation, BudgetOfEachLevel)
{
    // Levels 0, 1 and 2 give 64, 128 and 256 MiB. Values outside the known levels, negative ones
    // included, get the same 1 as level 4.
    const std::pair<int32_t, uint64_t> cases[] = {{0, 0x4000000}, {1, 0x8000000}, {2, 0x10000000}, {3, 0}, {4, 1}, {-1, 1}, {7, 1}};
    for (const auto& [level, bytes] : cases)
        EXPECT_EQ(SubstanceMemoryBudgetForLevel(level), bytes) << level;
}
