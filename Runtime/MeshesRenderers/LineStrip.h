#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GeometryJob.h"

class BaseRenderer;
class Camera;
class GfxDevice;
class ShaderPropertySheet;
struct VertexInputBindings;

// What the strip builder needs: widths, colours and the camera the strip faces. Renderers keep
// one with identity matrices and copy it into each job, where the camera's matrices go in.
struct LineParameters
{
    void* vertexOutput = nullptr;       // set only inside a geometry job
    MinMaxAABB* boundsOutput = nullptr;  // set only inside a geometry job
    ColorRGBA32 colorKeys[5];
    ColorRGBA32 startColor;
    ColorRGBA32 endColor;
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    uint8_t gradient = 0;

    static const char* GetTypeString() { return "LineParameters"; }
    // Lines store only the widths and the two colours.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(startWidth, "startWidth", 0x800);
        transfer.Transfer(endWidth, "endWidth", 0x800);
        transfer.Transfer(startColor, "m_StartColor", 0x800);
        transfer.Transfer(endColor, "m_EndColor", 0x800);
    }
};

// One strip vertex: the channels position, colour and first texture coordinate.
struct LineStripVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u;
    float v;
};
static_assert(sizeof(LineStripVertex) == 24, "strip vertices are 24 bytes");
constexpr uint32_t kLineStripChannelMask = 13;
constexpr uint32_t kLineStripVertexStride = 24;

// Writes 2 x count vertices (count >= 2) into parameters.vertexOutput, widened in camera space
// towards the camera, and extends *parameters.boundsOutput by each centre point.
void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int32_t count);
// The five keys at 0, 0.25, 0.5, 0.75 and 1, blended at an 18-bit position (0 .. 262143).
ColorRGBA32 EvaluateColorKeys(const ColorRGBA32 keys[5], uint32_t position);

// The camera a preparation builds strips for.
struct LineStripView
{
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    Matrix4x4f worldToClip;
    uint32_t cullingMask = 0;
};
LineStripView GetLineStripView(Camera& camera);

// Where a renderer's last strip lies and which camera it was built for.
struct LineStripCache
{
    DynamicVBOChunkHandle chunk;
    uint32_t vertexByteOffset = 0;
    Matrix4x4f worldToClip;
    uint32_t cullingMask = 0;
};

// The job data of one strip: the header the device fills, the parameters, the points' matrix
// (lines in local space) and the point count; the points follow at kLineStripJobPointsOffset.
struct LineStripJob
{
    GeometryJobOutput output;
    LineParameters parameters;
    Matrix4x4f pointMatrix;
    uint8_t transformPoints;
    uint32_t pointCount;
};
constexpr size_t kLineStripJobPointsOffset = (sizeof(LineStripJob) + 15) / 16 * 16;
inline Vector3f* GetLineStripJobPoints(LineStripJob& job)
{
    return reinterpret_cast<Vector3f*>(reinterpret_cast<uint8_t*>(&job) + kLineStripJobPointsOffset);
}

// What lines and trails give the shared strip machinery.
class LineStripSource
{
public:
    virtual ~LineStripSource() = default;
    // The points the strip runs through now; below 2 there is no strip.
    virtual uint32_t GetStripPointCount() = 0;
    // Fills the job's parameters (camera matrices excepted), point matrix and the points.
    virtual void FillStripJob(LineStripJob& job, Vector3f* points) = 0;
    // The renderer's own properties, handed to the device before its strip is drawn.
    virtual ShaderPropertySheet* GetStripProperties() = 0;
    LineStripCache& GetStripCache() { return m_StripCache; }

private:
    LineStripCache m_StripCache;
};

// Builds (or keeps, when the cached strip is for this camera and frame) the strips of the
// sources, all in one chunk, on the job workers; waits for them before returning.
void PrepareLineStrips(GfxDevice& device, LineStripSource* const* sources, size_t count, const LineStripView& view);
// The strip's geometry job: builds one strip from its LineStripJob and frees the job data.
void LineStripGeometryJob(void* jobData);
// Draws one source's cached strip with an identity world matrix.
void DrawLineStrip(GfxDevice& device, LineStripSource& source, const VertexInputBindings& bindings);
// Draws the strips of several sources; sources whose strips lie in one chunk share a draw.
void DrawLineStripBatch(GfxDevice& device, LineStripSource* const* sources, size_t count,
                        const VertexInputBindings& bindings);
