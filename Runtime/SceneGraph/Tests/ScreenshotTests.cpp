/*
 * Runs the screenshot path end to end against a fake screen and a fake graphics device, then
 * decodes the PNG with libpng and checks it pixel by pixel. A request stays pending until
 * CaptureScreenshotIfPending takes it and reads pixels through the device; the file may be opened
 * only after WaitForScreenshotSaving returns. The device encodes each pixel's origin in its
 * colour, so a flipped row, a wrong stride or a misplaced tile shows up as a wrong number. The
 * later tests call the PNG writer and the jitter function directly, without the fixture.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "Runtime/SceneGraph/Screen/PNGFileWriter.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"
#include "Runtime/SceneGraph/Screen/ScreenshotImage.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// Width and height differ, so swapping them anywhere in the path breaks the checks on size or on
// pixel values.
constexpr int32_t kScreenWidth = 5;
constexpr int32_t kScreenHeight = 3;

class SmallScreen : public ScreenManager
{
public:
    int32_t GetWidth() const override { return kScreenWidth; }
    int32_t GetHeight() const override { return kScreenHeight; }
};
ScreenManager* CreateSmallScreen()
{
    return new SmallScreen;
}

// Every read-back pixel tells where it came from: (x, y, tile, 200).
class PatternDevice : public ScreenshotGraphicsDevice
{
public:
    int captures = 0;
    int tilesRendered = 0;
    bool fail = false;
    // Stays 0 when no tile is rendered, which is why a plain screenshot is expected to have 0 in
    // its third channel.
    int32_t currentTile = 0;
    // Logs the device calls in sequence, so a test can check that the super-size begin and end
    // calls enclose everything else.
    std::vector<std::string> order;

    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override
    {
        // Counted before the failure check, so a failed read-back still shows in the count.
        ++captures;
        order.push_back("capture");
        if (fail)
            return false;
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(width, kScreenWidth);
        EXPECT_EQ(height, kScreenHeight);
        for (int32_t row = 0; row < height; ++row)
            for (int32_t column = 0; column < width; ++column)
            {
                // Rows are packed without padding, four bytes a pixel: column 3 of row 2 starts at
                // byte (2 * 5 + 3) * 4 = 52. Row 0 is the bottom of the picture.
                uint8_t* pixel = rgba + (row * width + column) * 4;
                pixel[0] = uint8_t(column);
                pixel[1] = uint8_t(row);
                pixel[2] = uint8_t(currentTile);
                pixel[3] = 200;
            }
        return true;
    }
    void BeginSuperSize(int32_t factor) override { order.push_back("begin " + std::to_string(factor)); }
    void RenderSuperSizeTile(int32_t row, int32_t column, int32_t factor) override
    {
        ++tilesRendered;
        // Numbers tiles row by row: with factor 2, row 1 and column 0 give tile 2. The value is
        // kept for the next capture, which writes it into every pixel.
        currentTile = row * factor + column;
        order.push_back("tile");
    }
    void EndSuperSize() override { order.push_back("end"); }
};

// When the header can't be read, ok stays false and the sizes stay 0, so check ok before indexing
// rgb.
struct DecodedPNG
{
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;  // rows top-down
};

// libpng alone reads the file back.
DecodedPNG DecodePNG(const std::string& path)
{
    DecodedPNG decoded;
    png_image image;
    // The simplified libpng API needs a zeroed struct with its version set before the first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return decoded;
    // The format must be chosen before the buffer is sized, because PNG_IMAGE_SIZE depends on it:
    // 5 x 3 pixels of RGB take 45 bytes.
    image.format = PNG_FORMAT_RGB;
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks libpng for tightly packed rows, which the tests' index arithmetic
    // relies on.
    decoded.ok = png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) != 0;
    decoded.width = image.width;
    decoded.height = image.height;
    return decoded;
}

class ScreenshotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The factory has to be in place before CreateScreenManager, so that the 5 x 3 screen is
        // the one in use.
        SetScreenManagerFactory(&CreateSmallScreen);
        CreateScreenManager();
        SetScreenshotGraphicsDevice(&device);
    }
    void TearDown() override
    {
        // Waiting comes first, so that no save is still running when the device, the screen
        // manager and the temporary folder go away.
        WaitForScreenshotSaving();
        SetScreenshotGraphicsDevice(nullptr);
        DestroyScreenManager();
        SetScreenManagerFactory(nullptr);
    }

    // As fixture members, the device and the folder outlive TearDown, so the registered device
    // pointer stays valid until it is reset there.
    PatternDevice device;
    TemporaryFolder folder;
};
}  // namespace

TEST_F(ScreenshotTest, OneReadBackWrittenAsAnUprightPNG)
{
    // Factors 0 and 1 both mean an ordinary screenshot: one capture and no tiles.
    for (int32_t superSize : {0, 1})
    {
        const std::string path = folder.Child("shot" + std::to_string(superSize) + ".png");
        device.captures = 0;
        RequestScreenshot(path.c_str(), superSize);
        EXPECT_TRUE(IsScreenshotPending());
        CaptureScreenshotIfPending();
        EXPECT_FALSE(IsScreenshotPending());
        WaitForScreenshotSaving();
        EXPECT_EQ(device.captures, 1);
        EXPECT_EQ(device.tilesRendered, 0);

        DecodedPNG png = DecodePNG(path);
        ASSERT_TRUE(png.ok);
        ASSERT_EQ(png.width, uint32_t(kScreenWidth));
        ASSERT_EQ(png.height, uint32_t(kScreenHeight));
        // The read-back's bottom row is the file's last row; alpha is dropped.
        for (uint32_t fileRow = 0; fileRow < png.height; ++fileRow)
            for (uint32_t x = 0; x < png.width; ++x)
            {
                // Three bytes a pixel in the decoded data. File row 0 holds device row 2, because
                // 3 - 1 - 0 = 2.
                const uint8_t* pixel = &png.rgb[(fileRow * png.width + x) * 3];
                EXPECT_EQ(pixel[0], x);
                EXPECT_EQ(pixel[1], kScreenHeight - 1 - fileRow);
                EXPECT_EQ(pixel[2], 0);
            }
    }
}

TEST_F(ScreenshotTest, SuperSizeTwoInterleavesFourTiles)
{
    const std::string path = folder.Child("big.png");
    RequestScreenshot(path.c_str(), 2);
    CaptureScreenshotIfPending();
    WaitForScreenshotSaving();
    EXPECT_EQ(device.tilesRendered, 4);
    EXPECT_EQ(device.order.front(), "begin 2");
    EXPECT_EQ(device.order.back(), "end");

    DecodedPNG png = DecodePNG(path);
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.width, uint32_t(2 * kScreenWidth));
    ASSERT_EQ(png.height, uint32_t(2 * kScreenHeight));
    for (uint32_t fileRow = 0; fileRow < png.height; ++fileRow)
        for (uint32_t x = 0; x < png.width; ++x)
        {
            // Turns the top-down file row into a bottom-up one. For x = 3 and y = 4 the checks
            // below expect device pixel (1, 2) from tile 0 * 2 + 1 = 1.
            const uint32_t y = png.height - 1 - fileRow;
            const uint8_t* pixel = &png.rgb[(fileRow * png.width + x) * 3];
            // Result pixel (x, y) is tile (row y % 2, column x % 2)'s pixel (x / 2, y / 2).
            EXPECT_EQ(pixel[0], x / 2) << x << "," << y;
            EXPECT_EQ(pixel[1], y / 2) << x << "," << y;
            EXPECT_EQ(pixel[2], (y % 2) * 2 + x % 2) << x << "," << y;
        }
}

TEST_F(ScreenshotTest, AFailedReadBackIsLoggedAndClearsTheRequest)
{
    device.fail = true;
    LogCapture log;
    const std::string path = folder.Child("none.png");
    RequestScreenshot(path.c_str(), 1);
    CaptureScreenshotIfPending();
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_TRUE(log.Contains("Failed to capture screen shot", kLogTypeError));
    WaitForScreenshotSaving();
    EXPECT_FALSE(std::filesystem::exists(path));
    CaptureScreenshotIfPending();  // nothing pending: nothing happens
    // The count is still 1 from the failed attempt, so a failure is not retried on the next call.
    EXPECT_EQ(device.captures, 1);
}

// The writer does not create missing parent folders. The error is looked for only after the wait,
// when the save has finished.
TEST_F(ScreenshotTest, AFailedWriteIsLoggedAndLeavesNoFile)
{
    LogCapture log;
    const std::string path = folder.Child("missing/folder/shot.png");
    RequestScreenshot(path.c_str(), 1);
    CaptureScreenshotIfPending();
    WaitForScreenshotSaving();
    EXPECT_TRUE(log.Contains("Failed to store screen shot", kLogTypeError));
    EXPECT_FALSE(std::filesystem::exists(folder.Child("missing")));
}

TEST(PNGFileWriter, AFailedRenameLeavesNeitherPartNorFinalFile)
{
    TemporaryFolder folder;
    // The final name is a folder that is not empty, so the write succeeds and the rename fails.
    const std::string path = folder.Child("taken");
    std::filesystem::create_directories(path + "/inside");
    ScreenshotImage image;
    ASSERT_TRUE(image.Allocate(2, 2, 3));
    EXPECT_FALSE(WritePNGFile(image, path.c_str()));
    // The data goes to a ".part" file beside the final name first, and that file has to be removed
    // when the rename fails.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
}

TEST(PNGFileWriter, AFullDeviceFailsTheWrite)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    TemporaryFolder folder;
    // The partial file sits beside the final name; point it at a device that is always full.
    const std::string path = folder.Child("full.png");
    // Opening the ".part" name follows the link, so the writes themselves fail for lack of space
    // rather than the open.
    std::filesystem::create_symlink("/dev/full", path + ".part");
    ScreenshotImage image;
    ASSERT_TRUE(image.Allocate(64, 64, 4));
    EXPECT_FALSE(WritePNGFile(image, path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A zero width and a channel count of 2 are both refused by Allocate, and the writer then refuses
// the image that was left without pixels.
TEST(PNGFileWriter, RefusesImagesItCannotDescribe)
{
    ScreenshotImage image;
    EXPECT_FALSE(image.Allocate(0, 4, 4));
    EXPECT_FALSE(image.Allocate(4, 4, 2));
    EXPECT_FALSE(WritePNGFile(image, "/tmp/never-written.png"));
}

TEST(ScreenshotJitter, TileOffsetsAreSubPixelSteps)
{
    float dx = 0;
    float dy = 0;
    // Index 1 of factor 2 shifts by half a step, -0.5 / 50 = -0.01, while index 0 leaves the other
    // axis unmoved.
    ComputeSuperSizeJitter(1, 0, 2, 100, 50, dx, dy);
    EXPECT_FLOAT_EQ(dx, -0.5f / 50.0f);
    EXPECT_FLOAT_EQ(dy, 0.0f);
}
