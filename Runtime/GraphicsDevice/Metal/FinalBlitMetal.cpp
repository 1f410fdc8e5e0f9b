/*
 * Draws a source texture over the whole of a target surface with a small Metal pipeline of its
 * own. Prepare compiles the shaders and creates the quad once, builds a pipeline for the target's
 * pixel format and remembers the target. Draw then encodes one render pass into the caller's
 * command buffer, so Prepare has to come first. Committing the command buffer is left to the
 * caller.
 */
#include "Runtime/GraphicsDevice/Metal/FinalBlitMetal.h"

#include <cstdint>
#include <string>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/GraphicsDevice/Metal/RenderSurfaceMetal.h"

namespace
{
const char kBlitSource[] =
    "#include <metal_stdlib>\nusing namespace metal;\nstruct AppData\n{\n    float4 in_pos [[attribute(0)]];\n};\n"
    "struct VProgOutput\n{\n    float4 out_pos [[position]];\n    float2 texcoord;\n};\nstruct FShaderOutput\n{\n"
    "    half4 frag_data [[color(0)]];\n};\nvertex VProgOutput vprog(AppData input [[stage_in]])\n{\n"
    "    VProgOutput out = { float4(input.in_pos.xy, 0, 1), input.in_pos.zw };\n    return out;\n}\n"
    "constexpr sampler blit_tex_sampler(address::clamp_to_edge, filter::linear);\n"
    "fragment FShaderOutput fshader(VProgOutput input [[stage_in]], texture2d<half> tex [[texture(0)]])\n{\n"
    "    FShaderOutput out = { tex.sample(blit_tex_sampler, input.texcoord) };\n    return out;\n}\n";

// Four vertices of clip-space x, y and texture u, v. Metal's texture origin is at the top left, so
// the top-left corner (-1, 1) takes (0, 0) and the bottom-right corner (1, -1) takes (1, 1).
const float kQuad[16] = {-1, 1, 0, 0, -1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0};
// Two triangles share the diagonal between vertices 0 and 2.
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};
constexpr uint32_t kFloat4 = 31;
constexpr uint32_t kTriangles = 3;

MTLTexture* TargetTexture(const RenderSurface* target)
{
    return target != nullptr ? static_cast<const RenderSurfaceMetal*>(target)->texture : nullptr;
}
}  // namespace

bool FinalBlitMetal::Prepare(MTLDevice* device, RenderSurface* target)
{
    if (device == nullptr)
        return false;
    if (!m_Compiled)
    {
        // Set before the attempt, so a failed compile is not repeated on later calls.
        m_Compiled = true;
        std::shared_ptr<MTLLibrary> library = device->NewLibraryWithSource(std::string(kBlitSource, sizeof(kBlitSource)), nullptr);
        if (library != nullptr)
        {
            m_VertexFunction = library->NewFunctionWithName("vprog");
            m_FragmentFunction = library->NewFunctionWithName("fshader");
        }
        m_Quad = device->NewBufferWithBytes(kQuad, sizeof(kQuad));
        m_Indices = device->NewBufferWithBytes(kQuadIndices, sizeof(kQuadIndices));
    }
    MTLTexture* texture = TargetTexture(target);
    MTLTexture* previous = TargetTexture(m_Target);
    // A pipeline is tied to the pixel format of its colour attachment, so it can be kept when the
    // new target has the format of the last one. This reads the previous target's texture, so that
    // surface must still exist at the next Prepare. After a call without a texture there is no
    // format to compare, and the pipeline is built again.
    const bool samePixelFormat = m_Pipeline != nullptr && texture != nullptr && previous != nullptr &&
                                 texture->descriptor.pixelFormat == previous->descriptor.pixelFormat;
    if (!samePixelFormat && texture != nullptr)
    {
        MTLRenderPipelineDescriptor descriptor;
        descriptor.colorAttachments[0].pixelFormat = texture->descriptor.pixelFormat;
        descriptor.vertexFunction = m_VertexFunction;
        descriptor.fragmentFunction = m_FragmentFunction;
        // One float4 per vertex at offset 0 feeds attribute 0 of the vertex shader; 16 bytes is
        // the step from one vertex to the next in the quad.
        descriptor.vertexDescriptor.attributes[0] = {kFloat4, 0, 0};
        descriptor.vertexDescriptor.layouts[0] = {16, 1, 1};
        descriptor.label = "Final Blit";
        std::shared_ptr<NSError> error;
        m_Pipeline = device->NewRenderPipelineStateWithDescriptor(descriptor, &error);
        if (error != nullptr)
            PrintConsole("Metal: Error creating pipeline state: %s\n%s\n", error->localizedDescription.c_str(),
                         error->localizedFailureReason.c_str());
    }
    m_Target = target;
    // True tells that the vertex function exists, not that a pipeline was built; Draw tests the
    // pipeline itself.
    return m_VertexFunction != nullptr;
}

void FinalBlitMetal::Draw(MTLCommandBuffer* commandBuffer, MTLTexture* source)
{
    MTLTexture* target = TargetTexture(m_Target);
    if (commandBuffer == nullptr || target == nullptr || m_Pipeline == nullptr)
        return;
    MTLRenderPassDescriptor pass;
    pass.colorAttachments[0].texture = target;
    // The old contents need no loading because the quad covers every pixel, while the result has
    // to be stored to outlast the pass.
    pass.colorAttachments[0].loadAction = MTLLoadActionDontCare;
    pass.colorAttachments[0].storeAction = MTLStoreActionStore;
    std::shared_ptr<MTLRenderCommandEncoder> encoder = commandBuffer->RenderCommandEncoderWithDescriptor(pass);
    encoder->SetRenderPipelineState(m_Pipeline.get());
    encoder->SetCullMode(0);
    encoder->SetVertexBuffer(m_Quad.get(), 0, 0);
    encoder->SetFragmentTexture(source, 0);
    encoder->DrawIndexedPrimitives(kTriangles, 6, 0, m_Indices.get(), 0);
    // Metal requires an encoder to be ended before the command buffer can be committed or given
    // another encoder.
    encoder->EndEncoding();
}
