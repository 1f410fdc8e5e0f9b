#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/ObjectModel/IndependentReadClasses.h"
#include "Runtime/ObjectModel/Tests/SerializedFileTestClasses.h"

namespace
{
// A file of kRenderers renderers (locals 1 to kRenderers) and kAssets assets after them, large
// enough to be read in parts. Renderers refer to assets and to other renderers on either side of
// them, far enough to cross parts, or to nothing; assets refer to renderers.
constexpr int kRenderers = 4500;
constexpr int kAssets = 2000;
constexpr int kObjects = kRenderers + kAssets;

int64_t AssetLocal(int n)
{
    return kRenderers + 1 + n;
}

// The local the renderer of local `local` refers to, 0 for none.
int64_t RendererTarget(int64_t local)
{
    const int i = int(local - 1);
    switch (i % 4)
    {
        case 0: return AssetLocal((i * 37) % kAssets);
        case 1: return 1 + (i * 101) % kRenderers;
        case 2: return 0;
        default: return AssetLocal(kAssets - 1 - i % kAssets);
    }
}

int64_t AssetTarget(int n)
{
    return 1 + (n * 13) % kRenderers;
}

// Which threads read assets and renderers, and how many asset reads there were.
std::mutex gReadersMutex;
std::set<std::thread::id> gReaders;
std::set<std::thread::id> gRendererReaders;
std::atomic<int> gAssetReads{0};
// A test that looks for the sharing out names the readers it looks at. The loading thread reads
// the first of those objects before the parts start (the lead); at its next one, read in a part, it
// waits, a few seconds at most, for another thread to read one too. Otherwise, on a busy machine,
// it could take every chunk before a worker woke and hide the sharing out.
std::set<std::thread::id>* gAwaitedReaders = nullptr;
std::thread::id gLoadingThread;
int gLoadingThreadReads = 0;
std::condition_variable gSecondReader;

void NoteReader(std::set<std::thread::id>& readers)
{
    std::unique_lock<std::mutex> lock(gReadersMutex);
    readers.insert(std::this_thread::get_id());
    if (readers.size() > 1)
    {
        gSecondReader.notify_all();
        return;
    }
    if (&readers != gAwaitedReaders || std::this_thread::get_id() != gLoadingThread || ++gLoadingThreadReads < 2)
        return;
    gAwaitedReaders = nullptr;
    gSecondReader.wait_for(lock, std::chrono::seconds(5), [&readers] { return readers.size() > 1; });
}

// The loading thread of the tests is the test's own.
void AwaitSecondReaderOf(std::set<std::thread::id>& readers)
{
    gAwaitedReaders = &readers;
    gLoadingThread = std::this_thread::get_id();
    gLoadingThreadReads = 0;
}

void RecordAssetRead(StoredTestAsset&)
{
    ++gAssetReads;
    NoteReader(gReaders);
}

void RecordRendererRead(StoredTestRenderer&)
{
    NoteReader(gRendererReaders);
}

class PartsLoadTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        m_OwnsScheduler = !HasGlobalJobScheduler();
        if (m_OwnsScheduler)
            CreateDefaultJobScheduler();
        SetClassReadIndependently(StoredTestAsset::kClassID, true);
        SetClassReadIndependently(StoredTestRenderer::kClassID, true);
        gReaders.clear();
        gRendererReaders.clear();
        gAwaitedReaders = nullptr;
        gAssetReads = 0;
        StoredTestAsset::s_OnRead = &RecordAssetRead;
        StoredTestRenderer::s_OnRead = &RecordRendererRead;
    }
    void TearDown() override
    {
        StoredTestAsset::s_OnRead = nullptr;
        StoredTestRenderer::s_OnRead = nullptr;
        SetClassReadIndependently(StoredTestAsset::kClassID, false);
        SetClassReadIndependently(StoredTestRenderer::kClassID, false);
        if (m_OwnsScheduler)
            DestroyGlobalJobScheduler();
        PersistentManagerTest::TearDown();
    }

    // Renderers for whose local `redirect` answers an object refer to that object instead; it
    // is given its place in another file by `prepare`, which sees the builder first.
    void WriteFile(const std::string& name, const std::function<void(SerializedFileBuilder&)>& prepare = nullptr,
                   const std::function<Object*(int64_t)>& redirect = nullptr)
    {
        SerializedFileBuilder builder;
        if (prepare)
            prepare(builder);
        std::vector<Object*> objects;
        for (int64_t local = 1; local <= kObjects; ++local)
        {
            const int classID = local <= kRenderers ? StoredTestRenderer::kClassID : StoredTestAsset::kClassID;
            objects.push_back(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
            builder.MapInstanceID(objects.back()->GetInstanceID(), 0, local);
        }
        for (int64_t local = 1; local <= kRenderers; ++local)
        {
            auto& renderer = static_cast<StoredTestRenderer&>(*objects[size_t(local - 1)]);
            renderer.m_A = int32_t(local);
            renderer.m_B = int32_t(3 * local);
            Object* redirected = redirect ? redirect(local) : nullptr;
            const int64_t target = RendererTarget(local);
            renderer.m_Asset = redirected != nullptr ? redirected
                               : target != 0         ? objects[size_t(target - 1)]
                                                     : nullptr;
        }
        for (int n = 0; n < kAssets; ++n)
        {
            auto& asset = static_cast<StoredTestAsset&>(*objects[size_t(AssetLocal(n) - 1)]);
            asset.m_Value = n;
            asset.m_Text = "asset " + std::to_string(n);
            asset.m_Other = PPtr<Object>(objects[size_t(AssetTarget(n) - 1)]->GetInstanceID());
        }
        for (int64_t local = 1; local <= kObjects; ++local)
            builder.AddObject(local, *objects[size_t(local - 1)]);
        ASSERT_TRUE(builder.WriteFile(PathOf(name)));
        for (Object* object : objects)
            DeleteObject(object);
    }

    // Loads the listed locals with a preallocated range and integrates them; the instance IDs
    // by local identifier (index 0 unused).
    std::vector<int> Load(const std::string& name, std::vector<int64_t> locals, LoadProgress* progress = nullptr)
    {
        std::vector<int> ids(locals.size());
        PersistentManager& manager = GetPersistentManager();
        EXPECT_FALSE(manager.LoadFileCompletelyThreaded(name, locals.data(), ids.data(), int(locals.size()), true,
                                                        progress));
        manager.IntegrateAllThreadedObjects();
        std::vector<int> byLocal(kObjects + 1, 0);
        for (size_t i = 0; i < locals.size(); ++i)
        {
            byLocal[size_t(locals[i])] = ids[i];
            DeleteLater(ids[i]);
        }
        return byLocal;
    }

    static std::vector<int64_t> AllLocals()
    {
        std::vector<int64_t> locals(kObjects);
        for (int i = 0; i < kObjects; ++i)
            locals[size_t(i)] = i + 1;
        return locals;
    }

    // Every listed object in the registry with its stored values and its references resolved
    // to the objects of the same load (but for the renderers `elsewhere` answers true for).
    static void ExpectLoaded(const std::vector<int>& byLocal, const std::function<bool(int64_t)>& elsewhere = nullptr)
    {
        for (int64_t local = 1; local <= kRenderers; ++local)
        {
            if (byLocal[size_t(local)] == 0)
                continue;
            auto* renderer = dynamic_cast<StoredTestRenderer*>(Object::IDToPointer(byLocal[size_t(local)]));
            ASSERT_NE(nullptr, renderer) << local;
            ASSERT_EQ(int32_t(local), renderer->m_A);
            ASSERT_EQ(int32_t(3 * local), renderer->m_B);
            const int64_t target = RendererTarget(local);
            if (elsewhere && elsewhere(local))
                continue;
            if (target == 0)
            {
                ASSERT_EQ(nullptr, renderer->m_Asset.Get()) << local;
            }
            else if (byLocal[size_t(target)] != 0)
            {
                ASSERT_EQ(Object::IDToPointer(byLocal[size_t(target)]), renderer->m_Asset.Get()) << local;
            }
        }
        for (int n = 0; n < kAssets; ++n)
        {
            if (byLocal[size_t(AssetLocal(n))] == 0)
                continue;
            auto* asset = dynamic_cast<StoredTestAsset*>(Object::IDToPointer(byLocal[size_t(AssetLocal(n))]));
            ASSERT_NE(nullptr, asset) << n;
            ASSERT_EQ(n, asset->m_Value);
            ASSERT_EQ("asset " + std::to_string(n), asset->m_Text);
            ASSERT_EQ(byLocal[size_t(AssetTarget(n))], asset->m_Other.GetInstanceID()) << n;
        }
    }

    bool HasWorkers() const { return GetJobWorkerCount() > 0; }

    bool m_OwnsScheduler = false;
};
}  // namespace

// Read in parts on several threads, a load ends as a load read on one thread does: every object
// read once, with its values, every reference on the object of the load it names, wherever its
// part lay, and every object given its after-load call.
TEST_F(PartsLoadTest, ALoadReadInPartsResolvesEveryReferenceToTheObjectsOfTheLoad)
{
    WriteFile("parts.asset");
    if (HasWorkers())
        AwaitSecondReaderOf(gReaders);
    const std::vector<int> byLocal = Load("parts.asset", AllLocals());
    ExpectLoaded(byLocal);
    EXPECT_EQ(kAssets, gAssetReads.load());
    EXPECT_EQ(size_t(kObjects), StoredTestAfterLoadCalls().size());
    if (HasWorkers())
    {
        EXPECT_GT(gReaders.size(), 1u) << "the load was not shared out";
    }
}

// A reference the load's range cannot answer stops no part: the object is read again by the
// loading thread once the parts are done, and its reference then leads where a load on one thread
// takes it, into another file or to an object of the file the list left out.
TEST_F(PartsLoadTest, ObjectsThePartsCannotReadAloneAreReadAgainByTheLoadingThread)
{
    {
        SerializedFileBuilder shared;
        auto* asset = NewUnregistered<StoredTestAsset>();
        asset->m_Text = "shared";
        shared.AddObject(7, *asset);
        ASSERT_TRUE(shared.WriteFile(PathOf("shared.assets")));
    }
    auto* foreign = NewUnregistered<StoredTestAsset>();
    auto pointsAtShared = [](int64_t local) { return local % 500 == 1; };
    WriteFile(
        "parts.asset",
        [foreign](SerializedFileBuilder& builder) {
            builder.MapInstanceID(foreign->GetInstanceID(), builder.AddExternalReference("shared.assets"), 7);
        },
        [&](int64_t local) -> Object* { return pointsAtShared(local) ? foreign : nullptr; });
    // The last renderer, read before the parts, refers to the asset of local AssetLocal(1500).
    const std::set<int64_t> leftOut = {AssetLocal(5), AssetLocal(6), AssetLocal(1500), AssetLocal(1900)};
    std::vector<int64_t> locals;
    for (int64_t local : AllLocals())
    {
        if (leftOut.count(local) == 0)
            locals.push_back(local);
    }
    const std::vector<int> byLocal = Load("parts.asset", locals);
    ExpectLoaded(byLocal, pointsAtShared);
    int sharedReferences = 0;
    int leftOutReferences = 0;
    for (int64_t local = 1; local <= kRenderers; ++local)
    {
        auto* renderer = static_cast<StoredTestRenderer*>(Object::IDToPointer(byLocal[size_t(local)]));
        ASSERT_NE(nullptr, renderer);
        auto* target = dynamic_cast<StoredTestAsset*>(renderer->m_Asset.Get());
        if (pointsAtShared(local))
        {
            ASSERT_NE(nullptr, target) << local;
            EXPECT_EQ("shared", target->m_Text);
            ++sharedReferences;
        }
        else if (leftOut.count(RendererTarget(local)) != 0)
        {
            ASSERT_NE(nullptr, target) << local;
            EXPECT_EQ(int(RendererTarget(local) - AssetLocal(0)), target->m_Value);
            EXPECT_EQ(target, Object::IDToPointer(target->GetInstanceID())) << "left out of the list, still integrated";
            DeleteLater(target->GetInstanceID());
            ++leftOutReferences;
        }
    }
    EXPECT_EQ(kRenderers / 500, sharedReferences);
    EXPECT_GT(leftOutReferences, 0);
}

// Nothing is shared out where a part could need more than the load's table: a class not known to
// read alone, a list out of order, or a class a progress callback waits for. The load is then read
// on the loading thread alone, with the same result.
TEST_F(PartsLoadTest, ALoadThatCannotBeSharedOutIsReadOnTheLoadingThreadAlone)
{
    WriteFile("parts.asset");
    struct Case
    {
        const char* name;
        std::function<void(std::vector<int64_t>&, LoadProgress&)> prepare;
    };
    const Case kCases[] = {
        {"no class known to read alone",
         [](std::vector<int64_t>&, LoadProgress&) {
             SetClassReadIndependently(StoredTestRenderer::kClassID, false);
             SetClassReadIndependently(StoredTestAsset::kClassID, false);
         }},
        {"a list out of order", [](std::vector<int64_t>& locals, LoadProgress&) { std::swap(locals[10], locals[20]); }},
        {"a progress callback for every class",
         [](std::vector<int64_t>&, LoadProgress& progress) {
             progress.callbacks.push_back({[](Object*, void*) {}, nullptr, nullptr});
         }},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int64_t> locals = AllLocals();
        LoadProgress progress;
        progress.totalItems = float(kObjects);
        c.prepare(locals, progress);
        gReaders.clear();
        gRendererReaders.clear();
        const std::vector<int> byLocal = Load("parts.asset", locals, &progress);
        ExpectLoaded(byLocal);
        const std::set<std::thread::id> loadingThreadAlone{std::this_thread::get_id()};
        EXPECT_EQ(loadingThreadAlone, gReaders);
        EXPECT_EQ(loadingThreadAlone, gRendererReaders);
        SetClassReadIndependently(StoredTestRenderer::kClassID, true);
        SetClassReadIndependently(StoredTestAsset::kClassID, true);
        for (int id : byLocal)
        {
            if (Object* object = Object::IDToPointer(id))
                DeleteObject(object);
        }
        GetPersistentManager().UnloadStream("parts.asset", true);
    }
}

// The objects of a class not known to read alone are produced and read by the loading thread,
// in their places among the objects the parts read, with every reference between them resolved.
TEST_F(PartsLoadTest, ObjectsOfAClassNotKnownToReadAloneAreReadByTheLoadingThread)
{
    WriteFile("parts.asset");
    SetClassReadIndependently(StoredTestAsset::kClassID, false);
    if (HasWorkers())
        AwaitSecondReaderOf(gRendererReaders);
    const std::vector<int> byLocal = Load("parts.asset", AllLocals());
    ExpectLoaded(byLocal);
    EXPECT_EQ(kAssets, gAssetReads.load());
    EXPECT_EQ(std::set<std::thread::id>{std::this_thread::get_id()}, gReaders);
    EXPECT_EQ(size_t(kObjects), StoredTestAfterLoadCalls().size());
    if (HasWorkers())
    {
        EXPECT_GT(gRendererReaders.size(), 1u) << "the renderers were not shared out";
    }
}

// The parts count their objects as the loading thread counts its own: the progress ends having
// counted every object once, whichever thread read what (the total is set higher than the load, so
// that counting an object twice would show).
TEST_F(PartsLoadTest, ProgressCountsEveryObjectOnceWhicheverThreadReadIt)
{
    WriteFile("parts.asset");
    std::atomic<float> published{0.0f};
    LoadProgress progress;
    progress.progress = &published;
    progress.scale = 0.9f;
    progress.totalItems = float(kObjects + 1000);
    std::vector<int64_t> locals = AllLocals();
    std::vector<int> ids(locals.size());
    ASSERT_FALSE(GetPersistentManager().LoadFileCompletelyThreaded("parts.asset", locals.data(), ids.data(),
                                                                   int(locals.size()), true, &progress));
    EXPECT_EQ(float(kObjects), progress.doneItems);
    EXPECT_FLOAT_EQ(0.9f * float(kObjects) / float(kObjects + 1000), published.load());
    GetPersistentManager().IntegrateAllThreadedObjects();
    for (int id : ids)
        DeleteLater(id);
}
