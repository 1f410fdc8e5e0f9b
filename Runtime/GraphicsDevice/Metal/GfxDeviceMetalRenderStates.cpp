/*
 * Collects the render state set between draws and puts it on the Metal encoder when a draw needs
 * it. Setters store a value and mark raster or depth-stencil state dirty. ApplyRenderState builds
 * a pipeline key from programs, blend state, vertex inputs and target formats, finds or creates
 * the pipeline, lets BeforeDrawCall open the pass and write constants, and then sends what has
 * changed. Pipelines and depth-stencil objects sit in caches whose keys hold pointers as well as
 * values, so an object named by a key must outlive its entry.
 */
#include <algorithm>
#include <cstdio>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"
#include "Runtime/GraphicsDevice/Metal/RenderStateTablesMetal.h"

namespace
{
constexpr uint32_t kSystemSurfaceFlag = RenderSurface::kFlagNoStorage;
// Bits 12 to 27 of boundSlots stand for Metal attributes 0 to 15: attribute 3 is tested at bit 15.
constexpr int kFirstMetalInputSlot = 12;
constexpr int kMetalInputCount = 16;
// One past the real streams 0 to 3. It takes buffer index 5 and feeds inputs the vertex
// declaration has no data for.
constexpr int kDefaultChannelStream = 4;
// Stream k is bound at vertex buffer index k + 1; index 0 holds the stage's constants.
constexpr uint32_t kFirstStreamBufferIndex = 1;

// Also used for depth surfaces, whose main texture holds the depth. 0 means no attachment: a null
// surface, one flagged as having no storage, or one without a texture.
uint64_t ColorPixelFormat(const RenderSurface* surface)
{
    const auto* metal = static_cast<const RenderSurfaceMetal*>(surface);
    if (metal == nullptr || (metal->flags & kSystemSurfaceFlag) != 0 || metal->texture == nullptr)
        return 0;
    return metal->texture->descriptor.pixelFormat;
}

// In a depth surface secondTexture is the stencil, but in a colour surface it is the resolve
// target, hence the colorSurface test.
uint64_t StencilPixelFormat(const RenderSurface* surface)
{
    const auto* metal = static_cast<const RenderSurfaceMetal*>(surface);
    if (metal == nullptr || metal->colorSurface || (metal->flags & kSystemSurfaceFlag) != 0 ||
        metal->secondTexture == nullptr)
        return 0;
    return metal->secondTexture->descriptor.pixelFormat;
}

bool IsIdentityBlend(const BlendStateDescription& blend)
{
    return blend.sourceColor == 1 && blend.sourceAlpha == 1 && blend.destinationColor == 0 &&
           blend.destinationAlpha == 0 && blend.colorOperation == 0 && blend.alphaOperation == 0;
}

void FillColorAttachment(MTLRenderPipelineColorAttachmentDescriptor& attachment, uint64_t pixelFormat,
                         const DeviceBlendState* blendState)
{
    attachment.pixelFormat = static_cast<uint32_t>(pixelFormat);
    if (blendState == nullptr || pixelFormat == 0)
        return;
    const BlendStateDescription& blend = blendState->description;
    // An identity blend that masks channels still needs blending on for the mask to apply.
    attachment.blendingEnabled = !IsIdentityBlend(blend) || blend.colorWriteMask != 15;
    // The write mask is set only past this return, so an identity blend with mask 7 must count as
    // enabled, while one with mask 15 can stop here.
    if (!attachment.blendingEnabled)
        return;
    attachment.rgbBlendOperation = MetalBlendOperation(blend.colorOperation);
    attachment.alphaBlendOperation = MetalBlendOperation(blend.alphaOperation);
    attachment.sourceRGBBlendFactor = MetalBlendFactor(blend.sourceColor);
    attachment.sourceAlphaBlendFactor = MetalBlendFactor(blend.sourceAlpha);
    attachment.destinationRGBBlendFactor = MetalBlendFactor(blend.destinationColor);
    attachment.destinationAlphaBlendFactor = MetalBlendFactor(blend.destinationAlpha);
    attachment.writeMask = blend.colorWriteMask;
}

VertexChannelDescriptor DefaultChannel() { return {kDefaultChannelStream, 0, 0, 4}; }

void FillVertexDescriptor(MTLVertexDescriptor& vertex, const PipelineKeyMetal& key)
{
    bool streamUsed[kDefaultChannelStream + 1] = {};
    for (int slot = 0; slot < kMetalInputCount; ++slot)
    {
        if ((key.inputs.boundSlots & (1u << (kFirstMetalInputSlot + slot))) == 0)
            continue;
        const int channel = key.inputs.channelOfSlot[kFirstMetalInputSlot + slot];
        // The default source stays when the slot has no valid channel, there is no declaration or
        // the channel has dimension 0. FillPipelineKey repeats the channel tests for
        // needsDefaultChannel, so the two must change together.
        VertexChannelDescriptor source = DefaultChannel();
        if (channel >= 0 && channel < kVertexChannelCount && key.declaration != nullptr &&
            key.declaration->layout.channels[channel].dimension != 0)
            source = key.declaration->layout.channels[channel];
        // Streams above 4 would index past streamUsed, so such an attribute is left unset.
        if (source.stream > kDefaultChannelStream)
            continue;
        vertex.attributes[slot] = {MetalVertexFormat(source.format, source.dimension), source.offset,
                                   source.stream + kFirstStreamBufferIndex};
        streamUsed[source.stream] = true;
    }
    // A stream gets a layout only if an attribute reads it and its stride is not 0. Stream 2 lands
    // at buffer index 3.
    for (int stream = 0; stream < kDefaultChannelStream; ++stream)
        if (key.streamStrides[stream] != 0 && streamUsed[stream])
            vertex.layouts[stream + kFirstStreamBufferIndex] = {key.streamStrides[stream], 1, 1};
    // FillPipelineKey records strides for streams 0 to 3 only, so the default stream's 16 is fixed
    // here.
    if (streamUsed[kDefaultChannelStream])
        vertex.layouts[kDefaultChannelStream + kFirstStreamBufferIndex] = {16, 0, 0};
}

std::shared_ptr<MTLStencilDescriptor> StencilFace(uint8_t compare, uint8_t pass, uint8_t fail, uint8_t depthFail,
                                                  const StencilStateDescription& stencil)
{
    // Compare value 0 means no stencil descriptor for this face, and the null is passed on as it
    // is. The two faces share one read mask and one write mask.
    if (compare == 0)
        return nullptr;
    auto face = std::make_shared<MTLStencilDescriptor>();
    face->stencilCompareFunction = MetalCompareFunction(compare);
    face->stencilFailureOperation = MetalStencilOperation(fail);
    face->depthFailureOperation = MetalStencilOperation(depthFail);
    face->depthStencilPassOperation = MetalStencilOperation(pass);
    face->readMask = stencil.readMask;
    face->writeMask = stencil.writeMask;
    return face;
}

// With no shell function to ask, the system counts as 8.1 or later.
bool SystemAtLeast8_1()
{
    const MetalShellFunctions& shell = GetMetalShellFunctions();
    return shell.systemAtLeast8_1 == nullptr || shell.systemAtLeast8_1();
}
}  // namespace

// Pipeline keys hold the state's address, so equal descriptions share a pipeline only if the set
// returns the same object for them.
const DeviceBlendState* GfxDeviceMetal::CreateBlendState(const BlendStateDescription& description)
{
    return m_BlendSet.Find(description);
}

const DeviceDepthState* GfxDeviceMetal::CreateDepthState(const DepthStateDescription& description)
{
    return m_DepthSet.Find(description);
}

const DeviceStencilState* GfxDeviceMetal::CreateStencilState(const StencilStateDescription& description)
{
    return m_StencilSet.Find(description);
}

const DeviceRasterState* GfxDeviceMetal::CreateRasterState(const RasterStateDescription& description)
{
    return m_RasterSet.Find(description);
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    if (state == m_Raster)
        return;
    m_Raster = state;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_Depth)
        return;
    m_Depth = state;
    m_DepthStencilDirty = true;
}

// The reference value is not part of the depth-stencil key, but a change of it alone still sets
// the flag, because ApplyRenderState sends it in the same branch.
void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int32_t stencilRef)
{
    if (state == m_Stencil && stencilRef == m_StencilRef)
        return;
    m_Stencil = state;
    m_StencilRef = stencilRef;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetInvertProjectionMatrix(bool invert)
{
    if (invert == m_InvertProjection)
        return;
    // The base class call comes after the comparison, which needs the old value. The flag affects
    // both the winding chosen in ApplyRasterState and the depth-stencil key, so both are marked
    // dirty.
    GfxDevice::SetInvertProjectionMatrix(invert);
    m_RasterDirty = m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetGlobalDepthBias(float bias, float slopeBias)
{
    m_GlobalDepthBias = bias;
    m_GlobalSlopeDepthBias = slopeBias;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetInvertCulling(bool invert)
{
    // The comparison must run before the assignment, and |= keeps a dirty mark from an earlier
    // change that no draw has used yet.
    m_RasterDirty |= invert != m_InvertCulling;
    m_InvertCulling = invert;
}

void GfxDeviceMetal::SetForcedCullMode(int32_t cullMode)
{
    m_RasterDirty |= cullMode != m_ForcedCullMode;
    m_ForcedCullMode = cullMode;
}

void GfxDeviceMetal::SetWireframe(bool wireframe)
{
    m_RasterDirty |= wireframe != m_Wireframe;
    m_Wireframe = wireframe;
}

void GfxDeviceMetal::SetMirroredWorld(bool mirrored)
{
    m_RasterDirty |= mirrored != m_MirroredWorld;
    m_MirroredWorld = mirrored;
}

MTLRenderPipelineState* GfxDeviceMetal::GetPipelineState(const PipelineKeyMetal& key)
{
    // Repeated draws with the same key skip the map lookup. The compare covers raw bytes, padding
    // included; a difference there only leads to the cache, never to a wrong pipeline.
    if (m_HasLastPipeline && std::memcmp(&key, &m_LastPipelineKey, sizeof(key)) == 0)
        return m_LastPipeline;
    MTLRenderPipelineState* state = FindOrCreatePipelineState(key);
    m_LastPipelineKey = key;
    m_LastPipeline = state;
    m_HasLastPipeline = true;
    return state;
}

MTLRenderPipelineState* GfxDeviceMetal::FindOrCreatePipelineState(const PipelineKeyMetal& key)
{
    auto found = m_PipelineCache.find(key);
    if (found != m_PipelineCache.end())
        return found->second.get();

    MTLRenderPipelineDescriptor descriptor;
    descriptor.depthAttachmentPixelFormat = static_cast<uint32_t>(key.depthFormat);
    descriptor.stencilAttachmentPixelFormat = static_cast<uint32_t>(key.stencilFormat);
    descriptor.sampleCount = static_cast<uint32_t>(key.sampleCount);
    // The count comes from the active targets, not from the key, so the key must have been filled
    // for these same targets.
    const int32_t colorCount = std::min(m_ActiveTargets.colorCount, MTLRenderPipelineDescriptor::kColorAttachments);
    for (int32_t i = 0; i < colorCount; ++i)
        FillColorAttachment(descriptor.colorAttachments[i], key.colorFormats[i], key.blend);
    if (key.vertexProgram != nullptr)
        descriptor.vertexFunction = key.vertexProgram->GetFunctionRef();
    if (key.fragmentProgram != nullptr)
    {
        descriptor.fragmentFunction = key.fragmentProgram->GetFunctionRef();
        descriptor.label = key.fragmentProgram->GetName();
    }
    FillVertexDescriptor(descriptor.vertexDescriptor, key);

    std::shared_ptr<NSError> error;
    std::shared_ptr<MTLRenderPipelineState> state =
        m_Device != nullptr ? m_Device->NewRenderPipelineStateWithDescriptor(descriptor, &error) : nullptr;
    if (error != nullptr)
        PrintConsole("Metal: Error creating pipeline state: %s\n%s\n", error->localizedDescription.c_str(),
                     error->localizedFailureReason.c_str());
    // A failure is cached too: the key is not tried (nor reported) again.
    m_PipelineCache.emplace(key, state);
    // The cache owns the pipeline; callers hold a raw pointer, which is no longer valid once
    // DestroyGpuProgram erases the entry.
    return state.get();
}

MTLDepthStencilState* GfxDeviceMetal::GetDepthStencilState(const DepthStencilKeyMetal& key)
{
    auto found = m_DepthStencilCache.find(key);
    if (found != m_DepthStencilCache.end())
        return found->second.get();

    std::shared_ptr<MTLStencilDescriptor> front, back;
    if (key.stencil != nullptr && key.hasStencil)
    {
        const StencilStateDescription& stencil = key.stencil->description;
        front = StencilFace(stencil.frontCompare, stencil.frontPass, stencil.frontFail, stencil.frontDepthFail, stencil);
        back = StencilFace(stencil.backCompare, stencil.backPass, stencil.backFail, stencil.backDepthFail, stencil);
    }
    MTLDepthStencilDescriptor descriptor;
    descriptor.depthCompareFunction = MetalCompareFunction(key.depth != nullptr ? key.depth->description.compareFunction : 0);
    // Writing also needs a depth attachment. As hasDepth is part of the key, the same depth state
    // can yield one object with writes and one without.
    descriptor.depthWriteEnabled = key.depth != nullptr && key.depth->description.write != 0 && key.hasDepth;
    // Before 8.1 the stencil faces follow the flipped winding of an inverted projection.
    if (!SystemAtLeast8_1() && key.invertProjection)
        std::swap(front, back);
    descriptor.frontFaceStencil = front;
    descriptor.backFaceStencil = back;
    char label[32];
    // The number is the cache size before insertion, so the first object is DepthState_#0 and the
    // next DepthState_#1.
    snprintf(label, sizeof(label), "DepthState_#%i", static_cast<int>(m_DepthStencilCache.size()));
    descriptor.label = label;
    std::shared_ptr<MTLDepthStencilState> state =
        m_Device != nullptr ? m_Device->NewDepthStencilStateWithDescriptor(descriptor) : nullptr;
    m_DepthStencilCache.emplace(key, state);
    return state.get();
}

void GfxDeviceMetal::FillPipelineKey(PipelineKeyMetal& key, const VertexDeclarationMetal& declaration,
                                     const VertexStreamSource* streams, int32_t streamCount,
                                     const VertexInputBindings& bindings, bool hasDepth, bool hasStencil) const
{
    // Stages 1 and 2 are vertex and fragment. The casts require each selected program to be a
    // GpuProgramMetal.
    key.vertexProgram = static_cast<const GpuProgramMetal*>(m_Programs[1]);
    key.fragmentProgram = static_cast<const GpuProgramMetal*>(m_Programs[2]);
    key.declaration = &declaration;
    key.blend = m_Blend;
    key.inputs = bindings;
    for (int32_t k = 0; k < streamCount && k < 4; ++k)
        key.streamStrides[k] = static_cast<uint8_t>(streams[k].stride);
    const int32_t colorCount = std::min(m_ActiveTargets.colorCount, 8);
    for (int32_t i = 0; i < colorCount; ++i)
        key.colorFormats[i] = ColorPixelFormat(m_ActiveTargets.color[i]);
    key.depthFormat = hasDepth ? ColorPixelFormat(m_ActiveTargets.depth) : 0;
    key.stencilFormat = hasStencil ? StencilPixelFormat(m_ActiveTargets.depth) : 0;
    key.sampleCount = m_ActiveTargets.color[0] != nullptr ? std::clamp(m_ActiveTargets.color[0]->samples, 1, 4) : 1;
    key.depthWrite = hasDepth && m_Depth != nullptr ? m_Depth->description.write : 0;
    key.hasStencil = hasStencil;
    for (int slot = 0; slot < kMetalInputCount; ++slot)
    {
        if ((bindings.boundSlots & (1u << (kFirstMetalInputSlot + slot))) == 0)
            continue;
        const int channel = bindings.channelOfSlot[kFirstMetalInputSlot + slot];
        // One input without data is enough. ApplyRenderState passes the mark on in
        // m_DrawNeedsDefaultChannel.
        if (channel < 0 || channel >= kVertexChannelCount || declaration.layout.channels[channel].dimension == 0)
            key.needsDefaultChannel = 1;
    }
}

void GfxDeviceMetal::ApplyRasterState()
{
    // The dirty mark is kept when there is no raster state or encoder, so a later draw can still
    // do the work.
    if (!m_RasterDirty || m_Raster == nullptr || m_Encoder == nullptr)
        return;
    m_RasterDirty = false;
    const RasterStateDescription& raster = m_Raster->description;
    // -1 means no forced mode; any other value, 0 included, replaces the state's own.
    const int32_t cull = m_ForcedCullMode != -1 ? m_ForcedCullMode : raster.cullMode;
    m_Encoder->SetCullMode(MetalCullMode(cull));
    // With culling on, an odd number of set flags gives counter-clockwise. None set: false ==
    // false is true, and true == false is false, so winding 0. Mirrored alone: true == false is
    // false, and false == false is true, so winding 1. Mirrored world and inverted culling
    // together cancel out. With cull mode 0 the winding is 0 whatever the flags.
    const bool counterClockwise = cull != 0 && ((m_MirroredWorld == m_InvertCulling) == m_InvertProjection);
    m_Encoder->SetFrontFacingWinding(counterClockwise ? 1 : 0);
    m_Encoder->SetDepthBias(static_cast<float>(raster.depthBias) + m_GlobalDepthBias,
                            raster.slopeDepthBias + m_GlobalSlopeDepthBias, 0.0f);
    m_Encoder->SetTriangleFillMode(m_Wireframe ? 1 : 0);
}

bool GfxDeviceMetal::ApplyRenderState(const VertexDeclarationMetal& declaration, const VertexStreamSource* streams,
                                      int32_t streamCount, const VertexInputBindings& bindings)
{
    const bool hasDepth = ColorPixelFormat(m_ActiveTargets.depth) != 0;
    const bool hasStencil = StencilPixelFormat(m_ActiveTargets.depth) != 0;
    PipelineKeyMetal key;
    FillPipelineKey(key, declaration, streams, streamCount, bindings, hasDepth, hasStencil);
    // The pipeline is fetched first, so a failed one ends the call before a pass is opened or
    // constants are written.
    MTLRenderPipelineState* pipeline = GetPipelineState(key);
    if (pipeline == nullptr)
        return false;
    m_DrawNeedsDefaultChannel = key.needsDefaultChannel != 0;
    BeforeDrawCall();
    // Tested only now, because BeforeDrawCall may have just opened the pass that provides the
    // encoder. The pipeline comparison waits for the same reason: opening a pass runs
    // ForgetEncoderState.
    if (m_Encoder == nullptr)
        return false;
    if (pipeline != m_CurrentPipeline)
    {
        m_Encoder->SetRenderPipelineState(pipeline);
        m_CurrentPipeline = pipeline;
    }
    if (m_DepthStencilDirty)
    {
        m_DepthStencilDirty = false;
        DepthStencilKeyMetal depthKey;
        depthKey.depth = m_Depth;
        depthKey.stencil = m_Stencil;
        depthKey.invertProjection = m_InvertProjection;
        depthKey.hasDepth = hasDepth;
        depthKey.hasStencil = hasStencil;
        MTLDepthStencilState* depthStencil = GetDepthStencilState(depthKey);
        if (hasDepth)
            m_Encoder->SetDepthStencilState(depthStencil);
        m_Encoder->SetStencilReferenceValue(static_cast<uint32_t>(m_StencilRef));
    }
    ApplyRasterState();
    return true;
}
