#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

struct GraphicsCaps;

namespace Tessarine
{
class Pass;

// One sub-shader: its passes (each holding a reference, since used passes and fallback clones
// share them), its tags and LOD, and what PostLoad derives from them: the render paths it
// serves, its shadow-caster pass and its queue.
class SubShader
{
public:
    // Under the "Shader" label, with room for `passCapacity` passes.
    static SubShader* Create(size_t passCapacity);
    // The same passes (one more reference each), tags, LOD, shadow casting and shadow-caster
    // pass; the derived render-path fields start over.
    static SubShader* Clone(const SubShader& source);
    static void Destroy(SubShader* subShader);

    // Takes over the caller's reference.
    void AppendPass(Pass* pass);
    // Appends, with a reference each, every pass of `source` whose name equals `name` byte for
    // byte; returns how many.
    static int AppendPassesNamed(const SubShader& source, const char* name, SubShader& destination);
    // The first pass whose "LightMode" is "SHADOWCASTER" (any case), or -1.
    int32_t FindShadowCasterPass() const;
    // Drops what the device cannot draw; false when nothing drawable is left and the whole
    // sub-shader must go.
    bool RemoveUnsupportedPasses(const GraphicsCaps& caps);
    void PostLoad();

    int32_t GetPassCount() const { return static_cast<int32_t>(m_Passes.size()); }
    Pass* GetPass(int32_t index) const { return m_Passes[static_cast<size_t>(index)]; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    // The tag's value ID, or -1.
    int32_t FindTag(int32_t tagID) const;
    int32_t GetLOD() const { return m_LOD; }
    void SetLOD(int32_t lod) { m_LOD = lod; }
    uint32_t GetRenderPathMask() const { return m_RenderPathMask; }
    bool HasForwardAdd() const { return m_HasForwardAdd; }
    bool ForwardAddShadows() const { return m_ForwardAddShadows; }
    bool HasLitPass() const { return m_HasLitPass; }
    bool CastsShadows() const { return m_CastsShadows; }
    int32_t GetShadowCasterPass() const { return m_ShadowCasterPass; }
    int32_t GetQueue() const { return m_Queue; }

private:
    SubShader() = default;
    ~SubShader();
    void RemovePassAt(size_t index);

    dynamic_array<Pass*> m_Passes{kMemDynamicArray};
    ShaderTagMap m_Tags;
    int32_t m_LOD = 0;
    uint32_t m_RenderPathMask = 0;
    bool m_HasForwardAdd = false;
    bool m_ForwardAddShadows = false;
    bool m_HasLitPass = false;
    bool m_CastsShadows = true;
    int32_t m_ShadowCasterPass = -1;
    int32_t m_Queue = -1;
};
}  // namespace Tessarine
