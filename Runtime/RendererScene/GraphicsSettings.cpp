/*
 * Stores the project's graphics settings and turns them into usable objects: materials for the
 * built-in shader slots and warmed-up shader variant collections. One Transfer template serves
 * reading, writing and type trees, so its calls define the stored layout. Class registration hooks
 * the warm-up to the start of the engine's graphics, and the warm-up itself goes through a
 * function installed from outside.
 */
#include "Runtime/RendererScene/GraphicsSettings.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace
{
// While this is null, warming up does nothing.
ShaderVariantCollectionWarmUp gVariantWarmUp = nullptr;
constexpr uint32_t kBuiltinMaterialHideFlags = 61;

// Passes of the sub-shader that would draw; -1 when the shader has no sub-shader.
int ActiveSubShaderPassCount(const Shader& shader)
{
    // An active index out of range gives -1 as well, so a caller that compares the result with a
    // minimum of 0 or more rejects all these cases in one test.
    const Tessarine::RuntimeShader* runtime = shader.GetRuntimeShader();
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return -1;
    int index = shader.GetActiveSubShaderIndex();
    if (index < 0 || index >= runtime->GetSubShaderCount())
        return -1;
    return runtime->GetSubShader(index)->GetPassCount();
}

// The managers are loaded before the graphics start, so the warm-up can run once they do.
void WarmUpPreloadedShadersOfLoadedSettings()
{
    // The check is needed because GetGraphicsSettings dereferences the manager without testing it.
    if (HasGraphicsSettings())
        GetGraphicsSettings().WarmUpPreloadedShaders();
}
}  // namespace

template <class TransferFunction>
void BuiltinShaderSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(mode, "m_Mode");
    transfer.Transfer(shader, "m_Shader");
}

// Stored layouts beside the settings' own (older versions, tests) transfer it on its own too.
template void BuiltinShaderSettings::Transfer(StreamWriteTransfer& transfer);
// The template body is in this source file, so each transfer type used elsewhere needs its
// instantiation here or the program will not link.
template void BuiltinShaderSettings::Transfer(StreamReadTransfer& transfer);
template void BuiltinShaderSettings::Transfer(RemapTransfer& transfer);
template void BuiltinShaderSettings::Transfer(TypeTreeTransfer& transfer);
template void BuiltinShaderSettings::Transfer(SwappedStreamReadTransfer& transfer);
template void BuiltinShaderSettings::Transfer(CheckedReadTransfer& transfer);

template <class TransferFunction>
void ShaderVariantCollectionReference::Transfer(TransferFunction& transfer)
{
    TransferPPtr(instanceID, transfer);
}

GraphicsSettings::GraphicsSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

// The platform shader settings hold one flag today; its own node keeps stored trees matching.
struct PlatformShaderSettingsFields
{
    // A reference to the settings' own flag, so a read lands in GraphicsSettings directly and
    // nothing has to be copied back.
    bool& useScreenSpaceShadows;

    static const char* GetTypeString() { return "PlatformShaderSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(useScreenSpaceShadows, "useScreenSpaceShadows");
        // Pads after the lone bool so the next field starts aligned; reading and writing both pass
        // here and stay in step.
        transfer.Align();
    }
};

template <class TransferFunction>
void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Reading and writing share this list, so moving, renaming or removing a call changes the
    // stored format, and the version goes with that format.
    transfer.SetVersion(5);
    transfer.Transfer(m_Deferred, "m_Deferred");
    transfer.Transfer(m_DeferredReflections, "m_DeferredReflections");
    transfer.Transfer(m_LegacyDeferred, "m_LegacyDeferred");
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
    transfer.Transfer(m_PreloadedShaders, "m_PreloadedShaders");
    PlatformShaderSettingsFields platform{m_UseScreenSpaceShadows};
    transfer.Transfer(platform, "m_ShaderSettings");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(GraphicsSettings)

void GraphicsSettings::Reset()
{
    Super::Reset();
    // Sets the modes and the flag; the shader references and both shader lists are not touched
    // here.
    m_Deferred.mode = 1;
    m_DeferredReflections.mode = 1;
    m_LegacyDeferred.mode = 1;
    m_UseScreenSpaceShadows = false;
}

// An index that is neither of the two tested, even one out of range, gets the deferred settings,
// so the result is always a real member.
const BuiltinShaderSettings& GraphicsSettings::GetBuiltinShaderSettings(int index) const
{
    if (index == kBuiltinShaderLegacyDeferredLighting)
        return m_LegacyDeferred;
    if (index == kBuiltinShaderDeferredReflections)
        return m_DeferredReflections;
    return m_Deferred;
}

BuiltinShaderSettings& GraphicsSettings::GetBuiltinShaderSettings(int index)
{
    // Casting const away is valid because this overload runs on a non-const object; the lookup
    // stays in one place.
    return const_cast<BuiltinShaderSettings&>(static_cast<const GraphicsSettings*>(this)->GetBuiltinShaderSettings(index));
}

// `material` is both input and output. If the shader is missing or has too few passes, it keeps
// its old value, so callers have to expect null or the earlier material.
void GraphicsSettings::PrepareBuiltinShaderMaterial(const BuiltinShaderSettings& settings, Material*& material,
                                                    int minimumPasses)
{
    Shader* shader = settings.shader.Dereference();
    if (shader == nullptr)
        return;
    // With a minimum of 2, a shader with 1 pass and one without a usable sub-shader (-1) both
    // fail, while 2 passes are enough.
    if (ActiveSubShaderPassCount(*shader) < minimumPasses)
    {
        ErrorStringObject(FormatString("This custom render path shader needs to have at least %i passes.", minimumPasses),
                          shader->GetInstanceID());
        return;
    }
    // An existing material is kept and given the new shader, so pointers to it remain valid; the
    // shader is set only when it differs.
    if (material != nullptr)
    {
        if (material->GetShader() != shader)
            material->SetShader(shader);
        return;
    }
    material = Material::CreateMaterial(shader, kBuiltinMaterialHideFlags);
}

void GraphicsSettings::WarmUpPreloadedShaders()
{
    // References that resolve to no object are skipped, and the rest still get their turn.
    for (const ShaderVariantCollectionReference& reference : m_PreloadedShaders)
    {
        Object* collection = PPtrDereference(reference.instanceID);
        if (collection != nullptr && gVariantWarmUp != nullptr)
            gVariantWarmUp(*collection);
    }
}

void GraphicsSettings::InitializeClass()
{
    // CleanupClass has to unregister this same function, or the callback would stay registered
    // after the class is cleaned up.
    GetGlobalCallbacks().initializedEngineGraphics.Register(&WarmUpPreloadedShadersOfLoadedSettings);
}

void GraphicsSettings::CleanupClass()
{
    GetGlobalCallbacks().initializedEngineGraphics.Unregister(&WarmUpPreloadedShadersOfLoadedSettings);
}

GraphicsSettings& GetGraphicsSettings()
{
    // The cast is unchecked, so the manager must exist and be of this class; HasGraphicsSettings
    // tests both.
    return *static_cast<GraphicsSettings*>(GetManagerFromContext(kGraphicsSettings));
}

bool HasGraphicsSettings()
{
    // A null manager passes through dynamic_cast as null, so a missing manager and one of another
    // class both answer false.
    return dynamic_cast<GraphicsSettings*>(FindManagerInContext(kGraphicsSettings)) != nullptr;
}

void SetShaderVariantCollectionWarmUp(ShaderVariantCollectionWarmUp warmUp)
{
    // Replaces the earlier function. It has to be set before the graphics-initialized callback
    // runs, or that warm-up finds null and does nothing.
    gVariantWarmUp = warmUp;
}

void RegisterGraphicsSettingsClass()
{
    RegisterNativeClass<GraphicsSettings>(&GraphicsSettings::InitializeClass, nullptr, &GraphicsSettings::CleanupClass);
}
