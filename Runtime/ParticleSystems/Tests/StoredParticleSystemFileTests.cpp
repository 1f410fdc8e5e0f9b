/*
 * Writes two objects into a serialized file, opens the file again and checks what comes back, once
 * per byte order. Object 2 is a current system, compared as a whole through its transfer bytes;
 * object 3 is a record in the older layout, whose converted fields are checked one by one. Both
 * are read through the same read run into systems that the test creates and deletes itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemOldRecords.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// The caller owns the result and must pass it to DeleteObject.
ParticleSystem* NewLoose()
{
    return static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
}  // namespace

// Systems written into serialized files by the data builder, in both byte orders and under the
// version-1 layout, read back as the player reads them.
TEST(StoredParticleSystemFileTest, BuiltFilesReadBackInBothByteOrdersAndFromVersionOne)
{
    ParticleSystem* stored = NewLoose();
    stored->GetMainState().lengthInSec = 2.5f;
    stored->GetShapeModule().type = kShapeBox;
    stored->GetEmissionModule().m_BurstCount = 2;
    stored->GetEmissionModule().burstCountMax[1] = 90;
    stored->GetCollisionModule().collidesWith.m_Bits = 0x00F0u;
    // Taken once before the loop, so both files are held to the same bytes. Writing the loaded
    // system the same way compares all transferred fields without naming them.
    const std::vector<uint8_t> expected = WriteTransferBytes(*stored);

    TemporaryFolder folder;
    for (bool bigEndian : {false, true})
    {
        SerializedFileBuildOptions options;
        options.bigEndian = bigEndian;
        SerializedFileBuilder builder(options);
        builder.AddObject(2, *stored);
        StoredOldParticleSystem older;
        older.initial.inheritVelocity = 0.3f;
        builder.AddValue(3, ParticleSystem::kClassID, older, "ParticleSystem", 1000);
        const std::string path = folder.Child(bigEndian ? "big.assets" : "little.assets");
        ASSERT_TRUE(builder.WriteFile(path));

        SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
        ASSERT_EQ(kSerializedFileOpened, file->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1));
        {
            // The inner scope ends the read run before the file it was built on is released.
            SerializedObjectReadRun run(*file, false, false);
            ParticleSystem* loaded = NewLoose();
            const TypeTree* tree = nullptr;
            bool checked = true;
            run.Read(*file, 2, &tree, &checked, *loaded);
            EXPECT_EQ(WriteTransferBytes(*loaded), expected) << (bigEndian ? "big-endian" : "little-endian");

            ParticleSystem* fromOlder = NewLoose();
            run.Read(*file, 3, &tree, &checked, *fromOlder);
            EXPECT_TRUE(checked);
            EXPECT_EQ(fromOlder->GetMainState().scalingMode, kParticleScalingShape);
            EXPECT_EQ(fromOlder->GetMainState().startDelay.scalar, 0.5f);
            // The old record keeps inherited velocity as a number among its initial values, set to
            // 0.3 above; after the read the separate module must be switched on.
            EXPECT_TRUE(fromOlder->GetInheritVelocityModule().enabled);
            EXPECT_TRUE(fromOlder->GetShapeModule().randomDirection);
            EXPECT_EQ(fromOlder->GetEmissionModule().burstCountMax[0], 5);
            EXPECT_EQ(fromOlder->GetCollisionModule().m_Bounce.scalar, 0.5f);
            DeleteObject(loaded);
            DeleteObject(fromOlder);
        }
        file->Release();
    }
    // Deleted only after the loop, because both passes hand this system to their builder.
    DeleteObject(stored);
}
