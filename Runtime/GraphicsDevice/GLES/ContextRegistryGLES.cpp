/*
 * Tracks the GL contexts in use and which one is active, giving each a record with its own
 * framebuffers and vertex array, objects that GL does not share between contexts. SetActive comes
 * first; until then the getters answer null or 0. The records keep a reference to the API layer
 * and call it when destroyed, so the layer must outlive the registry.
 */
#include "Runtime/GraphicsDevice/GLES/ContextRegistryGLES.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

ContextRecordGLES::ContextRecordGLES(ApiLayerGLES& api) : api(api), framebuffers(api, this)
{
    // Bound once at once: GL creates the object only on its first bind, and until then
    // does not count the name as a vertex array.
    if (api.Caps().gles.hasVertexArrayObjects)
    {
        defaultVertexArray = api.GenVertexArray();
        api.BindVertexArray(defaultVertexArray);
    }
}

ContextRecordGLES::~ContextRecordGLES()
{
    if (api.Caps().gles.hasVertexArrayObjects && defaultVertexArray != 0)
        api.DeleteVertexArray(defaultVertexArray);
}

ContextRegistryGLES::~ContextRegistryGLES()
{
    for (auto& entry : m_Records)
        DeleteLabeled(entry.second, kMemGfxDevice);
    m_Records.clear();
}

ContextRecordGLES* ContextRegistryGLES::SetActive(ApiLayerGLES& api, uintptr_t handle)
{
    // If 0x5000 was registered first, handle 1 now selects 0x5000. With no records yet, handle 1
    // falls through and is registered like any other, becoming the master itself.
    if (handle == kMasterHandle && !m_Records.empty())
    {
        m_ActiveHandle = m_MasterHandle;
        m_Active = m_Master;
    }
    else if (handle != m_ActiveHandle || m_Active == nullptr)
    {
        // The null test above matters after ForgetGLObjects, which leaves the active handle at 0:
        // a request for handle 0 would otherwise match and keep a null record.
        auto found = m_Records.find(handle);
        if (found == m_Records.end())
        {
            ContextRecordGLES* record = NewLabeled<ContextRecordGLES>(kMemGfxDevice, api);
            found = m_Records.emplace(handle, record).first;
            if (m_Master == nullptr)
            {
                m_MasterHandle = handle;
                m_Master = record;
            }
        }
        m_ActiveHandle = handle;
        m_Active = found->second;
    }
    // Runs even when the context did not change, and last, so that the registry passed in already
    // names the new active record.
    api.ResetState(*this);
    return m_Active;
}

FramebufferManagerGLES* ContextRegistryGLES::GetActiveFramebufferManager() const
{
    return m_Active != nullptr ? &m_Active->framebuffers : nullptr;
}

uint32_t ContextRegistryGLES::GetDefaultFramebuffer() const
{
    return m_Active != nullptr ? m_Active->framebuffers.DefaultFramebuffer() : 0;
}

uint32_t ContextRegistryGLES::GetDefaultVertexArray()
{
    if (m_Active == nullptr)
        return 0;
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    if (api != nullptr && api->Caps().gles.hasVertexArrayObjects && !api->IsVertexArray(m_Active->defaultVertexArray))
    {
        m_Active->defaultVertexArray = api->GenVertexArray();
        api->BindVertexArray(m_Active->defaultVertexArray);
    }
    return m_Active->defaultVertexArray;
}

void ContextRegistryGLES::ForgetGLObjects()
{
    for (auto& entry : m_Records)
    {
        ContextRecordGLES& record = *entry.second;
        record.framebuffers.ForgetGLObjects();
        record.api.BindVertexArray(record.defaultVertexArray);
    }
    // The records and the master stay registered, so a later SetActive finds them again instead of
    // building new ones.
    m_ActiveHandle = 0;
    m_Active = nullptr;
}

void ContextRegistryGLES::ForEachOtherContext(RenderSurfaceGLES* surface)
{
    // With no active record, as after ForgetGLObjects, every context is told.
    for (auto& entry : m_Records)
        if (entry.second != m_Active)
            entry.second->framebuffers.ForgetSurfaceFromOtherContext(surface);
}
