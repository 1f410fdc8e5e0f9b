#include "Runtime/Networking/WWW.h"

#include <cstring>

#include "Runtime/AssetLoading/Archive/ArchiveFormat.h"
#include "Runtime/CoreServices/Messaging/StreamedLoad.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"

WWW::WWW(bool cached, uint64_t cacheKeyLow, uint64_t cacheKeyHigh, uint32_t cacheValue)
    : m_Cached(cached), m_CacheKeyLow(cacheKeyLow), m_CacheKeyHigh(cacheKeyHigh), m_CacheValue(cacheValue)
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

void WWW::SetThreadPriority(int32_t priority)
{
    m_ThreadPriority = priority;
    if (StreamedLoad* load = GetArchiveLoad())
        load->SetPriority(priority);
}

bool BeginsArchiveContainer(const uint8_t* bytes, size_t length)
{
    const char* const kSignatures[] = {kArchiveSignatureFS, kArchiveSignatureWeb, kArchiveSignatureRaw,
                                       kArchiveSignatureArchive};
    for (const char* signature : kSignatures)
    {
        // The signature with its terminating NUL: a chunk that stops inside it is no archive.
        const size_t size = std::strlen(signature) + 1;
        if (bytes != nullptr && length >= size && std::memcmp(bytes, signature, size) == 0)
            return true;
    }
    return false;
}

void WWW::FeedDownloadedData(bool lastChunk)
{
    const uint8_t* data = GetData();
    const size_t length = GetDataLength();
    if (!m_ArchiveProbed)
    {
        // A download is examined once, with whatever its first delivery brought.
        m_ArchiveProbed = true;
        if (BeginsArchiveContainer(data, length))
            m_ArchiveLoad.store(StreamedLoad::Create(GetUrl().c_str(), m_CacheKeyLow, m_CacheKeyHigh, m_ThreadPriority,
                                                     m_Cached),
                                std::memory_order_release);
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
