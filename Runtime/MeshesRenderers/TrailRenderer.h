#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/LineStrip.h"
#include "Runtime/MeshesRenderers/Renderer.h"

struct TrailPoint
{
    Vector3f position;  // world space
    float time;         // game time when recorded
};

// The trail's five colour keys from head to tail.
struct TrailGradient
{
    ColorRGBA32 keys[5];

    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(keys[0], "m_Color[0]");
        transfer.Transfer(keys[1], "m_Color[1]");
        transfer.Transfer(keys[2], "m_Color[2]");
        transfer.Transfer(keys[3], "m_Color[3]");
        transfer.Transfer(keys[4], "m_Color[4]");
    }
};

// The game time trails record and expire points by; the time manager's current time unless a
// test or tool installs its own clock (null restores the default).
using TrailClockFunction = double (*)();
void SetTrailClock(TrailClockFunction clock);

// A ribbon behind a moving game object: a point is recorded whenever the transform has moved
// more than m_MinVertexDistance from the newest point, each point lives m_Time seconds of game
// time, and the strip runs from the object's current position back through the points. The
// points update once per frame from the scene-update pass; main thread only.
class TrailRenderer : public Renderer, public LineStripSource
{
    ORVEX_DECLARE_OBJECT_CLASS(TrailRenderer, Renderer, 96)
public:
    TrailRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~TrailRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateSceneRegistration() override;
    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override;
    bool CanBatch() const override { return true; }

    // The visible trails of a camera (GlobalCallbacks list 27 + 6).
    static void PrepareGeometry(BaseRenderer* const* renderers, size_t count, Camera& camera);
    static void DrawBatch(BaseRenderer* const* renderers, size_t count, const VertexInputBindings& bindings);

    // "OnTransformChanged": the next update considers recording a point.
    void TransformChanged();

    void SetTime(float time) { m_Time = time; }
    float GetTime() const { return m_Time; }
    void SetStartWidth(float width) { m_Parameters.startWidth = width; }
    void SetEndWidth(float width) { m_Parameters.endWidth = width; }
    float GetStartWidth() const { return m_Parameters.startWidth; }
    float GetEndWidth() const { return m_Parameters.endWidth; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetAutodestruct(bool autodestruct) { m_Autodestruct = autodestruct ? 1 : 0; }
    bool GetAutodestruct() const { return m_Autodestruct != 0; }
    TrailGradient& GetColors() { return m_Colors; }
    int32_t GetPointCount() const { return m_PointCount; }
    // Points in age order, 0 the oldest.
    const TrailPoint& GetPoint(int32_t age) const;
    bool HasHadTwoPoints() const { return m_HasHadTwoPoints != 0; }
    const MinMaxAABB& GetPointBounds() const { return m_Bounds; }

    // LineStripSource.
    uint32_t GetStripPointCount() override;
    void FillStripJob(LineStripJob& job, Vector3f* points) override;
    ShaderPropertySheet* GetStripProperties() override { return m_CustomProperties; }

private:
    void UpdatePoints();
    void AddPoint(const Vector3f& position, float now);

    uint8_t m_TransformChanged;
    uint8_t m_HasHadTwoPoints;
    dynamic_array<TrailPoint> m_Ring;
    int32_t m_Newest;
    int32_t m_Oldest;
    int32_t m_PointCount;
    MinMaxAABB m_Bounds;
    TrailGradient m_Colors;
    LineParameters m_Parameters;
    float m_Time;
    float m_MinVertexDistance;
    uint8_t m_Autodestruct;
};
