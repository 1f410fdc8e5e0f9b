#pragma once

#include <cstdint>
#include <map>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"

class ApiLayerGLES;

// One GL context as the device knows it: its render targets and its default vertex array.
struct ContextRecordGLES
{
    ContextRecordGLES(ApiLayerGLES& api);
    ~ContextRecordGLES();
    ContextRecordGLES(const ContextRecordGLES&) = delete;
    ContextRecordGLES& operator=(const ContextRecordGLES&) = delete;

    ApiLayerGLES& api;
    FramebufferManagerGLES framebuffers;
    // 0 when vertex arrays are not supported.
    uint32_t defaultVertexArray = 0;
};

// The GL contexts a device has drawn with, by an opaque handle. The first one registered is
// the master context; handle 1 asks for it once there is one.
class ContextRegistryGLES
{
public:
    static constexpr uintptr_t kMasterHandle = 1;

    ContextRegistryGLES() = default;
    ~ContextRegistryGLES();
    ContextRegistryGLES(const ContextRegistryGLES&) = delete;
    ContextRegistryGLES& operator=(const ContextRegistryGLES&) = delete;

    // Makes the context of the handle active, registering it on first sight, and resets the
    // API layer's GL state for it.
    ContextRecordGLES* SetActive(ApiLayerGLES& api, uintptr_t handle);
    FramebufferManagerGLES* GetActiveFramebufferManager() const;
    uint32_t GetDefaultFramebuffer() const;
    // Re-created when GL no longer knows it.
    uint32_t GetDefaultVertexArray();
    // After a context loss: every record forgets its GL objects without deleting them.
    void ForgetGLObjects();
    // Tells every context but the active one that a render surface is going away.
    void ForEachOtherContext(RenderSurfaceGLES* surface);

    uintptr_t ActiveHandle() const { return m_ActiveHandle; }
    ContextRecordGLES* ActiveRecord() const { return m_Active; }
    uintptr_t MasterHandle() const { return m_MasterHandle; }
    ContextRecordGLES* MasterRecord() const { return m_Master; }
    size_t ContextCount() const { return m_Records.size(); }

private:
    using RecordMap = std::map<uintptr_t, ContextRecordGLES*, std::less<uintptr_t>,
                               FixedLabelStlAllocator<std::pair<const uintptr_t, ContextRecordGLES*>, kMemGfxDevice>>;
    RecordMap m_Records;
    uintptr_t m_ActiveHandle = 0;
    ContextRecordGLES* m_Active = nullptr;
    uintptr_t m_MasterHandle = 0;
    ContextRecordGLES* m_Master = nullptr;
};
