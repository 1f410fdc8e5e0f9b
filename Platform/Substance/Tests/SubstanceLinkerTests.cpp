/*
 * Checks what the linker accepts, refuses and rewrites, and that the engine sees the outcome. Most
 * tests push the blend package, make calls that have to fail with a particular status, then link
 * and compute to show that the state is still good. Damaged packages come either from patched
 * bytes or from a changed source that is written normally. UIDs reported by the collision callback
 * are read back from the fixture's static list.
 */
#include "Platform/Substance/SubstanceFormat.h"
#include "Platform/Substance/SubstanceTesting.h"
#include "Platform/Substance/Tests/SubstanceKitFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

namespace
{
void PutWordAt(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    // Stores the lowest byte first, so 0x7FFFFFFF becomes FF FF FF 7F. The four bytes have to lie
    // inside the vector, as nothing here checks the offset.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Changes the source before it is written, so the layout of the bytes stays sound and only the
// graph they describe is wrong.
std::vector<uint8_t> PackageWith(const std::function<void(SubstancePackageSource&)>& change)
{
    SubstancePackageSource source = BlendPackageSource();
    change(source);
    return WriteSubstancePackage(source);
}

std::vector<SubstanceInputDesc> Descriptions(SubstanceHandle* engine)
{
    std::vector<SubstanceInputDesc> descriptions;
    SubstanceInputDesc desc;
    // The number gathered so far is the next index, and the first status other than 0 ends the
    // list.
    while (substanceHandleGetInputDesc(engine, static_cast<uint32_t>(descriptions.size()), &desc) == 0)
        descriptions.push_back(desc);
    return descriptions;
}
}  // namespace

TEST(SubstanceLinker, ContextTakesOnlyItsVersionPlatformAndCallbackKind)
{
    SubstanceLinkerContext* context = nullptr;
    // Version and platform are each wrong in one call while the other is right, so both checks are
    // covered separately. The pointer has to stay null after a refusal.
    EXPECT_EQ(substanceLinkerContextInit(&context, 0x10002, kSubstanceLinkerPlatform), kSubstanceInvalidArgument);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(substanceLinkerContextInit(&context, kSubstanceLinkerVersion, 26), kSubstanceInvalidArgument);
    ASSERT_EQ(substanceLinkerContextInit(&context, kSubstanceLinkerVersion, kSubstanceLinkerPlatform), 0);
    // Here the kind is at fault, not the null function: the next call passes null for a known kind
    // and succeeds.
    EXPECT_EQ(substanceLinkerContextSetCallback(context, 3, nullptr), kSubstanceInvalidArgument);
    EXPECT_EQ(substanceLinkerContextSetCallback(context, kSubstanceCallbackUIDCollision, nullptr), 0);
    substanceLinkerContextRelease(context);
}

TEST(SubstanceLinker, BadPackageBytesAreRefusedWithAStatus)
{
    std::vector<uint8_t> good = WriteSubstancePackage(BlendPackageSource());
    std::vector<uint8_t> badMagic = good;
    badMagic[0] ^= 1;
    std::vector<uint8_t> badVersion = good;
    PutWordAt(badVersion, 4, 2);
    std::vector<uint8_t> hugeGraphCount = good;
    // The count is far beyond what the remaining bytes could hold, so a reader must refuse it
    // instead of trusting it for a loop or an allocation.
    PutWordAt(hugeGraphCount, 12, 0x7FFFFFFF);
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> longName = good;
    // This length sits just below 2^32. Added to the 20 bytes before the name in 32 bits, it would
    // wrap round to 4 and seem to fit.
    PutWordAt(longName, 16, 0xFFFFFFF0u);

    // The first group breaks the byte layout, the rest break the graph's rules. The blend graph
    // has four inputs and four nodes, numbered 0 to 3, so an index of 4 is the first one out of
    // range. A node may refer only to earlier nodes, which rules out cycles; that is why both the
    // self reference and the forward reference are refused.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"magic", badMagic},
        {"version", badVersion},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"graph count", hugeGraphCount},
        {"trailing bytes", trailing},
        {"name length", longName},
        {"no graph", PackageWith([](SubstancePackageSource& p) { p.graphs.clear(); })},
        {"node refers to itself", PackageWith([](SubstancePackageSource& p) { p.graphs[0].nodes[2].references[1] = 2; })},
        {"node refers to a later node", PackageWith([](SubstancePackageSource& p) { p.graphs[0].nodes[0].references[0] = 3; })},
        {"input index", PackageWith([](SubstancePackageSource& p) { p.graphs[0].nodes[0].references[0] = SubstanceInputReference(4); })},
        {"image of a number", PackageWith([](SubstancePackageSource& p) { p.graphs[0].nodes[3].kind = Substance::kNodeImage; })},
        {"node kind", PackageWith([](SubstancePackageSource& p) { p.graphs[0].nodes[1].kind = 5; })},
        {"input type", PackageWith([](SubstancePackageSource& p) { p.graphs[0].inputs[0].type = 11; })},
        {"output node", PackageWith([](SubstancePackageSource& p) { p.graphs[0].outputs[0].node = 4; })},
        {"duplicate input UID", PackageWith([](SubstancePackageSource& p) { p.graphs[0].inputs[1].uid = 101; })},
        {"non-finite parameter", PackageWith([](SubstancePackageSource& p) { p.graphs[0].nodes[3].parameters[0] = NAN; })},
    };
    SubstanceKitFixture kit;
    // The good package goes in first and holds its UIDs. A bad one that claimed any of them before
    // being refused would show up in the collision list.
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(kit.linker, good.data(), good.size()), 0);
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(substanceLinkerHandlePushAssemblyMemory(kit.linker, bytes.data(), bytes.size()), kSubstanceInvalidData) << name;
    EXPECT_TRUE(kit.collisions.empty()) << "refused packages take no UIDs";

    SubstanceHandle* engine = nullptr;
    // An assembly package is not a linked result, so the engine has to refuse it even though the
    // linker accepts the same bytes.
    std::vector<uint8_t> notLinked = good;
    EXPECT_EQ(substanceHandleInit(&engine, kit.context, notLinked.data(), notLinked.size(), 0), kSubstanceInvalidData);
    EXPECT_EQ(engine, nullptr);
}

TEST(SubstanceLinker, APackagePushedTwiceGivesItsCopiesFreshUIDsThroughTheCallback)
{
    SubstanceKitFixture kit;
    std::vector<uint8_t> package = WriteSubstancePackage(BlendPackageSource());
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(kit.linker, package.data(), package.size()), 0);
    EXPECT_TRUE(kit.collisions.empty());
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(kit.linker, package.data(), package.size()), 0);

    // Four inputs and two outputs collide, and each call adds three numbers to the list, which
    // makes 18.
    ASSERT_EQ(kit.collisions.size(), 6u * 3);
    std::map<uint32_t, uint32_t> renamed;
    std::set<uint32_t> fresh;
    for (size_t i = 0; i < kit.collisions.size(); i += 3)
    {
        uint32_t kind = kit.collisions[i];
        uint32_t old = kit.collisions[i + 1];
        // The inputs are numbered 101 to 104 and the outputs 201 and 202, so 200 separates the two
        // kinds.
        EXPECT_EQ(kind, old < 200 ? kSubstanceCollisionInput : kSubstanceCollisionOutput) << old;
        renamed[old] = kit.collisions[i + 2];
        // insert reports false for a value already present, so two items given the same new UID
        // fail here.
        EXPECT_TRUE(fresh.insert(kit.collisions[i + 2]).second);
    }
    // Each original UID must have been replaced in the copy, and none may come back as somebody's
    // new UID.
    for (uint32_t original : {101u, 102u, 103u, 104u, 201u, 202u})
    {
        ASSERT_EQ(renamed.count(original), 1u) << original;
        EXPECT_EQ(fresh.count(original), 0u);
    }

    // The copy links and computes on its own inputs.
    ASSERT_TRUE(kit.LinkSelected({201, renamed[201]}));
    // Only the copy's mix changes, which leaves it with the pure gradient. The original still
    // blends half and half, so equal bytes would mean that the two share an input.
    float mix = 1.0f;
    ASSERT_TRUE(kit.SetInput(renamed[102], 0, &mix));
    EXPECT_NE(kit.Compute(201).bytes, kit.Compute(renamed[201]).bytes);
    // Four inputs from each of the two copies.
    EXPECT_EQ(Descriptions(kit.engine).size(), 8u);
}

TEST(SubstanceLinker, FixedInputsAreBakedAndLeaveTheDescriptions)
{
    SubstanceKitFixture kit;
    std::vector<uint8_t> package = WriteSubstancePackage(BlendPackageSource());
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(kit.linker, package.data(), package.size()), 0);
    // Powers of two again: 3 and 4 make the output 8 by 16 texels, while the default would give 64
    // by 64.
    const int32_t size[4] = {3, 4, 0, 0};
    // Has to happen before the link, which is where the value is built in and the input
    // disappears.
    ASSERT_EQ(substanceLinkerHandleFixInput(kit.linker, 103, size), 0);
    EXPECT_EQ(substanceLinkerHandleFixInput(kit.linker, 999, size), kSubstanceUnknownUID);
    ASSERT_TRUE(kit.LinkSelected({201}));

    std::vector<SubstanceInputDesc> descriptions = Descriptions(kit.engine);
    // Of the four inputs the size is gone, so the seed moves up from index 3 to index 2.
    ASSERT_EQ(descriptions.size(), 3u);
    EXPECT_EQ(descriptions[0].uid, 101u);
    EXPECT_EQ(descriptions[0].type, 2u);
    EXPECT_EQ(descriptions[2].uid, 104u);
    int32_t seed = 0;
    // Copies the four bytes as they are, so the integer is read without a numeric conversion.
    std::memcpy(&seed, &descriptions[2].defaultValue[0], 4);
    EXPECT_EQ(seed, 7);
    SubstanceInputDesc past;
    // With three inputs left, index 3 is the first one past the end.
    EXPECT_EQ(substanceHandleGetInputDesc(kit.engine, 3, &past), kSubstanceIndexOutOfRange);

    const CapturedOutput& out = kit.Compute(201);
    EXPECT_EQ(out.output.width, 8);
    EXPECT_EQ(out.output.height, 16);
}

TEST(SubstanceLinker, SelectionDeclarationAndEngineCallsRefuseWhatTheyDoNotKnow)
{
    SubstanceKitFixture kit;
    std::vector<uint8_t> package = WriteSubstancePackage(BlendPackageSource());
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(kit.linker, package.data(), package.size()), 0);
    // No selection has been started yet, so even a known UID is refused, with the status for a
    // wrong state. After the start an unknown UID and an unknown selection kind each get a status
    // of their own.
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(kit.linker, kSubstanceSelectOne, 201), kSubstanceInvalidState);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(kit.linker, kSubstanceSelectStart, 0), 0);
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(kit.linker, kSubstanceSelectOne, 999), kSubstanceUnknownUID);
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(kit.linker, 5, 201), kSubstanceInvalidArgument);

    uint32_t uid = 0;
    SubstanceShuffleDesc unknownSource = IdentityShuffleOf(201);
    // Just one of the four channels is wrong, and not the first, so the linker has to check beyond
    // channel 0.
    unknownSource.channels[2].sourceUID = 999;
    EXPECT_EQ(substanceLinkerHandleDeclareShuffledOutput(kit.linker, &uid, 0, 0, 2, unknownSource), kSubstanceUnknownUID);
    SubstanceShuffleDesc badChannel = IdentityShuffleOf(201);
    // Channels run from 0 to 3. A source channel out of range gets the same status as a source
    // that doesn't exist.
    badChannel.channels[0].sourceChannel = 4;
    EXPECT_EQ(substanceLinkerHandleDeclareShuffledOutput(kit.linker, &uid, 0, 0, 2, badChannel), kSubstanceUnknownUID);

    ASSERT_TRUE(kit.LinkSelected({201}));
    // The package has this output, but the selection left it out, so the engine doesn't know it.
    uint32_t notLinked = 202;
    EXPECT_EQ(substanceHandlePushOutputs(kit.engine, kSubstancePushOutputs, &notLinked, 1, 0), kSubstanceUnknownUID);
    float value[4] = {};
    // The three calls have one fault each: the wrong type for index 0, an index past the four
    // inputs, and a null value with index and type correct.
    EXPECT_EQ(substanceHandleSetInput(kit.engine, 0, 0, 0, value, 0), kSubstanceTypeMismatch) << "tint is three floats";
    EXPECT_EQ(substanceHandleSetInput(kit.engine, 0, 9, 2, value, 0), kSubstanceIndexOutOfRange);
    EXPECT_EQ(substanceHandleSetInput(kit.engine, 0, 0, 2, nullptr, 0), kSubstanceInvalidArgument);

    // A hint records nothing in the value.
    std::vector<uint8_t> before = kit.Compute(201).bytes;
    // Black differs from the default tint of 0.25, so a hint that did set the value would darken
    // the next result.
    float black[3] = {0, 0, 0};
    ASSERT_EQ(substanceHandleSetInput(kit.engine, kSubstanceSetInputHint, 0, 2, black, 0), 0);
    EXPECT_EQ(kit.Compute(201).bytes, before);
}
