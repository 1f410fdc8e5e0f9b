#pragma once

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/NameToObjectMap.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderAssetServices.h"

class Shader;

// The global manager that maps shader names to shaders; names the built-in shader library
// used in earlier versions are translated to today's names.
class ScriptMapper : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(ScriptMapper, GlobalGameManager, 94)
public:
    ScriptMapper(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    Shader* FindShader(const char* name) const;
    // A shader another shader's text names (fallback, dependency, used pass); installed as the
    // runtime shaders' lookup. With the baked flag only the dependency list is searched and
    // left as it is; without it the mapper is asked and a found shader joins the list once. A
    // found shader that still needs parsing is parsed, keeping the parser's current name.
    static Shader* FindShaderForReference(const char* name, ShaderDependencyList& dependencies, bool baked);
    NameToObjectMap& GetShaders() { return m_Shaders; }
    bool GetPreloadShaders() const { return m_PreloadShaders; }
    void SetPreloadShaders(bool preload) { m_PreloadShaders = preload; }

private:
    bool m_PreloadShaders = false;
    NameToObjectMap m_Shaders;
};

// The mapper of the manager context; null before the global managers are loaded.
ScriptMapper* GetScriptMapper();
