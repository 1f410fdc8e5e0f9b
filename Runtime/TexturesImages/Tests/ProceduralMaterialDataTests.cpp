/*
 * Follows the reference counts of the handle record and package data that procedural material
 * blocks share, and checks the small helpers for output formats and UIDs. A package is written in
 * memory, linked, and opened as an engine handle on the record's own copy of the linked bytes. The
 * main test gives record and package to one block, then copies, assigns and releases blocks while
 * watching both counts. The engine context has to exist before the handle is made and is released
 * after the last block is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Substance/SubstanceEngine.h"
#include "Platform/Substance/SubstanceLinker.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Tools/DataBuilder/SubstancePackageWriter.h"

namespace
{
SubstancePackageData* NewPackage(const std::vector<uint8_t>& bytes)
{
    // Created under kMemSubstance, the same label that is passed when the reference is released.
    return NewLabeled<SubstancePackageData>(kMemSubstance, SubstanceBytes(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> OneSolidPackage()
{
    SubstancePackageGraph graph;
    graph.prototypeName = "Solid";
    graph.inputs = {{1, "$outputsize", 8, {2, 2, 0, 0}}};
    SubstancePackageNode solid;
    solid.parameters[0] = 1.0f;
    graph.nodes = {solid};
    graph.outputs = {{5, 0}};
    return WriteSubstancePackage({9, {graph}});
}

// A record holding a real engine handle on bytes of its own, as linking leaves it.
SubstanceHandleRecord* LinkedRecord(SubstanceContext* context)
{
    SubstanceLinkerContext* linkerContext = nullptr;
    SubstanceLinkerHandle* linker = nullptr;
    substanceLinkerContextInit(&linkerContext, kSubstanceLinkerVersion, kSubstanceLinkerPlatform);
    substanceLinkerHandleInit(&linker, linkerContext);
    std::vector<uint8_t> package = OneSolidPackage();
    EXPECT_EQ(substanceLinkerHandlePushAssemblyMemory(linker, package.data(), package.size()), 0);
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    EXPECT_EQ(substanceLinkerHandleLink(linker, &bytes, &size), 0);
    SubstanceHandleRecord* record = SubstanceHandleRecord::Create();
    // The bytes are copied before the linker handle is released. The engine handle is then opened
    // on record->linkedBytes and so does not depend on the linker's buffer.
    EXPECT_TRUE(record->CopyLinkedBytes(bytes, size));
    substanceLinkerHandleRelease(linker);
    substanceLinkerContextRelease(linkerContext);
    EXPECT_EQ(substanceHandleInit(&record->engineHandle, context, record->linkedBytes, size, 0), 0);
    return record;
}
}  // namespace

TEST(ProceduralMaterialData, CopiesShareTheHandleRecordAndPackageThroughTheirCounts)
{
    SubstanceContext* context = nullptr;
    ASSERT_EQ(substanceContextInit(&context, SubstanceContextCallbacks()), 0);
    SubstanceHandleRecord* record = LinkedRecord(context);
    // Two references exist besides the package's: this one is given back by record->Release()
    // below, which leaves the block as the record's sole holder.
    record->AddRef();  // the linking call's own reference
    SubstancePackageData* package = NewPackage(OneSolidPackage());

    auto material = std::make_unique<ProceduralMaterialData>();
    material->SetHandleRecord(record);
    material->SetPackageData(package);
    package->Release(kMemSubstance);  // the archive's reference goes; the block keeps it alive
    record->Release();
    // With the outside references gone, the block alone keeps both objects alive.
    EXPECT_EQ(record->referenceCount.load(), 1);
    EXPECT_EQ(package->GetRefCount(), 1);
    material->m_PrototypeName = "Solid";
    material->outputRecords.resize(2);
    material->inputImages.resize(1);
    material->inputImages[0].textureInstanceID = 12;

    // Copying the block copies its names and lists but shares the record and the package, raising
    // each count from 1 to 2.
    auto request = std::make_unique<ProceduralMaterialData>(*material);
    EXPECT_EQ(record->referenceCount.load(), 2);
    EXPECT_EQ(package->GetRefCount(), 2);
    EXPECT_EQ(request->m_PrototypeName, "Solid");
    EXPECT_EQ(request->outputRecords.size(), 2u);
    EXPECT_TRUE(request->outputRecords[1].AlphaSourceIsGrayscale) << "new records are empty records";
    EXPECT_EQ(request->inputImages[0].textureInstanceID, 12);

    *request = *request;  // self-assignment keeps the references
    *material = *request;  // assigning a block sharing the same objects
    // Both assignments swap a reference for one to the same object, so the count must stay at 2.
    // An assignment that dropped the old reference first could free the object it is about to take
    // when it is the last holder.
    EXPECT_EQ(record->referenceCount.load(), 2);

    // Drops this block's references and clears its pointers; the copy still holds the record,
    // hence a count of 1.
    material->ReleaseLinks();
    EXPECT_EQ(material->GetHandleRecord(), nullptr);
    EXPECT_EQ(material->GetPackageData(), nullptr);
    EXPECT_EQ(record->referenceCount.load(), 1);
    // The last holder frees the engine handle, the copied bytes and the record (the leak check
    // and the address checker watch them).
    request.reset();
    material.reset();
    // Comes last because freeing the record also frees an engine handle that was created in this
    // context.
    substanceContextRelease(context);
}

TEST(ProceduralMaterialData, OutputFormatAndUIDHalves)
{
    // Formats 0 and 2 have texture formats of their own; 1, 3 and the out-of-range -1 all end up
    // at 4.
    const std::pair<int32_t, int32_t> formats[] = {{0, 33}, {2, 32}, {1, 4}, {3, 4}, {-1, 4}};
    for (const auto& [output, texture] : formats)
        EXPECT_EQ(ProceduralOutputTextureFormat(output), texture) << output;
    uint64_t uid = SubstanceOutputRecord::WithPackageHalf(0, 0xABCD);
    // Setting the linked half must leave the package half alone, so 0xABCD can still be read back
    // next to 7.
    uid = SubstanceOutputRecord::WithLinkedHalf(uid, 7);
    EXPECT_EQ(SubstanceOutputRecord::PackageHalf(uid), 0xABCDu);
    EXPECT_EQ(SubstanceOutputRecord::LinkedHalf(uid), 7u);
}
