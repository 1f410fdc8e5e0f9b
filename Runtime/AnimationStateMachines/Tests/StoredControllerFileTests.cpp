/*
 * Writes an animator controller to a serialized file on disk, reads it back into new objects and
 * compares the results, once in little-endian and once in big-endian order. The same file also
 * carries a reduced record under the controller's class ID, so a layout with fewer fields is read
 * into today's class. The builder, the file and the read run are used strictly in that order, and
 * the objects made along the way are deleted by the test itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Tests/ControllerFixture.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// Runtime start-up creates the process file system before main, which stored files are read through.
struct FileSystemHooksBeforeMain
{
    FileSystemHooksBeforeMain() { InstallRuntimeFileSystemHooks(); }
} gFileSystemHooks;

// Holds just a name and a size, with no constant and no name table. The field names given to
// Transfer are those of the real controller, and reading it into an AnimatorController fills the
// two shared fields.
struct ControllerLayoutInOlderBuild
{
    uint32_t m_ControllerSize = 0;
    std::string m_Name = "older";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    }
};
}  // namespace

// Controllers written into serialized files by the data builder, in both byte orders and under
// an older layout, read back as the player reads them.
TEST(StoredControllerFileTest, BuiltFilesReadBackInBothByteOrdersAndFromAnOlderLayout)
{
    auto* stored = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The constant is built in the controller's own blob allocator, so that it lives as long as
    // the controller that refers to it.
    stored->SetControllerConstant(BuildEveryRecordKind(stored->GetBlobAllocator()), 8192);
    stored->SetName("Locomotion");
    stored->GetWritableNameTable()[0x12345678u] = "Base Layer.Run";
    // The reference bytes come from the object in memory. Comparing whole transfers later covers
    // whatever the class transfers, without a check for each field.
    const std::vector<uint8_t> expected = WriteTransferBytes(*stored);

    TemporaryFolder folder;
    for (bool bigEndian : {false, true})
    {
        SerializedFileBuildOptions options;
        options.bigEndian = bigEndian;
        SerializedFileBuilder builder(options);
        builder.AddObject(2, *stored);
        ControllerLayoutInOlderBuild older;
        older.m_ControllerSize = 77;
        // Object 3 claims the controller's class ID but is written from the reduced layout, so the
        // reader has to go by the layout stored in the file.
        builder.AddValue(3, AnimatorController::kClassID, older, "AnimatorController", 1000);
        const std::string path = folder.Child(bigEndian ? "big.assets" : "little.assets");
        ASSERT_TRUE(builder.WriteFile(path));

        SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
        ASSERT_EQ(kSerializedFileOpened, file->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1));
        {
            // The read run is built on the file, so this inner scope ends it before the file is
            // released below.
            SerializedObjectReadRun run(*file, false, false);
            auto* loaded = static_cast<AnimatorController*>(
                Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            const TypeTree* tree = nullptr;
            bool checked = true;
            run.Read(*file, 2, &tree, &checked, *loaded);
            EXPECT_EQ(WriteTransferBytes(*loaded), expected) << (bigEndian ? "big-endian" : "little-endian");
            EXPECT_STREQ(loaded->GetName(), "Locomotion");
            EXPECT_EQ(loaded->StringFromID(0x12345678u), "Base Layer.Run");
            // However many pieces the constant was built from, a loaded one sits in a single
            // allocator block.
            EXPECT_EQ(loaded->GetBlobAllocator().GetBlockCount(), 1u);

            auto* fromOlder = static_cast<AnimatorController*>(
                Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            run.Read(*file, 3, &tree, &checked, *fromOlder);
            EXPECT_TRUE(checked);
            EXPECT_STREQ(fromOlder->GetName(), "older");
            EXPECT_EQ(fromOlder->GetControllerSize(), 77u);
            // An absent blob still leaves a default one, so bindings can be built after load.
            ASSERT_NE(fromOlder->GetControllerConstant(), nullptr);
            EXPECT_EQ(fromOlder->GetControllerConstant()->m_LayerArray.count, 0u);
            DeleteObject(loaded);
            DeleteObject(fromOlder);
        }
        file->Release();
    }
    DeleteObject(stored);
}
