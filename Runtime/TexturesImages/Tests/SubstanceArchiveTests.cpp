/*
 * Checks how a SubstanceArchive takes in its package bytes and what the SubstancePackageData
 * behind it keeps. Two small structs serve as hand-made stored data, one with the byte field and
 * one without, and the fixture creates the archives and deletes them at the end. The first test
 * follows the bytes from SetPackageBytes through a read, a write and a second read. The second
 * works on the data block alone, where linked bytes are stored by prototype name, apart from the
 * pushed and linked marks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TexturesImages/Procedural/SubstanceArchive.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct StoredArchive
{
    std::string name = "Bricks";
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.TransferTypelessData(bytes, "m_PackageData");
    }
};

struct StoredArchiveWithoutBytes
{
    std::string name = "Renamed";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
    }
};

class SubstanceArchiveTest : public testing::Test
{
protected:
    ~SubstanceArchiveTest() override
    {
        // Runs after a failed ASSERT as well, so a test must not delete an archive that NewArchive
        // gave it.
        for (Object* object : m_Objects)
            DeleteObject(object);
    }
    SubstanceArchive* NewArchive()
    {
        auto* archive = static_cast<SubstanceArchive*>(
            Object::Produce(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(archive);
        return archive;
    }
    static std::vector<uint8_t> BytesOf(const SubstancePackageData& data)
    {
        return std::vector<uint8_t>(data.GetBytes(), data.GetBytes() + data.GetSize());
    }

private:
    std::vector<Object*> m_Objects;
};
}  // namespace

TEST_F(SubstanceArchiveTest, StoredFormIsThePackageBytesAndAReadLeavesHeldBlocksAlone)
{
    SubstanceArchive* archive = NewArchive();
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->GetPackageData()->GetSize(), 0u);
    const uint8_t first[] = {9, 8, 7};
    archive->SetPackageBytes(first, sizeof(first));
    SubstancePackageData* held = archive->GetPackageData();
    held->AddRef();  // as a request on the worker holds it

    StoredArchive stored;
    CheckedReadTransferBytes(stored, *archive, 0, "SubstanceArchive");
    EXPECT_STREQ(archive->GetName(), "Bricks");
    EXPECT_EQ(BytesOf(*archive->GetPackageData()), stored.bytes);
    // The held block still reads 9, 8, 7 while the archive now answers 1 to 5: a read has to give
    // the archive another block instead of overwriting one that somebody else may be using.
    EXPECT_EQ(BytesOf(*held), std::vector<uint8_t>(first, first + 3));
    held->Release(kMemSubstance);

    SubstanceArchive* copy = NewArchive();
    ReadTransferBytes<StreamReadTransfer>(*copy, WriteTransferBytes(*archive));
    EXPECT_EQ(BytesOf(*copy->GetPackageData()), stored.bytes);

    StoredArchiveWithoutBytes older;
    CheckedReadTransferBytes(older, *copy, 0, "SubstanceArchive");
    EXPECT_EQ(BytesOf(*copy->GetPackageData()), stored.bytes) << "data without the field keeps the bytes";
}

TEST_F(SubstanceArchiveTest, LinkedDataIsKeptOncePerPrototype)
{
    SubstanceArchive* archive = NewArchive();
    SubstancePackageData& data = *archive->GetPackageData();
    const uint8_t linked[] = {1, 2, 3, 4};
    const uint8_t other[] = {5, 6};
    // Starts nonzero to show that a failed lookup writes 0 to the size.
    size_t size = 99;
    EXPECT_FALSE(data.HasLinkedSubstanceData("Rock"));
    EXPECT_EQ(data.GetLinkedSubstanceData("Rock", &size), nullptr);
    EXPECT_EQ(size, 0u);
    // Null bytes are refused even with a size of 4, and the refusal leaves no entry behind, since
    // the save after it succeeds.
    EXPECT_FALSE(data.SaveLinkedSubstanceData("Rock", nullptr, 4));
    ASSERT_TRUE(data.SaveLinkedSubstanceData("Rock", linked, sizeof(linked)));
    const uint8_t* kept = data.GetLinkedSubstanceData("Rock", &size);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(kept, kept + size), std::vector<uint8_t>(linked, linked + 4));
    LogCapture log;
    EXPECT_FALSE(data.SaveLinkedSubstanceData("Rock", other, sizeof(other))) << "bytes handed out are never replaced";
    EXPECT_TRUE(log.Contains("Trying to save linked substance data to a package that already has it", kLogTypeWarning));
    // Compares the pointer and not just the bytes: whoever fetched it before the refused save can
    // go on reading from it.
    EXPECT_EQ(data.GetLinkedSubstanceData("Rock", &size), kept);
    EXPECT_TRUE(data.SaveLinkedSubstanceData("Moss", other, sizeof(other)));

    data.MarkPushed();
    data.AddLinkedPrototype("Rock");
    EXPECT_TRUE(data.IsPushed());
    EXPECT_TRUE(data.HasLinkedPrototype("Rock"));
    data.ResetLinkBookkeeping();
    EXPECT_FALSE(data.IsPushed());
    EXPECT_FALSE(data.HasLinkedPrototype("Rock"));
    EXPECT_TRUE(data.HasLinkedSubstanceData("Rock")) << "the store outlives one linking call";
}
