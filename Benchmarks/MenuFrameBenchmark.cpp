// The game's menu frame: the title scene the data builder writes from the game's content, played
// in process by the player's start-up (Tests/Game/GameSession.h), headless at 1136x640 on Mesa's
// llvmpipe (the host's screen at one texel a point), each frame 1/60 s of game time. The figure is
// the main thread's CPU time per frame (CLOCK_THREAD_CPUTIME_ID; llvmpipe rasterises on two
// threads of its own, LP_NUM_THREADS, which are not in it), over 600 timed frames after a warm-up
// of 60.
//
// The title opens as the game returns to it: a finger holds the screen until the rising tone
// completes and the menu opens, and a tap on the shop button opens the shop. Then, as the menu's
// tutorial runs: the two stars of the menu cycle drift out and back (the flow's cycle, started as
// the tutorial starts it), the tone's glow keeps picking its colours, and the first hint bubble
// types its line, typed again (the bubble closed and opened) as soon as it is typed out.
//
// Baseline in the same run, after the game's frames: the engine's plain frame of the same canvas.
// Every game script is removed (the engine's own components, the canvas's images and texts among
// them, stay), and one plain native loop does what the scripts did to the canvas each frame: the
// glow's colour changed from the same palette at the same interval, the two stars eased toward
// their targets and back, the hint's text grown one character per 0.03 s and started again.
// Target: the game's frame within 1.3x the plain frame.
//
// The peer is Godot 3 (godot3 under xvfb-run at --fixed-fps 60, as the other peers run): a
// Control scene of the same panels, 32 TextureRect icons in the shop's grid, three Labels changing
// every frame and a glow tweened through its palette (Benchmarks/Peers/MenuFrame). It times its
// frames on the clock, llvmpipe's rasterising included; the game's frames on the clock are beside
// their figure as "wall_ms". Installed only when asked (ORVEX_INSTALL_BENCHMARK_PEERS=1). Target:
// the game's frame at most half the peer's.
//
// Every timed frame must have the shop's panel up, the hint's text changed within the bubble's
// reopening time, the stars moved within one cycle and the glow's colour changed within two of
// its intervals, and must have drawn at least the canvas's batches of the shop (the device's frame
// statistics); the frame after the last timed one is read back, and the shop's panel and the hint
// must show there. Otherwise the benchmark reports an error instead of a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Benchmarks/FrameWorkCheck.h"
#include "Game/FrontEnd/Effects/ToneRamp.h"
#include "Game/FrontEnd/Menu/HintBubble.h"
#include "Game/FrontEnd/Menu/MenuFlowController.h"
#include "Game/FrontEnd/Menu/MenuTutorial.h"
#include "Game/FrontEnd/Menu/SmoothMover.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Host/Screen.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The title's hold until the tone completes, then the menu's shop button.
constexpr char kOpenShopTouches[] = "70 down 0 0.50 0.60\n220 up 0 0.50 0.60\n260 down 0 0.174 0.492\n266 up 0 0.174 0.492\n";
constexpr int kOpenShopFrames = 340;
// The flow's cycle takes 1.1 s; the glow picks a colour every half second; the bubble waits a
// quarter of a second before it types again.
constexpr int kMostFramesStill = 70;
constexpr int kMostFramesOneColour = 60;
constexpr int kMostFramesUntyped = 30;
// The shop's panel, its slots and the hint: at least this many draws a frame.
constexpr int kLeastDraws = 4;

double ThreadSeconds()
{
    timespec time;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

template <class T>
T* ComponentOf(const char* objectName)
{
    OrvexEngine::GameObject* object = GameSession::FindGameObject(objectName);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

bool Shown(OrvexEngine::GameObject* object) { return object != nullptr && object->get_activeInHierarchy(); }

bool SameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::vector<Color> PaletteOf(Game::ToneRamp* ramp)
{
    std::vector<Color> colours;
    for (int32_t i = 0; ramp != nullptr && i < ramp->palette->get_Count(); ++i)
        colours.push_back(ramp->palette->get_Item(i));
    return colours;
}

// What one frame showed and drew.
struct FrameState
{
    bool shopShown = false;
    Color glow;
    bool cycled = false;
    std::string hint;
    FrameWork work;
};

// The menu with its shop open: what the frames change and where the checks read it.
class OpenMenu
{
public:
    OrvexEngine::GameObject* shopPanel = nullptr;
    OrvexEngine::UI::Graphic* glow = nullptr;
    Transform* starA = nullptr;
    Transform* starB = nullptr;
    OrvexEngine::UI::Text* hintText = nullptr;
    Game::HintBubble* hint = nullptr;
    std::string error;

    static OpenMenu& Get()
    {
        static OpenMenu menu;
        return menu;
    }

    bool Usable(benchmark::State& state) const
    {
        if (!error.empty())
            state.SkipWithError(error.c_str());
        return error.empty();
    }

    FrameState Read() const
    {
        FrameState frame;
        frame.shopShown = Shown(shopPanel);
        frame.glow = glow->get_color();
        frame.hint = hintText->get_text()->ToUtf8();
        frame.work = FrameWorkOf(*GetGfxDevice());
        return frame;
    }

private:
    OpenMenu() { Start(); }

    void Start()
    {
        // The host's screen is 1136x640 points at two texels a point; at one the drawable is
        // 1136x640 texels.
        HostGetMainScreen()->scale = 1.0f;
        HostGetMainScreen()->nativeScale = 1.0;
        GameSession::Options options;
        options.firstScene = "Title";
        options.soundFollowsFrames = false;
        GameSession& session = GameSession::Start(options);
        std::string cause;
        if (!session.Play(kOpenShopTouches, kOpenShopFrames, &cause))
        {
            error = "the title did not open its shop: " + cause;
            return;
        }
        shopPanel = GameSession::FindGameObject("ShopPanel");
        auto* ramp = ComponentOf<Game::ToneRamp>("TitleGlow");
        auto* flow = ComponentOf<Game::MenuFlowController>("MenuFlow");
        // The bubble hides itself until shown: the tutorial holds it.
        auto* tutorial = ComponentOf<Game::MenuTutorial>("Shop");
        hint = tutorial != nullptr ? tutorial->hint1 : nullptr;
        if (ramp == nullptr || !ramp->completed)
            error = "the title's tone did not complete";
        else if (!Shown(shopPanel))
            error = "the menu's shop button did not open the shop";
        else if (flow == nullptr || hint == nullptr)
            error = "the title has no menu flow or no first hint";
        if (!error.empty())
        {
            session.Shoot("MenuFrame-opening");
            return;
        }
        glow = ramp->glow;
        starA = flow->moverA->get_transform();
        starB = flow->moverB->get_transform();
        hintText = hint->messageText;
        flow->StartCycle();
        hint->get_gameObject()->SetActive(true);
    }
};

// Before each of the game's frames: a typed-out hint is closed and opened, and types again.
class HintRetyper
{
public:
    explicit HintRetyper(Game::HintBubble* hint) : m_Hint(hint) {}

    void Keep()
    {
        if (m_Hint->typing)
            m_SawTyping = true;
        else if (m_SawTyping)
        {
            m_SawTyping = false;
            m_Hint->get_gameObject()->SetActive(false);
            m_Hint->get_gameObject()->SetActive(true);
        }
    }

private:
    Game::HintBubble* m_Hint;
    bool m_SawTyping = false;
};

// Empty when the frames did their work, else what the first that did not lacked.
std::string CheckFrames(const std::vector<FrameState>& frames)
{
    int still = 0, oneColour = 0, untyped = 0;
    for (size_t i = 1; i < frames.size(); ++i)
    {
        const FrameState& frame = frames[i];
        const FrameState& before = frames[i - 1];
        const std::string which = "timed frame " + std::to_string(i) + " ";
        if (!frame.shopShown)
            return which + "had the shop's panel hidden";
        still = frame.cycled ? 0 : still + 1;
        oneColour = SameColour(frame.glow, before.glow) ? oneColour + 1 : 0;
        untyped = frame.hint == before.hint ? untyped + 1 : 0;
        if (still > kMostFramesStill)
            return which + "had no cycle of the stars for " + std::to_string(still) + " frames";
        if (oneColour > kMostFramesOneColour)
            return which + "had the glow in one colour for " + std::to_string(oneColour) + " frames";
        if (untyped > kMostFramesUntyped)
            return which + "had the hint unchanged for " + std::to_string(untyped) + " frames";
        if (frame.work.drawCalls < kLeastDraws)
            return which + "drew " + std::to_string(frame.work.drawCalls) + " batches, fewer than the shop's";
    }
    return frames.size() < 2 ? "no frame was timed" : "";
}

// Texels of the frame's box (canvas units from the screen's centre, the canvas at 1136 x 640)
// that `test` accepts.
template <class Test>
int CountInBox(const GameSession::Frame& frame, float left, float bottom, float right, float top, Test test)
{
    const float perUnit = float(frame.width) / 1136.0f;
    int count = 0;
    for (int y = int((320.0f - top) * perUnit); y < int((320.0f - bottom) * perUnit); ++y)
        for (int x = int((568.0f + left) * perUnit); x < int((568.0f + right) * perUnit); ++x)
            if (FramePixels::Inside(frame, FramePixels::Pixel{x, y}) && test(FramePixels::ColourAt(frame, x, y)))
                ++count;
    return count;
}

// Empty when the shop and the hint show in the read-back frame.
std::string CheckReadBack(const GameSession::Frame& frame)
{
    if (frame.width != 1136 || frame.height != 640)
        return "the last frame was read back at " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
               ", not 1136x640";
    // The shop's panel is light over the dark screen; the hint bubble sits low, its text dark.
    const auto light = [](FramePixels::Rgb c) { return c.r + c.g + c.b > 300; };
    const auto dark = [](FramePixels::Rgb c) { return c.r + c.g + c.b < 200; };
    if (CountInBox(frame, -400, -100, 400, 200, light) < 20000)
        return "the shop's panel does not show in the last frame";
    if (CountInBox(frame, -260, -300, 260, -230, dark) < 50)
        return "the hint's text does not show in the last frame";
    return "";
}

// Runs the warm-up and the timed frames, each after `beforeFrame`, and checks their work;
// `cycled` tells whether the frame set the stars' targets.
template <class BeforeFrame, class Cycled>
void TimeFrames(benchmark::State& state, OpenMenu& menu, const char* shotName, BeforeFrame beforeFrame, Cycled cycled)
{
    GameSession& session = GameSession::Start();
    for (int i = 0; i < kWarmUpFrames; ++i)
    {
        beforeFrame();
        session.Step(1);
    }
    std::vector<FrameState> frames;
    frames.reserve(kMeasuredFrames);
    double wallSeconds = 0.0;
    for (auto _ : state)
    {
        GetGfxDevice()->ResetFrameStats();
        const auto wallStart = std::chrono::steady_clock::now();
        const double start = ThreadSeconds();
        beforeFrame();
        const bool ran = session.Step(1);
        state.SetIterationTime(ThreadSeconds() - start);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!ran)
            return state.SkipWithError("the menu stopped during the timed frames");
        frames.push_back(menu.Read());
        frames.back().cycled = cycled();
    }
    state.counters["wall_ms"] = frames.empty() ? 0.0 : 1000.0 * wallSeconds / double(frames.size());
    state.counters["last_frame_draws"] = frames.empty() ? 0 : frames.back().work.drawCalls;
    state.counters["last_frame_vertices"] = frames.empty() ? 0 : frames.back().work.vertices;
    std::string error = CheckFrames(frames);
    beforeFrame();
    if (error.empty())
        error = CheckReadBack(session.Shoot(shotName));
    if (!error.empty())
        state.SkipWithError(error.c_str());
}

bool gameScriptsRemoved = false;

void MenuFrame(benchmark::State& state)
{
    OpenMenu& menu = OpenMenu::Get();
    if (!menu.Usable(state))
        return;
    if (gameScriptsRemoved)
        return state.SkipWithError("the plain frame ran first and removed the game's scripts");
    HintRetyper retyper(menu.hint);
    // A cycle sets both stars moving toward their targets; on them, they stop the next frame.
    Game::SmoothMover* star = menu.starA->GetComponent<Game::SmoothMover>();
    TimeFrames(state, menu, "MenuFrame-last", [&retyper] { retyper.Keep(); }, [star] { return star->moving; });
}

// The game's own scripts; the engine's components, the canvas's graphics among them, stay.
void RemoveGameScripts()
{
    System::SZArray<OrvexEngine::MonoBehaviour*>* scripts = OrvexEngine::Object::FindObjectsOfType<OrvexEngine::MonoBehaviour>();
    for (int32_t i = 0; i < int32_t(scripts->Length()); ++i)
    {
        OrvexEngine::MonoBehaviour* script = scripts->At(i);
        auto* object = reinterpret_cast<XelcorObject*>(script);
        if (OrvexEngine::Object::op_Implicit(script) && object->klass->image->name == GameScripts::kGameAssemblyName)
            OrvexEngine::Object::DestroyImmediate(script);
    }
    gameScriptsRemoved = true;
}

// The plain loop: what the flow's cycle, the tone's palette and the bubble's typing do to the
// canvas, at their own rates: the stars put on their targets once a cycle, the glow eased toward
// a colour of the palette changed every half second, the hint's text grown one character per
// 0.03 s and started again.
class PlainMenu
{
public:
    PlainMenu(OpenMenu& menu, std::vector<Color> colours)
        : m_Menu(menu), m_Line(menu.hintText->get_text()->ToUtf8()), m_Colours(std::move(colours)),
          m_TargetA(menu.starA->get_position()), m_TargetB(menu.starB->get_position())
    {
    }

    void Step()
    {
        ++m_Frame;
        if (Cycled())
        {
            m_Menu.starA->set_position(m_TargetA);
            m_Menu.starB->set_position(m_TargetB);
        }
        const Color toward = m_Colours[size_t(m_Frame / kColourFrames) % m_Colours.size()];
        m_Menu.glow->set_color(Color::Lerp(m_Menu.glow->get_color(), toward, kGlowEase));
        if (m_Frame % kCharacterFrames == 0)
        {
            m_Typed = m_Typed >= m_Line.size() ? 1 : m_Typed + 1;
            m_Menu.hintText->set_text(System::String::FromUtf8(m_Line.substr(0, m_Typed).c_str()));
        }
    }

    bool Cycled() const { return m_Frame % kCycleFrames == 0; }

private:
    static constexpr int kColourFrames = 30;
    static constexpr int kCycleFrames = 66;
    static constexpr int kCharacterFrames = 2;
    static constexpr float kGlowEase = 0.05f;

    OpenMenu& m_Menu;
    std::string m_Line;
    std::vector<Color> m_Colours;
    Vector3 m_TargetA;
    Vector3 m_TargetB;
    int m_Frame = 0;
    size_t m_Typed = 0;
};

void PlainMenuFrame(benchmark::State& state)
{
    OpenMenu& menu = OpenMenu::Get();
    if (!menu.Usable(state))
        return;
    std::vector<Color> colours = PaletteOf(ComponentOf<Game::ToneRamp>("TitleGlow"));
    if (colours.empty())
        return state.SkipWithError("the tone's glow has no palette");
    if (!gameScriptsRemoved)
        RemoveGameScripts();
    PlainMenu plain(menu, std::move(colours));
    TimeFrames(state, menu, "PlainMenuFrame-last", [&plain] { plain.Step(); }, [&plain] { return plain.Cycled(); });
}

void PeerGodot3MenuFrame(benchmark::State& state)
{
    if (!Godot3UnderXvfbInstalled(state))
        return;
    const std::string folder = std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/MenuFrame";
    for (auto _ : state)
    {
        const std::optional<std::string> transcript =
            RunBenchmarkPeer(Godot3UnderXvfbCommand(folder, "menu_bench.gd", "1136x640", "", "--fixed-fps 60 "));
        const double frameNanoseconds = transcript ? ReadBenchmarkPeerNumber(*transcript, "PEER_FRAME_NS", -1.0) : -1.0;
        const long long icons = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_ICONS", -1) : -1;
        const long long labelChanges = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_LABEL_CHANGES", -1) : -1;
        if (frameNanoseconds <= 0.0 || icons != 32 || labelChanges < 3 * kMeasuredFrames)
        {
            std::fprintf(stderr, "%s", transcript ? transcript->c_str() : "");
            return state.SkipWithError("godot3 ran but reported no frame time, not 32 icons or too few label changes");
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
    }
    state.counters["frames"] = kMeasuredFrames;
}
}  // namespace

BENCHMARK(MenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PeerGodot3MenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    // On one core llvmpipe would rasterise on the calling thread; with threads of its own the
    // main thread's time is the engine's and the game's, as it is on a device with a GPU.
    setenv("LP_NUM_THREADS", "2", 0);
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "MenuFrameBenchmark");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    GameSession::ShutDown();
    std::error_code ignored;
    std::filesystem::remove_all(TestRunRootFolder(), ignored);
    return 0;
}
