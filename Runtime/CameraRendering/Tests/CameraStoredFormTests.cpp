/*
 * Checks how a Camera is stored and loaded: its defaults, a byte-exact round trip, the names,
 * versions and flags in its type tree, and the repair of old or corrupt values. Small structs
 * stand in for data written by other builds. They transfer a few fields under the camera's stored
 * names, and CheckedReadTransferBytes loads the result into a real camera. Range repair is a
 * separate step, CheckConsistency, which has to follow the read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
class CameraStoredFormTest : public testing::Test
{
protected:
    // Produces a camera with no game object attached, which is enough for transfer tests. It does
    // not call Reset, so a test that relies on defaults calls that itself. The fixture keeps the
    // pointer and deletes the camera in TearDown, so tests must not delete it.
    Camera* NewLooseCamera()
    {
        auto* camera = static_cast<Camera*>(Object::Produce(Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Created.push_back(camera);
        return camera;
    }
    void TearDown() override
    {
        for (Object* object : m_Created)
            DeleteObject(object);
    }
    std::vector<Object*> m_Created;
};

// A culling mask as a build of the given version stored it.
template <int Version>
struct StoredBitField
{
    uint32_t m_Bits = 0;
    // The type name has to agree with the one the camera's own mask reports, which the type tree
    // test pins as "BitField".
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Writes the version into the stored type, which lets the reader tell an old mask from a
        // current one that has the same bits.
        transfer.SetVersion(Version);
        transfer.Transfer(m_Bits, "m_Bits");
    }
};

// A camera's data cut down to its mask. The version is a template parameter because it belongs to
// the stored type, not to the value.
template <int Version>
struct StoredCameraMask
{
    StoredBitField<Version> mask;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The name is what ties this field to the camera's mask, as the struct leaves out the
        // fields that come before it in a full camera.
        transfer.Transfer(mask, "m_CullingMask");
    }
};

// Planes, path and display as corrupt or older data may hold them.
struct StoredCameraSettings
{
    // The case table fills these members by position, so their order here matters: {true, 0.0f,
    // 100.0f, 1, 0} is orthographic, near, far, path, display. The order in Transfer is
    // independent of it.
    bool orthographic = false;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    int renderingPath = 0;
    int targetDisplay = 0;
    // Kept last so that brace lists can leave it out. It is a member and not a literal so that a
    // test can store the same flag under its former name.
    const char* orthographicName = "orthographic";

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(nearPlane, "near clip plane");
        transfer.Transfer(farPlane, "far clip plane");
        transfer.Transfer(orthographic, orthographicName, kMetaFlagAlignBytes);
        transfer.Transfer(renderingPath, "m_RenderingPath");
        transfer.Transfer(targetDisplay, "m_TargetDisplay");
    }
};

// Searches the direct children only and returns the first one with that name. A field further down
// is reached by a second call on its parent, as with m_Bits under m_CullingMask. If there is no
// match the result is a default-constructed iterator.
TypeTreeIterator FindChild(const TypeTreeIterator& parent, const char* name)
{
    for (TypeTreeIterator child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        if (std::string(child.GetName()) == name)
            return child;
    }
    return TypeTreeIterator();
}
}  // namespace

TEST_F(CameraStoredFormTest, ResetGivesTheDefaultsAndKeepsMaskTargetAndStereo)
{
    Camera* camera = NewLooseCamera();
    // These values differ from the defaults, so Reset has to act for near, clear flags and display
    // to match below. The mask is the exception and must still be 0x0f afterwards.
    camera->SetCullingMask(0x0f);
    camera->SetNear(7.0f);
    camera->SetClearFlags(4);
    camera->SetTargetDisplay(2);
    camera->Reset();
    EXPECT_EQ(camera->GetNear(), 0.3f);
    EXPECT_EQ(camera->GetFar(), 1000.0f);
    EXPECT_EQ(camera->GetFieldOfView(), 60.0f);
    EXPECT_EQ(camera->GetOrthographicSize(), 5.0f);
    EXPECT_EQ(camera->GetClearFlags(), 1u);
    EXPECT_EQ(camera->GetStoredRenderingPath(), -1);
    EXPECT_EQ(camera->GetTargetDisplay(), 0);
    EXPECT_EQ(camera->GetTargetEye(), 3);
    EXPECT_EQ(camera->GetBackgroundColor().r, 49.0f / 255.0f);
    EXPECT_EQ(camera->GetBackgroundColor().a, 5.0f / 255.0f);
    EXPECT_EQ(camera->GetCullingMask(), 0x0fu);
    EXPECT_TRUE(camera->GetOcclusionCulling());
    EXPECT_EQ(camera->GetStereoSeparation(), 0.022f);
    EXPECT_EQ(camera->GetEventMask(), 0xffffffffu);
}

TEST_F(CameraStoredFormTest, RoundTripsThroughTheStreamedVisitors)
{
    Camera* stored = NewLooseCamera();
    stored->Reset();
    stored->SetClearFlags(2);
    stored->SetBackgroundColor(ColorRGBA(0.25f, 0.5f, 0.75f, 1.0f));
    stored->SetNormalizedViewportRect(Rectf(0.1f, 0.2f, 0.3f, 0.4f));
    stored->SetNear(0.5f);
    stored->SetFar(250.0f);
    stored->SetOrthographic(true);
    stored->SetDepth(-3.0f);
    stored->SetCullingMask(0x00ff00ffu);
    stored->SetRenderingPath(3);
    stored->SetHDR(true);
    stored->SetTargetDisplay(1);
    const std::vector<uint8_t> bytes = WriteTransferBytes(*stored);
    Camera* loaded = NewLooseCamera();
    // The count returned must equal the stream's length: a smaller one would mean that the reader
    // skipped a field the writer had stored.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*loaded, bytes), bytes.size());
    // Writing the loaded camera again and comparing the bytes covers the stored fields that have
    // no check of their own below.
    EXPECT_EQ(WriteTransferBytes(*loaded), bytes);
    EXPECT_EQ(loaded->GetClearFlags(), 2u);
    EXPECT_EQ(loaded->GetNormalizedViewportRect().height, 0.4f);
    EXPECT_EQ(loaded->GetFar(), 250.0f);
    EXPECT_TRUE(loaded->GetOrthographic());
    EXPECT_EQ(loaded->GetCullingMask(), 0x00ff00ffu);
    EXPECT_EQ(loaded->GetStoredRenderingPath(), 3);
    EXPECT_TRUE(loaded->GetHDR());
    EXPECT_EQ(loaded->GetTargetDisplay(), 1);
}

TEST_F(CameraStoredFormTest, TheTypeTreeCarriesTheStoredNamesVersionsAndFlags)
{
    Camera* camera = NewLooseCamera();
    TypeTree tree;
    GenerateTypeTree(*camera, "Camera", tree, 0);
    const TypeTreeIterator root = tree.Root();
    EXPECT_EQ(root.GetNode().m_Version, 2);
    std::vector<std::string> names;
    for (TypeTreeIterator child = root.FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(child.GetName());
    // Order counts as much as spelling here, because the list is compared as a whole and follows
    // the order in which the camera transfers its fields.
    const std::vector<std::string> expected = {"m_GameObject", "m_Enabled", "m_ClearFlags", "m_BackGroundColor",
                                               "m_NormalizedViewPortRect", "near clip plane", "far clip plane",
                                               "field of view", "orthographic", "orthographic size", "m_Depth",
                                               "m_CullingMask", "m_RenderingPath", "m_TargetTexture", "m_TargetDisplay",
                                               "m_TargetEye", "m_HDR", "m_OcclusionCulling", "m_StereoConvergence",
                                               "m_StereoSeparation", "m_StereoMirrorMode"};
    EXPECT_EQ(names, expected);
    EXPECT_STREQ(FindChild(root, "m_ClearFlags").GetType(), "unsigned int");
    // Masking first means that just this bit is required, and other flags on the node do not
    // matter. For m_Bits below, the mask has two bits and both must be set.
    EXPECT_EQ(FindChild(root, "m_ClearFlags").GetNode().m_MetaFlag & 0x800u, 0x800u);
    EXPECT_EQ(FindChild(root, "field of view").GetNode().m_MetaFlag & 0x800u, 0x800u);
    EXPECT_EQ(FindChild(root, "m_NormalizedViewPortRect").GetNode().m_Version, 2);
    const TypeTreeIterator mask = FindChild(root, "m_CullingMask");
    EXPECT_STREQ(mask.GetType(), "BitField");
    EXPECT_EQ(mask.GetNode().m_Version, 2);
    EXPECT_EQ(FindChild(mask, "m_Bits").GetNode().m_MetaFlag & 0x400001u, 0x400001u);
    EXPECT_STREQ(FindChild(root, "m_TargetTexture").GetType(), "PPtr<RenderTexture>");
}

TEST_F(CameraStoredFormTest, AVersionOneMaskWithBitFiveGainsTheUpperLayers)
{
    struct Case
    {
        uint32_t stored;
        bool versionOne;
        uint32_t expected;
    };
    // Bit 5 is 0x20, so a version 1 mask of 0x20 loads as 0xffff0020. The value 0x1f has bits 0 to
    // 4 but not bit 5 and stays as it is. The last row stores 0x20 as version 2 and must come back
    // unchanged, which shows that the version triggers the upgrade and not the bit alone.
    const Case kCases[] = {
        {1u << 5, true, (1u << 5) | 0xffff0000u},
        {0x0000001fu, true, 0x0000001fu},
        {1u << 5, false, 1u << 5},
    };
    for (const Case& c : kCases)
    {
        Camera* camera = NewLooseCamera();
        // The two branches differ just in the template argument, which must be a compile-time
        // constant and so cannot be taken from the table.
        if (c.versionOne)
        {
            StoredCameraMask<1> stored;
            stored.mask.m_Bits = c.stored;
            CheckedReadTransferBytes(stored, *camera, 0, "Camera");
        }
        else
        {
            StoredCameraMask<2> stored;
            stored.mask.m_Bits = c.stored;
            CheckedReadTransferBytes(stored, *camera, 0, "Camera");
        }
        EXPECT_EQ(camera->GetCullingMask(), c.expected) << std::hex << c.stored << " v1 " << c.versionOne;
    }
}

TEST_F(CameraStoredFormTest, LoadingRepairsPlanesPathAndDisplay)
{
    struct Case
    {
        const char* what;
        StoredCameraSettings stored;
        // The values expected after the repair, while the struct above holds what was stored.
        float nearPlane, farPlane;
        int path, display;
    };
    // A perspective near plane of 0 is raised to 0.01, and a far plane that does not lie beyond
    // near is moved to near plus 0.01: 0.01 gives 0.02 and 2.0 gives 2.01. Paths are clamped to
    // the range -1 to 3, so 7 becomes 3 and -5 becomes -1. A negative display becomes 0.
    const Case kCases[] = {
        {"near 0 on a perspective camera", {false, 0.0f, 0.0f, 1, 0}, 0.01f, 0.02f, 1, 0},
        {"far below near", {false, 2.0f, 1.0f, 1, 0}, 2.0f, 2.01f, 1, 0},
        {"orthographic keeps near 0", {true, 0.0f, 100.0f, 1, 0}, 0.0f, 100.0f, 1, 0},
        {"path 7", {false, 1.0f, 10.0f, 7, 0}, 1.0f, 10.0f, 3, 0},
        {"path -5", {false, 1.0f, 10.0f, -5, 0}, 1.0f, 10.0f, -1, 0},
        {"negative display", {false, 1.0f, 10.0f, 1, -2}, 1.0f, 10.0f, 1, 0},
    };
    for (const Case& c : kCases)
    {
        Camera* camera = NewLooseCamera();
        // The stored struct has just five fields, so the defaults are put in place first for
        // everything the read does not touch.
        camera->Reset();
        // A copy, because the table is const and Transfer is a non-const member that takes its
        // fields by reference.
        StoredCameraSettings stored = c.stored;
        CheckedReadTransferBytes(stored, *camera, 0, "Camera");
        camera->CheckConsistency();
        EXPECT_FLOAT_EQ(camera->GetNear(), c.nearPlane) << c.what;
        EXPECT_FLOAT_EQ(camera->GetFar(), c.farPlane) << c.what;
        EXPECT_EQ(camera->GetStoredRenderingPath(), c.path) << c.what;
        EXPECT_EQ(camera->GetTargetDisplay(), c.display) << c.what;
    }
}

TEST_F(CameraStoredFormTest, TheFormerOrthographicFieldNameIsAccepted)
{
    StoredCameraSettings stored{true, 1.0f, 10.0f, 1, 0};
    // Only the name differs from current data. The flag is stored as true and has to reach the
    // camera through the older spelling.
    stored.orthographicName = "is ortho graphic";
    Camera* camera = NewLooseCamera();
    camera->Reset();
    CheckedReadTransferBytes(stored, *camera, 0, "Camera");
    EXPECT_TRUE(camera->GetOrthographic());
}
