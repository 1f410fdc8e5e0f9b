#pragma once

// The fixture of the content tests that build a small content folder of their own and read the
// data folder back through the engine's loader: the scene (and any other file) written into a
// fresh content folder, the build, and each object read back with the stored layout checked
// against the class's.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"

inline void WriteContentTestFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ContentReadBackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallAsyncReadEngineFileOperations();
        CreateAsyncReadManager();
    }
    void TearDown() override
    {
        for (Object* object : m_ReadObjects)
            DestroyObjectImmediate(object, true);
        m_ReadObjects.clear();
        if (m_File != nullptr)
            m_File->Release();
        m_File = nullptr;
        DestroyAsyncReadManager();
    }

    std::string Content() const { return m_Folder.Child("Content"); }
    std::string Data() const { return m_Folder.Child("Data"); }

    // Builds the content folder with this first scene (and a generated folder, when named);
    // false with the builder's message.
    bool Build(const std::string& scene, std::string& error, const std::string& generated = "")
    {
        WriteContentTestFile(Content() + "/Scenes/Main.scene", scene);
        return WriteContentDataFolder(Content(), generated, Data(), error);
    }

    // A file of the data folder.
    SerializedFile& Open(const std::string& fileName) { return OpenFile(Data() + "/" + fileName); }
    SerializedFile& OpenFile(const std::string& path)
    {
        if (m_File != nullptr)
            m_File->Release();
        m_File = new SerializedFile();
        EXPECT_EQ(kSerializedFileOpened, m_File->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1));
        return *m_File;
    }

    // The path IDs of the open file's objects of the class, in file order.
    std::vector<int64_t> PathIDsOf(int classID) const
    {
        std::vector<int64_t> pathIDs;
        for (const SerializedObjectInfo& object : m_File->GetObjects())
            if (object.classID == classID)
                pathIDs.push_back(object.pathID);
        return pathIDs;
    }

    // The object at pathID of the open file read into a fresh object of its class.
    template <class T>
    T* ReadBack(int64_t pathID)
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const TypeTree* storedTree = nullptr;
        bool usedCheckedReader = true;
        m_File->ReadObject(pathID, false, false, &storedTree, &usedCheckedReader, *object);
        EXPECT_FALSE(usedCheckedReader) << "the stored layout differs from the class's";
        m_ReadObjects.push_back(object);
        return object;
    }

    // A stored value (a UI component's fields) read from the open file's bytes at pathID; its
    // references come back as their file indices.
    template <class Stored>
    Stored ReadStoredValue(int64_t pathID, const char* typeName)
    {
        std::string bytes;
        EXPECT_TRUE(ReadStringFromFile(bytes, m_File->GetPath()));
        const SerializedObjectInfo* info = m_File->FindObject(pathID);
        Stored stored;
        if (info == nullptr || size_t(info->byteStart) + info->byteSize > bytes.size())
        {
            ADD_FAILURE() << "no object at path ID " << pathID;
            return stored;
        }
        dynamic_array<uint8_t> objectBytes(kMemTempAlloc);
        objectBytes.append(reinterpret_cast<const uint8_t*>(bytes.data()) + info->byteStart,
                           reinterpret_cast<const uint8_t*>(bytes.data()) + info->byteStart + info->byteSize);
        MemoryCacheReader source(objectBytes);
        StreamReadTransfer transfer(0);
        transfer.GetStream().Init(source, 0, objectBytes.size());
        transfer.TransferRoot(stored, typeName);
        return stored;
    }

    TemporaryFolder m_Folder;
    SerializedFile* m_File = nullptr;
    std::vector<Object*> m_ReadObjects;
};
