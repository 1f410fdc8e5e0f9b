/*
 * Models the Metal objects in memory, without a GPU: calls are logged, state is stored and a few
 * rules are checked, so that a caller can inspect what was asked for. A device makes the resources
 * and the queue, the queue makes command buffers, and these make encoders; the recording flag is
 * handed down that chain as each object is made. Draws are validated and listed but paint nothing.
 * Pixels change only through clears and resolves at the end of a pass and through blit copies.
 * Committing a command buffer starts a thread that runs its completion handlers.
 */
#include "Platform/Metal/MetalStandIn.h"

#include <algorithm>
#include <cstring>

MTLTextureDescriptor MTLTextureDescriptor::Texture2DDescriptor(uint32_t pixelFormat, uint32_t width, uint32_t height,
                                                               bool mipmapped)
{
    MTLTextureDescriptor descriptor;
    descriptor.pixelFormat = pixelFormat;
    descriptor.width = width;
    descriptor.height = height;
    uint32_t levels = 1;
    // Counts the halvings of the longer side down to 1: for 8x2 the sizes 8, 4 and 2 each add a
    // level, giving 4. Without mipmaps the loop ends at once and one level remains.
    for (uint32_t size = width > height ? width : height; mipmapped && size > 1; size /= 2)
        ++levels;
    descriptor.mipmapLevelCount = levels;
    return descriptor;
}

MTLCommandBuffer::~MTLCommandBuffer()
{
    // The hold has to go first: the completion thread spins while it is set, and the join would
    // never return. Destroying a committed buffer therefore still runs its handlers, and it must
    // not happen on the completion thread, which cannot join itself.
    holdCompletion = false;
    if (m_CompletionThread.joinable())
        m_CompletionThread.join();
}

void MTLCommandBuffer::AddCompletedHandler(std::function<void(MTLCommandBuffer*)> handler)
{
    // After the commit the completion thread walks the list without a lock, so a late handler is
    // dropped rather than added.
    if (!committed)
        m_Handlers.push_back(std::move(handler));
}

void MTLCommandBuffer::Commit()
{
    // A second commit must not reach the assignment below, because assigning to a thread that is
    // still joinable ends the program.
    if (committed)
        return;
    committed = true;
    // Handlers run on this thread, not the caller's, in the order they were added. The completed
    // flag is set after the last one, so seeing it true means that all of them have returned.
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
    // Returns at once when nothing was committed or the thread was already joined. Unlike the
    // destructor it leaves the hold alone, so while that is set this blocks until another thread
    // clears it.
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
    auto buffer = std::make_shared<MTLCommandBuffer>();
    // The flag is copied, so changing it on the queue later affects new buffers only. Without
    // recording the queue keeps no reference and the caller alone keeps the buffer alive.
    buffer->recording = recording;
    if (recording)
        buffers.push_back(buffer);
    return buffer;
}

// Logs the upload with a copy of its bytes, so the caller may free them afterwards. The texture's
// contents stay as they are, and GetBytes does not see the upload.
void MTLTexture::ReplaceRegion(uint32_t x, uint32_t y, uint32_t z, uint32_t width, uint32_t height, uint32_t level,
                               uint32_t slice, const void* bytes, size_t size, uint32_t bytesPerRow,
                               uint32_t bytesPerImage)
{
    // Without an image size it is derived from the rows: 16 bytes a row and 4 rows make 64. Given
    // 100 bytes, the first 64 are kept; given 48, the limit below keeps the copy to those 48.
    size_t image = bytesPerImage != 0 ? bytesPerImage : static_cast<size_t>(bytesPerRow) * height;
    if (image == 0 || image > size)
        image = size;
    MTLRegionWrite write{x, y, z, width, height, 1, level, slice, bytesPerRow, bytesPerImage, {}};
    if (bytes != nullptr)
        write.bytes.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + image);
    writes.push_back(std::move(write));
}

// Sets every pixel to one colour given as red, green, blue and alpha. The contents are four bytes
// a pixel whatever the format, with no padding between rows; GetBytes and the blit copy rely on
// that layout.
void MTLTexture::Fill(const double color[4])
{
    uint8_t pixel[4];
    for (int i = 0; i < 4; ++i)
    {
        const double clamped = color[i] < 0.0 ? 0.0 : color[i] > 1.0 ? 1.0 : color[i];
        // Adding 0.5 rounds to the nearest value, as the cast cuts off: 0.5 becomes 127.5 + 0.5 =
        // 128.
        pixel[i] = static_cast<uint8_t>(clamped * 255.0 + 0.5);
    }
    // BGRA formats keep blue first.
    if (descriptor.pixelFormat == MTLPixelFormatBGRA8Unorm || descriptor.pixelFormat == MTLPixelFormatBGRA8Unorm_sRGB)
        std::swap(pixel[0], pixel[2]);
    contents.resize(static_cast<size_t>(descriptor.width) * descriptor.height * 4);
    for (size_t i = 0; i < contents.size(); i += 4)
        std::copy(pixel, pixel + 4, contents.begin() + static_cast<std::ptrdiff_t>(i));
}

// Copies a rectangle out, with bytesPerRow as the distance between rows in the destination; bytes
// between the rows are not touched. A rectangle outside the texture gives false before anything is
// written.
bool MTLTexture::GetBytes(void* destination, uint32_t bytesPerRow, uint32_t x, uint32_t y, uint32_t width,
                          uint32_t height) const
{
    // Added in 64 bits, because a 32-bit sum could wrap round to a small number and pass.
    if (static_cast<uint64_t>(x) + width > descriptor.width || static_cast<uint64_t>(y) + height > descriptor.height)
        return false;
    auto* out = static_cast<uint8_t*>(destination);
    for (uint32_t row = 0; row < height; ++row)
    {
        uint8_t* line = out + static_cast<size_t>(row) * bytesPerRow;
        // In a texture 8 pixels wide, x = 1 and y = 2 start at (2 * 8 + 1) * 4 = 68.
        const size_t start = (static_cast<size_t>(y + row) * descriptor.width + x) * 4;
        if (contents.size() >= start + static_cast<size_t>(width) * 4)
            std::copy(contents.begin() + static_cast<std::ptrdiff_t>(start),
                      contents.begin() + static_cast<std::ptrdiff_t>(start + static_cast<size_t>(width) * 4), line);
        else
            std::fill(line, line + static_cast<size_t>(width) * 4, 0);
    }
    return true;
}

void MTLRenderCommandEncoder::Record(const char* call)
{
    // Only the call log depends on the flag. The setters store their state either way, and draws
    // and errors are kept either way, so validation works without recording.
    if (recording)
        calls.emplace_back(call);
}

void MTLRenderCommandEncoder::SetViewport(const MTLViewport& value)
{
    viewport = value;
    Record("setViewport:");
}

void MTLRenderCommandEncoder::SetScissorRect(const MTLScissorRect& value)
{
    scissor = value;
    Record("setScissorRect:");
}

void MTLRenderCommandEncoder::SetRenderPipelineState(MTLRenderPipelineState* state)
{
    pipeline = state;
    Record("setRenderPipelineState:");
}

void MTLRenderCommandEncoder::SetDepthStencilState(MTLDepthStencilState* state)
{
    depthStencil = state;
    Record("setDepthStencilState:");
}

void MTLRenderCommandEncoder::SetStencilReferenceValue(uint32_t value)
{
    stencilReference = value;
    Record("setStencilReferenceValue:");
}

void MTLRenderCommandEncoder::SetCullMode(uint32_t mode)
{
    cullMode = mode;
    Record("setCullMode:");
}

void MTLRenderCommandEncoder::SetFrontFacingWinding(uint32_t value)
{
    winding = value;
    Record("setFrontFacingWinding:");
}

void MTLRenderCommandEncoder::SetDepthBias(float bias, float slopeScale, float clamp)
{
    depthBias = bias, depthSlopeScale = slopeScale, depthClamp = clamp;
    Record("setDepthBias:slopeScale:clamp:");
}

void MTLRenderCommandEncoder::SetTriangleFillMode(uint32_t mode)
{
    fillMode = mode;
    Record("setTriangleFillMode:");
}

void MTLRenderCommandEncoder::SetVertexBuffer(MTLBuffer* buffer, uint32_t offset, uint32_t index)
{
    // An index past the last slot binds nothing, but the call is still logged. The other slot
    // setters do the same.
    if (index < kBufferSlots)
        vertexBuffers[index] = {buffer, offset};
    Record("setVertexBuffer:offset:atIndex:");
}

void MTLRenderCommandEncoder::SetFragmentBuffer(MTLBuffer* buffer, uint32_t offset, uint32_t index)
{
    if (index < kBufferSlots)
        fragmentBuffers[index] = {buffer, offset};
    Record("setFragmentBuffer:offset:atIndex:");
}

void MTLRenderCommandEncoder::SetFragmentTexture(MTLTexture* texture, uint32_t index)
{
    if (index < kTextureSlots)
        fragmentTextures[index] = texture;
    Record("setFragmentTexture:atIndex:");
}

void MTLRenderCommandEncoder::SetFragmentSamplerState(MTLSamplerState* sampler, uint32_t index)
{
    if (index < kTextureSlots)
        fragmentSamplers[index] = sampler;
    Record("setFragmentSamplerState:atIndex:");
}

// Decides whether a draw may be listed, and otherwise adds one error with the call's name in
// front, such as "drawPrimitives: no render pipeline state set". An ended encoder is reported
// before a missing pipeline, and that before a missing buffer.
bool MTLRenderCommandEncoder::Validate(const char* call)
{
    std::string error;
    if (ended)
        error = "encoder already ended";
    else if (pipeline == nullptr)
        error = "no render pipeline state set";
    else
    {
        const MTLVertexDescriptor& vertex = pipeline->descriptor.vertexDescriptor;
        for (const MTLVertexAttributeDescriptor& attribute : vertex.attributes)
            if (attribute.format != 0 &&
                (attribute.bufferIndex >= kBufferSlots || vertexBuffers[attribute.bufferIndex].buffer == nullptr))
                error = "vertex buffer " + std::to_string(attribute.bufferIndex) + " not bound";
    }
    if (error.empty())
        return true;
    errors.push_back(std::string(call) + ": " + error);
    return false;
}

void MTLRenderCommandEncoder::DrawPrimitives(uint32_t primitiveType, uint32_t vertexStart, uint32_t vertexCount)
{
    // Logged before the validation, so a refused draw appears among the calls but not among the
    // draws.
    Record("drawPrimitives:vertexStart:vertexCount:");
    if (Validate("drawPrimitives"))
        draws.push_back({primitiveType, false, vertexStart, vertexCount, 0, 0, nullptr, 0, pipeline});
}

void MTLRenderCommandEncoder::DrawIndexedPrimitives(uint32_t primitiveType, uint32_t indexCount, uint32_t indexType,
                                                    MTLBuffer* indexBuffer, uint32_t indexBufferOffset)
{
    Record("drawIndexedPrimitives:indexCount:indexType:indexBuffer:indexBufferOffset:");
    if (!Validate("drawIndexedPrimitives"))
        return;
    const uint64_t indexSize = indexType == 0 ? 2 : 4;
    // The 64-bit index size keeps the sum from wrapping. Six 16-bit indices from offset 4 need 4 +
    // 6 * 2 = 16 bytes, so a buffer of exactly 16 passes.
    if (indexBuffer == nullptr || indexBufferOffset + indexCount * indexSize > indexBuffer->Length())
    {
        errors.push_back("drawIndexedPrimitives: index range outside the index buffer");
        return;
    }
    draws.push_back({primitiveType, true, 0, 0, indexCount, indexType, indexBuffer, indexBufferOffset, pipeline});
}

void MTLRenderCommandEncoder::EndEncoding()
{
    // A second end must not clear the attachments again, as they may have been changed since.
    if (ended)
        return;
    ended = true;
    Record("endEncoding");
    for (MTLRenderPassAttachmentDescriptor& attachment : pass.colorAttachments)
    {
        if (attachment.texture == nullptr)
            continue;
        // The clear is applied here, at the end of the pass, and before the resolve, so that the
        // resolve target receives the cleared pixels. With another load action the texture keeps
        // what it held.
        if (attachment.loadAction == MTLLoadActionClear)
            attachment.texture->Fill(attachment.clearColor);
        if (attachment.storeAction == MTLStoreActionMultisampleResolve && attachment.resolveTexture != nullptr)
            attachment.resolveTexture->contents = attachment.texture->contents;
    }
}

MTLRenderCommandEncoderRef MTLCommandBuffer::RenderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor& pass)
{
    auto encoder = std::make_shared<MTLRenderCommandEncoder>(pass);
    // The encoder takes over the buffer's flag as it is now, and the buffer keeps a reference only
    // while recording.
    encoder->recording = recording;
    if (recording)
        encoders.push_back(encoder);
    return encoder;
}

MTLBlitCommandEncoderRef MTLCommandBuffer::BlitCommandEncoder()
{
    // Blit encoders are kept and log their calls whether or not the buffer is recording.
    blitEncoders.push_back(std::make_shared<MTLBlitCommandEncoder>());
    return blitEncoders.back();
}

void MTLBlitCommandEncoder::GenerateMipmapsForTexture(MTLTexture* texture)
{
    (void)texture;
    calls.push_back("generateMipmapsForTexture:");
}

// Copies a rectangle of the source to the top left corner of the destination, cut to the
// destination's size. The call is logged even when a null texture or a rectangle outside the
// source means that nothing is copied.
void MTLBlitCommandEncoder::CopyFromTexture(MTLTexture* source, uint32_t sourceX, uint32_t sourceY, uint32_t width,
                                            uint32_t height, MTLTexture* destination)
{
    calls.push_back("copyFromTexture:");
    if (source == nullptr || destination == nullptr)
        return;
    // Going through a separate buffer lets source and destination be the same texture.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (!source->GetBytes(pixels.data(), width * 4, sourceX, sourceY, width, height))
        return;
    const MTLTextureDescriptor& out = destination->descriptor;
    // Resizing gives a texture without contents its full size in zeros; existing pixels outside
    // the copied part stay.
    destination->contents.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (uint32_t row = 0; row < height && row < out.height; ++row)
    {
        // An 8x4 region copied into a 6x2 texture gives 6 * 4 = 24 bytes for each of two rows.
        const size_t count = static_cast<size_t>(std::min(width, out.width)) * 4;
        std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(row * width * 4),
                  pixels.begin() + static_cast<std::ptrdiff_t>(row * width * 4 + count),
                  destination->contents.begin() + static_cast<std::ptrdiff_t>(row * out.width * 4));
    }
}

MTLFunctionRef MTLLibrary::NewFunctionWithName(const std::string& name) const
{
    // Looks for the name followed directly by a parenthesis and parses nothing, so a longer name
    // with the same ending matches as well. An empty name is refused first, because it would match
    // any parenthesis.
    if (name.empty() || source.find(name + "(") == std::string::npos)
        return nullptr;
    return std::make_shared<MTLFunction>(name);
}

// Compiles nothing: the source's own directives decide the outcome. An #error gives null; a
// #warning fills in the error and still gives a library. Callers must therefore judge success by
// the returned library, not by the error, which is left untouched when neither directive occurs.
MTLLibraryRef MTLDevice::NewLibraryWithSource(const std::string& source, std::shared_ptr<NSError>* error)
{
    calls.push_back("newLibraryWithSource:");
    for (const char* directive : {"#error ", "#warning "})
    {
        const size_t at = source.find(directive);
        if (at == std::string::npos)
            continue;
        const size_t start = at + std::strlen(directive);
        const size_t end = source.find('\n', start);
        // The message is the rest of the directive's line: "#error bad type" gives "bad type". On
        // a last line without a newline, the count exceeds what is left and substr stops at the
        // end of the text.
        if (error != nullptr)
            *error = std::make_shared<NSError>(NSError{"Compilation failed", source.substr(start, end - start)});
        if (directive[1] == 'e')
            return nullptr;
    }
    return std::make_shared<MTLLibrary>(source);
}

MTLBufferRef MTLDevice::NewBufferWithLength(size_t length)
{
    calls.push_back("newBufferWithLength:" + std::to_string(length));
    return std::make_shared<MTLBuffer>(length);
}

MTLBufferRef MTLDevice::NewBufferWithBytes(const void* bytes, size_t length)
{
    calls.push_back("newBufferWithBytes:length:" + std::to_string(length));
    auto buffer = std::make_shared<MTLBuffer>(length);
    // Null bytes leave the buffer as constructed, still with the requested length.
    if (bytes != nullptr && length != 0)
        std::memcpy(buffer->Contents(), bytes, length);
    return buffer;
}

MTLRenderPipelineStateRef MTLDevice::NewRenderPipelineStateWithDescriptor(const MTLRenderPipelineDescriptor& descriptor,
                                                                          std::shared_ptr<NSError>* error)
{
    calls.push_back("newRenderPipelineStateWithDescriptor:" + descriptor.label);
    std::string reason;
    if (descriptor.vertexFunction == nullptr)
        reason = "No vertex function";
    else if (descriptor.fragmentFunction == nullptr)
        reason = "No fragment function";
    const MTLVertexDescriptor& vertex = descriptor.vertexDescriptor;
    // Stops at the first fault, so a missing function is reported before any vertex layout
    // problem.
    for (int i = 0; i < MTLVertexDescriptor::kSlots && reason.empty(); ++i)
    {
        const MTLVertexAttributeDescriptor& attribute = vertex.attributes[i];
        if (attribute.format == 0)
            continue;
        if (attribute.bufferIndex >= MTLVertexDescriptor::kSlots)
            reason = "Attribute " + std::to_string(i) + " reads no buffer";
        else if (vertex.layouts[attribute.bufferIndex].stride == 0 &&
                 vertex.layouts[attribute.bufferIndex].stepFunction != 0)
            reason = "Buffer " + std::to_string(attribute.bufferIndex) + " has no stride";
    }
    if (reason.empty())
        return std::make_shared<MTLRenderPipelineState>(descriptor);
    if (error != nullptr)
        *error = std::make_shared<NSError>(NSError{"Invalid pipeline state descriptor", reason});
    return nullptr;
}

MTLDepthStencilStateRef MTLDevice::NewDepthStencilStateWithDescriptor(const MTLDepthStencilDescriptor& descriptor)
{
    calls.push_back("newDepthStencilStateWithDescriptor:" + descriptor.label);
    return std::make_shared<MTLDepthStencilState>(descriptor);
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
    // The device keeps a reference to each texture it makes, so these outlive their users'
    // references while the list holds them.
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
    // The layer's setters log every call, even one that changes nothing, so the log shows their
    // order. Only the pixel format is logged with its value.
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
    // Logged first, so a request that gets no drawable is still visible.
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
