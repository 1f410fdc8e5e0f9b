#pragma once

// A content folder written by the test in a temporary folder, built into a data folder beside it
// and read back through the engine's loader.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"

class ContentFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallAsyncReadEngineFileOperations();
        CreateAsyncReadManager();
    }

    void TearDown() override
    {
        if (m_File != nullptr)
            m_File->Release();
        m_File = nullptr;
        for (Object* object : m_ReadObjects)
            DestroyObjectImmediate(object, true);
        m_ReadObjects.clear();
        DestroyAsyncReadManager();
    }

    std::string Content() const { return m_Folder.Child("Content"); }
    std::string Data(const std::string& file = "") const { return m_Folder.Child(file.empty() ? "Data" : "Data/" + file); }

    void Write(const std::string& relativePath, const std::string& text) const
    {
        const std::filesystem::path path = Content() + "/" + relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    bool Build(std::string& error) const { return WriteContentDataFolder(Content(), Data(), error); }
    void BuildOrFail()
    {
        std::string error;
        ASSERT_TRUE(Build(error)) << error;
    }

    SerializedFile& Open(const std::string& file)
    {
        if (m_File != nullptr)
            m_File->Release();
        m_File = new SerializedFile();
        EXPECT_EQ(kSerializedFileOpened, m_File->InitializeRead(Data(file), nullptr, kSerializedFileCacheBlockSize, 0, 0, -1))
            << file;
        return *m_File;
    }

    // The path IDs of the open file's objects of the class, in order.
    std::vector<int64_t> PathIDsOfClass(int classID) const
    {
        std::vector<int64_t> pathIDs;
        for (const SerializedObjectInfo& object : m_File->GetObjects())
            if (object.classID == classID)
                pathIDs.push_back(object.pathID);
        return pathIDs;
    }

    // The open file's object at pathID read into a fresh object of its class.
    template <class T>
    T* ReadBack(int64_t pathID)
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const TypeTree* storedTree = nullptr;
        bool usedCheckedReader = false;
        m_File->ReadObject(pathID, false, false, &storedTree, &usedCheckedReader, *object);
        m_ReadObjects.push_back(object);
        return object;
    }

    // The first object of the class in the open file, read back.
    template <class T>
    T* ReadFirst()
    {
        const std::vector<int64_t> pathIDs = PathIDsOfClass(T::kClassID);
        EXPECT_FALSE(pathIDs.empty()) << "no object of class " << T::kClassID;
        return pathIDs.empty() ? nullptr : ReadBack<T>(pathIDs.front());
    }

    TemporaryFolder m_Folder;
    SerializedFile* m_File = nullptr;
    std::vector<Object*> m_ReadObjects;
};
