#include "Runtime/Networking/WWW.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/Archive/ArchiveFormat.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFileEntry.h"
#include "Runtime/CoreServices/Messaging/StreamedLoad.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"

WWW::WWW(bool cached, uint64_t cacheKeyLow, uint64_t cacheKeyHigh, uint32_t expectedCrc)
    : m_Cached(cached), m_CacheKeyLow(cacheKeyLow), m_CacheKeyHigh(cacheKeyHigh), m_ExpectedCrc(expectedCrc)
{
}

void WWW::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

WWW::~WWW()
{
    if (StreamedLoad* load = m_ArchiveLoad.exchange(nullptr))
        load->Release();
}

bool WWW::IsDone()
{
    // A failed load is done at once, but the download is not: its bytes are still arriving.
    if (StreamedLoad* load = GetArchiveLoad())
        return load->IsDone() && (!load->HasFailed() || IsTransferDone());
    return IsTransferDone();
}

const char* WWW::GetError()
{
    if (!m_ErrorCache.empty())
        return m_ErrorCache.c_str();
    StreamedLoad* load = GetArchiveLoad();
    // The failed flag is published after the load's text, so the text is whole once it is set.
    if (load == nullptr || !load->HasFailed())
        return nullptr;
    m_ErrorCache = load->GetError() + " URL: " + GetUrl();
    return m_ErrorCache.c_str();
}

bool WWW::IsCached() const
{
    if (StreamedLoad* load = GetArchiveLoad())
        return load->IsCached();
    return m_Cached;
}

uint64_t WWW::GetStreamExpectedSize() const
{
    StreamedLoad* load = GetArchiveLoad();
    return load != nullptr ? load->GetExpectedSize() : 0;
}

void WWW::SetThreadPriority(int32_t priority)
{
    m_ThreadPriority = priority;
    if (StreamedLoad* load = GetArchiveLoad())
        load->SetPriority(priority);
}

namespace
{
const char* const kArchiveSignatures[] = {kArchiveSignatureFS, kArchiveSignatureWeb, kArchiveSignatureRaw,
                                          kArchiveSignatureArchive};

// The longest signature with its terminating NUL: enough head bytes to decide.
size_t LongestArchiveSignature()
{
    size_t longest = 0;
    for (const char* signature : kArchiveSignatures)
        longest = std::max(longest, std::strlen(signature) + 1);
    return longest;
}

ArchiveProbeResult CompareWithArchiveSignatures(const uint8_t* head, size_t length)
{
    bool undecided = false;
    for (const char* signature : kArchiveSignatures)
    {
        // The signature with its terminating NUL: "OrvexFSX" is no archive.
        const size_t size = std::strlen(signature) + 1;
        const size_t compared = std::min(size, length);
        if (std::memcmp(head, signature, compared) != 0)
            continue;
        if (compared == size)
            return ArchiveProbeResult::kArchive;
        undecided = true;
    }
    return undecided ? ArchiveProbeResult::kUndecided : ArchiveProbeResult::kNotArchive;
}
}  // namespace

bool BeginsArchiveContainer(const uint8_t* bytes, size_t length)
{
    return bytes != nullptr && length != 0 && CompareWithArchiveSignatures(bytes, length) == ArchiveProbeResult::kArchive;
}

ArchiveProbeResult ProbeArchiveHeader(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
        return ArchiveProbeResult::kUndecided;
    // The bytes are borrowed, not copied: the memory file lives only for this probe.
    FileEntryData entry;
    CreateMemoryFileEntry(entry, kMemTempAlloc, kFileOpenRead, const_cast<uint8_t*>(bytes), length, false);
    uint8_t head[32] = {};
    uint64_t headLength = 0;
    {
        FileAccessor accessor;
        if (accessor.Open(entry, kFileOpenRead))
            accessor.Read(std::min<uint64_t>(sizeof(head), LongestArchiveSignature()), head, &headLength);
        accessor.Close();
    }
    return CompareWithArchiveSignatures(head, size_t(headLength));
}

void WWW::FeedAssetBundleStream(bool lastChunk)
{
    const uint8_t* data = GetData();
    const size_t length = GetDataLength();
    if (!m_ArchiveProbed)
    {
        // A signature may arrive in pieces: the head is looked at again as bytes arrive, until
        // it is long enough to tell or the download ends.
        const ArchiveProbeResult probe = ProbeArchiveHeader(data, length);
        m_ArchiveProbed = probe != ArchiveProbeResult::kUndecided || lastChunk;
        if (probe == ArchiveProbeResult::kArchive)
        {
            StreamedLoad* load = StreamedLoad::Create(GetUrl().c_str(), m_CacheKeyLow, m_CacheKeyHigh,
                                                      m_ThreadPriority, m_Cached, m_ExpectedCrc);
            m_ArchiveLoad.store(load, std::memory_order_release);
        }
        // Bytes seen before the load existed are handed to it now, from the first.
        m_FedBytes = 0;
    }
    StreamedLoad* load = GetArchiveLoad();
    if (load != nullptr && (length > m_FedBytes || lastChunk))
    {
        const size_t fresh = length > m_FedBytes ? length - m_FedBytes : 0;
        load->FeedData(data != nullptr ? data + m_FedBytes : nullptr, uint32_t(fresh), lastChunk);
    }
    m_FedBytes = length;
}

void WWW::WaitForArchiveLoad()
{
    if (StreamedLoad* load = GetArchiveLoad())
        load->WaitUntilFinished();
}

double EstimateRemainingSeconds(uint32_t received, uint32_t expected, double startSeconds)
{
    double elapsed = GetMonotonicSeconds() - startSeconds;
    if (elapsed < 0.1)
        elapsed = 0.1;
    const double missing = expected > received ? double(expected - received) : 0.0;
    const double rate = double(received) / elapsed;
    // Nothing missing is no time left, even before the first byte.
    return missing == 0.0 ? 0.0 : missing / rate;
}
