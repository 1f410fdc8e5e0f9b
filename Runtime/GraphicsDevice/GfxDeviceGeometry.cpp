// The device base's geometry operations: geometry jobs, shared vertex data, immediate mode
// and the steps of the asynchronous texture upload.
#include "Runtime/CoreServices/Utilities/HandlePool.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/GraphicsDevice/AsyncUploadManager.h"
#include "Runtime/GraphicsDevice/GeometryJobTable.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/ImmediateModeData.h"

namespace
{
// Time slice given to each upload step while WaitForAsyncUpload blocks; completion is tested again
// between slices.
constexpr int32_t kWaitStepMilliseconds = 2;
}

uint32_t GfxDevice::AllocateGeometryJobFence()
{
    return m_GeometryJobFences->Allocate();
}

void GfxDevice::ScheduleGeometryJobs(GeometryJobFunction function, const GeometryJobDesc* jobs, int32_t count)
{
    m_GeometryJobs->ScheduleJobs(*this, function, jobs, count);
}

void GfxDevice::ScheduleDynamicVBOGeometryJobs(GeometryJobFunction function, const GeometryJobDesc* jobs,
                                               int32_t count, int32_t topology, DynamicVBOChunkHandle& chunk)
{
    m_GeometryJobs->ScheduleDynamicVBOJobs(*this, function, jobs, count, topology, chunk);
}

// True only for the call that ends a live fence. The index is bounded before IsAlive is asked, and
// EndGeometryJob uses the result to decide whether there is a job to end.
bool GfxDevice::ReleaseGeometryJobFence(uint32_t fence)
{
    // A fence outside the pool, or one already ended, names no outstanding work.
    if ((fence & HandlePool::kIndexMask) >= m_GeometryJobFences->GetEntryCount() ||
        !m_GeometryJobFences->IsAlive(fence))
        return false;
    m_GeometryJobFences->Release(fence);
    return true;
}

// Ends the fences alone; the job table is not touched, unlike in EndAllGeometryJobs.
void GfxDevice::ReleaseAllGeometryJobFences()
{
    m_GeometryJobFences->ReleaseAll();
}

void GfxDevice::EndGeometryJob(uint32_t fence)
{
    // The fence also locates its job: its kIndexMask bits select the table entry. A repeated call
    // with the same fence gets false from the release, so it cannot end whatever job the entry
    // holds by then.
    if (ReleaseGeometryJobFence(fence))
        m_GeometryJobs->EndJob(*this, fence & HandlePool::kIndexMask);
}

void GfxDevice::EndAllGeometryJobs()
{
    if (m_GeometryJobs == nullptr)
        return;
    // Jobs are ended first, while their fences are still allocated; the fences are then dropped
    // together.
    m_GeometryJobs->EndAllJobs(*this);
    m_GeometryJobFences->ReleaseAll();
}

void GfxDevice::ReleaseSharedVertexData(ThreadSharedObject* data)
{
    // Gives up one reference under the vertex data label; null is accepted.
    if (data != nullptr)
        data->Release(kMemVertexData);
}

void GfxDevice::ImmediateShape(int32_t shape, float x, float y, float z, float size)
{
    // As in the other Immediate calls here, without m_Immediate the call is silently dropped.
    if (m_Immediate != nullptr)
        m_Immediate->Shape(shape, x, y, z, size);
}

void GfxDevice::ImmediateVertex(float x, float y, float z)
{
    if (m_Immediate != nullptr)
        m_Immediate->Vertex(x, y, z);
}

void GfxDevice::ImmediateNormal(float x, float y, float z)
{
    if (m_Immediate != nullptr)
        m_Immediate->Normal(x, y, z);
}

void GfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    if (m_Immediate != nullptr)
        m_Immediate->Color(r, g, b, a);
}

void GfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    if (m_Immediate != nullptr)
        m_Immediate->TexCoordAll(x, y, z);
}

void GfxDevice::ImmediateTexCoord(int32_t unit, float x, float y, float z)
{
    if (m_Immediate != nullptr)
        m_Immediate->TexCoord(static_cast<uint32_t>(unit), x, y, z);
}

void GfxDevice::ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings)
{
    if (m_Immediate != nullptr)
        m_Immediate->Begin(primitiveType, bindings);
}

void GfxDevice::ImmediateEnd()
{
    if (m_Immediate != nullptr)
        m_Immediate->End();
}

void GfxDevice::ProcessAsyncUploads(int32_t timeSliceMilliseconds, int32_t bufferSizeMegabytes)
{
    if (AsyncUploadManager* manager = GetAsyncUploadManager())
        manager->Step(*this, timeSliceMilliseconds, bufferSizeMegabytes);
}

bool GfxDevice::WaitForAsyncUpload(int32_t textureID, TextureUploadRequest* request, int32_t counter,
                                   int32_t bufferSizeMegabytes)
{
    (void)textureID;
    // With no manager or no request there is nothing to wait for, and that counts as done.
    AsyncUploadManager* manager = GetAsyncUploadManager();
    if (manager == nullptr || request == nullptr)
        return true;
    // The wait drives the uploads itself by stepping the manager from the calling thread. A
    // request already done for this counter takes no step; otherwise the loop has no time limit
    // and ends only when IsRequestDone says so.
    while (!AsyncUploadManager::IsRequestDone(*request, counter))
        manager->Step(*this, kWaitStepMilliseconds, bufferSizeMegabytes);
    return true;
}
