// Camera lines: a perspective game camera by default, and an orthographic overlay camera that draws
// one layer after it, clearing only the depth; the options the builder refuses.

#include <string>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Tools/DataBuilder/Content/Tests/ContentFolderTest.h"

namespace
{
// The class ID by which the tests find the cameras among a built level's objects.
constexpr int kCameraClassID = 20;

class ContentCameraTest : public ContentFolderTest
{
protected:
    void WriteProject(const std::string& scene)
    {
        Write("Project.settings", "settings Build\n    scene Scenes/Main.scene\nsettings Layers\n    layer 9 Overlay\n");
        Write("Scenes/Main.scene", scene);
    }
};
}  // namespace

TEST_F(ContentCameraTest, AnOverlayCameraIsOrthographicDrawsItsOneLayerLaterAndClearsOnlyTheDepth)
{
    // The first camera gives nothing but its field of view, so the checks on it cover the
    // defaults.
    WriteProject("object Game\n    camera fov=50\n"
                 "object Overlay\n    camera orthographic=yes size=3.5 depth=2 clear=depth layer=Overlay\n");
    // A fatal failure inside a helper ends just that helper; this wrapper also stops the test, so
    // no missing level is opened.
    ASSERT_NO_FATAL_FAILURE(BuildOrFail());
    Open("level0");
    const std::vector<int64_t> cameras = PathIDsOfClass(kCameraClassID);
    // Fatal, because both entries are indexed below. The game camera is expected first, in the
    // order of the scene's lines.
    ASSERT_EQ(cameras.size(), 2u);
    Camera* game = ReadBack<Camera>(cameras[0]);
    EXPECT_FALSE(game->GetOrthographic());
    EXPECT_EQ(game->GetCullingMask(), ~0u) << "every layer";
    EXPECT_FLOAT_EQ(game->GetDepth(), 0.0f);
    EXPECT_EQ(game->GetClearFlags(), uint32_t(kCameraClearSolidColor));
    Camera* overlay = ReadBack<Camera>(cameras[1]);
    EXPECT_TRUE(overlay->GetOrthographic());
    EXPECT_FLOAT_EQ(overlay->GetOrthographicSize(), 3.5f);
    EXPECT_FLOAT_EQ(overlay->GetDepth(), 2.0f);
    // Layer 9 alone is the mask 512.
    EXPECT_EQ(overlay->GetCullingMask(), 1u << 9);
    EXPECT_EQ(overlay->GetClearFlags(), uint32_t(kCameraClearDepth));
}

TEST_F(ContentCameraTest, ACameraWithAnUnknownClearLayerOrABadSizeIsRefusedOnItsLine)
{
    // The nan row matters because nan fails every ordered comparison, so a test such as size <= 0
    // would let it through.
    const char* const lines[] = {
        "camera clear=sometimes",
        "camera layer=Nowhere",
        "camera orthographic=yes size=0",
        "camera size=nan",
        "camera depth=inf",
        "camera orthographic=maybe",
    };
    for (const char* line : lines)
    {
        WriteProject(std::string("object A\n    ") + line + "\n");
        std::string error;
        EXPECT_FALSE(Build(error)) << line;
        EXPECT_NE(error.find("Main.scene:2:"), std::string::npos) << line << ": " << error;
    }
}
