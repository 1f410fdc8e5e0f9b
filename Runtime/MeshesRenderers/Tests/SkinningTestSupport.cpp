/*
 * Fakes the animation side that skinned renderers ask for bones and matrices, and switches device
 * skinning for as long as a test holds the switch. Tests fill nodeByHash and poses by hand; the
 * fake answers from them and notes in askedHashes and matrixCalls what it was asked.
 * RegisterSkinningTestClasses also registers PlayerSettings, which DeviceSkinningSwitch produces
 * by class ID.
 */
#include "Runtime/MeshesRenderers/Tests/SkinningTestSupport.h"

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(AnimatorStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(SkinnedRendererStandIn)

bool FakeAnimationModule::GetBoneIndicesFromHashes(Object&, const uint32_t* nameHashes, int32_t count, int16_t* out)
{
    for (int32_t i = 0; i < count; ++i)
    {
        // Noted before the lookup, so the hash that ends the search is listed too; out stays
        // unwritten from that bone on.
        askedHashes.push_back(nameHashes[i]);
        auto found = nodeByHash.find(nameHashes[i]);
        if (found == nodeByHash.end())
            return false;
        out[i] = int16_t(found->second);
    }
    return true;
}

bool FakeAnimationModule::CalculateSkinMatrices(const SkinMatricesTask& task)
{
    ++matrixCalls;
    Matrix4x4f inverseRoot;
    // A root index outside poses is tolerated and leaves inverseRoot as constructed, whereas the
    // bones' skeletonIndices must lie within poses.
    if (task.rootSkeletonIndex >= 0 && size_t(task.rootSkeletonIndex) < poses.size())
        poses[size_t(task.rootSkeletonIndex)].InvertAffine(inverseRoot);
    for (int32_t i = 0; i < task.boneCount; ++i)
    {
        Matrix4x4f m = inverseRoot;
        m *= poses[size_t(task.skeletonIndices[i])];
        m *= task.bindPoses[i];
        task.outMatrices[i] = m;
    }
    return true;
}

void RegisterSkinningTestClasses()
{
    RegisterNativeClass<AnimatorStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<SkinnedRendererStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<PlayerSettings>(&PlayerSettings::InitializeClass, &PlayerSettings::PostInitializeClass, nullptr);
}

DeviceSkinningSwitch::DeviceSkinningSwitch(bool playerSetting, bool capability)
    : m_SavedCapability(GetGraphicsCaps().hasGPUSkinning)
{
    m_Settings = Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (auto* settings = dynamic_cast<PlayerSettings*>(m_Settings))
        settings->gpuSkinning = playerSetting;
    SetManagerInContext(kPlayerSettings, m_Settings);
    GetGraphicsCaps().hasGPUSkinning = capability;
}

DeviceSkinningSwitch::~DeviceSkinningSwitch()
{
    // The context lets go of the settings before they are deleted, so it is not left pointing at a
    // dead object.
    SetManagerInContext(kPlayerSettings, nullptr);
    if (m_Settings != nullptr)
        DeleteObject(m_Settings);
    GetGraphicsCaps().hasGPUSkinning = m_SavedCapability;
}
