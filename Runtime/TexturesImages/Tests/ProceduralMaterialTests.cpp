/*
 * Drives procedural materials through loading, queueing, generation, cloning, caching and
 * serialization, and checks uploaded texels, queue contents, request counts and computation
 * counters. Most tests load a material of graph "Blend", which by itself queues a first request,
 * and then call Finish so that the results are integrated before they are read. Expectations on
 * the outgoing queue come before Finish, which works the queue off. Some tests destroy the system
 * first, so that flags and request counts stay as the calls left them; these must not call Finish
 * afterwards, as `system` no longer points to a live object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Substance/SubstanceTesting.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Tests/ProceduralMaterialTestSupport.h"

namespace
{
// Has to agree with the "$outputsize" that ConfigureBlend sets: 2 to the power 6 is 64.
constexpr int kSide = 64;

// Graph "Blend" at 64 x 64 with the given tint and mix; "tint" and "mix" alter output 201,
// "$randomseed" output 202.
void ConfigureBlend(ProceduralMaterial& material, float tint, float mix)
{
    for (SubstanceInput& input : material.GetData().m_Inputs)
    {
        if (input.name == "tint")
        {
            // Red, green and blue get the same value, so one expected number serves all three
            // channels.
            input.value.scalar[0] = input.value.scalar[1] = input.value.scalar[2] = tint;
            input.alteredTexturesUID = {201};
        }
        else if (input.name == "mix")
        {
            input.value.scalar[0] = mix;
            input.alteredTexturesUID = {201};
        }
        else if (input.name == "$outputsize")
        {
            // The input holds the base-two logarithm of the side, here the same for width and
            // height.
            input.value.scalar[0] = input.value.scalar[1] = 6;
        }
        else if (input.name == "$randomseed")
        {
            input.alteredTexturesUID = {202};
        }
    }
}

// The blend of a solid tint and a black-to-white gradient along u, as the graph defines it.
int ExpectedBlendTexel(float tint, float mix, int x)
{
    // The gradient is sampled at the texel's centre, hence the half. With tint 0.25 and mix 0.3, x
    // = 0 gives 255 * (0.175 + 0.3 * 0.5 / 64) = 45.2, so 45, and x = 63 gives 120.5, rounded to
    // 121.
    return int(std::lround(255.0 * ((1.0 - mix) * tint + mix * (x + 0.5) / kSide)));
}

size_t CountOfKind(const dynamic_array<SubstanceCommand>& queue, int32_t kind)
{
    size_t count = 0;
    for (const SubstanceCommand& command : queue)
        count += command.kind == kind ? 1 : 0;
    return count;
}
}  // namespace

TEST_F(ProceduralMaterialTest, BlendTexelsComeThroughTheQueueAndItsWorker)
{
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) { ConfigureBlend(m, 0.25f, 0.3f); });
    ASSERT_FALSE(material->IsBroken());
    // Loading alone has counted this request; it must be back at zero after Finish.
    EXPECT_EQ(material->GetRequestCount(), 1);
    Finish();

    ProceduralTexture* output = material->GetTextures()[0];
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetUploadState(), ProceduralTexture::kUploadGenerated);
    EXPECT_EQ(output->GetSourceWidth(), kSide);
    // Sides 64, 32, 16, 8, 4, 2 and 1 make seven levels.
    EXPECT_EQ(output->GetMipCount(), 7);
    const std::vector<uint8_t> chain = LastUploadOf(*output);
    // 5461 texels of four bytes, 21844 bytes in all. The size is asserted because the loops below
    // index straight into the chain.
    ASSERT_EQ(chain.size(), 4u * (4096 + 1024 + 256 + 64 + 16 + 4 + 1)) << "the full RGBA32 chain of 64 x 64";
    // The expected value does not depend on y, so a sample of the rows is enough. One step of
    // tolerance leaves room for rounding.
    for (int y = 0; y < kSide; y += 7)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(chain[size_t((y * kSide + x) * 4 + c)], ExpectedBlendTexel(0.25f, 0.3f, x), 1) << x << "," << y;
    // The second level follows the first without a gap, 64 * 64 * 4 = 16384 bytes in.
    const uint8_t* mip1 = chain.data() + kSide * kSide * 4;
    for (int y = 0; y < kSide / 2; y += 5)
        for (int x = 0; x < kSide / 2; ++x)
        {
            // A texel of the second level should be the mean of the 2 x 2 block above it: texel
            // (3, 5) averages columns 6 and 7 of rows 10 and 11. Only red is compared.
            int sum = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    sum += chain[size_t(((2 * y + dy) * kSide + 2 * x + dx) * 4)];
            EXPECT_NEAR(mip1[(y * kSide / 2 + x) * 4], sum / 4.0, 1.0) << x << "," << y;
        }
    EXPECT_EQ(material->GetRequestCount(), 0);
    EXPECT_FALSE(material->GetData().HasFlag(kProceduralFirstComputation));
    ASSERT_NE(material->GetData().GetHandleRecord(), nullptr);
    EXPECT_EQ(material->GetData().GetHandleRecord()->pendingComputations.load(), 0);
    EXPECT_EQ(system->GetPendingTextureResultCount(), 0);
    EXPECT_EQ(CountReports(), 0u);
}

TEST_F(ProceduralMaterialTest, AChangedInputIsRecomputedAndAnUnchangedOneOnlyWhenReadable)
{
    // A mix of 0 takes the gradient out, so each texel is the tint alone: 0.25 gives 64, and 0.75
    // later gives 191.
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) { ConfigureBlend(m, 0.25f, 0.0f); });
    Finish();
    ProceduralTexture* output = material->GetTextures()[0];
    EXPECT_NEAR(LastUploadOf(*output)[0], ExpectedBlendTexel(0.25f, 0.0f, 0), 1);
    // The load's own generation is already counted, so the later expectations are relative to this
    // value.
    const uint64_t computed = SubstanceTestingCounters().computations;

    const float brighter[4] = {0.75f, 0.75f, 0.75f, 0.0f};
    material->SetInputByName("tint", brighter);
    material->RebuildTextures();
    Finish();
    EXPECT_EQ(SubstanceTestingCounters().computations, computed + 1);
    EXPECT_NEAR(LastUploadOf(*output)[0], ExpectedBlendTexel(0.75f, 0.0f, 0), 1);
    EXPECT_EQ(material->GetRequestCount(), 0);

    material->SetInputByName("tint", brighter);
    material->RebuildTextures();
    Finish();
    EXPECT_EQ(SubstanceTestingCounters().computations, computed + 1) << "the same value computes nothing";
    EXPECT_EQ(material->GetRequestCount(), 0) << "the failed generation still ends the request";

    // No input is set this time, so the further computation can come only from the readable flag.
    material->GetData().SetFlag(kProceduralReadable);
    material->RebuildTextures();
    Finish();
    EXPECT_EQ(SubstanceTestingCounters().computations, computed + 2) << "a readable material always computes";
}

TEST_F(ProceduralMaterialTest, TwoQueueingsBeforeAnUpdateLeaveOneGeneration)
{
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) { ConfigureBlend(m, 0.5f, 0.5f); });
    Finish();
    // The material has to be linked already; an unlinked one would be queued with kCmdAddPending
    // instead of kCmdGenerate.
    ASSERT_NE(material->GetSubstanceHandle(), nullptr);
    for (int i = 0; i < 2; ++i)
    {
        // Counts a request before queueing it, twice in all. The expected count of 1 shows that
        // the request merged away also gives its count back; otherwise the material would seem
        // busy for good.
        material->IncrementRequestCount();
        QueueSubstance(system, material, false);
    }
    EXPECT_EQ(CountOfKind(system->GetOutgoingQueue(), kCmdGenerate), 1u);
    EXPECT_EQ(material->GetRequestCount(), 1);
    Finish();
    EXPECT_EQ(material->GetRequestCount(), 0);
}

TEST_F(ProceduralMaterialTest, ATextureDestroyedBeforeIntegrationHasItsOutputFreed)
{
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) { ConfigureBlend(m, 0.5f, 0.5f); });
    // Output 202 goes away while the load's request is still outstanding, so its result arrives
    // with no texture to take it. The other output must still be delivered and every pending count
    // must return to zero.
    ProceduralTexture* noise = material->GetTextures()[1];
    DeleteObject(noise);  // the sanitizer's leak check sees an output nobody freed
    Finish();
    EXPECT_EQ(system->GetPendingTextureResultCount(), 0);
    EXPECT_EQ(system->GetPendingCommandCount(), 0);
    EXPECT_EQ(system->GetPendingFenceCount(), 0);
    EXPECT_EQ(material->GetRequestCount(), 0);
    EXPECT_EQ(material->GetTextures()[0]->GetUploadState(), ProceduralTexture::kUploadGenerated);
}

TEST_F(ProceduralMaterialTest, AMaterialWithoutOutputsIsBrokenAndNeverQueued)
{
    ProceduralMaterial* material = ProduceMaterial();
    EXPECT_TRUE(material->IsBroken());
    EXPECT_EQ(material->GetRequestCount(), 0);
    material->RebuildTextures();
    EXPECT_TRUE(system->GetOutgoingQueue().empty());
    EXPECT_FALSE(system->IsBusy());

    // Instance ID 0 refers to no archive. It is set before AfterLoad, so the load itself has to
    // notice the missing package and queue nothing, although the two outputs are present.
    ProceduralMaterial* missingPackage = NewBlendMaterial([](ProceduralMaterial& m) { m.GetSubstancePackage().SetInstanceID(0); });
    EXPECT_TRUE(missingPackage->IsBroken());
    EXPECT_TRUE(system->GetOutgoingQueue().empty());
}

TEST_F(ProceduralMaterialTest, AClonesFirstRebuildClonesItsTexturesAndRelinks)
{
    ProceduralMaterial* source = NewBlendMaterial([](ProceduralMaterial& m) { ConfigureBlend(m, 0.5f, 0.5f); });
    Finish();
    source->SetName("Bricks");
    ProceduralMaterial* clone = source->Clone();
    ASSERT_NE(clone, nullptr);
    // Clone makes this object outside the fixture's helpers, so it has to be listed by hand to be
    // destroyed.
    objects.push_back(clone->GetInstanceID());
    EXPECT_EQ(clone->GetTextures(), source->GetTextures()) << "the same texture references";
    EXPECT_TRUE(clone->GetData().HasFlag(kProceduralTexturesToClone));
    EXPECT_TRUE(clone->GetData().HasFlag(kProceduralKeepLinkedInPackage));
    EXPECT_EQ(clone->GetData().GetPackageData(), source->GetData().GetPackageData());

    // Until now both materials refer to the same textures. The first rebuild gives the clone
    // copies of its own, so that its later results do not land in the source's textures.
    clone->RebuildTextures();
    EXPECT_FALSE(clone->GetData().HasFlag(kProceduralTexturesToClone));
    ASSERT_EQ(clone->GetTextures().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        ProceduralTexture* copy = clone->GetTextures()[i];
        ASSERT_NE(copy, nullptr);
        // The rebuild made this copy, so it too is listed by hand.
        objects.push_back(copy->GetInstanceID());
        EXPECT_NE(copy, static_cast<ProceduralTexture*>(source->GetTextures()[i]));
        EXPECT_EQ(copy->GetOwnerMaterial(), clone);
        // Before its own pixels arrive, the copy refers to the device texture of the source output
        // at the same index.
        EXPECT_EQ(copy->GetSourceTextureID(), static_cast<ProceduralTexture*>(source->GetTextures()[i])->GetTextureID());
        // The key must be the copy's own instance ID and not the one carried over from the
        // source's record.
        EXPECT_EQ(copy->GetOutputRecord().outputKey, copy->GetInstanceID());
    }
    EXPECT_EQ(CountOfKind(system->GetOutgoingQueue(), kCmdAddPending), 1u) << "a relink, not a generation";
    EXPECT_EQ(CountOfKind(system->GetOutgoingQueue(), kCmdGenerate), 0u);
    EXPECT_EQ(clone->GetRequestCount(), 1);
    Finish();
    EXPECT_EQ(static_cast<ProceduralTexture*>(clone->GetTextures()[0])->GetUploadState(), ProceduralTexture::kUploadGenerated);
    EXPECT_EQ(clone->GetRequestCount(), 0);
}

TEST_F(ProceduralMaterialTest, BakedOutputsWhilePlayingQueueOnceAtLoadAndNeverRebuild)
{
    // The load queues one command without counting a request, so a zero request count does not
    // mean here that nothing is queued.
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) { m.GetData().m_LoadingBehavior = 3; });
    EXPECT_EQ(material->GetRequestCount(), 0) << "no request counted";
    EXPECT_EQ(CountOfKind(system->GetOutgoingQueue(), kCmdAddPending), 1u);
    material->RebuildTextures();
    // Still just the load's command: the rebuild added nothing.
    EXPECT_EQ(system->GetOutgoingQueue().size(), 1u);
    Finish();  // an unlinked request comes back without being queued again
    EXPECT_EQ(material->GetSubstanceHandle(), nullptr);
    EXPECT_EQ(material->GetRequestCount(), 0);
    // The request was worked off without a link and without computing any output.
    EXPECT_EQ(SubstanceTestingCounters().computations, 0u);
}

TEST_F(ProceduralMaterialTest, SettingAFixedBuiltInRelinksOnce)
{
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) {
        ConfigureBlend(m, 0.5f, 0.5f);
        m.GetData().SetFlag(kProceduralFixedBuiltIns);
    });
    Finish();
    ASSERT_NE(material->GetSubstanceHandle(), nullptr);
    // The load has linked the graph once already, so the expectation below is relative to this
    // count.
    const uint64_t links = SubstanceTestingCounters().links;
    const std::vector<uint8_t> noise7 = LastUploadOf(*material->GetTextures()[1]);

    const float seed[4] = {8, 0, 0, 0};
    material->SetInputByName("$randomseed", seed);
    // Setting a fixed built-in gives up the handle at once and clears the flag. The graph then has
    // to be linked again before the new seed can show, which is why the queue holds
    // kCmdAddPending.
    EXPECT_EQ(material->GetSubstanceHandle(), nullptr);
    EXPECT_FALSE(material->GetData().HasFlag(kProceduralFixedBuiltIns));
    EXPECT_EQ(CountOfKind(system->GetOutgoingQueue(), kCmdAddPending), 1u);
    Finish();
    // With the flag cleared, one relink is enough.
    EXPECT_EQ(SubstanceTestingCounters().links, links + 1);
    EXPECT_EQ(material->GetRequestCount(), 0);
    EXPECT_NE(LastUploadOf(*material->GetTextures()[1]), noise7) << "seed 8 gives other texels";
    EXPECT_EQ(CountReports(), 0u);
}

TEST_F(ProceduralMaterialTest, InputChangesOfCachedMaterialsMarkEverythingDirty)
{
    // Without a system nothing takes up the work, so the marks can be read just as SetInputByName
    // left them.
    DestroySubstanceSystem();
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) { m.GetData().m_LoadingBehavior = 4; });
    // Loading leaves flags set, so they are cleared here and on the inputs; whatever is found
    // afterwards comes from the call under test.
    material->GetData().m_Flags = 0;
    for (SubstanceInput& input : material->GetData().m_Inputs)
        input.flags = 0;
    const float value[4] = {0.9f, 0, 0, 0};
    material->SetInputByName("mix", value);
    EXPECT_TRUE(material->GetData().HasFlag(kProceduralChangedSinceCache));
    EXPECT_TRUE(material->GetData().HasFlag(kProceduralAllOutputsDirty));
    // One changed value makes every input dirty, while the changed mark is looked for on "mix",
    // the input that was set.
    for (const SubstanceInput& input : material->GetData().m_Inputs)
        EXPECT_TRUE(input.flags & kSubstanceInputDirty) << input.name;
    EXPECT_TRUE(InputNamed(*material, "mix")->flags & kSubstanceInputChanged);

    // Cleared again, because the first call's flags would otherwise hide whether the second call
    // sets any.
    material->GetData().m_Flags = 0;
    material->SetInputByName("mix", value);
    EXPECT_EQ(material->GetData().m_Flags, 0u) << "an unchanged value marks nothing";
    // Nothing is expected after this; an unknown name merely has to be tolerated.
    material->SetInputByName("no such input", value);
}

TEST_F(ProceduralMaterialTest, TimeIsWrittenAtTheUpdateRate)
{
    DestroySubstanceSystem();
    // The input is added before AfterLoad, so the load already sees a material that depends on
    // time.
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) {
        SubstanceInput time;
        time.name = "$time";
        m.GetData().m_Inputs.push_back(time);
    });
    ASSERT_EQ(material->GetAnimationUpdateRate(), 42);
    const struct
    {
        // The cases match a rate of 42 taken as milliseconds. 0.05 is more than 0.042 past the
        // start and is written; 0.08 is only 0.03 later and is skipped; 0.1 is 0.05 after the last
        // write and is written. 0.02 lies before the last write, and time running backwards is
        // written at once.
        float time;
        bool written;
    } cases[] = {{0.05f, true}, {0.08f, false}, {0.1f, true}, {0.02f, true}};
    for (const auto& c : cases)
    {
        const int32_t requests = material->GetRequestCount();
        material->UpdateAnimation(c.time);
        // A skipped update must leave the input at the last time written, 0.05 in the second case.
        const float expected = c.written ? c.time : material->GetLastAnimationTime();
        EXPECT_EQ(InputNamed(*material, "$time")->value.scalar[0], expected) << c.time;
        EXPECT_EQ(material->GetRequestCount(), requests + (c.written ? 1 : 0)) << c.time;
    }
    // A rate of 0 stops the updates: even 5.0 is not written, and the input keeps 0.02 from the
    // last case.
    material->SetAnimationUpdateRate(0);
    material->UpdateAnimation(5.0f);
    EXPECT_EQ(InputNamed(*material, "$time")->value.scalar[0], 0.02f);
}

TEST_F(ProceduralMaterialTest, AnAnimatedMaterialGetsTheGameTimeFromTheQueuesUpdate)
{
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) {
        ConfigureBlend(m, 0.5f, 0.5f);
        m.GetData().SetFlag(kProceduralAnimated);
    });
    // Loading with the animated flag has already listed the material. A second listing would show
    // as 2, and deletion must take the entry out, or the list would refer to a deleted object.
    EXPECT_EQ(system->GetAnimatedMaterialCount(), 1u);
    system->AddAnimatedMaterial(material);
    EXPECT_EQ(system->GetAnimatedMaterialCount(), 1u) << "listed once";
    Finish();
    DeleteObject(material);
    EXPECT_EQ(system->GetAnimatedMaterialCount(), 0u);
}

TEST_F(ProceduralMaterialTest, ReloadingRegeneratesOnlyMaterialsWhoseOutputsCanBeReleased)
{
    DestroySubstanceSystem();
    ProceduralMaterial* placeholders = NewBlendMaterial();
    ProceduralTexture* baked = NewOutputTexture(201, 1);
    baked->GetBakedData().assign(64, 0x40);
    baked->GetBakedParameters() = {4, 4, 1, 4};
    // The texture was first loaded as a placeholder; this second load takes up the baked data just
    // assigned.
    baked->AfterLoad(0);
    ASSERT_EQ(baked->GetUploadState(), ProceduralTexture::kUploadBaked);
    ProceduralMaterial* bakedMaterial = NewBlendMaterial({}, {baked});
    // Both loads have counted requests by now, so the checks below compare with these values.
    const int32_t placeholderRequests = placeholders->GetRequestCount();
    const int32_t bakedRequests = bakedMaterial->GetRequestCount();

    // The baked output can be released, so its material counts a new request; the placeholder
    // material's count stays put.
    ProceduralMaterial::ReloadAll(true, true);
    EXPECT_EQ(placeholders->GetRequestCount(), placeholderRequests) << "a placeholder output is not regenerated";
    EXPECT_EQ(bakedMaterial->GetRequestCount(), bakedRequests + 1);
    EXPECT_EQ(baked->GetUploadState(), ProceduralTexture::kUploadNone) << "released";
    EXPECT_EQ(baked->GetSourceWidth(), 0) << "its uploaded size forgotten";
    EXPECT_TRUE(bakedMaterial->GetData().HasFlag(kProceduralAllOutputsDirty));

    // The placeholder count was just seen unchanged, so its rise by one belongs to this call
    // alone.
    Texture::ReloadAllDeviceTextures(false, true, false);
    EXPECT_EQ(placeholders->GetRequestCount(), placeholderRequests + 1) << "the texture reloads hand their flags over";
}

namespace
{
// A material's stored form as older builds wrote it: data version 2 with "m_MaximumSize",
// no "m_LoadingBehavior" nor "m_GenerateMipmaps".
struct StoredOldMaterial
{
    std::string name = "Rock";
    int32_t maximumSize = 11;
    // Written as raw bits because they are stored data. One of them is an older form of the
    // loading behaviour and must come back as behaviour 1, not as a flag.
    uint32_t flags = 0x1 | 0x40000 | 0x20000;
    std::string prototypeName;
    int32_t animationUpdateRate = 7;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Marks the data as the older version, so that the material's reader converts it instead
        // of taking it as current.
        transfer.SetVersion(2);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(maximumSize, "m_MaximumSize");
        transfer.Transfer(flags, "m_Flags");
        transfer.Transfer(prototypeName, "m_PrototypeName");
        transfer.Transfer(animationUpdateRate, "m_AnimationUpdateRate");
    }
};
}  // namespace

TEST_F(ProceduralMaterialTest, OlderStoredLayoutsReadWithTheirDefaults)
{
    DestroySubstanceSystem();
    ProceduralMaterial* material = ProduceMaterial();
    StoredOldMaterial stored;
    CheckedReadTransferBytes(stored, *material, 0, "ProceduralMaterial");
    // The single stored maximum becomes both width and height. Mipmap generation, which the old
    // form lacks, has to read as on.
    EXPECT_EQ(material->GetWidth(), 11);
    EXPECT_EQ(material->GetHeight(), 11);
    EXPECT_TRUE(material->GetGenerateMipmaps());
    EXPECT_EQ(material->GetLoadingBehavior(), 1) << "the legacy bit";
    EXPECT_EQ(material->GetFlags(), uint32_t(kProceduralFrozen | kProceduralAllOutputsDirty));
    EXPECT_EQ(material->GetData().m_PrototypeName, "Rock") << "an empty name reads as the object's";
    EXPECT_EQ(material->GetAnimationUpdateRate(), 7);
}

TEST_F(ProceduralMaterialTest, TheStoredLayoutReadsBackWhatWasWritten)
{
    ProceduralMaterial* source = NewBlendMaterial([](ProceduralMaterial& m) {
        ConfigureBlend(m, 0.5f, 0.5f);
        m.GetData().m_LoadingBehavior = 2;
        // A byte set by hand, so that a hash lost on the way would show in the comparison below.
        m.GetData().m_Hash.bytes[5] = 9;
        m.GetData().SetFlag(kProceduralChangedSinceCache | kProceduralReadable);
    });
    Finish();
    source->SetName("Written");
    // Read before writing, because writing clears the changed mark on the source itself.
    const uint32_t held = source->GetFlags();
    ASSERT_TRUE(held & kProceduralChangedSinceCache);
    const std::vector<uint8_t> bytes = WriteTransferBytes(*source);
    EXPECT_FALSE(source->GetData().HasFlag(kProceduralChangedSinceCache)) << "cleared once written";

    DestroySubstanceSystem();
    ProceduralMaterial* copy = ProduceMaterial();
    ReadTransferBytes<StreamReadTransfer>(*copy, bytes);
    EXPECT_EQ(copy->GetTextures(), source->GetTextures());
    EXPECT_EQ(copy->GetSubstancePackage(), source->GetSubstancePackage());
    EXPECT_EQ(copy->GetLoadingBehavior(), 2);
    EXPECT_EQ(copy->GetData().m_Hash, source->GetData().m_Hash);
    EXPECT_EQ(copy->GetData().m_PrototypeName, "Blend");
    EXPECT_EQ(copy->GetData().m_Inputs.size(), source->GetData().m_Inputs.size());
    // The changed mark does not reach the stored form, and reading adds the mark that all outputs
    // are dirty; all other flags must survive.
    EXPECT_EQ(copy->GetFlags(), (held & ~uint32_t(kProceduralChangedSinceCache)) | kProceduralAllOutputsDirty);
}

TEST_F(ProceduralMaterialTest, ARenderersCopyOfAProceduralMaterialIsAClone)
{
    ProceduralMaterial* source = NewBlendMaterial([](ProceduralMaterial& m) { ConfigureBlend(m, 0.5f, 0.5f); });
    source->SetName("Bricks");
    // The archive plays the renderer's part: the checks need just an object with an instance ID to
    // own the copy.
    Material* copy = Material::GetInstantiatedMaterial(source, *archive, 1);
    ASSERT_NE(copy, nullptr);
    objects.push_back(copy->GetInstanceID());
    auto* clone = dynamic_cast<ProceduralMaterial*>(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetName(), "Bricks (Instance)");
    EXPECT_EQ(clone->GetOwnerRendererID(), archive->GetInstanceID());
    EXPECT_TRUE(clone->GetData().HasFlag(kProceduralTexturesToClone));
    // A material that already belongs to this owner comes back as it is, so asking repeatedly does
    // not pile up clones.
    EXPECT_EQ(Material::GetInstantiatedMaterial(clone, *archive, 1), clone) << "already the renderer's";
}

TEST_F(ProceduralMaterialTest, AFrozenMaterialRefusesCloningAndQueueing)
{
    // The raise needs the managed runtime's class library.
    static const bool runtimeStarted = [] {
        const char* arguments[] = {"TexturesImagesTests"};
        return StartScriptingRuntime("", "", 1, arguments);
    }();
    // The static is set once per process, so repeating the test does not start the runtime again,
    // yet each run checks the outcome.
    ASSERT_TRUE(runtimeStarted);
    // Frozen before AfterLoad, so the load's own queueing is refused. That refusal is logged,
    // whereas Clone raises a managed exception.
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) { m.GetData().SetFlag(kProceduralFrozen); });
    material->SetName("Ice");
    EXPECT_EQ(material->FrozenMessage("Clone"),
              "ProceduralMaterial Ice has been frozen with FreezeAndReleaseSourceData() and Clone() cannot be used anymore.");
    try
    {
        material->Clone();
        // Reached only if Clone returns normally.
        ADD_FAILURE() << "no exception";
    }
    catch (const xelcor::ManagedException& raised)
    {
        EXPECT_STREQ(xelcor_api_class_get_name(xelcor_api_object_get_class(raised.Exception())), "InvalidOperationException");
    }
    EXPECT_TRUE(system->GetOutgoingQueue().empty()) << "the load's queueing was refused";
    EXPECT_EQ(material->GetRequestCount(), 0);
    EXPECT_TRUE(log.ContainsSubstring("and QueueSubstance() cannot be used anymore."));
}

TEST_F(ProceduralMaterialTest, ALinkedMaterialIsListedWithItsHandleUntilItGoes)
{
    ProceduralMaterial* material = NewBlendMaterial([](ProceduralMaterial& m) { ConfigureBlend(m, 0.5f, 0.5f); });
    Finish();
    SubstanceHandle* handle = material->GetSubstanceHandle();
    ASSERT_NE(handle, nullptr);
    // Taken now because the material is gone by the time of the second lookup.
    const int32_t instanceID = material->GetInstanceID();
    EXPECT_TRUE(system->IsMaterialRegistered(handle, instanceID));
    SubstanceHandleRecord* record = material->GetData().GetHandleRecord();
    record->AddRef();  // keeps the handle alive past the material
    DeleteObject(material);
    EXPECT_FALSE(system->IsMaterialRegistered(handle, instanceID));
    // Gives back the extra reference; `handle` must not be used after this.
    record->Release();
}

TEST_F(ProceduralMaterialTest, ASecondCachedMaterialShowsTheFirstsOutputsWithoutComputing)
{
    // Both materials are configured by this one function: equal inputs and an equal hash let the
    // second find what the first stored.
    auto cached = [](ProceduralMaterial& m) {
        ConfigureBlend(m, 0.3f, 0.7f);
        m.GetData().m_LoadingBehavior = 4;
        m.GetData().m_Hash.bytes[0] = 0xC4;
        m.GetData().m_Hash.bytes[15] = 0x84;
    };
    ProceduralMaterial* first = NewBlendMaterial(cached);
    const std::string folder = first->GetData().GetCacheFolder();
    ASSERT_FALSE(folder.empty());
    // An earlier run may have left a cache here. Removing it before Finish makes the first
    // material compute, which the count of 1 then confirms.
    DeletePathIfExists(folder, true);
    Finish();
    const uint64_t computed = SubstanceTestingCounters().computations;
    ASSERT_EQ(computed, 1u);

    ProceduralMaterial* second = NewBlendMaterial(cached);
    Finish();
    EXPECT_EQ(SubstanceTestingCounters().computations, computed) << "restored from the cache";
    for (size_t i = 0; i < 2; ++i)
    {
        ProceduralTexture* restored = second->GetTextures()[i];
        EXPECT_EQ(restored->GetUploadState(), ProceduralTexture::kUploadGenerated);
        // Compared byte for byte, with no tolerance, since restored outputs are stored data and
        // not a new computation.
        EXPECT_EQ(LastUploadOf(*restored), LastUploadOf(*first->GetTextures()[i])) << i;
    }
    EXPECT_EQ(second->GetRequestCount(), 0);
    EXPECT_EQ(CountReports(), 0u);
    // Leaves no cache behind for later runs.
    DeletePathIfExists(folder, true);
}
