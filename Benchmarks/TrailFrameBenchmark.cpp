// The ribbon trail's mesh rebuild: a RibbonTrail (Game/Gameplay/Effects/RibbonTrail.h) full to its
// 60 points at 4 subdivisions, in the level scene the data builder writes from the game's content
// (the build list's "Level"), played in process by the player's start-up (Tests/Game/GameSession.h),
// headless at 1136x640 on Mesa's llvmpipe. The trail's owner, a 3D body thrown fast enough for a
// trail, is led once round a circle about the ship, a point a frame, until the trail holds all the
// points it records and shows all it has smoothed. The figure is the main thread's CPU time
// (CLOCK_THREAD_CPUTIME_ID) of one of the trail's frames, its Update called directly 600 times
// after a warm-up of 60: with every point recorded, a frame is its mesh's rebuild (new vertex,
// colour, texture-coordinate and triangle arrays, allocated every drawn frame and sized to what is
// shown, and the mesh cleared and given them). The bytes of those arrays are reported as
// "arrays_bytes_per_frame"; the plain loop allocates none.
//
// Baseline in the same run: a plain native loop writing the same strip, from the same smoothed
// points with the same camera-facing widths and colours, into arrays allocated once, and handing
// them to a mesh of its own (with the same material) without clearing it; its triangles, which do
// not change, are set once. Target: the trail's frame within 1.5x the plain loop's.
//
// Every timed call must leave the trail full and shown, and the mesh with its strip; a frame is
// then drawn and read back, and the ribbon must show along its points there (it is drawn in
// magenta), with the frame's vertices at least the strip's. Otherwise the benchmark reports an
// error instead of a time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Benchmarks/FrameWorkCheck.h"
#include "Benchmarks/GameFrameTiming.h"
#include "Game/Gameplay/Effects/RibbonTrail.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
using GameFrameTiming::Text;
using OrvexEngine::Color;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr int kWarmUpCalls = 60;
constexpr int kMeasuredCalls = 600;
constexpr int kSubdivisions = 4;
// The owner's circle about the ship: a step a little longer than the trail's segment, so that
// every frame records a point.
constexpr float kCircleRadius = 5.5f;
constexpr float kStep = 0.6f;
constexpr int kMostFillFrames = 300;
constexpr float kWidth = 0.6f;
const Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

bool IsMagenta(FramePixels::Rgb c) { return c.r > 150 && c.b > 150 && c.g < 90; }

class FullTrail
{
public:
    Game::RibbonTrail* trail = nullptr;
    OrvexEngine::GameObject* owner = nullptr;
    std::string error;

    static FullTrail& Get()
    {
        static FullTrail full;
        return full;
    }

    bool Usable(benchmark::State& state) const
    {
        if (!error.empty())
            state.SkipWithError(error.c_str());
        return error.empty();
    }

    int32_t Shown() const { return trail->shownCount; }
    bool Full() const
    {
        return trail->pointCount == Game::RibbonTrail::kRecordLimit && trail->shownCount == trail->smoothCount && trail->smoothCount > 0;
    }

private:
    FullTrail() { Start(); }

    void Start()
    {
        GameSession::Options options;
        options.firstScene = "Level";
        options.soundFollowsFrames = false;
        GameSession& session = GameSession::Start(options);
        OrvexEngine::GameObject* ship = OrvexEngine::GameObject::FindGameObjectWithTag(Text(Game::Names::kShipTag));
        auto* shipSprite = ship != nullptr ? ship->GetComponentInChildren<OrvexEngine::Renderer>() : nullptr;
        if (shipSprite == nullptr)
        {
            error = "the level has no ship with a renderer";
            return;
        }
        m_Centre = ship->get_transform()->get_position();
        owner = xelcor::New<OrvexEngine::GameObject>(Text("TrailOwner"));
        owner->get_transform()->set_position(At(0));
        auto* body = owner->AddComponent<OrvexEngine::Rigidbody>();
        body->set_isKinematic(true);
        body->set_velocity(Vector3{20.0f, 0.0f, 0.0f});
        trail = owner->AddComponent<Game::RibbonTrail>();
        trail->sourceMaterial = shipSprite->get_material();
        trail->subdivisions = kSubdivisions;
        trail->colors = System::SZArray<Color>::New(2);
        trail->colors->Set(0, kMagenta);
        trail->colors->Set(1, kMagenta);
        trail->widths = System::SZArray<float>::New(2);
        trail->widths->Set(0, kWidth);
        trail->widths->Set(1, kWidth);
        for (int frame = 1; frame <= kMostFillFrames && !Full(); ++frame)
        {
            owner->get_transform()->set_position(At(frame));
            if (!session.Step(1))
            {
                error = "the level stopped while the trail filled";
                return;
            }
        }
        if (!Full())
            error = "the trail did not fill: " + std::to_string(trail->pointCount) + " points, " + std::to_string(trail->shownCount) +
                    " of " + std::to_string(trail->smoothCount) + " shown";
    }

    Vector3 At(int frame) const
    {
        const float angle = float(frame) * kStep / kCircleRadius;
        return Vector3{m_Centre.x + kCircleRadius * std::cos(angle), m_Centre.y + kCircleRadius * std::sin(angle), m_Centre.z};
    }

    Vector3 m_Centre;
};

// Empty when a drawn frame shows the strip along the trail's points and drew its vertices.
std::string CheckDrawnFrame(GameSession& session, const FullTrail& full, int32_t stripVertices, const char* shotName)
{
    GetGfxDevice()->ResetFrameStats();
    const GameSession::Frame frame = session.Shoot(shotName);
    const FrameWork work = FrameWorkOf(*GetGfxDevice());
    if (work.vertices < stripVertices)
        return "the drawn frame had " + std::to_string(work.vertices) + " vertices, fewer than the strip's " + std::to_string(stripVertices);
    if (frame.width != 1136 || frame.height != 640)
        return "the frame was read back at " + std::to_string(frame.width) + "x" + std::to_string(frame.height);
    int checked = 0, shown = 0;
    const Vector3* points = full.trail->smoothPoints->Data();
    for (int32_t i = 0; i < full.trail->smoothCount; i += 8)
    {
        const FramePixels::Pixel at = FramePixels::Projected(frame, points[i]);
        if (!FramePixels::Inside(frame, at))
            continue;
        ++checked;
        shown += FramePixels::CountAround(frame, at, 4, [&](int x, int y) { return IsMagenta(FramePixels::ColourAt(frame, x, y)); }) >= 4
                     ? 1
                     : 0;
    }
    if (checked == 0 || shown * 4 < checked * 3)
        return "the ribbon shows at " + std::to_string(shown) + " of " + std::to_string(checked) + " of its points in the frame";
    return "";
}

void TrailRebuild(benchmark::State& state)
{
    FullTrail& full = FullTrail::Get();
    if (!full.Usable(state))
        return;
    for (int i = 0; i < kWarmUpCalls; ++i)
        full.trail->Update();
    std::string error;
    for (auto _ : state)
    {
        const double start = GameFrameTiming::ThreadSeconds();
        full.trail->Update();
        state.SetIterationTime(GameFrameTiming::ThreadSeconds() - start);
        if (error.empty() && !full.Full())
            error = "a timed call left the trail " + std::to_string(full.trail->shownCount) + " of " +
                    std::to_string(full.trail->smoothCount) + " shown";
    }
    const int32_t n = full.Shown();
    state.counters["strip_vertices"] = 2 * n;
    state.counters["arrays_bytes_per_frame"] =
        double(2 * n) * (sizeof(Vector3) + sizeof(Vector2) + sizeof(Color)) + double(6 * n - 6) * sizeof(int32_t);
    if (error.empty())
        error = CheckDrawnFrame(GameSession::Start(), full, 2 * n, "TrailRebuild-last");
    if (!error.empty())
        state.SkipWithError(error.c_str());
}

// The plain loop's strip: the same smoothed points, widths and colours, written into arrays
// allocated once and handed to a mesh of its own.
class PlainStrip
{
public:
    explicit PlainStrip(FullTrail& full)
        : m_Full(full), m_Count(full.Shown()), m_Vertices(System::SZArray<Vector3>::New(2 * m_Count)),
          m_Uvs(System::SZArray<Vector2>::New(2 * m_Count)), m_Colours(System::SZArray<Color>::New(2 * m_Count))
    {
        m_Object = xelcor::New<OrvexEngine::GameObject>(Text("PlainStrip"));
        m_Mesh = m_Object->AddComponent<OrvexEngine::MeshFilter>()->get_mesh();
        m_Object->AddComponent<OrvexEngine::MeshRenderer>()->set_material(full.trail->ribbonMaterial);
        Write();
        auto* triangles = System::SZArray<int32_t>::New(6 * m_Count - 6);
        for (int32_t i = 1; i < m_Count; ++i)
        {
            int32_t* quad = triangles->Data() + 6 * (i - 1);
            const int32_t corner = 2 * i;
            quad[0] = corner - 2;
            quad[1] = corner - 1;
            quad[2] = corner;
            quad[3] = corner;
            quad[4] = corner - 1;
            quad[5] = corner + 1;
        }
        m_Mesh->set_triangles(triangles);
        // The trail and its ribbon stay off while the plain strip stands in for them.
        full.trail->set_enabled(false);
        full.trail->ribbonObject->GetComponent<OrvexEngine::Renderer>()->set_enabled(false);
    }

    void Write()
    {
        Game::RibbonTrail* trail = m_Full.trail;
        const Vector3 camera = OrvexEngine::Camera::get_main()->get_transform()->get_position();
        const Vector3* smoothed = trail->smoothPoints->Data();
        const int32_t n = m_Count;
        Vector3* vertices = m_Vertices->Data();
        Vector2* uvs = m_Uvs->Data();
        Color* colours = m_Colours->Data();
        for (int32_t i = 0; i < n; ++i)
        {
            const Vector3 p = smoothed[i];
            const float t = float(i) / float(n - 1);
            const Color colour = Color::Lerp(trail->colors->Get(1), trail->colors->Get(0), t);
            const float halfWidth = OrvexEngine::Mathf::Lerp(trail->widths->Get(1), trail->widths->Get(0), t) * 0.5f;
            const Vector3 tangent = i == n - 1 ? Vector3::op_Subtraction(p, smoothed[i - 1]) : Vector3::op_Subtraction(smoothed[i + 1], p);
            const Vector3 across = Vector3::Normalize(Vector3::Cross(tangent, Vector3::op_Subtraction(camera, p)));
            vertices[2 * i] = Vector3::op_Addition(p, Vector3::op_Multiply(across, halfWidth));
            vertices[2 * i + 1] = Vector3::op_Subtraction(p, Vector3::op_Multiply(across, halfWidth));
            colours[2 * i] = colour;
            colours[2 * i + 1] = colour;
            uvs[2 * i] = Vector2{t, 0.0f};
            uvs[2 * i + 1] = Vector2{t, 1.0f};
        }
        m_Mesh->set_vertices(m_Vertices);
        m_Mesh->set_colors(m_Colours);
        m_Mesh->set_uv(m_Uvs);
    }

    int32_t Count() const { return m_Count; }

private:
    FullTrail& m_Full;
    int32_t m_Count;
    System::SZArray<Vector3>* m_Vertices;
    System::SZArray<Vector2>* m_Uvs;
    System::SZArray<Color>* m_Colours;
    OrvexEngine::GameObject* m_Object = nullptr;
    OrvexEngine::Mesh* m_Mesh = nullptr;
};

void PlainStripRebuild(benchmark::State& state)
{
    FullTrail& full = FullTrail::Get();
    if (!full.Usable(state))
        return;
    if (!full.Full())
        return state.SkipWithError("the trail is not full");
    PlainStrip plain(full);
    for (int i = 0; i < kWarmUpCalls; ++i)
        plain.Write();
    for (auto _ : state)
    {
        const double start = GameFrameTiming::ThreadSeconds();
        plain.Write();
        state.SetIterationTime(GameFrameTiming::ThreadSeconds() - start);
    }
    state.counters["strip_vertices"] = 2 * plain.Count();
    state.counters["arrays_bytes_per_frame"] = 0;
    if (std::string error = CheckDrawnFrame(GameSession::Start(), full, 2 * plain.Count(), "PlainStripRebuild-last"); !error.empty())
        state.SkipWithError(error.c_str());
}
}  // namespace

BENCHMARK(TrailRebuild)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(kMeasuredCalls);
BENCHMARK(PlainStripRebuild)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(kMeasuredCalls);

int main(int argc, char** argv) { return GameFrameTiming::RunGameFrameBenchmarks(argc, argv, "TrailFrameBenchmark"); }
