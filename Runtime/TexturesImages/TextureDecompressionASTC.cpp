// ASTC LDR through the platform's ASTC codec: one decompress-only codec context per block edge,
// made on first use. A context decodes one image at a time, so each has its own lock.
#include <astcenc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/TextureDecompression.h"
#include "Runtime/TexturesImages/TextureDecompressionFamilies.h"

namespace
{
constexpr int32_t kBlockEdges[6] = {4, 5, 6, 8, 10, 12};
constexpr size_t kBlockBytes = 16;

struct CodecContext
{
    std::atomic<astcenc_context*> context{nullptr};
    std::mutex decoding;
};

// Guards the one-time making of the contexts; created with the program and destroyed at exit.
std::mutex gCodecMutex;

struct CodecContexts
{
    CodecContext byEdge[6];
    ~CodecContexts()
    {
        for (CodecContext& entry : byEdge)
            if (astcenc_context* context = entry.context.exchange(nullptr))
                astcenc_context_free(context);
    }
};
CodecContexts gContexts;

void ReportCodecError(astcenc_error error, int line)
{
    (void)error;
    AstcCodecErrorHook(__FILE__, line);
}

CodecContext* ContextForEdge(int32_t blockEdge)
{
    const int32_t* found = std::find(std::begin(kBlockEdges), std::end(kBlockEdges), blockEdge);
    if (found == std::end(kBlockEdges))
        return nullptr;
    CodecContext& entry = gContexts.byEdge[found - kBlockEdges];
    // Checked before and again under the lock: threads decoding for the first time make one.
    if (entry.context.load(std::memory_order_acquire) != nullptr)
        return &entry;
    std::lock_guard<std::mutex> lock(gCodecMutex);
    if (entry.context.load(std::memory_order_relaxed) != nullptr)
        return &entry;
    astcenc_config config;
    astcenc_error error = astcenc_config_init(ASTCENC_PRF_LDR, unsigned(blockEdge), unsigned(blockEdge), 1,
                                              ASTCENC_PRE_FASTEST, ASTCENC_FLG_DECOMPRESS_ONLY, &config);
    astcenc_context* context = nullptr;
    if (error == ASTCENC_SUCCESS)
        error = astcenc_context_alloc(&config, 1, &context);
    if (error != ASTCENC_SUCCESS)
    {
        ReportCodecError(error, __LINE__);
        return nullptr;
    }
    entry.context.store(context, std::memory_order_release);
    return &entry;
}

// RGBA32 scratch through the memory manager, freed on every path.
class Scratch
{
public:
    explicit Scratch(size_t size)
        : m_Data(size != 0 ? static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemTempAlloc, size, 16)) : nullptr)
    {
    }
    ~Scratch() { ORVEX_FREE(kMemTempAlloc, m_Data); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    uint8_t* Data() const { return m_Data; }

private:
    uint8_t* m_Data;
};
}  // namespace

bool DecodeASTCImage(int32_t blockEdge, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                     int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination)
{
    CodecContext* entry = ContextForEdge(blockEdge);
    if (entry == nullptr)
        return false;
    // Only the part of the image the destination can hold is decoded.
    const uint32_t outWidth = uint32_t(std::min(width, destinationWidth));
    const uint32_t outHeight = uint32_t(std::min(height, destinationHeight));
    const size_t blocksAcross = (size_t(width) + blockEdge - 1) / blockEdge;
    const size_t outBlocksAcross = (outWidth + blockEdge - 1) / blockEdge;
    const size_t outBlocksDown = (outHeight + blockEdge - 1) / blockEdge;
    const size_t outBytes = outBlocksAcross * outBlocksDown * kBlockBytes;

    // The codec reads whole rows of the decoded part's blocks: a clipped or short source is
    // gathered into a block buffer whose missing bytes are zero.
    const uint8_t* blocks = source;
    Scratch gathered(outBlocksAcross != blocksAcross || sourceSize < outBytes ? outBytes : 0);
    if (gathered.Data() != nullptr)
    {
        std::memset(gathered.Data(), 0, outBytes);
        const size_t rowBytes = outBlocksAcross * kBlockBytes;
        for (size_t row = 0; row < outBlocksDown; ++row)
        {
            const size_t from = row * blocksAcross * kBlockBytes;
            if (from >= sourceSize)
                break;
            std::memcpy(gathered.Data() + row * rowBytes, source + from, std::min(rowBytes, sourceSize - from));
        }
        blocks = gathered.Data();
    }
    else if (outBytes > sourceSize)
        return false;

    // A destination as wide as the decoded part takes the pixels directly.
    const bool direct = uint32_t(destinationWidth) == outWidth;
    Scratch decoded(direct ? 0 : size_t(outWidth) * outHeight * 4);
    void* slice = direct ? destination : decoded.Data();
    if (slice == nullptr)
        return false;
    astcenc_image image{outWidth, outHeight, 1, ASTCENC_TYPE_U8, &slice};
    const astcenc_swizzle identity{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    astcenc_error error;
    {
        std::lock_guard<std::mutex> lock(entry->decoding);
        error = astcenc_decompress_image(entry->context.load(std::memory_order_acquire), blocks, outBytes, &image,
                                         &identity, 0);
    }
    if (error != ASTCENC_SUCCESS)
    {
        ReportCodecError(error, __LINE__);
        return false;
    }
    if (!direct)
    {
        // Rows are clipped to the destination's width as well as its height.
        for (uint32_t y = 0; y < outHeight; ++y)
            std::memcpy(destination + size_t(y) * size_t(destinationWidth) * 4, decoded.Data() + size_t(y) * outWidth * 4,
                        size_t(outWidth) * 4);
    }
    return true;
}
