#include "Runtime/TexturesImages/Procedural/ProceduralAnimationTime.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"

void ProceduralMaterial::SetInputValue(SubstanceInput& input, const float value[4], int32_t textureID)
{
    if (input.StoreNewValue(value, textureID) && m_Data.UsesOutputCache())
    {
        // The cached outputs no longer match: everything is pushed and regenerated.
        m_Data.SetFlag(kProceduralChangedSinceCache);
        MarkAllInputsDirty();
        m_Data.SetFlag(kProceduralAllOutputsDirty);
    }
    if (!m_Data.HasFlag(kProceduralFixedBuiltIns) || !input.IsBuiltInLinkInput())
        return;
    // The built-ins were baked into the linked data: a new value needs a new link.
    m_Data.ClearFlag(kProceduralFixedBuiltIns);
    ReleaseLinkedData();
    SubstanceArchive* archive = m_SubstancePackage.Dereference();
    m_Data.SetPackageData(archive != nullptr ? archive->GetPackageData() : nullptr);
    // The link ends in a generation whose integration counts the request down.
    SubstanceSystem* system = GetSubstanceSystem();
    if (!m_Data.DefersGeneration() && system != nullptr && !system->QueueForLinking(this))
        ++m_RequestCount;
}

void ProceduralMaterial::SetInputByName(std::string_view name, const float value[4])
{
    if (m_Data.IsBroken())
        return;
    for (SubstanceInput& input : m_Data.m_Inputs)
        if (input.name == name)
        {
            SetInputValue(input, value, input.value.texture.GetInstanceID());
            return;
        }
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    if (!ShouldWriteAnimationTime(m_AnimationUpdateRate, m_LastAnimationTime, time))
        return;
    m_LastAnimationTime = time;
    const float value[4] = {time, 0.0f, 0.0f, 0.0f};
    SetInputByName("$time", value);
    RebuildTextures();
}
