// The game's menu frame: the title scene the data builder writes from the game's content, played
// in process by the player's start-up (Tests/Game/GameSession.h), headless at 1136x640 on Mesa's
// llvmpipe (the host's screen at one texel a point), each frame 1/60 s of game time. The figure is
// the main thread's CPU time per frame (CLOCK_THREAD_CPUTIME_ID; llvmpipe rasterises on two
// threads of its own, LP_NUM_THREADS, which are not in it), over 600 timed frames after a warm-up
// of 60.
//
// The title opens as the game returns to it: a finger holds the screen until the rising tone
// completes and the menu opens, and a tap on the shop button opens the shop. Then, as the menu's
// tutorial runs: the flow's cycle sends the menu's two stars to their targets every 1.1 s (started
// as the tutorial starts it), the tone's glow keeps picking its colours, and the first hint bubble
// types its line, typed again (the bubble closed and opened) as soon as it is typed out.
//
// Baseline in the same run, after the game's frames: the engine's plain frame of the same canvas.
// Every game script is removed (the engine's own components, the canvas's images and texts among
// them, stay), and one plain native loop does what the scripts did to the canvas each frame: the
// glow eased toward colours of the same palette at the same interval, the two stars put on their
// targets once a cycle, the hint's text grown one character per 0.03 s and started again.
// Target: the game's frame within 1.3x the plain frame.
//
// The peer is Godot 3 (godot3 under xvfb-run at --fixed-fps 60, as the other peers run): a
// Control scene of the same panels, 32 TextureRect icons in the shop's grid, three Labels changing
// every frame and a glow tweened through its palette (Benchmarks/Peers/MenuFrame). It times its
// frames on the clock, llvmpipe's rasterising included; the game's frames on the clock are beside
// their figure as "wall_ms". Installed only when asked (ORVEX_INSTALL_BENCHMARK_PEERS=1). Target:
// the game's frame at most half the peer's.
//
// Then the world map, loaded as the menu leaves for it and opened by its button, shown whole: its
// 21 nodes and 46 connectors, every node counting down (the map's steps go on a frame apart, so
// every label changes every frame), the map's own pawn walking between two nodes, and the
// backdrop's tone ramp glowing through its palette. Its plain frame writes the same labels, eases
// the pawn along the same legs and the glow toward the same palette, without the game's scripts;
// its peer (Benchmarks/Peers/MapFrame) is a Control scene of 21 TextureButtons, 45 Line2D
// connectors, a moving Sprite pawn and 21 Labels changing every frame. The same targets hold.
//
// Every timed menu frame must have the shop's panel up, the hint's text changed within the bubble's
// reopening time, a cycle of the stars within 70 frames and the glow's colour changed within two
// of its intervals, and must have drawn at least the canvas's batches of the shop (the device's frame
// statistics); the frame after the last timed one is read back, and the shop's panel and the hint
// must show there; every timed map frame must show all its nodes and connectors, change its labels
// and move its pawn, and the read-back frame must show the countdowns over the nodes. Otherwise
// the benchmark reports an error instead of a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Benchmarks/BenchmarkPeers.h"
#include "Benchmarks/GameFrameTiming.h"
#include "Benchmarks/FrameWorkCheck.h"
#include "Game/FrontEnd/Effects/ToneRamp.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/HintBubble.h"
#include "Game/FrontEnd/Menu/MenuFlowController.h"
#include "Game/FrontEnd/Menu/MenuTutorial.h"
#include "Game/FrontEnd/Map/MapFade.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapMarker.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/Map/MapScreenController.h"
#include "Game/FrontEnd/Menu/SmoothMover.h"
#include "Game/FrontEnd/Panels/MarkerMover.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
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

// The session the menu and the map run in, started on the title as the game returns to it.
GameSession& MenuSession()
{
    // The session's screen is 1136x640 points at one texel a point (its default scale).
    GameSession::Options options;
    options.firstScene = "Title";
    options.soundFollowsFrames = false;
    return GameSession::Start(options);
}

// What one frame of the menu showed and drew.
struct MenuState
{
    bool shopShown = false;
    Color glow;
    bool cycled = false;
    std::string hint;
    FrameWork work;
};

// Empty when the frames did their work, else what the first that did not lacked.
std::string CheckMenuFrames(const std::vector<MenuState>& frames)
{
    int still = 0, oneColour = 0, untyped = 0;
    for (size_t i = 1; i < frames.size(); ++i)
    {
        const MenuState& frame = frames[i];
        const MenuState& before = frames[i - 1];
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
std::string CheckMenuReadBack(const GameSession::Frame& frame)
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

// The menu with its shop open: what the frames change and where the checks read it.
class OpenMenu
{
public:
    using Frame = MenuState;

    OrvexEngine::GameObject* shopPanel = nullptr;
    OrvexEngine::UI::Graphic* glow = nullptr;
    Transform* starA = nullptr;
    Transform* starB = nullptr;
    OrvexEngine::UI::Text* hintText = nullptr;
    Game::HintBubble* hint = nullptr;
    // Whether the frame set the stars' targets, as the frame's kind of work tells.
    std::function<bool()> cycled;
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

    static std::string CheckFrames(const std::vector<MenuState>& frames) { return CheckMenuFrames(frames); }
    std::string CheckReadBack(const GameSession::Frame& frame) const { return CheckMenuReadBack(frame); }

    MenuState Read() const
    {
        MenuState frame;
        frame.cycled = cycled();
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
        GameSession& session = MenuSession();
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

// Runs the warm-up and the timed frames, each after `beforeFrame`, and checks their work with
// the screen's checks of its frames and of the read-back frame.
template <class Screen, class BeforeFrame>
void TimeFrames(benchmark::State& state, Screen& screen, const char* shotName, BeforeFrame beforeFrame)
{
    std::vector<typename Screen::Frame> frames;
    frames.reserve(kMeasuredFrames);
    if (!GameFrameTiming::TimeFrames(state, kWarmUpFrames, frames, beforeFrame, [&screen] { return screen.Read(); }))
        return;
    state.counters["last_frame_draws"] = frames.empty() ? 0 : frames.back().work.drawCalls;
    state.counters["last_frame_vertices"] = frames.empty() ? 0 : frames.back().work.vertices;
    GameFrameTiming::CheckTimedFrames(state, Screen::CheckFrames(frames), beforeFrame, shotName,
                                      [&screen](const GameSession::Frame& last) { return screen.CheckReadBack(last); });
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
    menu.cycled = [star] { return star->moving; };
    TimeFrames(state, menu, "MenuFrame-last", [&retyper] { retyper.Keep(); });
}

// The game's own scripts; the engine's components, the canvas's graphics among them, stay.
void RemoveGameScripts()
{
    GameFrameTiming::RemoveGameScripts(false);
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
    {
        RemoveGameScripts();
        gameScriptsRemoved = true;
    }
    PlainMenu plain(menu, std::move(colours));
    menu.cycled = [&plain] { return plain.Cycled(); };
    TimeFrames(state, menu, "PlainMenuFrame-last", [&plain] { plain.Step(); });
}

// The map screen, opened and shown whole: every node and connector, each node counting down
// (its label changing every frame as the map's steps go on), the map's own pawn walking between
// two nodes, and the backdrop's tone ramp glowing through its palette.
constexpr int kMapNodes = 21;
constexpr int kMapConnectors = 46;
constexpr long kMapIntroFrames = 150;
// The countdowns run from 99 to 10 and start again (the steps wound back), so that none ends and
// every label changes every frame.
constexpr int32_t kCountdownLength = 99;
constexpr int32_t kCountdownSteps = 90;
constexpr int kMostFramesWithoutWalking = 2;
// The nodes the pawn walks between: two of the first column, one leg each way.
constexpr int32_t kWalkFrom = 1;
constexpr int32_t kWalkTo = 6;

// What one frame of the map showed and drew.
struct MapState
{
    int nodesShown = 0;
    int connectorsShown = 0;
    std::string firstLabel;
    OrvexEngine::Vector2 pawn;
    Color glow;
    FrameWork work;
};

std::string CheckMapFrames(const std::vector<MapState>& frames)
{
    int unwalked = 0, oneColour = 0;
    for (size_t i = 1; i < frames.size(); ++i)
    {
        const MapState& frame = frames[i];
        const MapState& before = frames[i - 1];
        const std::string which = "timed frame " + std::to_string(i) + " ";
        if (frame.nodesShown != kMapNodes || frame.connectorsShown != kMapConnectors)
            return which + "showed " + std::to_string(frame.nodesShown) + " nodes and " + std::to_string(frame.connectorsShown) +
                   " connectors, not 21 and 46";
        if (frame.firstLabel == before.firstLabel)
            return which + "left the countdown labels unchanged";
        unwalked = frame.pawn.x == before.pawn.x && frame.pawn.y == before.pawn.y ? unwalked + 1 : 0;
        oneColour = SameColour(frame.glow, before.glow) ? oneColour + 1 : 0;
        if (unwalked > kMostFramesWithoutWalking)
            return which + "had the pawn still for " + std::to_string(unwalked) + " frames";
        if (oneColour > kMostFramesOneColour)
            return which + "had the backdrop's glow in one colour for " + std::to_string(oneColour) + " frames";
        if (frame.work.drawCalls < kLeastDraws)
            return which + "drew " + std::to_string(frame.work.drawCalls) + " batches";
    }
    return frames.size() < 2 ? "no frame was timed" : "";
}

class OpenMap
{
public:
    using Frame = MapState;

    // The nodes' scripts, for the game's steps; the plain frame reads their objects and rects.
    std::vector<Game::MapNode*> nodes;
    std::vector<OrvexEngine::GameObject*> nodeObjects;
    std::vector<OrvexEngine::RectTransform*> nodeRects;
    std::vector<OrvexEngine::UI::Text*> labels;
    std::vector<OrvexEngine::GameObject*> connectors;
    Game::MapProgressStore* store = nullptr;
    int32_t firstStep = 0;
    OrvexEngine::RectTransform* pawn = nullptr;
    Game::MarkerMover* pawnMover = nullptr;
    OrvexEngine::UI::Graphic* glow = nullptr;
    OrvexEngine::Vector2 walkFrom;
    OrvexEngine::Vector2 walkTo;
    std::string error;

    static OpenMap& Get()
    {
        static OpenMap map;
        return map;
    }

    bool Usable(benchmark::State& state) const
    {
        if (!error.empty())
            state.SkipWithError(error.c_str());
        return error.empty();
    }

    static std::string CheckFrames(const std::vector<MapState>& frames) { return CheckMapFrames(frames); }

    MapState Read() const
    {
        MapState frame;
        for (OrvexEngine::GameObject* node : nodeObjects)
            frame.nodesShown += Shown(node) ? 1 : 0;
        for (OrvexEngine::GameObject* connector : connectors)
            frame.connectorsShown += Shown(connector) ? 1 : 0;
        frame.firstLabel = labels.front()->get_text()->ToUtf8();
        frame.pawn = pawn->get_anchoredPosition();
        frame.glow = glow->get_color();
        frame.work = FrameWorkOf(*GetGfxDevice());
        return frame;
    }

    // Empty when the nodes' labels and the connectors show in the read-back frame: light texels
    // in most node boxes (the labels over the counting nodes) and along the connectors.
    std::string CheckReadBack(const GameSession::Frame& frame) const
    {
        if (frame.width != 1136 || frame.height != 640)
            return "the last frame was read back at " + std::to_string(frame.width) + "x" + std::to_string(frame.height);
        const auto light = [](FramePixels::Rgb c) { return c.r + c.g + c.b > 450; };
        int labelled = 0;
        for (OrvexEngine::RectTransform* node : nodeRects)
        {
            const OrvexEngine::Vector2 at = node->get_anchoredPosition();
            labelled += CountInBox(frame, at.x - 24, at.y - 24, at.x + 24, at.y + 24, light) >= 10 ? 1 : 0;
        }
        if (labelled < kMapNodes - 2)
            return "only " + std::to_string(labelled) + " of the 21 nodes show their countdown in the last frame";
        return "";
    }

private:
    OpenMap() { Start(); }

    void Start()
    {
        GameSession& session = MenuSession();
        // Left as the menu leaves for the next scene: the scene changed, no return to the menu.
        if (Game::GameDataManager* data = Game::GameDataManager::instance)
        {
            data->sceneChangeFlag = true;
            data->menuReturnFlag = false;
        }
        OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8(Game::Names::kMapScene));
        // The opening button at the screen's centre starts the intro, which reveals the neighbours.
        if (!session.Step(3) || !session.Play("1 down 0 0.5 0.5\n3 up 0 0.5 0.5\n", kMapIntroFrames))
        {
            error = "the map did not open";
            return;
        }
        auto* graph = ComponentOf<Game::MapGraph>("Board");
        store = ComponentOf<Game::MapProgressStore>("MapScreen");
        auto* screen = ComponentOf<Game::MapScreenController>("MapScreen");
        auto* marker = ComponentOf<Game::MapMarker>("MapMarker");
        OrvexEngine::GameObject* connectorGroup = GameSession::FindGameObject("Connectors");
        if (graph == nullptr || graph->NodeCount() != kMapNodes || store == nullptr || screen == nullptr || marker == nullptr ||
            connectorGroup == nullptr)
        {
            error = "the map has no graph of 21 nodes, no store, screen, map marker or connectors";
            return;
        }
        ShowEveryNode(graph);
        ShowEveryConnector(connectorGroup->get_transform());
        auto* ramp = ComponentOf<Game::ToneRamp>("ToneGlow");
        if (ramp == nullptr)
        {
            error = "the map has no tone ramp on its backdrop";
            return;
        }
        glow = ramp->glow;
        // The map's own pawn, its arrivals unreported, so that the walk opens no stage.
        pawn = marker->pawn;
        pawnMover = marker->pawnMover;
        pawn->get_gameObject()->SetActive(true);
        pawnMover->reportBlocked = true;
        walkFrom = graph->PositionOf(kWalkFrom);
        walkTo = graph->PositionOf(kWalkTo);
        pawn->set_anchoredPosition(walkFrom);
        // The mover takes its rect when it starts, on the next frame.
        if (!session.Step(1))
            error = "the map stopped as its pawn was shown";
        else if (connectors.size() != size_t(kMapConnectors))
            error = "the map has " + std::to_string(connectors.size()) + " connectors, not 46";
    }

    void ShowEveryNode(Game::MapGraph* graph)
    {
        firstStep = store->stepCounter;
        for (int32_t i = 0; i < kMapNodes; ++i)
        {
            Game::MapNode* node = graph->NodeAt(i);
            node->get_gameObject()->SetActive(true);
            node->countdownLength = kCountdownLength;
            store->AddCountdown(i);
            node->StartCountdown();
            nodes.push_back(node);
            nodeObjects.push_back(node->get_gameObject());
            nodeRects.push_back(reinterpret_cast<OrvexEngine::RectTransform*>(node->get_transform()));
            labels.push_back(node->countLabel);
        }
    }

    void ShowEveryConnector(Transform* group)
    {
        for (int32_t i = 0; i < group->get_childCount(); ++i)
        {
            OrvexEngine::GameObject* connector = group->GetChild(i)->get_gameObject();
            connector->SetActive(true);
            if (auto* fade = connector->GetComponent<Game::MapFade>())
                fade->value = 1.0f;
            connectors.push_back(connector);
        }
    }
};

bool mapScriptsRemoved = false;

// Before each of the map's frames: a step of the map (every countdown refreshed), and the pawn
// sent back the other way once it has arrived.
void StepTheMap(OpenMap& map, bool& towardTo)
{
    if (++map.store->stepCounter >= map.firstStep + kCountdownSteps)
        map.store->stepCounter = map.firstStep;
    for (Game::MapNode* node : map.nodes)
        node->RefreshCountdown();
    Game::MarkerMover* mover = map.pawnMover;
    if (!mover->movingX && !mover->movingY)
    {
        const OrvexEngine::Vector2 goal = towardTo ? map.walkTo : map.walkFrom;
        towardTo = !towardTo;
        mover->MoveTo(goal.x, goal.y);
    }
}

void MapFrame(benchmark::State& state)
{
    OpenMap& map = OpenMap::Get();
    if (!map.Usable(state))
        return;
    if (mapScriptsRemoved)
        return state.SkipWithError("the plain map frame ran first and removed the game's scripts");
    bool towardTo = true;
    TimeFrames(state, map, "MapFrame-last", [&map, &towardTo] { StepTheMap(map, towardTo); });
}

// The plain loop: what the map's step, the pawn's walk and the tone ramp do to the canvas: every
// label's count written, the pawn eased along its two legs at the mover's rate, the glow eased
// toward a colour of the palette changed every second.
class PlainMap
{
public:
    PlainMap(OpenMap& map, std::vector<Color> colours, float pawnSpeed)
        : m_Map(map), m_Colours(std::move(colours)), m_PawnEase(pawnSpeed * kFrameSeconds)
    {
    }

    void Step()
    {
        ++m_Frame;
        for (OrvexEngine::UI::Text* label : m_Map.labels)
            label->set_text(System::String::FromUtf8(std::to_string(kCountdownLength - m_Frame % kCountdownSteps).c_str()));
        WalkPawn();
        const Color toward = m_Colours[size_t(m_Frame / kColourFrames) % m_Colours.size()];
        m_Map.glow->set_color(Color::Lerp(m_Map.glow->get_color(), toward, kGlowEase));
    }

private:
    static constexpr int kColourFrames = 60;
    static constexpr float kGlowEase = 1.0f / 60.0f;
    static constexpr float kArrival = 0.5f;

    // One leg at a time, across and then up or down, as the mover walks it.
    void WalkPawn()
    {
        const OrvexEngine::Vector2 goal = m_TowardTo ? m_Map.walkTo : m_Map.walkFrom;
        OrvexEngine::Vector2 at = m_Map.pawn->get_anchoredPosition();
        if (std::abs(at.x - goal.x) > kArrival)
            at.x += (goal.x - at.x) * m_PawnEase;
        else if (std::abs(at.y - goal.y) > kArrival)
            at.y += (goal.y - at.y) * m_PawnEase;
        else
        {
            at = goal;
            m_TowardTo = !m_TowardTo;
        }
        m_Map.pawn->set_anchoredPosition(at);
    }

    OpenMap& m_Map;
    std::vector<Color> m_Colours;
    float m_PawnEase;
    int m_Frame = 0;
    bool m_TowardTo = true;
};

void PlainMapFrame(benchmark::State& state)
{
    OpenMap& map = OpenMap::Get();
    if (!map.Usable(state))
        return;
    std::vector<Color> colours;
    float pawnSpeed = 0.0f;
    if (!mapScriptsRemoved)
    {
        colours = PaletteOf(ComponentOf<Game::ToneRamp>("ToneGlow"));
        pawnSpeed = map.pawnMover->speed;
        RemoveGameScripts();
        mapScriptsRemoved = true;
    }
    if (colours.empty() || pawnSpeed <= 0.0f)
        return state.SkipWithError("the map's tone has no palette or its pawn no speed");
    PlainMap plain(map, std::move(colours), pawnSpeed);
    TimeFrames(state, map, "PlainMapFrame-last", [&plain] { plain.Step(); });
}

// The peer's frame from its project folder's script, with its count of what it shows (`shownKey`,
// which must be `shown`) and of the label changes it made (at least `leastLabelChanges`).
void TimePeerFrame(benchmark::State& state, const char* project, const char* script, const char* shownKey, long long shown,
                   long long leastLabelChanges)
{
    if (!Godot3UnderXvfbInstalled(state))
        return;
    const std::string folder = std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/" + project;
    for (auto _ : state)
    {
        const std::optional<std::string> transcript =
            RunBenchmarkPeer(Godot3UnderXvfbCommand(folder, script, "1136x640", "", "--fixed-fps 60 "));
        const double frameNanoseconds = transcript ? ReadBenchmarkPeerNumber(*transcript, "PEER_FRAME_NS", -1.0) : -1.0;
        const long long counted = transcript ? ReadBenchmarkPeerValue(*transcript, shownKey, -1) : -1;
        const long long labelChanges = transcript ? ReadBenchmarkPeerValue(*transcript, "PEER_LABEL_CHANGES", -1) : -1;
        if (frameNanoseconds <= 0.0 || counted != shown || labelChanges < leastLabelChanges)
        {
            std::fprintf(stderr, "%s", transcript ? transcript->c_str() : "");
            return state.SkipWithError("godot3 ran but reported no frame time, not all its nodes or too few label changes");
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
    }
    state.counters["frames"] = kMeasuredFrames;
}

// 32 icons, three labels changing every frame.
void PeerGodot3MenuFrame(benchmark::State& state)
{
    TimePeerFrame(state, "MenuFrame", "menu_bench.gd", "PEER_ICONS", 32, 3 * kMeasuredFrames);
}

// 21 buttons and 45 lines, 21 labels changing every frame.
void PeerGodot3MapFrame(benchmark::State& state)
{
    TimePeerFrame(state, "MapFrame", "map_bench.gd", "PEER_NODES", 21 + 45, 21 * kMeasuredFrames);
}
}  // namespace

BENCHMARK(MenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(MapFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PlainMapFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kMeasuredFrames);
BENCHMARK(PeerGodot3MenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(PeerGodot3MapFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) { return GameFrameTiming::RunGameFrameBenchmarks(argc, argv, "MenuFrameBenchmark"); }
