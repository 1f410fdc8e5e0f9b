#include "Runtime/Networking/WWW.h"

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

void WWW::FeedDownloadedData(bool)
{
    m_FedBytes = GetDataLength();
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
