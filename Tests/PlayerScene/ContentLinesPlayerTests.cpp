// The content's sound, UI and font lines end to end: a data folder built from a small content
// folder and the generated sounds, played by the player headless on llvmpipe. A tone that a
// source plays on wake is in the audio capture from the first frames at its pitch, from a plain
// and from a Vorbis clip; a radial fill covers a quarter of its square, a sliced image stretches
// only its sprite's middle, and a text in DejaVu Sans Bold is inkier than the built-in font's.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/PlayerScene/PlayerRunSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A content folder of one scene (with the project's checker image beside it), built with the
// generated sounds and played for `frames` frames with the extra player options; the log.
class ContentRun
{
public:
    bool Play(const std::string& scene, int frames, const std::string& playerOptions, std::string& log)
    {
        const std::string content = m_Folder.Child("Content");
        if (RunCommand("mkdir -p " + Quoted(content + "/Scenes") + " " + Quoted(content + "/Images") + " && cp " +
                       Quoted(std::string(ORVEX_SOURCE_FOLDER) + "/Content/Images/Checker.png") + " " +
                       Quoted(content + "/Images/")) != 0)
            return false;
        if (FILE* file = std::fopen((content + "/Scenes/Main.scene").c_str(), "wb"))
        {
            std::fwrite(scene.data(), 1, scene.size(), file);
            std::fclose(file);
        }
        const std::string logPath = m_Folder.Child("Run.log");
        if (RunCommand(Quoted(ORVEX_DATABUILDER_EXECUTABLE) + " " + Quoted(m_Folder.Child("Data")) + " -content " +
                       Quoted(content) + " -generated " + Quoted(ORVEX_GENERATED_CONTENT_FOLDER) + " > " +
                       Quoted(logPath) + " 2>&1") != 0)
        {
            log = ReadText(logPath);
            return false;
        }
        const int status = RunCommand(Quoted(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + Quoted(m_Folder.Path()) + " -frames " +
                                      std::to_string(frames) + " " + playerOptions + " > " + Quoted(logPath) + " 2>&1");
        log = ReadText(logPath);
        return status == 0;
    }
    std::string Child(const std::string& name) const { return m_Folder.Child(name); }

private:
    TemporaryFolder m_Folder;
};

// The faults of a run; a content folder that moves no sprite material into the built-in
// resources (as these small ones do not) is told so once, which is not the lines' fault.
std::vector<std::string> FaultsOfTheLines(const std::string& log)
{
    std::vector<std::string> faults = FaultLines(log);
    faults.erase(std::remove_if(faults.begin(), faults.end(),
                                [](const std::string& line) { return line.find("Sprites-Default.mat") != std::string::npos; }),
                 faults.end());
    return faults;
}

struct Capture
{
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;  // interleaved
};

uint32_t Little(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
    return value;
}

// The format and data chunks of a RIFF WAVE file; false when it has not both.
bool ReadCapture(const std::string& path, Capture& capture)
{
    const std::string bytes = ReadText(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const uint32_t size = Little(bytes, at + 4, 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body)
            return false;
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16)
        {
            capture.format = int(Little(bytes, body, 2));
            capture.channels = int(Little(bytes, body + 2, 2));
            capture.rate = int(Little(bytes, body + 4, 4));
            capture.bits = int(Little(bytes, body + 14, 2));
            format = true;
        }
        else if (bytes.compare(at, 4, "data") == 0)
        {
            capture.samples.resize(size / 2);
            std::memcpy(capture.samples.data(), bytes.data() + body, capture.samples.size() * 2);
            return format;
        }
        at = body + size + (size & 1);
    }
    return false;
}

// The rising zero crossings' rate over the left channel's frames [first, last).
double PitchOfLeft(const Capture& capture, size_t first, size_t last)
{
    double start = -1.0, end = -1.0;
    int crossings = 0;
    for (size_t frame = first + 1; frame < last; ++frame)
    {
        const double before = capture.samples[2 * (frame - 1)], now = capture.samples[2 * frame];
        if (!(before < 0.0 && now >= 0.0))
            continue;
        const double at = double(frame - 1) + before / (before - now);
        start = start < 0.0 ? at : start;
        end = at;
        ++crossings;
    }
    return crossings > 1 ? (crossings - 1) * capture.rate / (end - start) : 0.0;
}

size_t FirstLoudFrame(const Capture& capture, int threshold)
{
    for (size_t frame = 0; 2 * frame < capture.samples.size(); ++frame)
        if (std::abs(capture.samples[2 * frame]) > threshold)
            return frame;
    return capture.samples.size();
}

// The overlay's things, in screen pixels from the bottom-left corner.
constexpr int kSquare = 160;
constexpr int kFullX = 20, kQuarterX = 200, kFrameX = 380, kSquareY = 20;
constexpr int kTextX = 20, kBoldTextY = 200, kRegularTextY = 280, kTextWidth = 400, kTextHeight = 60;

const char* const kUIScene =
    "texture Checker\n    image Images/Checker.png\n    filter point\n"
    "sprite Framed\n    texture Checker\n    rect 0 0 8 8\n    border 2,2,2,2\n    pixelsPerUnit 100\n"
    "sprite Light\n    texture Checker\n    rect 2 0 2 2\n"
    "font Bold system=DejaVuSans-Bold.ttf size=40\n"
    "object Eye\n    camera clear=solid background=0,0,0,1\n"
    "object Canvas\n    rectTransform\n    canvas mode=overlay\n"
    "object Full\n    parent Canvas\n    rectTransform anchorMin=0,0 anchorMax=0,0 pivot=0,0 position=20,20 size=160,160\n"
    "    image sprite=Light type=filled fillMethod=radial360 fillAmount=1\n"
    "object Quarter\n    parent Canvas\n    rectTransform anchorMin=0,0 anchorMax=0,0 pivot=0,0 position=200,20 size=160,160\n"
    "    image sprite=Light type=filled fillMethod=radial360 fillOrigin=2 fillAmount=0.25\n"
    "object Frame\n    parent Canvas\n    rectTransform anchorMin=0,0 anchorMax=0,0 pivot=0,0 position=380,20 size=160,160\n"
    "    image sprite=Framed type=sliced\n"
    "object BoldText\n    parent Canvas\n    rectTransform anchorMin=0,0 anchorMax=0,0 pivot=0,0 position=20,200 size=400,60\n"
    "    text WWW www font=Bold size=40 color=1,1,1,1 align=middleLeft\n"
    "object RegularText\n    parent Canvas\n    rectTransform anchorMin=0,0 anchorMax=0,0 pivot=0,0 position=20,280 size=400,60\n"
    "    text WWW www size=40 color=1,1,1,1 align=middleLeft\n";

int BrightPixels(const Frame& frame, int left, int bottom, int width, int height, float threshold)
{
    int count = 0;
    for (int y = bottom; y < bottom + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (frame.At(x, frame.height - 1 - y).x > threshold)
                ++count;
    return count;
}
}  // namespace

TEST(PlayerContentLines, ATonePlayedOnWakeIsInTheAudioCaptureFromTheFirstFramesAtItsPitch)
{
    for (const char* compression : {"", " compress=vorbis"})
    {
        SCOPED_TRACE(*compression != '\0' ? "a Vorbis clip" : "a PCM clip");
        ContentRun run;
        const std::string scene = std::string("sound Tone file=Sounds/TestTone440.wav") + compression +
                                  "\nobject Ear\n    audioListener\nobject Speaker\n    audioSource clip=Tone spatialBlend=0\n";
        std::string log;
        const std::string wav = run.Child("Capture.wav");
        ASSERT_TRUE(run.Play(scene, 120, "-audio-capture " + Quoted(wav), log)) << log;
        EXPECT_NE(log.find("written as a 16-bit WAV to " + wav), std::string::npos) << log;
        EXPECT_EQ(FaultsOfTheLines(log), std::vector<std::string>{});

        Capture capture;
        ASSERT_TRUE(ReadCapture(wav, capture));
        EXPECT_EQ(capture.format, 1);
        EXPECT_EQ(capture.bits, 16);
        ASSERT_EQ(capture.channels, 2);
        ASSERT_GT(capture.rate, 0);
        const size_t frames = capture.samples.size() / 2;
        // The capture starts as the scene wakes; the tone starts with the first frame's audio
        // update, after the scene's first frame is set up, well inside the first second.
        const size_t onset = FirstLoudFrame(capture, 1000);
        ASSERT_LT(onset, size_t(capture.rate)) << "the tone starts within the first second of the capture";
        ASSERT_GT(frames, onset + size_t(capture.rate)) << "the run outlasts the one-second tone";
        const size_t settled = onset + size_t(capture.rate) / 20;
        const double pitch = PitchOfLeft(capture, settled, onset + size_t(capture.rate) * 9 / 10);
        EXPECT_NEAR(pitch, 440.0, 4.4);
        int afterTheTone = 0;
        for (size_t frame = onset + size_t(capture.rate) * 11 / 10; frame < frames; ++frame)
            afterTheTone = std::max(afterTheTone, std::abs(int(capture.samples[2 * frame])));
        EXPECT_LT(afterTheTone, 100) << "the capture falls silent once the one-second clip has played";
    }
}

TEST(PlayerContentLines, ARadialFillASlicedImageAndABoldTextDrawOnTheOverlay)
{
    ContentRun run;
    std::string log;
    const std::string png = run.Child("Frame.png");
    ASSERT_TRUE(run.Play(kUIScene, 3, "-screenshot " + Quoted(png) + " -screenshot-frame 2", log)) << log;
    EXPECT_EQ(FaultsOfTheLines(log), std::vector<std::string>{});
    Frame frame;
    if (log.find("-> no EGL display") != std::string::npos)
        GTEST_SKIP() << "no EGL display to draw on";
    ASSERT_TRUE(ReadPng(png, frame)) << log;

    // The light texel colour fills the whole square and a quarter of the other.
    const int full = BrightPixels(frame, kFullX, kSquareY, kSquare, kSquare, 100.0f);
    const int quarter = BrightPixels(frame, kQuarterX, kSquareY, kSquare, kSquare, 100.0f);
    EXPECT_GT(full, kSquare * kSquare * 95 / 100);
    EXPECT_NEAR(double(quarter) / double(full), 0.25, 0.02);

    // Sliced: the 2-pixel border keeps its size and the checker's middle 2 x 2 cells stretch over
    // the rest, so the quarters of the square alternate dark and light (simple drawing would show
    // 4 x 4 cells of 40 pixels instead).
    auto shade = [&](int x, int y) { return frame.At(kFrameX + x, frame.height - 1 - (kSquareY + y)).x; };
    EXPECT_LT(shade(50, 10), 120.0f) << "bottom-left quarter: a dark cell";
    EXPECT_GT(shade(110, 10), 150.0f) << "bottom-right quarter: a light cell";
    EXPECT_GT(shade(50, 110), 150.0f) << "top-left quarter: a light cell";
    EXPECT_LT(shade(110, 110), 120.0f) << "top-right quarter: a dark cell";

    // The same words in DejaVu Sans Bold cover clearly more pixels than in the regular built-in font.
    const int bold = BrightPixels(frame, kTextX, kBoldTextY, kTextWidth, kTextHeight, 128.0f);
    const int regular = BrightPixels(frame, kTextX, kRegularTextY, kTextWidth, kTextHeight, 128.0f);
    EXPECT_GT(regular, 500);
    EXPECT_GT(bold, regular * 6 / 5);
}
