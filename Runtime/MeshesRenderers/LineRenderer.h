#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/MeshesRenderers/LineStrip.h"
#include "Runtime/MeshesRenderers/Renderer.h"

// A polyline drawn as one camera-facing strip, its width and colour changing linearly from the
// first to the last position. Positions are world coordinates, or local to the render transform
// when m_UseWorldSpace is off. Renderable only while it has two positions or more. The strip is
// built per camera by geometry jobs (LineStrip.h); main thread only.
class LineRenderer : public Renderer, public LineStripSource
{
    ORVEX_DECLARE_OBJECT_CLASS(LineRenderer, Renderer, 120)
public:
    LineRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~LineRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void CleanupClass();

    void AfterLoad(int mode) override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateSceneRegistration() override;
    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override;
    bool CanBatch() const override { return true; }

    // The visible lines of a camera (GlobalCallbacks list 27 + 7).
    static void PrepareGeometry(BaseRenderer* const* renderers, size_t count, Camera& camera);
    // Draws lines prepared together for the current camera.
    static void DrawBatch(BaseRenderer* const* renderers, size_t count, const VertexInputBindings& bindings);

    // Script operations.
    void SetVertexCount(int32_t count);
    void SetPosition(int32_t index, const Vector3f& position);

    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    bool GetUseWorldSpace() const { return m_UseWorldSpace != 0; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world ? 1 : 0; }
    LineParameters& GetParameters() { return m_Parameters; }

    // LineStripSource.
    uint32_t GetStripPointCount() override;
    void FillStripJob(LineStripJob& job, Vector3f* points) override;
    ShaderPropertySheet* GetStripProperties() override { return m_CustomProperties; }

private:
    uint8_t m_UseWorldSpace;
    LineParameters m_Parameters;
    std::vector<Vector3f> m_Positions;
};
