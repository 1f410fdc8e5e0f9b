#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/AssetLoading/Archive/ArchiveFormat.h"
#include "Runtime/AssetLoading/FileSystem/IFileEntryHandler.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/PlatformIOS/Semaphore.h"

class IArchiveStorageConverterListener;
class ArchiveStorageReader;
class ArchiveStorageWriter;
class FileAccessor;
class MemoryFile;
class RingBufferMemoryFileData;

// Turns an archive that arrives as a byte stream (a download) into an archive file while it
// arrives. The stream is parsed as soon as its header is there; the listener then opens the
// output, and the archive is either copied byte for byte, when its blocks already suit the
// target compression, or decoded and written again through an ArchiveStorageWriter.
// Indexed "OrvexArchive" inputs are refused. With a worker thread the feeder only buffers
// (at most about eight 64 KiB blocks ahead once the header is known, or more while the worker
// waits for the rest of a larger compressed block) and the worker converts.
class ArchiveStorageConverter
{
public:
    // Step results.
    enum StepResult : int
    {
        kStepDone = 0,
        kStepNeedsData = 1,
        kStepFailed = -1,
    };

    ArchiveStorageConverter(IArchiveStorageConverterListener* listener, bool threaded);
    ~ArchiveStorageConverter();
    ArchiveStorageConverter(const ArchiveStorageConverter&) = delete;
    ArchiveStorageConverter& operator=(const ArchiveStorageConverter&) = delete;

    // 0 accepted (without a worker: Step's result), -1 failed.
    int Feed(const void* data, uint64_t size);
    // Chooses the output: copy when every block already has the target's form, else rewrite
    // into one block of that compression (stored streamed for type 0, chunks otherwise).
    bool OpenOutput(const char* path, int compressionType, uint32_t chunkSize);
    // Converts what is left and completes the output. crc is 0 when the archive was copied.
    bool Finish(uint32_t* crc);

    // The reader's directory once it is known, else null.
    const std::vector<ArchiveNode>* GetDirectory() const;
    uint64_t GetArchiveSize() const;
    // What the output will take, from the input's header and directory; 0 before the header.
    uint64_t GetOutputSizeEstimate() const;
    float GetProgress() const;
    void SetPriority(int32_t priority);

    bool HasFailed() const { return m_Failed.load(); }

private:
    int Step();
    int ParseHeader();
    bool ReportDirectoryWhenReady();
    int CopyStep();
    int RewriteStep();
    // Where the data stream can be read up to without a compressed block that has not fully
    // arrived (the reader fails on those rather than waiting). inputNeeded: the input end the
    // first such block needs, 0 when none.
    uint64_t ReadableDataEnd(uint64_t position, uint64_t& inputNeeded);
    bool NeedsRewrite(int compressionType) const;
    void StopWorker();
    void WorkerLoop();
    static void* WorkerEntry(void* converter);

    IArchiveStorageConverterListener* m_Listener;
    RingBufferMemoryFileData* m_Input = nullptr;
    std::atomic<uint64_t> m_Fed{0};
    MemoryFile* m_InputFile = nullptr;
    IFileEntryHandler m_InputHandler;
    ArchiveStorageReader* m_Reader = nullptr;
    uint64_t m_HeaderBytesNeeded = 0;  // 0 until a parse tells how many input bytes it needs
    std::atomic<uint64_t> m_Processed{0};
    std::atomic<uint64_t> m_End{0};
    std::atomic<bool> m_HeaderKnown{false};
    bool m_DirectoryReported = false;
    FileAccessor* m_CopyOutput = nullptr;
    ArchiveStorageWriter* m_Writer = nullptr;
    dynamic_array<uint8_t> m_Buffer;
    uint32_t m_ChunkSize = 0;
    Thread m_Worker;
    bool m_WorkerStarted = false;  // joined once, even after it ended on its own
    std::atomic<bool> m_Finishing{false};
    Semaphore m_Wake;
    bool m_Threaded;
    std::atomic<bool> m_Failed{false};
    // Cursor over the input's blocks for ReadableDataEnd.
    size_t m_BlockCursor = 0;
    uint64_t m_CursorDataStart = 0;
    uint64_t m_CursorStoredStart = 0;
};
