#include "Runtime/AssetLoading/Archive/ArchiveStorageConverter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetLoading/Archive/IArchiveStorageConverterListener.h"
#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFile.h"
#include "Runtime/AssetLoading/MemoryFiles/RingBufferMemoryFileData.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
const uint64_t kInputBlockSize = 65536;
const uint64_t kCopyTransferSize = 0x8000;
// Every archive signature and the fields after it take at least this many bytes.
const uint64_t kSmallestHeaderBytes = 13;
const uint32_t kRewriteCompressionLevel = 1;
const uint64_t kBlockInfoBytes = 10;
const uint64_t kBlocksInfoFixedBytes = 20;  // hash and block count
const uint64_t kDirectoryFixedBytes = 4;    // node count
const uint64_t kNodeFixedBytes = 21;        // offset, size, flags, path terminator

uint64_t StorageHeaderLength(const ArchiveStorageHeader& header)
{
    return sizeof("OrvexFS") + 4 + header.engineVersion.size() + 1 + header.engineRevision.size() + 1 + 8 + 4 + 4 + 4;
}
}

ArchiveStorageConverter::ArchiveStorageConverter(IArchiveStorageConverterListener* listener, bool threaded)
    : m_Listener(listener), m_InputHandler(nullptr), m_Buffer(kMemFile), m_Threaded(threaded)
{
    m_Input = NewLabeled<RingBufferMemoryFileData>(kMemFile, kMemFile, kInputBlockSize);
    m_InputFile = NewLabeled<MemoryFile>(kMemFile, kMemFile, m_Input, kFileOpenRead);
    // The memory file holds its own reference from here on.
    m_Input->Release(kMemFile);
    m_InputHandler = IFileEntryHandler(m_InputFile);
}

ArchiveStorageConverter::~ArchiveStorageConverter()
{
    StopWorker();
    if (m_CopyOutput != nullptr)
    {
        m_CopyOutput->Close();
        DeleteLabeled(m_CopyOutput, kMemFile);
    }
    DeleteLabeled(m_Writer, kMemFile);
    if (m_Reader != nullptr)
    {
        m_Reader->Close();
        m_Reader->Release(kMemFile);
    }
    DeleteLabeled(m_InputFile, kMemFile);
}

void ArchiveStorageConverter::StopWorker()
{
    m_Finishing.store(true);
    m_Wake.Signal();
    if (m_WorkerStarted)
        m_Worker.Join(Thread::kJoinRequestQuit);
    m_WorkerStarted = false;
}

int ArchiveStorageConverter::Feed(const void* data, uint64_t size)
{
    // A stopped conversion takes no more bytes, so nothing after a failure is half-converted.
    if (m_Failed.load())
        return kStepFailed;
    if (!m_Threaded)
    {
        uint64_t position = m_Fed.load();
        if (m_Input->Write(position, size, data) != size)
            return kStepFailed;
        m_Fed.store(position + size);
        int result = Step();
        if (result == kStepFailed)
            m_Failed.store(true);
        return result;
    }
    if (!m_WorkerStarted && !m_Finishing.load())
    {
        m_WorkerStarted = true;
        m_Worker.Run(&ArchiveStorageConverter::WorkerEntry, this);
    }
    // The input may make this thread wait for room, which only the worker can give. The worker
    // is therefore told of every input block as soon as it is written: when the writer waits,
    // the worker has seen every byte before it, and either releases some or asks for more.
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint64_t fed = 0;
    while (fed < size)
    {
        if (m_Failed.load())
            return kStepFailed;
        uint64_t position = m_Fed.load();
        uint64_t piece = std::min(size - fed, kInputBlockSize - position % kInputBlockSize);
        if (m_Input->Write(position, piece, bytes + fed) != piece)
            return kStepFailed;
        m_Fed.store(position + piece);
        fed += piece;
        if (!m_Finishing.load())
            m_Wake.Signal();
    }
    return 0;
}

void* ArchiveStorageConverter::WorkerEntry(void* converter)
{
    static_cast<ArchiveStorageConverter*>(converter)->WorkerLoop();
    return nullptr;
}

void ArchiveStorageConverter::WorkerLoop()
{
    while (!m_Worker.IsQuitRequested())
    {
        int result = Step();
        if (result == kStepNeedsData)
        {
            if (!m_Finishing.load())
                m_Wake.Wait();
        }
        else if (result == kStepFailed)
        {
            m_Failed.store(true);
            // A feeder waiting for room must not wait for a worker that has stopped.
            m_Input->SetBlocking(false);
            m_Input->ReleaseBefore(m_Input->GetSize());
            return;
        }
        else
        {
            // The conversion needs no more input: bytes fed after the archive are only kept,
            // so the feeder must not wait for room that nothing would make.
            m_Input->SetBlocking(false);
            if (m_Finishing.load())
                return;
            m_Wake.Wait();
        }
    }
}

int ArchiveStorageConverter::ParseHeader()
{
    uint64_t available = m_Input->GetSize();
    if (available < kSmallestHeaderBytes || available < m_HeaderBytesNeeded)
        return kStepNeedsData;
    char head[sizeof("OrvexArchive")] = {};
    m_Input->Read(0, sizeof(head), head);
    // Indexed archives keep their data in a form that cannot be streamed.
    if (available >= sizeof(head) && memcmp(head, kArchiveSignatureArchive, sizeof(head)) == 0)
        return kStepFailed;

    ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    FileEntryData entry;
    m_InputHandler.BindEntryToFile(entry, "archive stream");
    int result = reader->ReadHeader(entry, 0);
    if (result != kArchiveReadOk)
    {
        // A block-info section at the end is only there once the whole archive is: no use
        // parsing again before then. Parsing allocates and decodes the whole section, so it is
        // never repeated before bytes past what it last had have arrived.
        if (result == kArchiveReadIncomplete)
            m_HeaderBytesNeeded = std::max<uint64_t>(reader->GetBytesNeededToParse(), available + 1);
        reader->Release(kMemFile);
        return result == kArchiveReadIncomplete ? kStepNeedsData : kStepFailed;
    }
    m_Reader = reader;
    m_Processed.store(0);
    m_End.store(reader->GetDataStreamSize());
    m_HeaderKnown.store(true, std::memory_order_release);
    // Only a worker can drain the input while a feeder waits for room.
    if (m_Threaded)
        m_Input->SetBlocking(true);
    return kStepDone;
}

int ArchiveStorageConverter::Step()
{
    if (!m_HeaderKnown.load(std::memory_order_acquire))
    {
        int result = ParseHeader();
        if (result != kStepDone)
            return result;
        if (m_Listener == nullptr || !m_Listener->ArchiveHeaderReady(*this, *m_Reader))
            return kStepFailed;
    }
    if (!ReportDirectoryWhenReady())
        return kStepFailed;
    int result = kStepFailed;
    if (m_CopyOutput != nullptr)
        result = CopyStep();
    else if (m_Writer != nullptr)
        result = RewriteStep();
    // An older streamed archive keeps its directory in the data, so it may appear only now.
    if (result != kStepFailed && !ReportDirectoryWhenReady())
        return kStepFailed;
    return result;
}

bool ArchiveStorageConverter::ReportDirectoryWhenReady()
{
    if (m_DirectoryReported || !m_Reader->IsDirectoryReady())
        return true;
    m_DirectoryReported = true;
    return m_Listener != nullptr && m_Listener->ArchiveDirectoryReady(*this, *m_Reader);
}

int ArchiveStorageConverter::CopyStep()
{
    uint64_t processed = m_Processed.load();
    uint64_t end = m_End.load();
    while (processed < end)
    {
        // Written straight from the input's block: the bytes stay put until released below.
        uint64_t window = 0;
        const uint8_t* bytes = m_Input->ReadWindow(processed, window);
        if (bytes == nullptr)
            return kStepNeedsData;
        uint64_t piece = std::min({end - processed, kCopyTransferSize, window});
        uint64_t written = 0;
        if (!m_CopyOutput->Write(piece, bytes, &written) || written != piece)
            return kStepFailed;
        processed += piece;
        m_Processed.store(processed);
        m_Input->ReleaseBefore(processed);
    }
    return kStepDone;
}

uint64_t ArchiveStorageConverter::ReadableDataEnd(uint64_t position, uint64_t& inputNeeded)
{
    const std::vector<ArchiveBlockInfo>& blocks = m_Reader->GetBlocks();
    uint64_t fed = m_Input->GetSize();
    uint64_t storedAvailable = fed > m_Reader->GetDataOffset() ? fed - m_Reader->GetDataOffset() : 0;
    while (m_BlockCursor < blocks.size() && m_CursorDataStart + blocks[m_BlockCursor].uncompressedSize <= position)
    {
        m_CursorDataStart += blocks[m_BlockCursor].uncompressedSize;
        m_CursorStoredStart += blocks[m_BlockCursor].compressedSize;
        ++m_BlockCursor;
    }
    uint64_t dataEnd = m_CursorDataStart;
    uint64_t storedEnd = m_CursorStoredStart;
    inputNeeded = 0;
    for (size_t index = m_BlockCursor; index < blocks.size(); ++index)
    {
        const ArchiveBlockInfo& block = blocks[index];
        // The reader decodes a streamed block as far as its bytes go and waits for the rest.
        if (block.IsStreamed())
            return index == m_BlockCursor ? dataEnd + block.uncompressedSize : dataEnd;
        storedEnd += block.compressedSize;
        if (storedEnd > storedAvailable)
        {
            inputNeeded = m_Reader->GetDataOffset() + storedEnd;
            break;
        }
        dataEnd += block.uncompressedSize;
    }
    return dataEnd;
}

int ArchiveStorageConverter::RewriteStep()
{
    m_Buffer.resize(m_ChunkSize);
    uint64_t processed = m_Processed.load();
    uint64_t end = m_End.load();
    while (processed < end)
    {
        uint64_t inputNeeded = 0;
        uint64_t readable = ReadableDataEnd(processed, inputNeeded);
        if (readable <= processed)
        {
            // A block is decoded only once it is all there, however far that is ahead.
            m_Input->RequireUpTo(inputNeeded);
            return kStepNeedsData;
        }
        uint64_t wanted = std::min({end - processed, uint64_t(m_ChunkSize), readable - processed});
        uint64_t got = 0;
        if (!m_Reader->Read(processed, wanted, m_Buffer.data(), &got))
            return kStepFailed;
        if (got == 0)
            return kStepNeedsData;
        if (!m_Writer->AddData(m_Buffer.data(), got))
            return kStepFailed;
        processed += got;
        m_Processed.store(processed);
        m_Input->ReleaseBefore(m_InputFile->Position());
    }
    return kStepDone;
}

bool ArchiveStorageConverter::NeedsRewrite(int compressionType) const
{
    for (const ArchiveBlockInfo& block : m_Reader->GetBlocks())
    {
        int type = block.CompressionType();
        if (block.IsStreamed() && type != kCompressionNone)
            return true;
        if (compressionType == kCompressionLz4 && (type == kCompressionLzma || type > kCompressionLz4HC))
            return true;
        if (compressionType != kCompressionLz4 && type != compressionType)
            return true;
    }
    return false;
}

bool ArchiveStorageConverter::OpenOutput(const char* path, int compressionType, uint32_t chunkSize)
{
    if (m_CopyOutput != nullptr || m_Writer != nullptr || m_Reader == nullptr)
        return false;
    if (NeedsRewrite(compressionType))
    {
        // The transfer buffer is one chunk; a stored stream is moved in pieces of the same size.
        m_ChunkSize = chunkSize != 0 ? chunkSize : 0x20000;
        m_Writer = NewLabeled<ArchiveStorageWriter>(kMemFile);
        bool streamed = compressionType == kCompressionNone;
        if (!m_Writer->Open(path) ||
            !m_Writer->BeginBlock(streamed, compressionType, kRewriteCompressionLevel, streamed ? 0 : m_ChunkSize))
        {
            DeleteLabeled(m_Writer, kMemFile);
            m_Writer = nullptr;
            return false;
        }
        return true;
    }
    m_CopyOutput = NewLabeled<FileAccessor>(kMemFile);
    if (!m_CopyOutput->OpenPath(path, kFileOpenWrite))
    {
        ErrorString(FormatString("Unable to open archive file for writing: '%s'", path));
        DeleteLabeled(m_CopyOutput, kMemFile);
        m_CopyOutput = nullptr;
        return false;
    }
    m_End.store(m_Reader->GetHeader().archiveSize);
    return true;
}

bool ArchiveStorageConverter::Finish(uint32_t* crc)
{
    StopWorker();
    if (m_Failed.load() || Step() != kStepDone)
        return false;
    if (m_CopyOutput != nullptr)
    {
        bool closed = m_CopyOutput->Close();
        DeleteLabeled(m_CopyOutput, kMemFile);
        m_CopyOutput = nullptr;
        if (!closed)
        {
            ErrorString("Failed to close archive file after conversion");
            return false;
        }
        if (crc != nullptr)
            *crc = 0;
        return true;
    }
    if (m_Writer != nullptr)
    {
        if (!m_Reader->IsDirectoryReady())
            return false;
        for (const ArchiveNode& node : m_Reader->GetNodes())
            if (!m_Writer->AddNode(node.path.c_str(), node.flags, node.offset, node.size))
                return false;
        return m_Writer->Finalize(crc);
    }
    return true;
}

const std::vector<ArchiveNode>* ArchiveStorageConverter::GetDirectory() const
{
    if (!m_HeaderKnown.load(std::memory_order_acquire) || !m_Reader->IsDirectoryReady())
        return nullptr;
    return &m_Reader->GetNodes();
}

uint64_t ArchiveStorageConverter::GetArchiveSize() const
{
    return m_HeaderKnown.load(std::memory_order_acquire) ? m_Reader->GetHeader().archiveSize : 0;
}

uint64_t ArchiveStorageConverter::GetOutputSizeEstimate() const
{
    if (!m_HeaderKnown.load(std::memory_order_acquire))
        return 0;
    uint64_t estimate = m_Reader->GetDataStreamSize() + StorageHeaderLength(m_Reader->GetHeader()) +
                        kBlocksInfoFixedBytes + kBlockInfoBytes * m_Reader->GetBlocks().size() + kDirectoryFixedBytes;
    if (const std::vector<ArchiveNode>* nodes = GetDirectory())
        for (const ArchiveNode& node : *nodes)
            estimate += kNodeFixedBytes + node.path.size();
    return estimate;
}

float ArchiveStorageConverter::GetProgress() const
{
    uint64_t end = m_End.load();
    if (!m_HeaderKnown.load(std::memory_order_acquire) || end == 0)
        return 0.0f;
    return float(double(m_Processed.load()) / double(end));
}

void ArchiveStorageConverter::SetPriority(int32_t priority)
{
    m_Worker.SetPriority(priority);
}
