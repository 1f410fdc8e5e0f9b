#pragma once

#include <memory>

class MTLBuffer;
class MTLDevice;
class MTLFunction;
class MTLRenderPipelineState;
class MTLTexture;
class MTLCommandBuffer;
struct RenderSurface;

// The last draw of a frame when the engine's back buffer and the drawable differ in size: a
// full-screen quad that samples the back buffer into the target. Its program, quad and
// pipeline are made once; the pipeline again only for a target of another pixel format.
class FinalBlitMetal
{
public:
    // Whether the blit's vertex function exists.
    bool Prepare(MTLDevice* device, RenderSurface* target);
    // One pass over the target drawing the source texture; nothing without a pipeline.
    void Draw(MTLCommandBuffer* commandBuffer, MTLTexture* source);
    MTLRenderPipelineState* GetPipeline() const { return m_Pipeline.get(); }

private:
    std::shared_ptr<MTLFunction> m_VertexFunction;
    std::shared_ptr<MTLFunction> m_FragmentFunction;
    std::shared_ptr<MTLBuffer> m_Quad;
    std::shared_ptr<MTLBuffer> m_Indices;
    std::shared_ptr<MTLRenderPipelineState> m_Pipeline;
    RenderSurface* m_Target = nullptr;
    bool m_Compiled = false;
};
