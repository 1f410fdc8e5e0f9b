#include "Platform/Metal/MetalStandIn.h"

MTLTextureDescriptor MTLTextureDescriptor::Texture2DDescriptor(uint32_t pixelFormat, uint32_t width, uint32_t height,
                                                               bool mipmapped)
{
    MTLTextureDescriptor descriptor;
    descriptor.pixelFormat = pixelFormat;
    descriptor.width = width;
    descriptor.height = height;
    uint32_t levels = 1;
    for (uint32_t size = width > height ? width : height; mipmapped && size > 1; size /= 2)
        ++levels;
    descriptor.mipmapLevelCount = levels;
    return descriptor;
}

MTLCommandBuffer::~MTLCommandBuffer()
{
    holdCompletion = false;
    if (m_CompletionThread.joinable())
        m_CompletionThread.join();
}

void MTLCommandBuffer::AddCompletedHandler(std::function<void(MTLCommandBuffer*)> handler)
{
    if (!committed)
        m_Handlers.push_back(std::move(handler));
}

void MTLCommandBuffer::Commit()
{
    if (committed)
        return;
    committed = true;
    m_CompletionThread = std::thread([this] {
        while (holdCompletion.load())
            std::this_thread::yield();
        for (auto& handler : m_Handlers)
            handler(this);
        completed = true;
    });
}

void MTLCommandBuffer::WaitUntilCompleted()
{
    if (m_CompletionThread.joinable())
        m_CompletionThread.join();
}

bool MetalClassNamed(const char* name)
{
    static const char* const kClasses[] = {
        "MTLDepthStencilDescriptor", "MTLStencilDescriptor", "MTLRenderPipelineDescriptor",
        "MTLRenderPipelineColorAttachmentDescriptor", "MTLRenderPassDescriptor",
        "MTLRenderPassAttachmentDescriptor", "MTLRenderPassColorAttachmentDescriptor",
        "MTLRenderPassDepthAttachmentDescriptor", "MTLRenderPassStencilAttachmentDescriptor",
        "MTLSamplerDescriptor", "MTLVertexDescriptor", "MTLVertexAttributeDescriptor",
        "MTLVertexBufferLayoutDescriptor", "MTLTextureDescriptor"};
    if (name == nullptr)
        return false;
    for (const char* known : kClasses)
        if (std::string(known) == name)
            return true;
    return false;
}

MTLCommandBufferRef MTLCommandQueue::CommandBuffer()
{
    buffers.push_back(std::make_shared<MTLCommandBuffer>());
    return buffers.back();
}

void MTLTexture::ReplaceRegion(uint32_t x, uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t level,
                               uint32_t slice, const void* bytes, size_t size, uint32_t bytesPerRow,
                               uint32_t bytesPerImage)
{
    size_t image = bytesPerImage != 0 ? bytesPerImage : static_cast<size_t>(bytesPerRow) * height;
    if (image == 0 || image > size)
        image = size;
    MTLRegionWrite write{x, y, z, width, height, 1, level, slice, bytesPerRow, bytesPerImage, {}};
    if (bytes != nullptr)
        write.bytes.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + image);
    writes.push_back(std::move(write));
}

MTLSamplerStateRef MTLDevice::NewSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor)
{
    calls.push_back("newSamplerStateWithDescriptor:" + descriptor.label);
    return std::make_shared<MTLSamplerState>(descriptor);
}

MTLTextureRef MTLDevice::NewTextureWithDescriptor(const MTLTextureDescriptor& descriptor)
{
    calls.push_back("newTextureWithDescriptor:" + std::to_string(descriptor.pixelFormat));
    if (refuseTextures)
        return nullptr;
    madeTextures.push_back(std::make_shared<MTLTexture>(descriptor));
    return madeTextures.back();
}

MTLCommandQueueRef MTLDevice::NewCommandQueue()
{
    calls.push_back("newCommandQueue");
    return std::make_shared<MTLCommandQueue>();
}

void CAMetalLayer::SetPresentsWithTransaction(bool value)
{
    presentsWithTransaction = value;
    calls.push_back("setPresentsWithTransaction:");
}

void CAMetalLayer::SetDrawsAsynchronously(bool value)
{
    drawsAsynchronously = value;
    calls.push_back("setDrawsAsynchronously:");
}

void CAMetalLayer::SetBackgroundColor(float red, float green, float blue, float alpha)
{
    backgroundColor[0] = red;
    backgroundColor[1] = green;
    backgroundColor[2] = blue;
    backgroundColor[3] = alpha;
    calls.push_back("setBackgroundColor:");
}

void CAMetalLayer::SetDevice(MTLDevice* value)
{
    device = value;
    calls.push_back("setDevice:");
}

void CAMetalLayer::SetPixelFormat(uint32_t value)
{
    pixelFormat = value;
    calls.push_back("setPixelFormat:" + std::to_string(value));
}

void CAMetalLayer::SetFramebufferOnly(bool value)
{
    framebufferOnly = value;
    calls.push_back("setFramebufferOnly:");
}

void CAMetalLayer::SetDrawableSize(double width, double height)
{
    drawableWidth = width;
    drawableHeight = height;
    calls.push_back("setDrawableSize:");
}

CAMetalDrawableRef CAMetalLayer::NextDrawable()
{
    calls.push_back("nextDrawable");
    if (withholdDrawables)
        return nullptr;
    auto drawable = std::make_shared<CAMetalDrawable>();
    if (!drawablesWithoutTexture)
    {
        MTLTextureDescriptor descriptor =
            MTLTextureDescriptor::Texture2DDescriptor(pixelFormat, uint32_t(drawableWidth), uint32_t(drawableHeight), false);
        drawable->texture = std::make_shared<MTLTexture>(descriptor);
    }
    return drawable;
}
