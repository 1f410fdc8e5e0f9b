#include "Platform/Substance/SubstanceEngine.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"

namespace
{
void ReportToSubstanceSystem(const char* message, int32_t materialInstanceID, uint32_t code)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->ReportError(message, materialInstanceID, code);
}
}  // namespace

bool ProceduralMaterialData::RunComputation(SubstanceSystem& system)
{
    if (IsBroken())
        return true;
    std::set<uint32_t> fromCache;
    if (ReadCachedOutputs(system, fromCache))
    {
        for (SubstanceInput& input : m_Inputs)
            input.flags &= ~kSubstanceInputDirty;
        ClearFlag(kProceduralAllOutputsDirty);
        return true;
    }
    if (m_HandleRecord == nullptr || m_HandleRecord->engineHandle == nullptr)
        return false;
    system.ActivateMemoryBudget(m_HandleRecord);

    bool all = HasFlag(kProceduralAllOutputsDirty);
    ClearFlag(kProceduralAllOutputsDirty);
    bool changed = false;
    std::set<uint32_t> dirtyOutputs;
    ApplyInputs(changed, 0, dirtyOutputs, ReportToSubstanceSystem);
    all = all || HasFlag(kProceduralReadable);
    if (all)
        for (const SubstanceOutputRecord& record : outputRecords)
            dirtyOutputs.insert(SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID));
    ApplyTextureOutputs(changed, 0, dirtyOutputs, fromCache, system.GetComputingOutputs(), ReportToSubstanceSystem);
    ApplyInputs(changed, 1, dirtyOutputs, ReportToSubstanceSystem);
    ApplyTextureOutputs(changed, 1, dirtyOutputs, fromCache, system.GetComputingOutputs(), ReportToSubstanceSystem);
    if (all)
        changed = true;

    SubstanceHandle* engine = m_HandleRecord->engineHandle;
    if (!changed)
    {
        substanceHandleEnd(engine);
        return false;
    }
    int32_t result = substanceHandleStart(engine, 0);
    if (result != 0)
        system.ReportError("Failed to start substance computation", materialInstanceID, uint32_t(result));
    substanceHandleEnd(engine);
    WriteCachedOutputs(system, fromCache);
    return true;
}
