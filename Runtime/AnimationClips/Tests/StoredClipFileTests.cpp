/*
 * Writes two clips into a serialized file, one in the present layout and one in an older layout,
 * and reads both back, once per byte order. ClipForTheBuilder makes the reference clip, whose
 * transfer bytes are the expected result for both passes. The file system hooks are installed by a
 * namespace-scope object, because the test opens real files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// Runtime start-up creates the process file system before main, which stored files are read through.
struct ClipFileSystemHooksBeforeMain
{
    ClipFileSystemHooksBeforeMain() { InstallRuntimeFileSystemHooks(); }
} gClipFileSystemHooks;

// A clip as a version-4 build stored it: a root-motion curve under its former name and no
// animation type.
struct ClipLayoutOfVersionFour
{
    std::string m_Name = "older";
    AnimationVector<FloatCurve> m_FloatCurves;
    // Just the name and the float curves are stored, so reading has to settle everything else
    // itself, such as the legacy state checked below.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(4);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_FloatCurves, "m_FloatCurves");
    }
};

// The caller owns the returned clip and has to destroy it.
AnimationClip* ClipForTheBuilder()
{
    AnimationClip* clip = NewTestClip();
    StoredClipOptions options;
    FillClipLikeStoredFixture(*clip, options);
    kinetra::animation::ClipMuscleConstant* constant = clip->GetOrCreateMuscleClip();
    constant->m_StopTime = 2.0f;
    constant->m_LoopTime = true;
    constant->m_IndexArray[7] = 0;
    // The record and its array come from the clip's own blob allocator. The record must be set
    // before the next lines reach through m_Clip.
    constant->m_Clip.Set(kinetra::NewBlobRecord<kinetra::animation::Clip>(clip->GetBlobAllocator()));
    kinetra::ResizeBlobArray(constant->m_Clip->m_ConstantClip.data, clip->GetBlobAllocator(), 3);
    // The last of the three entries gets a value other than zero, so a wrong array length or byte
    // order shows after loading.
    constant->m_Clip->m_ConstantClip.data[2] = 0.5f;
    // The size given here returns after loading as the capacity of the clip's single blob block.
    clip->SetMuscleClip(constant, 8192);
    return clip;
}
}  // namespace

// Clips written into serialized files by the data builder, in both byte orders and under an
// older layout, read back as the player reads them.
TEST(StoredClipFileTest, BuiltFilesReadBackInBothByteOrdersAndFromAnOlderLayout)
{
    AnimationClip* stored = ClipForTheBuilder();
    // Taken once outside the loop: the bytes expected after loading do not depend on the byte
    // order of the file.
    const std::vector<uint8_t> expected = WriteTransferBytes(*stored);

    TemporaryFolder folder;
    for (bool bigEndian : {false, true})
    {
        SerializedFileBuildOptions options;
        options.bigEndian = bigEndian;
        SerializedFileBuilder builder(options);
        builder.AddObject(2, *stored);
        ClipLayoutOfVersionFour older;
        FloatCurve motion;
        motion.attribute = "MotionT.y";
        motion.classID = 95;
        older.m_FloatCurves.push_back(motion);
        // The older layout is stored under the clip's class ID and type name, so it is read as a
        // clip. Object IDs 2 and 3 are the ones the reads below ask for.
        builder.AddValue(3, AnimationClip::kClassID, older, "AnimationClip", 1000);
        const std::string path = folder.Child(bigEndian ? "big.assets" : "little.assets");
        ASSERT_TRUE(builder.WriteFile(path));

        SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
        ASSERT_EQ(kSerializedFileOpened, file->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1));
        {
            // The enclosing scope ends the read run before the file it refers to is released.
            SerializedObjectReadRun run(*file, false, false);
            AnimationClip* loaded = NewTestClip();
            const TypeTree* tree = nullptr;
            bool checked = true;
            run.Read(*file, 2, &tree, &checked, *loaded);
            // Writing the loaded clip out again compares all transferred fields in one step.
            EXPECT_EQ(WriteTransferBytes(*loaded), expected) << (bigEndian ? "big-endian" : "little-endian");
            EXPECT_EQ(loaded->GetLength(), 2.0f);
            EXPECT_TRUE(loaded->IsLooping());
            ASSERT_NE(loaded->GetMuscleClip(), nullptr);
            EXPECT_EQ(loaded->GetMuscleClip()->m_Clip->m_ConstantClip.data[2], 0.5f);
            EXPECT_EQ(loaded->GetBlobAllocator().GetBlockCount(), 1u);
            EXPECT_EQ(loaded->GetBlobAllocator().GetBlockCapacity(0), 8192u);

            AnimationClip* fromOlder = NewTestClip();
            run.Read(*file, 3, &tree, &checked, *fromOlder);
            EXPECT_TRUE(checked);
            EXPECT_STREQ(fromOlder->GetName(), "older");
            ASSERT_EQ(fromOlder->GetFloatCurves().size(), 1u);
            // Stored as "MotionT.y": reading replaces the former prefix and keeps the axis.
            EXPECT_EQ(fromOlder->GetFloatCurves()[0].attribute, "RootT.y");
            // No animation type was stored, and such a clip comes out as legacy.
            EXPECT_TRUE(fromOlder->IsLegacy());
            DestroyTestObject(loaded);
            DestroyTestObject(fromOlder);
        }
        file->Release();
    }
    DestroyTestObject(stored);
}
