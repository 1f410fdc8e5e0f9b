/*
 * Links the packages of several material blocks into one binary and builds one engine handle that
 * the blocks share. PackSubstances opens the linker and runs PrepareBlock on each usable block;
 * LinkQueued then selects the outputs, links, stores the bytes in a handle record and closes the
 * linker before the engine handle is made. A block that fails by itself is marked broken and left
 * out while the others go on, but a failure of the shared link or handle marks the whole queue
 * failed. The packages carry bookkeeping about the current linker, so it is reset before a call
 * ends.
 */
#include "Runtime/TexturesImages/Procedural/PackSubstances.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Platform/Substance/SubstanceEngine.h"
#include "Platform/Substance/SubstanceLinker.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Runtime/TexturesImages/Procedural/SubstancePacking.h"

namespace
{
// Stands for an input that the engine handle does not list.
constexpr uint32_t kNoInputIndex = 0xFFFFFFFFu;

// Has no destructor, so each path that calls Open must reach Close. Close sets both pointers to
// null, which lets it run a second time without effect.
struct PackingLinker
{
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* handle = nullptr;

    // The steps stop at the first failure. A context made before a later step failed stays in the
    // field, so Close is needed after a false result too.
    bool Open(bool withCollisionCallback)
    {
        return substanceLinkerContextInit(&context, kSubstanceLinkerVersion, kSubstanceLinkerPlatform) == 0 &&
               (!withCollisionCallback ||
                substanceLinkerContextSetCallback(context, kSubstanceCallbackUIDCollision, &OnLinkerUIDCollision) == 0) &&
               substanceLinkerHandleInit(&handle, context) == 0;
    }
    void Close()
    {
        // The handle was made from the context, so it goes first.
        if (handle != nullptr)
            substanceLinkerHandleRelease(handle);
        if (context != nullptr)
            substanceLinkerContextRelease(context);
        handle = nullptr;
        context = nullptr;
    }
};

void FailBlock(ProceduralMaterialData& block, const std::string& message)
{
    ErrorStringObject(message, block.materialInstanceID);
    block.SetFlag(kProceduralBroken);
}

// Takes the full block list, not the queue, because a block that failed may already have marked
// its package. Blocks that share a package just reset it again.
void ResetPackages(const std::vector<ProceduralMaterialData*>& blocks)
{
    for (ProceduralMaterialData* block : blocks)
        if (SubstancePackageData* package = block->GetPackageData())
            package->ResetLinkBookkeeping();
}

// A block whose inputs lack their package identifiers gets them from a link of its package alone.
bool RecoverInputIdentifiers(ProceduralMaterialData& block, SubstanceContext* engineContext)
{
    // Uses a linker of its own, so the trial link leaves the shared one untouched. The stored
    // internalIndex has to match the package linked alone, since it is the key by which the uid is
    // read.
    PackingLinker trial;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    const SubstancePackageData& package = *block.GetPackageData();
    bool linked = trial.Open(false) && substanceLinkerHandlePushAssemblyMemory(trial.handle, package.GetBytes(), package.GetSize()) == 0 &&
                  substanceLinkerHandleLink(trial.handle, &bytes, &size) == 0;
    if (linked)
    {
        SubstanceHandle* engine = nullptr;
        if (substanceHandleInit(&engine, engineContext, bytes, size, 0) == 0)
        {
            SubstanceInputDesc desc;
            for (SubstanceInput& input : block.m_Inputs)
                if (substanceHandleGetInputDesc(engine, input.internalIndex, &desc) == 0)
                    input.internalIdentifier = desc.uid;
            // The engine handle was built over bytes returned by the linker, so it is released
            // before the linker closes.
            substanceHandleRelease(engine);
        }
    }
    trial.Close();
    return linked;
}

void FixBuiltInInputs(SubstanceLinkerHandle* linker, const ProceduralMaterialData& block)
{
    for (const SubstanceInput& input : block.m_Inputs)
    {
        if (!input.IsBuiltInLinkInput())
            continue;
        // Converting a float outside the int32_t range is undefined, so the value is clamped
        // first; 2147483520 is the largest float below 2^31. For example 3.7 becomes 3, 3e9
        // becomes 2147483520, and NaN or an infinity becomes 0.
        int32_t value[4];
        for (int i = 0; i < 4; ++i)
            value[i] = std::isfinite(input.value.scalar[i])
                           ? static_cast<int32_t>(std::clamp(input.value.scalar[i], -2147483520.0f, 2147483520.0f))
                           : 0;
        if (substanceLinkerHandleFixInput(linker, input.linkedIdentifier, value) != 0)
            return;
    }
}

// Steps of one block before selection; false when the block failed (it is then broken).
bool PrepareBlock(ProceduralMaterialData& block, SubstanceLinkerHandle* linker, SubstanceContext* engineContext)
{
    SubstancePackageData* package = block.GetPackageData();
    if (package == nullptr)
    {
        FailBlock(block, "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)");
        return false;
    }
    // Restarts each linked half from the package half, dropping what an earlier link left there.
    // It comes before the push, so this link begins with the package's own identifiers.
    for (SubstanceOutputRecord& record : block.outputRecords)
        record.m_SubstanceTextureUID =
            SubstanceOutputRecord::WithLinkedHalf(record.m_SubstanceTextureUID, SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID));
    // The first input answers for all of them, as recovery goes through the whole list at once.
    if (!block.m_Inputs.empty() && block.m_Inputs.front().internalIdentifier == 0 && !RecoverInputIdentifiers(block, engineContext))
    {
        FailBlock(block, "Failed to initialize substance linker");
        return false;
    }
    // Has to follow the recovery above, which may just have filled internalIdentifier.
    for (SubstanceInput& input : block.m_Inputs)
        input.linkedIdentifier = input.internalIdentifier;
    for (SubstanceOutputRecord& record : block.outputRecords)
        record.m_AlphaSourceUID =
            SubstanceOutputRecord::WithLinkedHalf(record.m_AlphaSourceUID, SubstanceOutputRecord::PackageHalf(record.m_AlphaSourceUID));

    // The block is set as the current one only for the length of the push and is cleared on both
    // outcomes, so the global never outlives this step.
    SetCurrentPackingBlock(&block);
    // One push serves different prototypes of a package, but a repeated prototype needs another
    // copy. With blocks A, B, A of one package, the first A pushes, B reuses that push, and the
    // second A pushes again.
    if (!package->IsPushed() || package->HasLinkedPrototype(block.m_PrototypeName))
    {
        int32_t pushed = substanceLinkerHandlePushAssemblyMemory(linker, package->GetBytes(), package->GetSize());
        SetCurrentPackingBlock(nullptr);
        if (pushed != 0)
        {
            FailBlock(block, "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)");
            return false;
        }
        package->MarkPushed();
    }
    SetCurrentPackingBlock(nullptr);
    package->AddLinkedPrototype(block.m_PrototypeName);
    // On failure the package stays pushed; the block is not queued, so LinkQueued does not select
    // its outputs.
    if (int32_t code = ShuffleOutputs(linker, block.outputRecords, block.m_Inputs))
    {
        FailBlock(block, FormatString("Failed to pack substance (ShuffleOutputs, %d)", code));
        return false;
    }
    // Fixed inputs may vanish from the linked result, which is why FindInputIndices accepts their
    // absence under the same flag.
    if (block.HasFlag(kProceduralFixedBuiltIns))
        FixBuiltInInputs(linker, block);
    return true;
}

void SelectQueuedOutputs(SubstanceLinkerHandle* linker, std::vector<ProceduralMaterialData*>& queued)
{
    // Walks from the back, so erasing entry i does not move the entries still to be visited.
    for (size_t i = queued.size(); i-- > 0;)
    {
        ProceduralMaterialData& block = *queued[i];
        for (const SubstanceOutputRecord& record : block.outputRecords)
        {
            int32_t code = substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectOne, record.linkedOutputIdentifier);
            if (code != 0)
            {
                FailBlock(block, FormatString("Failed to pack substance (Substance_Linker_Select_Select, %d)", code));
                queued.erase(queued.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
}

// The linked bytes of the record: the package's kept copy for a single block that keeps them in
// its package, else a copy of the record's own. False when the record holds none.
bool TakeLinkedBytes(SubstanceHandleRecord& record, ProceduralMaterialData& first, bool single, const uint8_t* linked,
                     size_t linkedSize, size_t& size)
{
    SubstancePackageData& package = *first.GetPackageData();
    // The order of the two tests matters: when the package already holds the data, LinkQueued
    // skipped the link and `linked` is null, so saving must not be tried.
    if (single && (package.HasLinkedSubstanceData(first.m_PrototypeName) ||
                   package.SaveLinkedSubstanceData(first.m_PrototypeName, linked, linkedSize)))
    {
        record.linkedBytes = package.GetLinkedSubstanceData(first.m_PrototypeName, &size);
        record.packageOwned = true;
        return true;
    }
    // A failed save costs only the kept copy: it is logged as a warning and the record takes its
    // own bytes instead.
    if (single)
        PostLogEntry(FormatString("Failed to save SBSBIN data for material %s", first.m_PrototypeName.c_str()).c_str(), 0, "",
                     __LINE__, kLogModeWarning, first.materialInstanceID);
    size = linkedSize;
    // A copy is needed because the linker that returned these bytes is closed before the engine
    // handle is made.
    return record.CopyLinkedBytes(linked, linkedSize);
}

bool FindInputIndices(ProceduralMaterialData& block, SubstanceHandle* engine)
{
    for (SubstanceInput& input : block.m_Inputs)
    {
        input.internalIndex = kNoInputIndex;
        SubstanceInputDesc desc;
        // There is no count to ask for; the first index the engine refuses ends the list. The
        // match uses linkedIdentifier, the identifier after linking, which can differ from the
        // package's own.
        for (uint32_t n = 0; substanceHandleGetInputDesc(engine, n, &desc) == 0; ++n)
            if (desc.uid == input.linkedIdentifier)
            {
                input.internalIndex = n;
                break;
            }
        // A fixed built-in input keeps kNoInputIndex, so later users of the index must expect that
        // value.
        bool mayBeMissing = block.HasFlag(kProceduralFixedBuiltIns) && input.IsBuiltInLinkInput();
        if (input.internalIndex == kNoInputIndex && !mayBeMissing)
            return false;
    }
    return true;
}

void AttachLinkedBlocks(SubstanceHandleRecord& record, std::vector<ProceduralMaterialData*>& queued)
{
    for (ProceduralMaterialData* block : queued)
    {
        // A block that fails here does not get the record, while the others still attach to it.
        if (!FindInputIndices(*block, record.engineHandle))
        {
            FailBlock(*block, "Failed to pack substances (SubstanceInputDesc)");
            continue;
        }
        record.IncrementPending();
        block->SetFlag(kProceduralFirstComputation);
        block->SetHandleRecord(&record);
    }
}

// Selection, link and engine handle for the prepared blocks; the linker is closed here.
void LinkQueued(std::vector<ProceduralMaterialData*>& queued, PackingLinker& linker, const std::vector<ProceduralMaterialData*>& blocks,
                SubstanceContext* engineContext)
{
    // Opens the selection and has to precede the single selections in SelectQueuedOutputs.
    if (substanceLinkerHandleSelectOutputs(linker.handle, kSubstanceSelectStart, 0) != 0)
    {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        MarkAllFailed(queued);
        return;
    }
    SelectQueuedOutputs(linker.handle, queued);
    if (queued.empty())
        return;

    SubstanceHandleRecord* record = SubstanceHandleRecord::Create();
    record->AddRef();  // this call's own
    ProceduralMaterialData& first = *queued.front();
    // Only a link of one block can be kept in a package, because a link of several mixes the
    // outputs of different blocks.
    bool single = queued.size() == 1 && first.HasFlag(kProceduralKeepLinkedInPackage);
    const uint8_t* linked = nullptr;
    size_t linkedSize = 0;
    // With linked data already kept for this prototype the link is skipped, leaving `linked` null
    // and `linkedSize` 0.
    if (!(single && first.GetPackageData()->HasLinkedSubstanceData(first.m_PrototypeName)) &&
        substanceLinkerHandleLink(linker.handle, &linked, &linkedSize) != 0)
    {
        ErrorStringObject("Failed to pack substances (substanceLinkerHandleLink)", first.materialInstanceID);
        MarkAllFailed(queued);
        record->Release();
        return;
    }
    size_t size = 0;
    if (!TakeLinkedBytes(*record, first, single, linked, linkedSize, size))
    {
        MarkAllFailed(queued);
        record->Release();
        return;
    }
    ResetPackages(blocks);
    // From here on `linked` must not be used; the engine handle reads record->linkedBytes, which
    // does not depend on the linker.
    linker.Close();
    if (substanceHandleInit(&record->engineHandle, engineContext, record->linkedBytes, size, 0) != 0)
    {
        // Leaves no failed handle in the record for the release below.
        record->engineHandle = nullptr;
        ErrorStringObject("Failed to pack substances (substanceHandleInit)", first.materialInstanceID);
        MarkAllFailed(queued);
        record->Release();
        return;
    }
    AttachLinkedBlocks(*record, queued);
    // Drops this call's own reference; the record lives on through the blocks that attached to it.
    record->Release();
}
}  // namespace

void PackSubstances(const std::vector<ProceduralMaterialData*>& blocks, SubstanceContext* engineContext)
{
    if (blocks.empty())
        return;
    PackingLinker linker;
    if (!linker.Open(true))
    {
        ErrorString("Failed to initialize substance linker");
        MarkAllFailed(blocks);
        linker.Close();
        return;
    }
    std::vector<ProceduralMaterialData*> queued;
    for (ProceduralMaterialData* block : blocks)
    {
        // Skipped blocks stay in `blocks`, so their packages are still reset at the end.
        if (block->IsBroken() || block->KeepsBakedOutputs())
            continue;
        if (PrepareBlock(*block, linker.handle, engineContext))
            queued.push_back(block);
    }
    if (!queued.empty())
        LinkQueued(queued, linker, blocks, engineContext);
    // Covers the early returns of LinkQueued and the case of an empty queue. After a completed
    // link both calls merely repeat what was done there.
    ResetPackages(blocks);
    linker.Close();
}
