/*
 * Loads precomputed GI data from files named by hash and tag, and keeps it in one map for systems
 * and one for probe sets. A full load puts the hash in a pending set, Commit moves pending hashes
 * to the committed set, and the DropUnwanted methods compare the committed set with the wanted one
 * and remove the rest. Readers replace a part only after the new one was read completely, so a
 * failed read does not destroy the part it was meant to replace. Pointers from the Find methods
 * lead into the maps and end with the record.
 */
#include "Runtime/Lighting/GI/Realtime/GIDataStore.h"

#include <utility>

#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Lighting/GI/GIDataBuffer.h"
#include "Runtime/Lighting/GI/GIDataReaders.h"
#include "Runtime/Lighting/GI/GIFileNames.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGeoStream.h"

namespace
{
// Opens the tag's file of the hash in the folder and runs the reader over it. Missing files are
// normal (a scene without real-time GI data) and fail quietly.
template <class Reader>
bool ReadGIDataFile(const std::string& folder, const Hash128& hash, const char* tag, Reader&& read)
{
    // A file that does not open returns false without a message, whereas one that opens and cannot
    // be read is logged with its path. Callers see the same false for both.
    FileAccessor file;
    if (!OpenGIFile(file, folder, GetGIFileName(hash, tag), kOpenGIFileQuiet))
        return false;
    OrvexGeoStream stream(file);
    const bool ok = read(stream);
    if (!ok)
        ErrorString(FormatString("Failed reading from: '%s'.\n", file.GetEntry().GetPath()));
    file.Close();
    return ok;
}

// Reads a kit object with `read` and, on success, hands it to `slot`, freeing what it held.
template <class T, class Read, class Destroy>
bool ReadKitObject(const std::string& folder, const Hash128& hash, const char* tag, T*& slot, Read read,
                   Destroy destroy)
{
    // The old object is destroyed after the new one exists, so a missing or broken file leaves the
    // slot as it was. The slot may be null on a first load, and the destroy function is called on
    // it all the same.
    return ReadGIDataFile(folder, hash, tag, [&](Geo::IGeoStream& stream) {
        T* object = read(stream);
        if (object == nullptr)
            return false;
        destroy(slot);
        slot = object;
        return true;
    });
}

// One overload per kit type lets the shorter ReadKitObject below choose the right release call
// from the slot's type; visibility data has a release function of its own. A new kind of kit
// object needs an overload here.
void DestroyKitObject(Enlighten::RadSystemCore* core) { Enlighten::DestroyPrecomputedObject(core); }
void DestroyKitObject(Enlighten::RadProbeSetCore* core) { Enlighten::DestroyPrecomputedObject(core); }
void DestroyKitObject(Enlighten::InputWorkspace* workspace) { Enlighten::DestroyPrecomputedObject(workspace); }
void DestroyKitObject(Enlighten::ClusterAlbedoWorkspaceMaterialData* data)
{
    Enlighten::DestroyPrecomputedObject(data);
}
void DestroyKitObject(Enlighten::VisibilityData* data) { Enlighten::DestroyVisibilityData(data); }

template <class T, class Read>
bool ReadKitObject(const std::string& folder, const Hash128& hash, const char* tag, T*& slot, Read read)
{
    return ReadKitObject(folder, hash, tag, slot, read, [](T* old) { DestroyKitObject(old); });
}

bool ReadEmission(const std::string& folder, const Hash128& hash, RadiosityData& record)
{
    return ReadGIDataFile(folder, hash, "ecm", [&](Geo::IGeoStream& stream) {
        GIDataBuffer* image = GIDataBuffer::Create(0, 0);
        if (image == nullptr || !image->Read(stream))
        {
            // Also reached with a null image when the creation itself failed. The record's present
            // image is replaced further down, after a complete read.
            GIDataBuffer::Destroy(image);
            return false;
        }
        GIDataBuffer::Destroy(record.ecm);
        record.ecm = image;
        return true;
    });
}

bool ReadDirectionality(const std::string& folder, const Hash128& hash, RadiosityData& record)
{
    return ReadGIDataFile(folder, hash, "rgb", [&](Geo::IGeoStream& stream) {
        Geo::GeoRGBXTexture* texture = CreateGeoTexture();
        if (texture == nullptr || !ReadGITexture(stream, *texture))
        {
            ReleaseGeoTexture(texture);
            return false;
        }
        // The texture goes back through the GI texture helpers that made it, not through the kit's
        // destroy calls used for the other parts.
        ReleaseGeoTexture(record.rgb);
        record.rgb = texture;
        return true;
    });
}

bool ReadPositions(const std::string& folder, const Hash128& hash, ProbeSetData& record)
{
    return ReadGIDataFile(folder, hash, "pos", [&](Geo::IGeoStream& stream) {
        ProbeSetPositions* positions = CreateProbeSetPositions();
        if (positions == nullptr || !ReadProbeSetPositions(stream, *positions))
        {
            DestroyProbeSetPositions(positions);
            return false;
        }
        DestroyProbeSetPositions(record.positions);
        record.positions = positions;
        return true;
    });
}

// Appends the pending hashes and empties the set, so a second call without new loads changes
// nothing.
void CommitPending(GIDataStore::HashSet& pending, GIDataStore::HashSet& committed)
{
    for (const GIDataKey& key : pending)
        committed.Append(key);
    pending.Clear();
}

template <class Remove>
void DropUnwanted(GIDataStore::HashSet& committed, GIDataStore::HashSet& wanted, Remove remove)
{
    // Equal sets are the common case when nothing was loaded or unloaded, and leave before the
    // temporary lists are made.
    if (GIDataStore::HashSet::SameContent(committed, wanted))
        return;
    dynamic_array<GIDataKey> added(kMemTempAlloc);
    dynamic_array<GIDataKey> unwanted(kMemTempAlloc);
    // The hashes to remove are collected first because remove changes the committed set. With
    // committed {A, B, C} and wanted {B, C, D}, A is removed; D lands in the added list, which is
    // not used here since loading happens elsewhere.
    GIDataStore::HashSet::Difference(committed, wanted, added, unwanted);
    for (const GIDataKey& key : unwanted)
        remove(key.hash);
}
}  // namespace

bool GIDataStore::LoadSystem(const std::string& folder, const Hash128& hash)
{
    // Noted before try_emplace adds a record, to tell the two failures apart: a record made just
    // now is erased again, while an earlier one, which may already hold a workspace or material
    // data, stays.
    const bool existed = m_SystemData.count(hash) != 0;
    RadiosityData& record = m_SystemData.try_emplace(hash).first->second;
    if (!ReadKitObject(folder, hash, "rsc", record.system,
                       [](Geo::IGeoStream& s) { return ReadRadSystemCore(s, kRadSystemCoreLoaderBlocks); }))
    {
        if (!existed)
            m_SystemData.erase(hash);
        return false;
    }
    // The core has been replaced by now, so keeping the old companions would mix two loads. A
    // failure here drops the whole record, even one that existed before, and takes its hash out of
    // both sets; the reference to the record is invalid from then on.
    if (!ReadDirectionality(folder, hash, record) || !ReadEmission(folder, hash, record))
    {
        RemoveSystem(hash);
        return false;
    }
    // The hash waits as pending until Commit, and the DropUnwanted methods do not look at pending
    // hashes, so a fresh load cannot be dropped before it is committed.
    m_PendingSystems.Append({hash});
    return true;
}

bool GIDataStore::LoadProbeSet(const std::string& folder, const Hash128& hash)
{
    const bool existed = m_ProbeSetData.count(hash) != 0;
    ProbeSetData& record = m_ProbeSetData.try_emplace(hash).first->second;
    if (!ReadKitObject(folder, hash, "rpc", record.probeSet,
                       [](Geo::IGeoStream& s) { return ReadRadProbeSetCore(s, kRadProbeSetCoreAllBlocks); }))
    {
        if (!existed)
            m_ProbeSetData.erase(hash);
        return false;
    }
    // Follows the same rule as for systems: without positions a probe set is of no use, and the
    // whole record goes, including parts from an earlier load.
    if (!ReadPositions(folder, hash, record))
    {
        RemoveProbeSet(hash);
        return false;
    }
    m_PendingProbeSets.Append({hash});
    return true;
}

bool GIDataStore::LoadInputWorkspace(const std::string& folder, const Hash128& hash)
{
    // Indexing creates the record when there is none, so this part may be loaded before the system
    // core. The hash is not made pending; that is left to LoadSystem. The visibility and material
    // loaders work the same way.
    return ReadKitObject(folder, hash, "iws", m_SystemData[hash].inputWorkspace,
                         [](Geo::IGeoStream& s) { return ReadInputWorkspace(s, kInputWorkspaceAllBlocks); });
}

bool GIDataStore::LoadVisibilityData(const std::string& folder, const Hash128& hash)
{
    return ReadKitObject(folder, hash, "vis", m_SystemData[hash].visibilityData,
                         [](Geo::IGeoStream& s) { return ReadVisibilityData(s); });
}

bool GIDataStore::LoadMaterialData(const std::string& folder, const Hash128& hash)
{
    return ReadKitObject(folder, hash, "caw", m_SystemData[hash].materialData,
                         [](Geo::IGeoStream& s) { return ReadClusterAlbedoWorkspaceMaterialData(s); });
}

// Clears the hash from both sets along with the data, so neither can name a record that is gone.
// Pointers obtained from FindSystemData for this hash are invalid afterwards, so the kit must have
// let go of the system first.
void GIDataStore::RemoveSystem(const Hash128& hash)
{
    m_SystemData.erase(hash);
    m_CommittedSystems.Remove(hash);
    m_PendingSystems.Remove(hash);
}

void GIDataStore::RemoveProbeSet(const Hash128& hash)
{
    m_ProbeSetData.erase(hash);
    m_CommittedProbeSets.Remove(hash);
    m_PendingProbeSets.Remove(hash);
}

void GIDataStore::Commit()
{
    CommitPending(m_PendingSystems, m_CommittedSystems);
    CommitPending(m_PendingProbeSets, m_CommittedProbeSets);
}

void GIDataStore::DropUnwantedSystems(HashSet& wanted)
{
    DropUnwanted(m_CommittedSystems, wanted, [this](const Hash128& hash) { RemoveSystem(hash); });
}

void GIDataStore::DropUnwantedProbeSets(HashSet& wanted)
{
    DropUnwanted(m_CommittedProbeSets, wanted, [this](const Hash128& hash) { RemoveProbeSet(hash); });
}

// Finds a record whether its hash is pending, committed or neither, so a result can lack parts and
// callers have to check those they use.
RadiosityData* GIDataStore::FindSystemData(const Hash128& hash)
{
    auto found = m_SystemData.find(hash);
    return found != m_SystemData.end() ? &found->second : nullptr;
}

ProbeSetData* GIDataStore::FindProbeSetData(const Hash128& hash)
{
    auto found = m_ProbeSetData.find(hash);
    return found != m_ProbeSetData.end() ? &found->second : nullptr;
}
