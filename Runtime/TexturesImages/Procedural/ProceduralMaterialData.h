#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"
#include "Runtime/TexturesImages/Procedural/SubstanceInput.h"
#include "Runtime/TexturesImages/Procedural/SubstanceInputImage.h"
#include "Runtime/TexturesImages/Procedural/SubstanceOutputRecord.h"

struct SubstanceHandleRecord;
class SubstancePackageData;
class SubstanceSystem;
class ProceduralMaterial;

// Where the computation steps report a failed kit call (the processing queue's error report).
using SubstanceErrorReport = void (*)(const char* message, int32_t materialInstanceID, uint32_t code);

template <class T>
using SubstanceVector = std::vector<T, FixedLabelStlAllocator<T, kMemSubstance>>;

enum ProceduralMaterialFlags : uint32_t
{
    kProceduralLegacyBehaviourBit = 0x1,
    kProceduralAnimated = 0x4,
    kProceduralTexturesToClone = 0x8,
    kProceduralFixedBuiltIns = 0x20,
    kProceduralGenerateDeferred = 0x40,
    kProceduralKeepLinkedInPackage = 0x80,
    kProceduralBroken = 0x800,
    kProceduralReadable = 0x1000,
    kProceduralFirstComputation = 0x8000,
    kProceduralCacheWritten = 0x10000,
    kProceduralChangedSinceCache = 0x20000,
    kProceduralFrozen = 0x40000,
    kProceduralAllOutputsDirty = 0x80000,
};

// The processing block of a procedural material: one inside every material and a copy inside
// every request of the processing queue. Copies share the handle record and the package data
// through their counted references and are otherwise independent.
class ProceduralMaterialData
{
public:
    ProceduralMaterialData() = default;
    ProceduralMaterialData(const ProceduralMaterialData& other);
    ProceduralMaterialData& operator=(const ProceduralMaterialData& other);
    ~ProceduralMaterialData();

    SubstanceHandleRecord* GetHandleRecord() const { return m_HandleRecord; }
    // Adds a reference to `record` and drops the one held.
    void SetHandleRecord(SubstanceHandleRecord* record);
    SubstancePackageData* GetPackageData() const { return m_PackageData; }
    void SetPackageData(SubstancePackageData* data);
    // Drops the handle record's reference, then the package data's; both become null.
    void ReleaseLinks();
    void FreeInputImages();
    // The material's block, with has-uploaded-size from whether each output texture still
    // resolves; and back: each live output texture takes its record.
    void CopyFromMaterial(const ProceduralMaterial& material);
    void UpdateTexturesFromRecords();

    // Pushes the inputs to the engine handle before a computation: pass 0 the changed, dirty and
    // image inputs' values (adding the outputs they alter to `dirtyOutputs`), pass 1 the hints;
    // sets `changed` when an input counts as a change. Failed pushes go to `report`.
    void ApplyInputs(bool& changed, int pass, std::set<uint32_t>& dirtyOutputs, SubstanceErrorReport report);
    // Pushes the outputs to compute: those whose package UID is dirty and was not served from
    // the cache, entered in `computing` (the queue's outputs being computed, by linked UID);
    // pass 0 also makes dirty every output not uploaded yet. With nothing to push, `dirtyOutputs`
    // is emptied and `changed` cleared.
    void ApplyTextureOutputs(bool& changed, int pass, std::set<uint32_t>& dirtyOutputs, const std::set<uint32_t>& fromCache,
                             std::map<uint32_t, SubstanceOutputRecord>& computing, SubstanceErrorReport report);

    // Worker: fills each image input not filled yet with its texture's pixels, read on the main
    // thread (the size was taken when the request was made).
    void FillInputImages(SubstanceSystem& system);
    // The worker's computation of the block's dirty outputs on its engine handle; the kit hands
    // the outputs to `system`'s output map. False when nothing needed computing.
    bool RunComputation(SubstanceSystem& system);

    // The output cache of behaviours 4 and 5, one folder per material hash in the current
    // download cache. Empty when there is none, and then nothing is read or written.
    std::string GetCacheFolder() const;
    // Restores the outputs with a valid file into `system`'s outputs, entering their package
    // UIDs in `fromCache`; true only when every output was restored. Bad files are deleted.
    bool ReadCachedOutputs(SubstanceSystem& system, std::set<uint32_t>& fromCache);
    // Writes the computed outputs not served from the cache, once per material until cleared.
    void WriteCachedOutputs(const SubstanceSystem& system, const std::set<uint32_t>& fromCache);

    bool IsBroken() const { return (m_Flags & kProceduralBroken) != 0; }
    // Behaviours 0 and 5 queue no generation at load.
    bool DefersGeneration() const { return m_LoadingBehavior == 0 || m_LoadingBehavior == 5; }
    // Behaviours 4 and 5 read and write the output cache.
    bool UsesOutputCache() const { return m_LoadingBehavior == 4 || m_LoadingBehavior == 5; }
    // Behaviour 3 keeps baked outputs and needs no package.
    bool KeepsBakedOutputs() const { return m_LoadingBehavior == 3; }
    bool HasFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint32_t flag) { m_Flags |= flag; }
    void ClearFlag(uint32_t flag) { m_Flags &= ~flag; }

    int32_t materialInstanceID = 0;
    std::string m_PrototypeName;
    uint32_t m_Flags = 0;
    SubstanceVector<SubstanceInput> m_Inputs;
    SubstanceVector<SubstanceInputImage> inputImages;
    SubstanceVector<SubstanceOutputRecord> outputRecords;
    Hash128 m_Hash;
    int32_t m_LoadingBehavior = 1;

private:
    SubstanceHandleRecord* m_HandleRecord = nullptr;
    SubstancePackageData* m_PackageData = nullptr;
};
