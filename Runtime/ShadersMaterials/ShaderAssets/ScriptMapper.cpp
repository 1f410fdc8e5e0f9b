#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShadersMaterials/ShaderAssets/LegacyShaderNames.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/StoredFlag.h"

template <class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The unused-asset walk keeps the mapped shaders loaded only when they are to be preloaded.
    const bool skipShaders = (transfer.GetFlags() & kTransferOptionAssetGarbageCollection) != 0 && !m_PreloadShaders;
    if (!skipShaders)
        transfer.Transfer(m_Shaders, "m_Shaders");
    TransferStoredFlag(transfer, m_PreloadShaders, "m_PreloadShaders", kMetaFlagNone);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(ScriptMapper)

Shader* ScriptMapper::FindShader(const char* name) const
{
    Shader* shader = m_Shaders.FindByName(name);
    if (shader != nullptr)
        return shader;
    const char* newName = LookUpLegacyShaderName(name);
    return newName != nullptr ? m_Shaders.FindByName(newName) : nullptr;
}

ScriptMapper* GetScriptMapper()
{
    return dynamic_cast<ScriptMapper*>(GetManagerFromContext(kScriptMapper));
}
