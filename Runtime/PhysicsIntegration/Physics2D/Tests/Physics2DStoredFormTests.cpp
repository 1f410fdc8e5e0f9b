/*
 * Builds serialized files holding the four kinds of 2D physics objects, in the current layout and
 * in that of data version 1, and reads them back into real components. The builders give the
 * objects path IDs 1 to 4, and the tests ask for them by those numbers. The fixture writes the
 * bytes to a temporary file, reads one object from it and keeps that object until the test is
 * over. It sets up the renamed-field table first, since the older layout is matched through it.
 */
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredPhysics2DObjects.h"

namespace
{
// Forms written by an older build (data version 1).
struct StoredVersion1Physics2DSettings
{
    Vector2f m_Gravity = Vector2f(0.0f, -3.0f);
    // Zero is below the allowed minimum of 1. It lets the test show that CheckConsistency raises a
    // value that came from stored data.
    int32_t m_VelocityIterations = 0;
    bool m_RaycastsHitTriggers = false;
    bool m_RaycastsStartInColliders = false;
    bool m_DeleteStopsCallbacks = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(m_Gravity, "m_Gravity");
        transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
        transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
        transfer.Transfer(m_RaycastsStartInColliders, "m_RaycastsStartInColliders");
        transfer.Transfer(m_DeleteStopsCallbacks, "m_DeleteStopsCallbacks", kMetaFlagAlignBytes);
    }
};

// The old form has a single flag for a fixed angle where the current one has a set of constraint
// bits. Reading turns a true flag into kFreezeRotation.
struct StoredVersion1Rigidbody2D
{
    float m_Mass = 4.0f;
    bool m_FixedAngle = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(m_Mass, "m_Mass");
        transfer.Transfer(m_FixedAngle, "m_FixedAngle", kMetaFlagAlignBytes);
    }
};

// The old m_Center is read as the collider's offset. The two parts differ in sign, so swapped
// coordinates would show.
struct StoredVersion1BoxCollider2D
{
    Vector2f m_Size = Vector2f(2.0f, 3.0f);
    Vector2f m_Center = Vector2f(0.5f, -0.5f);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(m_Size, "m_Size");
        transfer.Transfer(m_Center, "m_Center");
    }
};

struct StoredVersion1CircleCollider2D
{
    float m_Radius = 2.0f;
    // One part is infinite and the other finite. The test expects (0, 0) after reading, so the
    // whole offset is dropped and the finite 1 is not kept.
    Vector2f m_Center = Vector2f(INFINITY, 1.0f);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_Center, "m_Center");
    }
};

// The values differ from one another so that a field read from the wrong place is noticed. The
// byte order is the only thing the parameter changes. The path IDs must stay in step with
// BuildOlderForms and with the numbers the tests pass to Read.
std::vector<uint8_t> BuildCurrentForms(bool bigEndian = false)
{
    SerializedFileBuildOptions options;
    options.bigEndian = bigEndian;
    SerializedFileBuilder builder(options);
    StoredPhysics2DSettings settings;
    settings.m_Gravity = Vector2f(1.0f, -4.0f);
    // Fewer rows than the 32 layers, to bring the padding on reading into play.
    settings.m_LayerCollisionMatrix.resize(3);
    builder.AddValue(1, Physics2DSettings::kClassID, settings, "Physics2DSettings");
    StoredRigidbody2D rigidbody;
    rigidbody.m_Mass = 2.5f;
    rigidbody.m_Constraints = 5;
    builder.AddValue(2, Rigidbody2D::kClassID, rigidbody, "Rigidbody2D");
    StoredBoxCollider2D box;
    box.m_Size = Vector2f(3.0f, 0.5f);
    box.m_IsTrigger = true;
    builder.AddValue(3, BoxCollider2D::kClassID, box, "BoxCollider2D");
    StoredCircleCollider2D circle;
    circle.m_Radius = 0.75f;
    circle.m_Offset = Vector2f(0.25f, 0.0f);
    builder.AddValue(4, CircleCollider2D::kClassID, circle, "CircleCollider2D");
    return builder.Build();
}

// Stores the version 1 layouts under the current class IDs and type names, so the reader has to
// tell them apart by version and field names. The values are the defaults of the structs above.
std::vector<uint8_t> BuildOlderForms()
{
    SerializedFileBuilder builder;
    StoredVersion1Physics2DSettings settings;
    builder.AddValue(1, Physics2DSettings::kClassID, settings, "Physics2DSettings");
    StoredVersion1Rigidbody2D rigidbody;
    builder.AddValue(2, Rigidbody2D::kClassID, rigidbody, "Rigidbody2D");
    StoredVersion1BoxCollider2D box;
    builder.AddValue(3, BoxCollider2D::kClassID, box, "BoxCollider2D");
    StoredVersion1CircleCollider2D circle;
    builder.AddValue(4, CircleCollider2D::kClassID, circle, "CircleCollider2D");
    return builder.Build();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Binary mode keeps newline bytes from being translated on platforms that do so. An existing
    // file is replaced.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Owns the temporary folder and the objects read during a test, so references returned by Read
// stay valid until the fixture is destroyed.
class Physics2DStoredFormTest : public Physics2DTest
{
protected:
    void SetUp() override
    {
        InitializeRenamedFields();
        // When the variable is set, the forms are also written to that folder, again before each
        // test of this fixture. The folder has to exist already, since an output stream creates
        // none.
        if (const char* seeds = std::getenv("ORVEX_PHYSICS2D_SEED_FOLDER"))
        {
            WriteBytes(std::string(seeds) + "/physics2d-objects.assets", BuildCurrentForms());
            WriteBytes(std::string(seeds) + "/big-endian-physics2d-objects.assets", BuildCurrentForms(true));
            WriteBytes(std::string(seeds) + "/older-physics2d-objects.assets", BuildOlderForms());
            std::vector<uint8_t> truncated = BuildCurrentForms();
            // Keeps the first three fifths, so 1000 bytes would become 600 and the file ends
            // before its data does.
            truncated.resize(truncated.size() * 3 / 5);
            WriteBytes(std::string(seeds) + "/truncated-physics2d-objects.assets", truncated);
        }
    }
    void TearDown() override { CleanupRenamedFields(); }

    // Writes the bytes to the same path on each call, opens them as a serialized file and fills a
    // newly produced T from the object with the given path ID. T must match the class stored under
    // that ID. The caller gets a reference and must not delete it.
    template <class T>
    T& Read(const std::vector<uint8_t>& bytes, int64_t pathID)
    {
        const std::string path = folder.Child("objects.assets");
        WriteBytes(path, bytes);
        SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
        // An EXPECT, because the ASSERT macros can be used only in functions that return void.
        EXPECT_EQ(kSerializedFileOpened, file->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1));
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Recorded before the read, so the destructor deletes the object whatever the read gives.
        read.push_back(object);
        {
            // The run works on the file, so the inner block ends it before the file is released.
            SerializedObjectReadRun run(*file, false, false);
            const TypeTree* tree = nullptr;
            bool checked = false;
            run.Read(*file, pathID, &tree, &checked, *object);
        }
        file->Release();
        return *object;
    }
    // This body runs before the base fixture's destructor, so the objects are deleted while the
    // base is still whole. It also runs after TearDown, when the renamed-field table is already
    // gone.
    ~Physics2DStoredFormTest() override
    {
        for (Object* object : read)
            DeleteObject(object);
    }

    TemporaryFolder folder;
    std::vector<Object*> read;
};

// Goes through the four path IDs in turn and compares values set in BuildCurrentForms, through the
// components' own getters where they have them.
TEST_F(Physics2DStoredFormTest, TheBuiltFormsReadBackAsTheComponentsStoredThem)
{
    const std::vector<uint8_t> bytes = BuildCurrentForms();
    Physics2DSettings& stored = Read<Physics2DSettings>(bytes, 1);
    EXPECT_EQ(stored.m_Gravity.y, -4.0f);
    // The three stored rows are padded to 32 that collide with everything.
    ASSERT_EQ(stored.m_LayerCollisionMatrix.size(), 32u);
    EXPECT_EQ(stored.m_LayerCollisionMatrix[31], 0xFFFFFFFFu);
    Rigidbody2D& rigidbody = Read<Rigidbody2D>(bytes, 2);
    EXPECT_EQ(rigidbody.GetMass(), 2.5f);
    EXPECT_EQ(rigidbody.GetConstraints(), 5);
    BoxCollider2D& box = Read<BoxCollider2D>(bytes, 3);
    EXPECT_EQ(box.GetSize().x, 3.0f);
    EXPECT_TRUE(box.GetIsTrigger());
    CircleCollider2D& circle = Read<CircleCollider2D>(bytes, 4);
    EXPECT_EQ(circle.GetRadius(), 0.75f);
    EXPECT_EQ(circle.GetOffset().x, 0.25f);
}

TEST_F(Physics2DStoredFormTest, VersionOneFormsAreReadByTheirOldNames)
{
    const std::vector<uint8_t> bytes = BuildOlderForms();
    Physics2DSettings& stored = Read<Physics2DSettings>(bytes, 1);
    EXPECT_FALSE(stored.m_QueriesHitTriggers);
    EXPECT_FALSE(stored.m_QueriesStartInColliders);
    EXPECT_TRUE(stored.m_ChangeStopsCallbacks);
    // Called by hand to bring the stored iteration count of 0 up to 1.
    stored.CheckConsistency();
    EXPECT_EQ(stored.m_VelocityIterations, 1);
    Rigidbody2D& rigidbody = Read<Rigidbody2D>(bytes, 2);
    EXPECT_EQ(rigidbody.GetMass(), 4.0f);
    // Only the rotation bit is compared, so other constraint bits do not matter here.
    EXPECT_EQ(rigidbody.GetConstraints() & kFreezeRotation, kFreezeRotation);
    BoxCollider2D& box = Read<BoxCollider2D>(bytes, 3);
    EXPECT_EQ(box.GetOffset().x, 0.5f);
    EXPECT_EQ(box.GetOffset().y, -0.5f);
    CircleCollider2D& circle = Read<CircleCollider2D>(bytes, 4);
    EXPECT_EQ(circle.GetOffset().x, 0.0f);
    EXPECT_EQ(circle.GetOffset().y, 0.0f);
}
}  // namespace
