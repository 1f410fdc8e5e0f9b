#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectRoot.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/SerializedReferenceHooks.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

struct SerializedFileBuildOptions
{
    uint32_t version = kSerializedFileNewestVersion;   // 8, 9, 13, 14 or 15 (others as far as the layout goes)
    bool bigEndian = false;
    bool typeTrees = true;
    int32_t targetPlatform = kSerializedFileTargetPlatform;
    std::string engineVersion = GetOrvexEngineVersionText();
};

// A type tree in the encoding serialized files of the given version store it in.
std::vector<uint8_t> StoredTypeTreeBytes(const TypeTree& tree, uint32_t version = kSerializedFileNewestVersion);

// Writes one serialized file from objects made in memory: each object's bytes come from its own
// field routine through the stream writer when it is added, its type tree from the type-tree
// visitor. References held by an object are written as (file, path ID) through MapInstanceID;
// objects added to this file map themselves to (0, their path ID), so add (or map) a referenced
// object before the objects that refer to it.
class SerializedFileBuilder
{
public:
    explicit SerializedFileBuilder(const SerializedFileBuildOptions& options = SerializedFileBuildOptions());

    // typeID gives the object a stored layout of its own (a script component's with its fields).
    void AddObject(int64_t pathID, Object& object, int16_t scriptTypeIndex = -1, int32_t typeID = kTypeIDFromClass);

    // A plain value with a field routine, stored as an object of classID named className; typeID
    // gives a layout of its own (a script component's) to objects of a shared class.
    template <class T>
    void AddValue(int64_t pathID, int classID, T& value, const char* className, int32_t typeID = kTypeIDFromClass)
    {
        AddWritten(
            pathID, classID, typeID, -1, [&value, className](StreamWriteTransfer& writer) { writer.TransferRoot(value, className); },
            [&value, className](TypeTree& tree) {
                tree.Reset();
                TypeTreeTransfer transfer(tree, kTransferOptionFileReferences);
                transfer.SetObjectRange(&value, sizeof(T));
                transfer.TransferRoot(value, className);
            });
    }

    // Bytes stored as they are, for data no class in this build writes or for damaged files.
    // typeID defaults to the class ID; tree, when given, is the stored layout of that type.
    void AddRawObject(int64_t pathID, int classID, const std::vector<uint8_t>& bytes, const TypeTree* tree = nullptr,
                      int32_t typeID = kTypeIDFromClass);
    // Replaces the stored layout of a type (a type that differs from the reading code's).
    void SetStoredTypeTree(int32_t typeID, const TypeTree& tree);

    // 1-based index that references use as their file ID.
    int AddExternalReference(const std::string& pathName, const uint8_t* guid = nullptr, int32_t type = 0);
    int AddScriptType(int32_t localFileIndex, int64_t localIdentifier);
    void MapInstanceID(int instanceID, int32_t fileID, int64_t pathID);

    std::vector<uint8_t> Build() const;
    bool WriteFile(const std::string& path) const;

    static constexpr int32_t kTypeIDFromClass = INT32_MIN;

private:
    struct WrittenObject
    {
        int64_t pathID;
        int classID;
        int32_t typeID;
        int16_t scriptTypeIndex;
        std::vector<uint8_t> bytes;
    };

    void AddWritten(int64_t pathID, int classID, int32_t typeID, int16_t scriptTypeIndex,
                    const std::function<void(StreamWriteTransfer&)>& write, const std::function<void(TypeTree&)>& describe);
    static void CopyObjectBytes(std::vector<uint8_t>& file, size_t offset, const WrittenObject& object);
    std::vector<uint8_t> WriteMetadata(const std::vector<const WrittenObject*>& objects,
                                       const std::vector<uint32_t>& starts) const;

    SerializedFileBuildOptions m_Options;
    std::map<int64_t, WrittenObject> m_Objects;   // by path ID
    std::map<int32_t, TypeTree> m_Types;
    std::vector<ExternalReference> m_Externals;
    std::vector<LocalScriptReference> m_ScriptTypes;
    std::map<int, SerializedReference> m_References;
};

// Writes data beside a serialized file as its companion ".resS", ".resG" or ".res" file.
bool WriteCompanionFile(const std::string& serializedFilePath, const char* extension, const std::vector<uint8_t>& bytes);
