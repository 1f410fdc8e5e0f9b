/*
 * Drives the SubstanceSystem, a single shared queue with a worker thread, through its commands,
 * results, memory budgets, handle registry, texture inputs and output cache. Work goes out through
 * PostOutgoing, and answers arrive through PostResult and take effect on the calling thread during
 * Update or WaitForAll. Each fixture creates the system before a test and destroys it afterwards.
 * Many results are addressed to materials that do not exist, so the tests can watch the counters
 * and the freeing of buffers without building materials.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <cstring>
#include <thread>

#include "Platform/Substance/SubstanceEngine.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Platform/Substance/SubstanceTesting.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/Procedural/PackSubstances.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystemHooks.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/Scenes/ProceduralWorkInterface.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/TexturesImages/Tests/ProceduralTestBlocks.h"
#include "Runtime/TexturesImages/Tests/Texture2DTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Instance IDs no object holds: their results and reports have no material to go to.
constexpr int32_t kGoneMaterial = 900001;

class SubstanceSystemTest : public testing::Test
{
protected:
    SubstanceSystemTest()
    {
        system = CreateSubstanceSystem(kSubstanceBudgetAllProcessors);
        package = NewTestPackageData(BlendTestPackage());
        SubstanceTestingResetCounters();
    }
    ~SubstanceSystemTest() override
    {
        // The system goes first, because requests left in its queues or on its worker still refer
        // to the package.
        DestroySubstanceSystem();
        package->Release(kMemSubstance);
    }

    // A heap request for graph "Blend", linked on the queue's engine context.
    SubstanceRequest* LinkedRequest(int32_t instanceID)
    {
        // The request is packed here directly, so it has an engine handle before any command is
        // posted. The caller owns it until it is posted; a test that keeps it back has to delete
        // it with DeleteLabeled.
        SubstanceRequest* request = NewLabeled<SubstanceRequest>(kMemSubstance, BlendTestBlock(package, instanceID));
        PackSubstances({request}, system->GetEngineContext());
        return request;
    }
    SubstanceCommand TextureResult(int32_t materialID, int32_t textureID)
    {
        SubstanceCommand command;
        command.kind = kCmdTextureResult;
        command.materialInstanceID = materialID;
        command.value = uint32_t(textureID);
        // 64 bytes are 4 x 4 texels of 4 bytes. The buffer comes from the system's own allocation
        // function because the system frees it, even when the material is gone.
        command.output.pixels = SubstanceSystem::OnMalloc(64, 16);
        command.output.width = 4;
        command.output.height = 4;
        return command;
    }
    static size_t CountOfKind(const dynamic_array<SubstanceCommand>& queue, int32_t kind)
    {
        size_t count = 0;
        for (const SubstanceCommand& command : queue)
            count += command.kind == kind ? 1 : 0;
        return count;
    }
    // Asks the engine handle itself and not the record, so a budget that was computed but not
    // passed on would show.
    static uint64_t BudgetOf(const SubstanceHandle* handle)
    {
        uint8_t descriptor[kSubstanceBudgetDescSize];
        SubstanceTestingBudgetDescriptor(handle, descriptor);
        uint64_t budget = 0;
        std::memcpy(&budget, descriptor + 72, sizeof(budget));
        return budget;
    }

    SubstanceSystem* system = nullptr;
    SubstancePackageData* package = nullptr;
    LogCapture log;
};
}  // namespace

TEST_F(SubstanceSystemTest, OnlyOneQueueExistsAndItIsEnabledBeforeAnyRequest)
{
    EXPECT_EQ(GetSubstanceSystem(), system);
    // A second call returns the existing queue, and a single destroy is then enough to remove it.
    EXPECT_EQ(CreateSubstanceSystem(kSubstanceBudgetOneProcessor), system);
    EXPECT_TRUE(system->IsEnabled());
    EXPECT_FALSE(system->IsBusy());
    DestroySubstanceSystem();
    EXPECT_EQ(GetSubstanceSystem(), nullptr);
    // The fixture's member still points at the queue just destroyed, so it is replaced.
    system = CreateSubstanceSystem(kSubstanceBudgetAllProcessors);
}

TEST_F(SubstanceSystemTest, AGenerationRunsOnTheWorkerAndItsOutputsComeBack)
{
    SubstanceRequest* request = LinkedRequest(kGoneMaterial);
    ASSERT_NE(request->GetHandleRecord(), nullptr);
    SubstanceCommand generate;
    generate.kind = kCmdGenerate;
    generate.request = request;
    // From here the queue owns the request, which is why the test does not delete it.
    system->PostOutgoing(generate);
    EXPECT_TRUE(system->IsBusy());

    // Waiting also handles the results on this thread: there is no Update call here, and yet all
    // the pending counts below are back at 0.
    system->WaitForAll(nullptr);

    EXPECT_EQ(SubstanceTestingCounters().computations, 1u);
    EXPECT_EQ(SubstanceTestingCounters().outputsComputed, 2u);
    // The material is gone: both outputs were dropped with their buffers, the fence still ran.
    EXPECT_EQ(system->GetPendingCommandCount(), 0);
    EXPECT_EQ(system->GetPendingTextureResultCount(), 0);
    EXPECT_EQ(system->GetPendingFenceCount(), 0);
    EXPECT_EQ(system->GetResultMaterialCount(), 0u);
    // The message is built just when the expectation fails, so there is an entry to read whenever
    // Entries()[0] is evaluated.
    EXPECT_EQ(log.Count(), 0u) << log.Entries()[0].message;
}

TEST_F(SubstanceSystemTest, AnIncomingQueueLockedDuringAnUpdateIsExecutedLater)
{
    system->LockResults();  // as the worker holds it
    SubstanceCommand report;
    report.kind = kCmdReportError;
    report.materialInstanceID = kGoneMaterial;
    report.value = 5;
    report.message = "Failed to start substance computation";
    // This thread already holds the results lock and passes false, where the tests that do not
    // hold it pass true.
    system->PostResult(report, false);
    // The update must not wait for the lock, which would block this thread on itself; it returns
    // with the report still pending and nothing logged.
    system->Update(false);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(system->GetPendingCommandCount(), 1);

    system->UnlockResults();
    system->Update(false);
    // The command's value 5 becomes the error code, and a material that cannot be found is printed
    // as INVALID.
    EXPECT_TRUE(log.Contains("Failed to start substance computation Material(INVALID) Error Code (5)", kLogTypeError));
    EXPECT_EQ(system->GetPendingCommandCount(), 0);
}

TEST_F(SubstanceSystemTest, FortyOneFinishedMaterialsTakeTwoUpdatesAndTheFenceFollowsTheLast)
{
    // Each result belongs to a different material. The first update finishes 40 of them and leaves
    // one.
    for (int32_t i = 0; i < 41; ++i)
        system->PostResult(TextureResult(kGoneMaterial + i, 7), true);
    system->Update(false);
    EXPECT_EQ(system->GetResultMaterialCount(), 1u);
    EXPECT_EQ(system->GetPendingTextureResultCount(), 1);
    EXPECT_EQ(system->GetPendingFenceCount(), 0);
    EXPECT_EQ(CountOfKind(system->GetOutgoingQueue(), kCmdWaitFence), 0u);

    // With the last result handled, the fence command goes out. It has to come after all the
    // results, so the first update sent none.
    system->Update(false);
    EXPECT_EQ(system->GetResultMaterialCount(), 0u);
    EXPECT_EQ(system->GetPendingTextureResultCount(), 0);
    EXPECT_EQ(system->GetPendingFenceCount(), 1);
    EXPECT_EQ(CountOfKind(system->GetOutgoingQueue(), kCmdWaitFence), 1u);

    system->WaitForAll(nullptr);
    EXPECT_FALSE(system->IsBusy());
}

TEST_F(SubstanceSystemTest, WaitingWithAProgressTotalOfZeroWritesOne)
{
    SubstanceCommand nothing;
    // A default command carries no work, but it keeps the queue busy until it has been taken
    // through.
    system->PostOutgoing(nothing);
    float value = -1.0f;
    SubstanceWaitProgress progress;
    // The total stays zero, so the expected 1 cannot come from dividing by it. The value starts at
    // -1 to show that it was written.
    progress.value = &value;
    system->WaitForAll(&progress);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(system->IsBusy());
}

TEST_F(SubstanceSystemTest, BudgetsFollowTheRecordsLevels)
{
    SubstanceRequest* request = LinkedRequest(1);
    SubstanceHandleRecord* record = request->GetHandleRecord();
    ASSERT_NE(record, nullptr);
    const struct
    {
        int32_t level;
        bool activate;
        uint64_t budget;
    } cases[] = {{3, true, 0}, {7, true, 0x4000000}, {0, true, 0x4000000}, {2, true, 0x10000000}, {4, false, 1}};
    for (const auto& c : cases)
    {
        // Both levels get the same number, so a case does not depend on which of the two the
        // activate flag picks.
        record->activeBudgetLevel = c.level;
        record->inactiveBudgetLevel = c.level;
        system->SetMemoryBudget(record, c.activate, false);
        EXPECT_EQ(BudgetOf(record->engineHandle), c.budget) << c.level;
    }
    record->activeBudgetLevel = 1;
    system->SetMemoryBudget(record, true, true);
    EXPECT_EQ(record->activeBudgetLevel, 2) << "a bump raises the active level first";
    EXPECT_EQ(BudgetOf(record->engineHandle), 0x10000000u);
    EXPECT_EQ(log.Count(), 0u);
    // This request was not posted, so it still belongs to the test.
    DeleteLabeled(request, kMemSubstance);
}

TEST_F(SubstanceSystemTest, ActivatingAnotherHandlesBudgetDeactivatesThePreviousOne)
{
    SubstanceRequest* first = LinkedRequest(1);
    SubstanceRequest* second = LinkedRequest(2);
    SubstanceHandleRecord* a = first->GetHandleRecord();
    SubstanceHandleRecord* b = second->GetHandleRecord();
    // With a shared handle the second activation would overwrite the budget that is read back from
    // the first, and the test would show nothing.
    ASSERT_NE(a->engineHandle, b->engineHandle);

    system->ActivateMemoryBudget(a);
    EXPECT_EQ(system->GetActiveBudgetRecord(), a);
    EXPECT_EQ(BudgetOf(a->engineHandle), 0x4000000u);
    // Activating b also moves a to its inactive level, so the two do not hold the large budget at
    // the same time.
    system->ActivateMemoryBudget(b);
    EXPECT_EQ(system->GetActiveBudgetRecord(), b);
    EXPECT_EQ(BudgetOf(a->engineHandle), 1u) << "inactive level 4";
    system->OnHandleReleased(a);
    EXPECT_EQ(system->GetActiveBudgetRecord(), b) << "another record stays active";
    // The active record has to be forgotten when its handle is released, or the system would keep
    // a pointer to a record that may be deleted next.
    system->OnHandleReleased(b);
    EXPECT_EQ(system->GetActiveBudgetRecord(), nullptr);
    DeleteLabeled(first, kMemSubstance);
    DeleteLabeled(second, kMemSubstance);
}

TEST_F(SubstanceSystemTest, TheHandleRegistryTracksMaterialsPerHandle)
{
    SubstanceRequest* request = LinkedRequest(1);
    SubstanceHandle* handle = request->GetHandleRecord()->engineHandle;
    SubstanceCommand registration;
    registration.kind = kCmdRegisterMaterial;
    registration.engineHandle = handle;
    registration.materialInstanceID = 11;
    // A registration can arrive as a result and take effect in Update, or be made directly with
    // RegisterMaterial, as for material 13 below.
    system->PostResult(registration, true);
    system->Update(false);
    EXPECT_TRUE(system->IsMaterialRegistered(handle, 11));
    EXPECT_FALSE(system->UnregisterMaterial(handle, 12));
    EXPECT_TRUE(system->UnregisterMaterial(handle, 11));
    // The return value tells whether the pair was registered, so removing it a second time gives
    // false.
    EXPECT_FALSE(system->UnregisterMaterial(handle, 11));
    system->RegisterMaterial(handle, 13);
    // Releasing the handle drops the materials still registered for it, so they need not be
    // removed one by one.
    system->OnHandleReleased(request->GetHandleRecord());
    EXPECT_FALSE(system->IsMaterialRegistered(handle, 13));
    DeleteLabeled(request, kMemSubstance);
}

TEST_F(SubstanceSystemTest, AnAllocationTheKitCannotGetAnswersNullAndIsLogged)
{
    // The 1 is widened to size_t before the shift, as an int cannot be shifted by 60. The size,
    // 2^60 bytes, is far more than an allocator can provide.
    EXPECT_EQ(SubstanceSystem::OnMalloc(size_t(1) << 60, 16), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("bytes in OnMalloc (SubstanceSystem)"));
}

TEST_F(SubstanceSystemTest, QueuesDestroyedWithWorkLeftFreeIt)
{
    SubstanceCommand pending;
    pending.kind = kCmdAddPending;
    // The command owns this request, so destroying the outgoing queue has to delete it. The result
    // posted after it owns a pixel buffer, which the incoming side has to free in the same way.
    pending.request = NewLabeled<SubstanceRequest>(kMemSubstance, BlendTestBlock(package, 1));
    system->PostOutgoing(pending);
    system->PostResult(TextureResult(kGoneMaterial, 3), true);
    DestroySubstanceSystem();  // the sanitizer's leak check sees what was not freed
    system = CreateSubstanceSystem(kSubstanceBudgetAllProcessors);
    EXPECT_FALSE(system->IsBusy());
}

namespace
{
// Takes its textures from Texture2DTest and adds the queue. It needs no package or request, since
// the tests call ReadTextureInput themselves, in the worker's place.
class SubstanceTextureInputTest : public Texture2DTest
{
protected:
    SubstanceTextureInputTest() { system = CreateSubstanceSystem(kSubstanceBudgetAllProcessors); }
    ~SubstanceTextureInputTest() override { DestroySubstanceSystem(); }

    // What a worker reading `textureID` into a 4x4 RGBA32 input gets, the main thread updating
    // meanwhile.
    std::vector<uint8_t> ReadOnWorker(int32_t textureID)
    {
        std::vector<uint8_t> pixels(4 * 4 * 4, 0);
        // 16 is the length of a row in bytes: 4 texels of 4 bytes.
        ImageReference image = MakeImageReference(4, 4, 16, kTexFormatRGBA32, pixels.data());
        std::atomic<bool> done{false};
        std::thread worker([&] {
            system->ReadTextureInput(77, textureID, &image);
            done.store(true);
        });
        // The worker's read is answered by the updates of this thread, so joining without this
        // loop could wait forever. The flag is set after the read returns, and the join then makes
        // the pixels available here.
        while (!done.load())
            system->Update(false);
        worker.join();
        return pixels;
    }
    static std::vector<uint8_t> Red()
    {
        std::vector<uint8_t> red;
        for (int i = 0; i < 16; ++i)
            red.insert(red.end(), {255, 0, 0, 255});
        return red;
    }

    SubstanceSystem* system = nullptr;
    LogCapture log;
};
}  // namespace

TEST_F(SubstanceTextureInputTest, AReadableTextureFillsTheInputFlippedVertically)
{
    Texture2D* texture = NewTexture();
    ASSERT_TRUE(texture->Initialize(4, 4, kTexFormatRGBA32, 0, 1, -1, 0));
    const std::vector<uint8_t> source = CoordinateImage(4, 4, 9);
    ASSERT_TRUE(texture->SetPixels32(0, reinterpret_cast<const ColorRGBA32*>(source.data()), 16));

    const std::vector<uint8_t> pixels = ReadOnWorker(texture->GetInstanceID());
    // Row y of the input has to match row 3 - y of the texture, so the input's first row is the
    // texture's last.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(pixels[size_t((y * 4 + x) * 4 + c)], source[size_t(((3 - y) * 4 + x) * 4 + c)]) << x << "," << y;
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(SubstanceTextureInputTest, UnreadableTexturesFillTheInputRed)
{
    Texture2D* compressed = NewTexture();
    ASSERT_TRUE(compressed->Initialize(4, 4, kTexFormatDXT1, 0, 1, -1, 0));
    // The buffer starts as zeros, so opaque red in all 16 texels shows that the input is filled
    // even when the texture cannot be read.
    EXPECT_EQ(ReadOnWorker(compressed->GetInstanceID()), Red());
    EXPECT_TRUE(log.Contains("ProceduralMaterial(): Texture input is compressed in undecompressable format, you should switch it to "
                             "RAW, then reimport the material",
                             kLogTypeError));

    // Emptied so that the missing texture can be shown to give the same red without a message.
    log.Clear();
    EXPECT_EQ(ReadOnWorker(0), Red()) << "a missing texture";
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(SubstanceSystemTest, LoadingAndThePlayerLoopReachTheQueueOnlyWhileItExists)
{
    // The hooks stay installed after the queue is destroyed, so each has to look for the queue
    // when it is called.
    InstallSubstanceSystemHooks();
    SubstanceCommand nothing;
    system->PostOutgoing(nothing);
    EXPECT_TRUE(IsProceduralWorkBusy());
    CountProceduralSceneLoad();
    EXPECT_EQ(system->GetSceneLoadCount(), 1);
    GetPlayerLoopHooks().ProceduralUpdate();  // hands the command to the worker
    WaitForProceduralWork();
    EXPECT_FALSE(IsProceduralWorkBusy());

    // From here the same calls find no queue: the busy check answers false, and the updates, the
    // wait and the scene count return without effect.
    DestroySubstanceSystem();
    EXPECT_FALSE(IsProceduralWorkBusy());
    UpdateProceduralWork(false);
    GetPlayerLoopHooks().ProceduralUpdate();
    WaitForProceduralWork();
    CountProceduralSceneLoad();
    system = CreateSubstanceSystem(kSubstanceBudgetAllProcessors);
    // A new queue counts from zero. The load counted while no queue existed is not made up for,
    // and the count of the old queue went with it.
    EXPECT_EQ(system->GetSceneLoadCount(), 0);
}

namespace
{
// Runs whole generations for requests that keep their outputs on disk, one file for each output
// UID, in a folder named after the material's hash. The files outlive a request, and this is what
// lets a later one skip the computation.
class ProceduralOutputCacheTest : public SubstanceSystemTest
{
protected:
    // A heap request of behaviour 4 whose material hash names its cache folder.
    SubstanceRequest* CachedRequest(int32_t instanceID)
    {
        SubstanceRequest* request = LinkedRequest(instanceID);
        request->m_LoadingBehavior = 4;
        // The folder name joins the bytes as decimal numbers without padding: 1, 23, 0 and 200
        // make the 1230200 checked below.
        request->m_Hash.bytes[0] = 1;
        request->m_Hash.bytes[1] = 23;
        request->m_Hash.bytes[3] = 200;
        return request;
    }
    void Generate(SubstanceRequest* request)
    {
        SubstanceCommand generate;
        generate.kind = kCmdGenerate;
        generate.request = request;
        // Hands the request over to the queue, so a request can be generated once and must not be
        // used after this call.
        system->PostOutgoing(generate);
        system->WaitForAll(nullptr);
    }
    std::vector<uint8_t> FileBytes(const std::string& path)
    {
        std::vector<uint8_t> bytes(GetFileLength(path));
        if (!bytes.empty())
            ReadFromFile(path, bytes.data(), 0, bytes.size());
        return bytes;
    }
};
}  // namespace

TEST_F(ProceduralOutputCacheTest, ASecondMaterialOfTheSameHashRestoresItsOutputsWithoutComputing)
{
    SubstanceRequest* first = CachedRequest(kGoneMaterial);
    const std::string folder = first->GetCacheFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.substr(folder.rfind('/') + 1, 7), "1230200");
    // Files left by an earlier run would serve the first generation, and its count of computations
    // would be 0 and not 1.
    DeletePathIfExists(folder, true);
    Generate(first);
    EXPECT_EQ(SubstanceTestingCounters().computations, 1u);
    const std::vector<uint8_t> file = FileBytes(folder + "/201.cache");
    ASSERT_GE(file.size(), 20u);
    EXPECT_EQ(file[0], 0x01);
    EXPECT_EQ(file[3], 0xF0);

    // Another material with the same hash bytes gets the same folder, as the name does not depend
    // on the instance ID.
    Generate(CachedRequest(kGoneMaterial + 1));
    EXPECT_EQ(SubstanceTestingCounters().computations, 1u) << "both outputs came from the cache";
    EXPECT_EQ(FileBytes(folder + "/201.cache"), file) << "an output served from the cache is not written back";
    EXPECT_EQ(system->GetPendingTextureResultCount(), 0);
    DeletePathIfExists(folder, true);
}

TEST_F(ProceduralOutputCacheTest, BadFilesAreDeletedAndTheirOutputsRecomputed)
{
    SubstanceRequest* first = CachedRequest(kGoneMaterial);
    const std::string folder = first->GetCacheFolder();
    DeletePathIfExists(folder, true);
    Generate(first);
    std::vector<uint8_t> truncated = FileBytes(folder + "/202.cache");
    ASSERT_GT(truncated.size(), 21u);
    truncated.pop_back();
    // One missing byte is enough to spoil a file. Output 201 keeps its whole file, so the next
    // generation computes one output and not two.
    ASSERT_TRUE(WriteBytesToFile(truncated.data(), truncated.size(), folder + "/202.cache"));

    SubstanceTestingResetCounters();
    Generate(CachedRequest(kGoneMaterial + 1));
    EXPECT_EQ(SubstanceTestingCounters().outputsComputed, 1u) << "only the bad file's output";
    EXPECT_GT(GetFileLength(folder + "/202.cache"), truncated.size()) << "written again whole";

    // Every file bad: the folder goes and everything is computed.
    for (const char* name : {"/201.cache", "/202.cache"})
        ASSERT_TRUE(WriteBytesToFile("bad", 3, folder + name));
    SubstanceTestingResetCounters();
    // Reads the cache directly instead of posting the request, because a full generation would
    // compute the outputs and write new files, hiding that the folder had been deleted.
    SubstanceRequest* again = CachedRequest(kGoneMaterial + 2);
    std::set<uint32_t> fromCache;
    EXPECT_FALSE(again->ReadCachedOutputs(*system, fromCache));
    EXPECT_TRUE(fromCache.empty());
    EXPECT_FALSE(IsDirectoryCreated(folder));
    // The request was not posted, so the test deletes it.
    DeleteLabeled(again, kMemSubstance);
}
