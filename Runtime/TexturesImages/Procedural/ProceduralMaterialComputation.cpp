/*
 * Runs one computation of a material's block on its engine handle. The output cache is tried
 * first, and a full hit ends the run without the engine. Otherwise image inputs are filled, and
 * inputs and outputs are pushed in two alternating passes, values first and hints second, that
 * share `changed` and `dirtyOutputs`. The engine is started only if `changed` survives both
 * passes, and the results then go to the cache.
 */
#include "Platform/Substance/SubstanceEngine.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"

namespace
{
// A plain function, since the report type is a bare function pointer and cannot carry the system;
// without a system the message is dropped.
void ReportToSubstanceSystem(const char* message, int32_t materialInstanceID, uint32_t code)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->ReportError(message, materialInstanceID, code);
}
// The kit's images are at most this wide and high.
constexpr uint32_t kLargestInputImageEdge = 2048;
}  // namespace

void ProceduralMaterialData::FillInputImages(SubstanceSystem& system)
{
    for (SubstanceInputImage& image : inputImages)
    {
        SubstanceTextureInput& descriptor = image.descriptor;
        // Images skipped here keep null descriptor pixels, which the value push turns into
        // clearing the kit's copy.
        if (image.pixels != nullptr || image.textureInstanceID == 0 || descriptor.width == 0 || descriptor.height == 0 ||
            descriptor.width > kLargestInputImageEdge || descriptor.height > kLargestInputImageEdge)
            continue;
        // Four bytes per RGBA32 pixel: a 512 wide image has rows of 2048 bytes, and the largest
        // image takes 2048 * 4 * 2048 = 16 MiB.
        const uint32_t rowBytes = descriptor.width * 4;
        image.pixels = static_cast<uint8_t*>(
            AllocateLabeledWithOptions(size_t(rowBytes) * descriptor.height, 16, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__));
        if (image.pixels == nullptr)
            continue;
        ImageReference destination = MakeImageReference(int32_t(descriptor.width), int32_t(descriptor.height), int32_t(rowBytes),
                                                        kTexFormatRGBA32, image.pixels);
        system.ReadTextureInput(materialInstanceID, image.textureInstanceID, &destination);
        descriptor.pixels = image.pixels;
        descriptor.rowBytes = rowBytes;
    }
}

bool ProceduralMaterialData::RunComputation(SubstanceSystem& system)
{
    if (IsBroken())
        return true;
    std::set<uint32_t> fromCache;
    if (ReadCachedOutputs(system, fromCache))
    {
        // Only the dirty mark goes. An input's changed mark stays, so the engine handle, which has
        // not seen the value, can still get it in a later computation.
        for (SubstanceInput& input : m_Inputs)
            input.flags &= ~kSubstanceInputDirty;
        ClearFlag(kProceduralAllOutputsDirty);
        return true;
    }
    if (m_HandleRecord == nullptr || m_HandleRecord->engineHandle == nullptr)
        return false;
    system.ActivateMemoryBudget(m_HandleRecord);

    FillInputImages(system);
    bool all = HasFlag(kProceduralAllOutputsDirty);
    ClearFlag(kProceduralAllOutputsDirty);
    bool changed = false;
    std::set<uint32_t> dirtyOutputs;
    // Input pass 0 must precede output pass 0, because it adds the outputs its inputs alter. Input
    // pass 1 comes later because it clears the marks that pass 0 reads.
    ApplyInputs(changed, 0, dirtyOutputs, ReportToSubstanceSystem);
    all = all || HasFlag(kProceduralReadable);
    if (all)
        for (const SubstanceOutputRecord& record : outputRecords)
            dirtyOutputs.insert(SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID));
    ApplyTextureOutputs(changed, 0, dirtyOutputs, fromCache, system.GetComputingOutputs(), ReportToSubstanceSystem);
    ApplyInputs(changed, 1, dirtyOutputs, ReportToSubstanceSystem);
    ApplyTextureOutputs(changed, 1, dirtyOutputs, fromCache, system.GetComputingOutputs(), ReportToSubstanceSystem);
    // The output passes clear `changed` when they push nothing; a full regeneration starts the
    // engine regardless.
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
