#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/IFileAdapter.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFile.h"
#include "Runtime/AssetLoading/MemoryFiles/SingleBlockMemoryFileData.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
// A transfer the test finishes by hand; it counts its own destruction.
class FinishableWWW : public WWW
{
public:
    // The counter is borrowed and written in the destructor, so it has to outlive the transfer;
    // the fixture's member does.
    explicit FinishableWWW(int* destroyed) : WWW(false, 0, 0, 0), m_Destroyed(destroyed) {}
    void Finish() { m_Done = true; }

    const uint8_t* GetData() override { return nullptr; }
    size_t GetDataLength() override { return 0; }
    double GetETA() override { return 0; }
    void Cancel() override {}
    float GetProgress() override { return m_Done ? 1.0f : 0.0f; }
    float GetUploadProgress() override { return 0; }
    const std::string& GetUrl() override { return m_URL; }
    std::string GetResponseHeaders() override { return ""; }
    bool IsDownloadComplete() override { return m_Done; }
    void BlockUntilDone() override {}
    bool IsTransferDone() override { return m_Done; }
    uint64_t GetExpectedSize() override { return 0; }

private:
    // Private, so a test cannot delete the transfer or put it on the stack; it has to go through
    // Release, which is the path being counted.
    ~FinishableWWW() override { ++*m_Destroyed; }
    int* m_Destroyed;
    std::string m_URL = "http://127.0.0.1/x";
    bool m_Done = false;
};

// Passed as userData to both callbacks, so it must stay alive until the cleanup has run. The log
// keeps the order of the calls, not just their number.
struct DoneRecord
{
    std::vector<std::string> log;
    Object* seenBehaviour = nullptr;
    WWW* releaseInside = nullptr;
};

void RecordTransferDone(Object* behaviour, void* userData)
{
    DoneRecord* record = static_cast<DoneRecord*>(userData);
    record->log.push_back("done");
    record->seenBehaviour = behaviour;
    // Dropping the creator's reference from inside the callback leaves only what the pending call
    // holds. The pointer is cleared so that a second run could not release twice.
    if (record->releaseInside != nullptr)
    {
        record->releaseInside->Release();
        record->releaseInside = nullptr;
    }
}

void RecordTransferCleanup(void* userData)
{
    static_cast<DoneRecord*>(userData)->log.push_back("cleanup");
}

class WWWCallWhenDoneTest : public testing::Test
{
public:
    void SetUp() override
    {
        // The time manager is reset and registered before the first frame, because NextFrame
        // updates it ahead of the delayed calls.
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        time->SetMaximumTimestep(100.0f);
        time->ResetTime(true);
        SetManagerInContext(kTimeManager, time);
        calls = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kDelayedCallManager, calls);
        behaviour = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // One frame passes before the test body, so each registration happens with a frame already
        // behind it.
        NextFrame();
    }
    void TearDown() override
    {
        DeleteObject(calls);
        // The context keeps a plain pointer, so each slot is cleared once its manager is deleted;
        // otherwise the next test would start with a dangling one.
        SetManagerInContext(kDelayedCallManager, nullptr);
        DeleteObject(time);
        SetManagerInContext(kTimeManager, nullptr);
        // A test that destroys the behaviour itself sets the member to null, which prevents a
        // second deletion here.
        if (behaviour != nullptr)
            DeleteObject(behaviour);
    }
    void NextFrame()
    {
        // Time must move before the managers update: the clock steps by 20000000 ticks, the time
        // manager reads it, and then the delayed calls run against the new time.
        clock.Advance(20000000);
        time->Update();
        calls->Update(kRunDynamicFrameRate);
    }

    ScopedManualClock clock{1};
    ScopedTimebase timebase{1, 1};
    TimeManager* time = nullptr;
    DelayedCallManager* calls = nullptr;
    GameObject* behaviour = nullptr;
    int destroyed = 0;
};

TEST_F(WWWCallWhenDoneTest, TheCompletionRunsOnceFromTheFirstPassAfterDone)
{
    FinishableWWW* www = new FinishableWWW(&destroyed);
    DoneRecord record;
    WWW::CallWhenDone(www, &RecordTransferDone, behaviour, &record, &RecordTransferCleanup);
    // Two passes with the transfer unfinished must leave the log empty, which shows that the call
    // waits for completion and not merely for the next frame.
    NextFrame();
    NextFrame();
    EXPECT_TRUE(record.log.empty());
    www->Finish();
    NextFrame();
    EXPECT_EQ(record.log, (std::vector<std::string>{"done", "cleanup"}));
    EXPECT_EQ(record.seenBehaviour, behaviour);
    // Another frame after completion must add nothing: the log stays at two entries and no call is
    // left in the manager.
    NextFrame();
    EXPECT_EQ(record.log.size(), 2u);
    EXPECT_EQ(calls->GetCallCount(), 0u);
    // The pending call has given back its own reference by now, yet the creator's still keeps the
    // transfer alive; the Release below brings the count of destructions to 1.
    EXPECT_EQ(destroyed, 0);
    www->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(WWWCallWhenDoneTest, ReleasingTheTransferInsideTheCompletionLeavesItAliveUntilTheCleanup)
{
    FinishableWWW* www = new FinishableWWW(&destroyed);
    DoneRecord record;
    record.releaseInside = www;
    WWW::CallWhenDone(www, &RecordTransferDone, behaviour, &record, &RecordTransferCleanup);
    www->Finish();
    NextFrame();
    EXPECT_EQ(record.log, (std::vector<std::string>{"done", "cleanup"}));
    // The test never releases outside the callback, so reaching 1 needs both the release inside it
    // and the one made for the pending call.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(WWWCallWhenDoneTest, ADestroyedBehaviourGetsOnlyTheCleanup)
{
    FinishableWWW* www = new FinishableWWW(&destroyed);
    DoneRecord record;
    WWW::CallWhenDone(www, &RecordTransferDone, behaviour, &record, &RecordTransferCleanup);
    // The behaviour goes away between registration and completion. The done callback would receive
    // a dead pointer, so only the cleanup may run, leaving userData a chance to be freed.
    DeleteObject(behaviour);
    behaviour = nullptr;
    www->Finish();
    NextFrame();
    EXPECT_EQ(record.log, (std::vector<std::string>{"cleanup"}));
    www->Release();
    EXPECT_EQ(destroyed, 1);

    // Without a behaviour nothing could call back: the clean-up runs at once.
    FinishableWWW* orphan = new FinishableWWW(&destroyed);
    DoneRecord orphanRecord;
    WWW::CallWhenDone(orphan, &RecordTransferDone, nullptr, &orphanRecord, &RecordTransferCleanup);
    // No frame is stepped after the registration, so the entry can only come from within
    // CallWhenDone itself.
    EXPECT_EQ(orphanRecord.log, (std::vector<std::string>{"cleanup"}));
    orphan->Release();
    // The counter is shared by both transfers of this test, hence 2: one from above and one for
    // the orphan.
    EXPECT_EQ(destroyed, 2);
}

// A memory file over borrowed bytes, as a download's probe builds it.
MemoryFile* NewMemoryFileOver(const std::string& bytes)
{
    // The bytes are not copied, so the string must outlive the file. The const_cast is tolerable
    // because the file is opened for reading only.
    SingleBlockMemoryFileData* data = NewLabeled<SingleBlockMemoryFileData>(
        kMemTempAlloc, kMemTempAlloc, const_cast<char*>(bytes.data()), bytes.size(), false);
    MemoryFile* file = NewLabeled<MemoryFile>(kMemTempAlloc, kMemTempAlloc, data, kFileOpenRead);
    // The file holds its own reference to the data, so the creator's is dropped here and deleting
    // the file frees the block object.
    data->Release(kMemTempAlloc);
    return file;
}

TEST(FileAdapterTest, AnAccessorReadsTheDownloadedBytesThroughTheAdapter)
{
    const std::string downloaded = "downloaded bytes \x01\x02\x03";
    FileEntryData entry;
    // The last argument hands the file to the adapter, so this test never deletes it.
    CreateFileEntryForFile(entry, kMemTempAlloc, NewMemoryFileOver(downloaded), true);
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(entry, kFileOpenRead));
    EXPECT_EQ(accessor.Size(), downloaded.size());
    std::string read(downloaded.size(), '\0');
    uint64_t count = 0;
    // Reads 6 bytes from offset 4, which is "loaded" out of "downloaded"; the rest of the buffer
    // keeps its zero bytes, so only the first 6 are compared.
    ASSERT_TRUE(accessor.ReadAt(4, 6, read.data(), &count));
    EXPECT_EQ(read.substr(0, 6), downloaded.substr(4, 6));
    // The sequential read must start at the beginning to return the whole text, including the
    // control bytes at its end.
    ASSERT_TRUE(accessor.Seek(0, kFileSeekBegin));
    ASSERT_TRUE(accessor.Read(downloaded.size(), read.data(), &count));
    EXPECT_EQ(count, downloaded.size());
    EXPECT_EQ(read, downloaded);
    // The owned file goes with the adapter (the sanitizer catches a leak or a double free).
    EXPECT_TRUE(accessor.Close());
    EXPECT_EQ(accessor.GetEntry().m_Adapter, nullptr);
}

TEST(FileAdapterTest, AnAdapterThatDoesNotOwnItsFileLeavesItOpen)
{
    const std::string downloaded = "kept";
    MemoryFile* file = NewMemoryFileOver(downloaded);
    {
        FileEntryData entry;
        CreateFileEntryForFile(entry, kMemTempAlloc, file, false);
        FileAccessor accessor;
        ASSERT_TRUE(accessor.Open(entry, kFileOpenRead));
    }
    ASSERT_TRUE(file->IsValid());
    char read[4] = {};
    uint64_t count = 0;
    ASSERT_TRUE(file->ReadAt(0, 4, read, &count));
    // The array has no terminating NUL, so the length is given explicitly.
    EXPECT_EQ(std::string(read, 4), downloaded);
    // Ownership stayed with the test, so it deletes the file under the label it was allocated
    // with.
    DeleteLabeled(file, kMemTempAlloc);
}
}  // namespace
