/*
 * Drives linker and engine for the tests and captures what their callbacks report. A package is
 * pushed into the linker, outputs are declared and selected if wanted, and LinkSelected turns the
 * result into a new engine; SetInput and Compute need that engine. The callbacks are plain
 * functions without a pointer to the fixture, so captured outputs and collisions sit in static
 * members that the constructor clears. Two fixtures alive at once would therefore mix their
 * results.
 */
#include "Platform/Substance/Tests/SubstanceKitFixture.h"

#include "Platform/Substance/OutputEncoder.h"
#include "Platform/Substance/SubstanceFormat.h"

#include <gtest/gtest.h>
#include <stb/stb_perlin.h>

#include <cstdlib>
#include <cstring>

std::map<uint32_t, CapturedOutput> SubstanceKitFixture::outputs;
std::vector<uint32_t> SubstanceKitFixture::collisions;

namespace
{
void* AllocateForKit(size_t bytes, size_t alignment)
{
    // std::aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded
    // up: 100 bytes at alignment 16 become 112.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void KeepOutput(SubstanceHandle*, uint32_t uid, const SubstanceTextureOutput& output)
{
    CapturedOutput& kept = SubstanceKitFixture::outputs[uid];
    kept.output = output;
    kept.bytes.clear();
    // Resolves a mipmapCount of 0 into the real number of levels, for instance 7 for 64 by 64. The
    // size of the whole chain depends on it.
    uint32_t levels = Substance::MipLevelCount(output.width, output.height, output.mipmapCount);
    size_t size = Substance::EncodedChainSize(output.pixelFormat, output.width, output.height, levels);
    // The bytes must be copied before the free below. Afterwards the pixels pointer inside the
    // kept output is no longer valid, and tests read bytes instead.
    kept.bytes.assign(static_cast<uint8_t*>(output.pixels), static_cast<uint8_t*>(output.pixels) + size);
    // Pairs with std::aligned_alloc in AllocateForKit. The two have to change together.
    std::free(output.pixels);
}

void NoteCollision(SubstanceLinkerHandle*, uint32_t kind, uint32_t oldUID, uint32_t newUID)
{
    SubstanceKitFixture::collisions.insert(SubstanceKitFixture::collisions.end(), {kind, oldUID, newUID});
}
}  // namespace

SubstanceKitFixture::SubstanceKitFixture()
{
    // Drops what an earlier fixture captured, before any callback of this one can run.
    outputs.clear();
    collisions.clear();
    EXPECT_EQ(substanceLinkerContextInit(&linkerContext, kSubstanceLinkerVersion, kSubstanceLinkerPlatform), 0);
    EXPECT_EQ(substanceLinkerContextSetCallback(linkerContext, kSubstanceCallbackUIDCollision, NoteCollision), 0);
    EXPECT_EQ(substanceLinkerHandleInit(&linker, linkerContext), 0);
    SubstanceContextCallbacks callbacks;
    callbacks.allocate = AllocateForKit;
    callbacks.outputCompleted = KeepOutput;
    EXPECT_EQ(substanceContextInit(&context, callbacks), 0);
}

// Each handle is released before the context it was made from. The engine is still null here in
// tests that never link.
SubstanceKitFixture::~SubstanceKitFixture()
{
    substanceHandleRelease(engine);
    substanceContextRelease(context);
    substanceLinkerHandleRelease(linker);
    substanceLinkerContextRelease(linkerContext);
}

bool SubstanceKitFixture::Link(const std::vector<uint8_t>& package)
{
    // A refused package stops before the link. The empty list starts a selection without naming a
    // UID, and the package's own outputs can then be computed under their own UIDs.
    return substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()) == 0 && LinkSelected({});
}

uint32_t SubstanceKitFixture::Declare(uint32_t sourceUID, uint32_t pixelFormat, uint32_t mipLevels)
{
    return Declare(IdentityShuffleOf(sourceUID), pixelFormat, mipLevels);
}

uint32_t SubstanceKitFixture::Declare(const SubstanceShuffleDesc& shuffle, uint32_t pixelFormat, uint32_t mipLevels)
{
    uint32_t uid = 0;
    // A refused declaration fails the running test, so tests that expect a refusal call the linker
    // directly.
    EXPECT_EQ(substanceLinkerHandleDeclareShuffledOutput(linker, &uid, pixelFormat, mipLevels, 2, shuffle), 0);
    return uid;
}

bool SubstanceKitFixture::LinkSelected(const std::vector<uint32_t>& uids)
{
    // The linker refuses to select a UID before a selection has been started, so this has to come
    // first.
    if (substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectStart, 0) != 0)
        return false;
    for (uint32_t uid : uids)
        if (substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectOne, uid) != 0)
            return false;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    if (substanceLinkerHandleLink(linker, &bytes, &size) != 0)
        return false;
    // The earlier engine is dropped only once the new link has succeeded, so a failed link leaves
    // it usable. Clearing the pointer keeps the destructor from releasing it twice if the init
    // below fails.
    substanceHandleRelease(engine);
    engine = nullptr;
    return substanceHandleInit(&engine, context, bytes, size, 0) == 0;
}

bool SubstanceKitFixture::SetInput(uint32_t uid, uint32_t type, const void* value)
{
    SubstanceInputDesc desc;
    // Walks the descriptions until the engine reports an index past the end. Indices shift when
    // inputs are fixed, so tests name inputs by UID; an unknown UID gives false.
    for (uint32_t index = 0; substanceHandleGetInputDesc(engine, index, &desc) == 0; ++index)
        if (desc.uid == uid)
            return substanceHandleSetInput(engine, 0, index, type, value, 0) == 0;
    return false;
}

const CapturedOutput& SubstanceKitFixture::Compute(uint32_t uid)
{
    // Removes the older result, so the count below can only be met by this computation. It also
    // ends any reference to that result, while references to other UIDs stay good because std::map
    // doesn't move its entries.
    outputs.erase(uid);
    EXPECT_EQ(substanceHandlePushOutputs(engine, kSubstancePushOutputs, &uid, 1, 0), 0);
    EXPECT_EQ(substanceHandleStart(engine, 0), 0);
    substanceHandleEnd(engine);
    EXPECT_EQ(outputs.count(uid), 1u);
    // If nothing arrived, this adds an empty entry, after the expectation above has already
    // failed.
    return outputs[uid];
}

SubstancePackageSource BlendPackageSource(float tint, float mix)
{
    SubstancePackageGraph graph;
    graph.prototypeName = "Blend";
    // References and edits in the tests use positions in this list, so the order matters. The size
    // of 6, 6 means 2^6 = 64 texels a side.
    graph.inputs = {{101, "tint", 2, {tint, tint, tint, 0}}, {102, "mix", 0, {mix, 0, 0, 0}},
                    {103, "$outputsize", 8, {6, 6, 0, 0}}, {104, "$randomseed", 4, {7, 0, 0, 0}}};
    SubstancePackageNode solid;
    solid.kind = Substance::kNodeSolid;
    solid.references[0] = SubstanceInputReference(0);
    SubstancePackageNode gradient;
    gradient.kind = Substance::kNodeGradient;
    SubstancePackageNode blend;
    blend.kind = Substance::kNodeBlend;
    // The first reference is weighted by 1 - mix and the second by mix. Nodes may only refer to
    // earlier ones, so solid and gradient must precede the blend.
    blend.references[0] = SubstanceNodeReference(0);
    blend.references[1] = SubstanceNodeReference(1);
    blend.references[2] = SubstanceInputReference(1);
    SubstancePackageNode noise;
    noise.kind = Substance::kNodeNoise;
    noise.parameters[0] = 4.0f;
    graph.nodes = {solid, gradient, blend, noise};
    graph.outputs = {{201, 2}, {202, 3}};
    SubstancePackageSource package;
    package.uid = 77;
    package.graphs = {graph};
    return package;
}

SubstanceShuffleDesc IdentityShuffleOf(uint32_t uid)
{
    SubstanceShuffleDesc shuffle;
    // Levels of 0 and 1 pass a channel through unchanged.
    for (uint32_t channel = 0; channel < 4; ++channel)
        shuffle.channels[channel] = SubstanceChannelSource{uid, channel, 0.0f, 1.0f};
    return shuffle;
}

float Perlin01(float u, float v, float scale, int seed)
{
    // Brings noise from about -1 to 1 into 0 to 1. The seed picks a slice along the third axis,
    // halfway between two lattice planes: seed 7 reads at 7.5 and seed 8 at 8.5.
    return 0.5f + 0.5f * stb_perlin_noise3(u * scale, v * scale, static_cast<float>(seed) + 0.5f, 0, 0, 0);
}
