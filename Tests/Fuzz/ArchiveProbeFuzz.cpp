// Links: Networking CoreServices
// Any bytes as a download delivered in chunks (the first byte picks the chunk size): a load
// starts exactly when the download begins with an archive signature, however it is cut, and it
// is handed every byte once, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/CoreServices/Messaging/StreamedLoad.h"
#include "Runtime/Networking/WWW.h"

namespace
{
std::string gFed;

class RecordingOperation : public StreamedBundleLoadOperation
{
public:
    void SetCachePath(const std::string&) override {}
    void SetPriority(int) override {}
    void SetStreamed(bool) override {}
    bool FeedStreamData(const void* bytes, uint32_t length) override
    {
        gFed.append(static_cast<const char*>(bytes), length);
        return true;
    }
    bool FinishStream() override { return true; }
    std::string GetError() const override { return ""; }
    bool HasContentText() const override { return false; }
    float GetProgress() const override { return 0; }
    void Release() override { delete this; }
};

class DeliveredWWW : public WWW
{
public:
    DeliveredWWW() : WWW(false, 0, 0, 0) {}
    void Deliver(const uint8_t* bytes, size_t length, bool last)
    {
        m_Bytes.append(reinterpret_cast<const char*>(bytes), length);
        FeedAssetBundleStream(last);
    }
    const uint8_t* GetData() override { return reinterpret_cast<const uint8_t*>(m_Bytes.data()); }
    size_t GetDataLength() override { return m_Bytes.size(); }
    double GetETA() override { return 0; }
    void Cancel() override {}
    float GetProgress() override { return 0; }
    float GetUploadProgress() override { return 0; }
    const char* GetError() override { return nullptr; }
    const std::string& GetUrl() override { return m_URL; }
    std::string GetResponseHeaders() override { return ""; }
    bool IsDownloadComplete() override { return true; }
    void BlockUntilDone() override {}
    bool IsTransferDone() override { return true; }
    uint64_t GetExpectedSize() override { return 0; }

private:
    std::string m_URL = "http://host/x";
    std::string m_Bytes;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    SetStreamedLoadServices({[](const char*) -> StreamedBundleLoadOperation* { return new RecordingOperation; },
                             nullptr});
    gFed.clear();
    const size_t chunk = size_t(data[0] % 32) + 1;
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    DeliveredWWW* www = new DeliveredWWW();
    // The head is looked at again as chunks arrive, so the whole download decides.
    const bool expectLoad = BeginsArchiveContainer(body, length);
    for (size_t at = 0; at < length || at == 0; at += chunk)
    {
        const size_t piece = length - at < chunk ? length - at : chunk;
        www->Deliver(body + at, piece, at + piece >= length);
        if (length == 0)
            break;
    }
    if ((www->GetArchiveLoad() != nullptr) != expectLoad)
        abort();
    if (expectLoad && gFed != std::string(reinterpret_cast<const char*>(body), length))
        abort();
    www->Release();
    SetStreamedLoadServices({});
    return 0;
}
