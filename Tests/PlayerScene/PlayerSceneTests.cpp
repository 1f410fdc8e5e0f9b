#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Tests/PlayerScene/HudFrameChecks.h"
#include "Tests/PlayerScene/PlayerRunSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// The cube scene as Tests/PlayerScene/Content/Scenes/Main.scene describes it.
const glm::vec3 kCameraPosition(0.0f, 3.0f, -6.0f);
const glm::vec3 kCameraDegrees(25.0f, 0.0f, 0.0f);
constexpr float kFieldOfView = 60.0f;
// The gradient sky of the content's sky material: above the horizon a pixel lies between these.
const glm::vec3 kSkyZenith(0.05f, 0.08f, 0.22f);
const glm::vec3 kSkyHorizon(0.32f, 0.40f, 0.56f);
const glm::vec3 kSunDegrees(50.0f, -30.0f, 0.0f);
const glm::vec3 kSunColor(1.0f, 0.96f, 0.88f);
const glm::vec3 kAmbient(0.25f, 0.27f, 0.32f);
const glm::vec3 kCubeAlbedo(0.95f, 0.45f, 0.15f);
const glm::vec3 kCubeTopCentre(0.0f, 1.0f, 0.0f);  // centre y 0.5, edge 1
const glm::vec3 kShipStart(-1.5f, 1.75f, -2.0f);
constexpr float kShipStepPerFrame = 0.04f;          // the drifter's step along +x
const glm::vec3 kCoinLeft(-1.2f, 0.3f, -2.2f);
// Texels of the images Content/Images/draw_images.py draws (the fixture holds copies).
const glm::vec3 kShipCore(255, 230, 80);
const glm::vec3 kCoinFace(250, 200, 50);

// Rotation of the engine's Euler angles in degrees: z first, then x, then y.
glm::quat EulerRotation(const glm::vec3& degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The pixel (from the top left) a world point lands on, for a camera at kCameraPosition turned
// by kCameraDegrees looking along its +z, with the frame's aspect.
glm::vec2 Project(const glm::vec3& world, const Frame& frame)
{
    const glm::quat rotation = EulerRotation(kCameraDegrees);
    const glm::vec3 d = world - kCameraPosition;
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const float z = glm::dot(d, forward);
    const float halfHeight = z * std::tan(glm::radians(kFieldOfView) * 0.5f);
    const float aspect = float(frame.width) / float(frame.height);
    const float ndcX = glm::dot(d, right) / (halfHeight * aspect);
    const float ndcY = glm::dot(d, up) / halfHeight;
    return glm::vec2((ndcX + 1.0f) * 0.5f * float(frame.width), (1.0f - ndcY) * 0.5f * float(frame.height));
}

glm::vec3 To8Bit(const glm::vec3& color)
{
    return glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f);
}

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    const glm::vec3 difference = glm::abs(actual - expected);
    if (difference.x <= tolerance && difference.y <= tolerance && difference.z <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                         << tolerance << " of (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}

glm::vec3 PixelAt(const Frame& frame, const glm::vec2& point)
{
    return frame.At(int(std::floor(point.x)), int(std::floor(point.y)));
}

constexpr int kEarlyFrame = 2;
constexpr int kLateFrame = 12;

// Builds the data folder with the data builder and runs the player on it twice, headless,
// capturing frame `frame` of each run beside the test's results; the logs come back.
class SceneRuns
{
public:
    bool Start()
    {
        const std::string bundle = m_Folder.Path();
        if (RunCommand(std::string("\"") + ORVEX_DATABUILDER_EXECUTABLE + "\" \"" + bundle + "/Data\" -content \"" + ORVEX_PLAYER_SCENE_CONTENT_FOLDER + "\" -generated \"" +
                       ORVEX_GENERATED_CONTENT_FOLDER + "\"") != 0)
            return false;
        for (const auto& [frame, name] : {std::pair<int, const char*>{kEarlyFrame, "PlayerSceneEarly.png"},
                                          std::pair<int, const char*>{kLateFrame, "PlayerSceneLate.png"}})
        {
            const std::string log = bundle + "/" + name + ".log";
            const std::string command = std::string("\"") + ORVEX_PLAYER_EXECUTABLE + "\" -bundle \"" + bundle +
                                        "\" -frames " + std::to_string(frame + 1) + " -screenshot " + name +
                                        " -screenshot-frame " + std::to_string(frame) + " > \"" + log + "\" 2>&1";
            if (RunCommand(command) != 0)
                return false;
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            m_Logs.push_back(text.str());
        }
        return true;
    }
    const std::vector<std::string>& Logs() const { return m_Logs; }

private:
    TemporaryFolder m_Folder;
    std::vector<std::string> m_Logs;
};

}  // namespace

// One pair of runs serves every check: the runs are the expensive part.
TEST(PlayerScene, TheBuiltSceneLoadsCleanlyDrawsItsObjectsAndMoves)
{
    SceneRuns runs;
    ASSERT_TRUE(runs.Start());
    {
        SCOPED_TRACE("every object the builder wrote loads without a fault");
        for (const std::string& log : runs.Logs())
        {
            // The coin pool among the roots, less the two placed coins that joined the pool's group at
            // start-up, and the game data object and the sound object.
            EXPECT_NE(log.find("root objects: 13"), std::string::npos) << log;
            EXPECT_EQ(FaultLines(log), std::vector<std::string>{});
            EXPECT_NE(log.find("shut down in order"), std::string::npos);
        }
    }
    {
        SCOPED_TRACE("the placed coins are the coin pool's: the right one joined third, after the preloaded coin");
        for (const std::string& log : runs.Logs())
            EXPECT_NE(log.find("FrameReporter 'Coin Right003': Update 1"), std::string::npos) << log;
    }

    Frame early;
    Frame late;
    ASSERT_TRUE(ReadPng("PlayerSceneEarly.png", early));
    ASSERT_TRUE(ReadPng("PlayerSceneLate.png", late));
    {
        SCOPED_TRACE("the early frame");
        const glm::vec3 sky = early.At(10, 10);
        const glm::vec3 low = To8Bit(glm::min(kSkyZenith, kSkyHorizon)) - glm::vec3(1.0f);
        const glm::vec3 high = To8Bit(glm::max(kSkyZenith, kSkyHorizon)) + glm::vec3(1.0f);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(sky, low)) && glm::all(glm::lessThanEqual(sky, high)))
            << "the sky above the floor, between zenith and horizon: " << sky.x << " " << sky.y << " " << sky.z;
        // The top face is lit by the sun alone: albedo x (ambient + sun colour x N.L).
        const glm::vec3 towardsSun = -(EulerRotation(kSunDegrees) * glm::vec3(0, 0, 1));
        const float nDotL = std::max(0.0f, glm::dot(glm::vec3(0, 1, 0), towardsSun));
        const glm::vec3 top = To8Bit(kCubeAlbedo * (kAmbient + kSunColor * nDotL));
        EXPECT_TRUE(Near(PixelAt(early, Project(kCubeTopCentre, early)), top, 2.0f)) << "the cube's top face";
        // The ship's core and a coin's face, drawn with their own texels.
        const glm::vec3 ship = kShipStart + glm::vec3(kShipStepPerFrame * kEarlyFrame, 0, 0);
        EXPECT_TRUE(Near(PixelAt(early, Project(ship, early)), kShipCore, 3.0f)) << "the ship's centre";
        EXPECT_TRUE(Near(PixelAt(early, Project(kCoinLeft, early)), kCoinFace, 3.0f)) << "the left coin's centre";
    }
    {
        SCOPED_TRACE("the heads-up display in the top-right corner, clear of the sky's check at (10, 10)");
        EXPECT_TRUE(ShowsHud(early, 1.0f, 20));
        EXPECT_TRUE(ShowsHud(late, 1.0f, 20));
    }
    {
        SCOPED_TRACE("the drifter moved the ship by the later frame");
        const glm::vec3 shipLate = kShipStart + glm::vec3(kShipStepPerFrame * kLateFrame, 0, 0);
        const glm::vec2 lateCentre = Project(shipLate, late);
        EXPECT_TRUE(Near(PixelAt(late, lateCentre), kShipCore, 3.0f)) << "the ship's centre";
        EXPECT_FALSE(Near(PixelAt(early, lateCentre), kShipCore, 40.0f)) << "the ship was elsewhere before";
        EXPECT_GT(std::abs(lateCentre.x - Project(kShipStart, early).x), 10.0f);
    }
}
