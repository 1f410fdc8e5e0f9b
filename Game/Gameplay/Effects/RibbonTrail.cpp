/*
 * Builds a ribbon mesh along the path of a moving body. RunFrame records a point whenever the
 * owner has moved far enough, Smooth turns the points into a curve one segment at a time, Reveal
 * lets the shown part catch up at the pace of the recording, and Draw rebuilds the mesh. When
 * emission ends, Close extends the curve, the rest is revealed, and FadeOut dims the material and
 * destroys everything. Smoothing lags behind pointCount, and shownCount does not pass smoothCount.
 */
#include "Game/Gameplay/Effects/RibbonTrail.h"

#include <string>

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"

XELCOR_DEFINE_CLASS(Game::RibbonTrail, GameScripts::kGameAssemblyName, "", "RibbonTrail", OrvexEngine::MonoBehaviour)
{
    using Game::RibbonTrail;
    constexpr uint32_t kState = kFieldPrivate | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&RibbonTrail::sourceMaterial>("sourceMaterial");
    c.Field<&RibbonTrail::emit>("emit");
    c.Field<&RibbonTrail::stopped>("stopped", kState);
    c.Field<&RibbonTrail::minSpeed>("minSpeed");
    c.Field<&RibbonTrail::faceCamera>("faceCamera");
    c.Field<&RibbonTrail::fadeTime>("fadeTime");
    c.Field<&RibbonTrail::fadeRate>("fadeRate", kState);
    c.Field<&RibbonTrail::startAlpha>("startAlpha", kState);
    c.Field<&RibbonTrail::colors>("colors");
    c.Field<&RibbonTrail::widths>("widths");
    c.Field<&RibbonTrail::segmentLength>("segmentLength");
    c.Field<&RibbonTrail::segmentLengthSq>("segmentLengthSq", kState);
    c.Field<&RibbonTrail::subdivisions>("subdivisions");
    c.Field<&RibbonTrail::subdivisionStep>("subdivisionStep", kState);
    c.Field<&RibbonTrail::logOnFinish>("logOnFinish");
    c.Field<&RibbonTrail::logPoints>("logPoints");
    c.Field<&RibbonTrail::logSmoothPoints>("logSmoothPoints");
    c.Field<&RibbonTrail::ribbonObject>("ribbonObject", kState);
    c.Field<&RibbonTrail::ribbonMesh>("ribbonMesh", kState);
    c.Field<&RibbonTrail::ribbonMaterial>("ribbonMaterial", kState);
    c.Field<&RibbonTrail::points>("points", kState);
    c.Field<&RibbonTrail::ups>("ups", kState);
    c.Field<&RibbonTrail::pointCount>("pointCount", kState);
    c.Field<&RibbonTrail::smoothPoints>("smoothPoints", kState);
    c.Field<&RibbonTrail::smoothUps>("smoothUps", kState);
    c.Field<&RibbonTrail::smoothCount>("smoothCount", kState);
    c.Field<&RibbonTrail::shownCount>("shownCount", kState);
    c.Field<&RibbonTrail::lastPointTime>("lastPointTime", kState);
    c.Field<&RibbonTrail::averageInterval>("averageInterval", kState);
    c.Field<&RibbonTrail::revealInterval>("revealInterval", kState);
    c.Field<&RibbonTrail::revealTimer>("revealTimer", kState);
    c.Field<&RibbonTrail::started>("started", kState);
    c.Constructor<&RibbonTrail::_ctor>();
    c.Method<&RibbonTrail::Start>("Start", kMethodPrivate);
    c.Method<&RibbonTrail::Update>("Update", kMethodPrivate);
    c.Method<&RibbonTrail::OnDestroy>("OnDestroy", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr char kRibbonObjectName[] = "RibbonTrail Ribbon";
constexpr char kFinishedLog[] = "RibbonTrail finished, smoothed points: ";

std::string RibbonVectorText(Vector3 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The position along a profile of `length` entries, head (index 0) at t = 1: the entry below it
// and the fraction toward the next.
struct ProfileStep
{
    int32_t index;
    float fraction;
};

ProfileStep ProfileStepAt(int32_t length, float t)
{
    // For 5 entries t = 1 gives position 0 and t = 0.7 gives 1.2, which is index 1 with fraction
    // 0.2.
    const float f = float(length - 1) * (1.0f - t);
    // t = 0 is the last entry, which has no next one; callers test for this index before they read
    // index + 1.
    if (f == float(length - 1))
        return {length - 1, 0.0f};
    const int32_t k = OrvexEngine::Mathf::FloorToInt(f);
    return {k, f - float(k)};
}
}

void RibbonTrail::_ctor()
{
    emit = true;
    minSpeed = 10.0f;
    faceCamera = true;
    fadeTime = 1.0f;
    fadeRate = 1.0f;
    segmentLength = 0.5f;
    subdivisions = 4;
    // Empty arrays choose the built-in profiles: ColourAt fades from white to clear and WidthAt
    // gives 1.
    colors = System::SZArray<Color>::New(0);
    widths = System::SZArray<float>::New(0);
}

void RibbonTrail::Start()
{
    OrvexEngine::Rigidbody* body = xelcor::NullCheck(GetComponent<OrvexEngine::Rigidbody>());
    if (Vector3::Magnitude(body->get_velocity()) < minSpeed)
    {
        // Removes this component alone, not its object. No ribbon object exists yet, so nothing
        // else has to go.
        OrvexEngine::Object::Destroy(reinterpret_cast<OrvexEngine::Object*>(this));
        return;
    }
    points = System::SZArray<Vector3>::New(kCapacity);
    ups = System::SZArray<Vector3>::New(kCapacity);
    // Each segment fills `subdivisions` entries. The arrays and subdivisionStep are fixed here, so
    // subdivisions must not change while the trail lives.
    smoothPoints = System::SZArray<Vector3>::New(kCapacity * subdivisions);
    smoothUps = System::SZArray<Vector3>::New(kCapacity * subdivisions);
    subdivisionStep = 1.0f / float(subdivisions);
    // Squared once, so that the distance test on each frame needs no square root.
    segmentLengthSq = segmentLength * segmentLength;

    ribbonObject = xelcor::New<OrvexEngine::GameObject>(System::String::FromUtf8(kRibbonObjectName));
    OrvexEngine::Transform* placed = ribbonObject->get_transform();
    // The ribbon is a separate object at the origin with unit scale, not a child of the owner, so
    // its vertices can be world positions and do not move with the owner.
    placed->set_position(Vector3::get_zero());
    placed->set_rotation(OrvexEngine::Quaternion::get_identity());
    placed->set_localScale(Vector3::get_one());
    ribbonMesh = xelcor::NullCheck(ribbonObject->AddComponent<OrvexEngine::MeshFilter>())->get_mesh();
    auto* drawn = xelcor::NullCheck(ribbonObject->AddComponent<OrvexEngine::MeshRenderer>());

    // A copy of the source material, so that fading this trail leaves others that share the source
    // unchanged.
    ribbonMaterial = xelcor::New<OrvexEngine::Material>(sourceMaterial);
    startAlpha = ribbonMaterial->get_color().a;
    drawn->set_material(ribbonMaterial);
}

void RibbonTrail::Smooth(int32_t segment)
{
    // A segment runs from point `segment` to the next and needs a neighbour on either side: with 4
    // points only segment 1 qualifies.
    if (segment < 1 || segment >= pointCount - 2)
        return;
    const Vector3* p = points->Data() + (segment - 1);
    // Each end's tangent is half the span between its neighbours. Adjoining segments work out the
    // same tangent at their shared point, so the curve passes through the points without a kink.
    const Vector3 m1 = Vector3::op_Multiply(Vector3::op_Subtraction(p[2], p[0]), 0.5f);
    const Vector3 m2 = Vector3::op_Multiply(Vector3::op_Subtraction(p[3], p[1]), 0.5f);
    for (int32_t step = 0; step < subdivisions; ++step)
    {
        // t stops short of 1, because the next segment begins with that end point. Four
        // subdivisions give 0, 0.25, 0.5 and 0.75; at 0.5 the four weights below are 0.5, 0.5,
        // 0.125 and -0.125.
        const float t = float(step) * subdivisionStep;
        const float t2 = t * t;
        const float t3 = t2 * t;
        // Segment 1 starts at entry 0; with 4 subdivisions, segment 3 at step 2 goes to entry 10.
        const int32_t k = (segment - 1) * subdivisions + step;
        Vector3 point = Vector3::op_Multiply(p[1], 2.0f * t3 - 3.0f * t2 + 1.0f);
        point = Vector3::op_Addition(point, Vector3::op_Multiply(p[2], 3.0f * t2 - 2.0f * t3));
        point = Vector3::op_Addition(point, Vector3::op_Multiply(m1, t3 - 2.0f * t2 + t));
        point = Vector3::op_Addition(point, Vector3::op_Multiply(m2, t3 - t2));
        smoothPoints->Set(k, point);
        smoothUps->Set(k, Vector3::Lerp(ups->Get(segment), ups->Get(segment + 1), t));
    }
    // Set to the end of this segment, not added to, so segments must be smoothed in rising order
    // with none left out. Segment 3 of 4 subdivisions gives 12.
    smoothCount = segment * subdivisions;
}

// Has no capacity test of its own. RecordWhileEmitting stops at kRecordLimit, which must stay at
// least two below kCapacity for the points that Close adds.
void RibbonTrail::Record(Vector3 point, Vector3 up)
{
    points->Set(pointCount, point);
    ups->Set(pointCount, up);
    ++pointCount;
}

void RibbonTrail::RecordAlongOwner(float forward)
{
    OrvexEngine::Transform* owner = get_transform();
    Record(owner->TransformPoint(0.0f, 0.0f, forward), owner->get_up());
}

void RibbonTrail::Update()
{
    // A trail too slow to start destroyed itself in Start; its destruction waits for the end of
    // the frame, but it has no points to record into.
    if (points == nullptr)
        return;
    // A fault in one frame is logged; the trail goes on with the next.
    try
    {
        RunFrame();
    }
    catch (const xelcor::ManagedException& raised)
    {
        OrvexEngine::Debug::LogException(reinterpret_cast<System::Exception*>(raised.Exception()));
    }
}

void RibbonTrail::RunFrame()
{
    if (!started && emit)
    {
        // A point behind the owner gives the first real point the predecessor its tangent needs.
        // It also means pointCount is at least 2 when RecordWhileEmitting looks at the last point.
        RecordAlongOwner(-segmentLength);
        OrvexEngine::Transform* owner = get_transform();
        Record(owner->get_position(), owner->get_up());
        lastPointTime = OrvexEngine::Time::get_time();
        started = true;
    }
    LogPoints();
    // A closed trail cannot be restarted: setting emit again is undone here. With emit cleared and
    // the trail not yet stopped, Close runs, and it sets stopped so that it runs once.
    if (emit && stopped)
        emit = false;
    else if (emit)
        RecordWhileEmitting();
    else if (!stopped)
        Close();

    // The fade waits until the whole curve has been shown. A trail closed before it had any curve
    // has both counts at 0 and goes straight to the fade.
    if (!emit && shownCount == smoothCount)
    {
        FadeOut();
        return;
    }
    if (shownCount < smoothCount)
        Reveal();
    Draw();
}

void RibbonTrail::LogPoints()
{
    const std::string now = std::to_string(OrvexEngine::Time::get_time());
    if (logPoints)
    {
        LogInfo("RibbonTrail points at " + now);
        for (int32_t i = 0; i < pointCount; ++i)
            LogInfo(std::to_string(i) + " " + RibbonVectorText(points->Get(i)));
    }
    if (logSmoothPoints)
    {
        LogInfo("RibbonTrail smoothed points at " + now);
        for (int32_t i = 0; i < smoothCount; ++i)
            LogInfo(std::to_string(i) + " " + RibbonVectorText(smoothPoints->Get(i)));
    }
}

void RibbonTrail::RecordWhileEmitting()
{
    OrvexEngine::Transform* owner = get_transform();
    const Vector3 here = owner->get_position();
    // Distance is measured from the last recorded point, so slow movement adds up over frames
    // until it exceeds segmentLength.
    if (pointCount >= kRecordLimit || Vector3::SqrMagnitude(Vector3::op_Subtraction(points->Get(pointCount - 1), here)) <= segmentLengthSq)
        return;
    Record(here, owner->get_up());
    const float now = OrvexEngine::Time::get_time();
    const float interval = now - lastPointTime;
    // Zero means no interval yet, so the first is taken as it is. After that, 0.2 s followed by
    // 0.1 s gives 0.15 s, the latest interval weighing half.
    averageInterval = averageInterval == 0.0f ? interval : (interval + averageInterval) * 0.5f;
    // Spreads an interval over the points of a segment: 0.15 s with 4 subdivisions reveals one
    // every 0.0375 s, so a segment appears in about the time it took to travel.
    revealInterval = averageInterval * subdivisionStep;
    lastPointTime = now;
    // The newest point serves just as a neighbour, so the segment completed is the one that ends
    // at the point before it.
    if (pointCount >= 4)
        Smooth(pointCount - 3);
}

void RibbonTrail::Close()
{
    if (smoothCount >= 1)
    {
        // Each extra point completes one segment: the first the stretch up to the last recorded
        // point, the second the stretch toward the point one segmentLength ahead. Smooth handles
        // one segment per call, so it must follow each record.
        RecordAlongOwner(segmentLength);
        Smooth(pointCount - 3);
        RecordAlongOwner(2.0f * segmentLength);
        Smooth(pointCount - 3);
    }
    // Set for a trail too short to have a curve as well, so that RunFrame moves on to its removal.
    stopped = true;
    emit = false;
}

void RibbonTrail::FadeOut()
{
    Color tint = xelcor::NullCheck(ribbonMaterial)->get_color();
    // Scaling by startAlpha makes the fade last fadeTime whatever the opening alpha: 0.8 over 2
    // seconds loses 0.4 per second. A trail that was never drawn keeps the constructor's fadeRate
    // of 1.
    const float alpha = tint.a - startAlpha * fadeRate * OrvexEngine::Time::get_deltaTime();
    if (alpha > 0.0f)
    {
        tint.a = alpha;
        // RunFrame no longer calls Draw at this stage, so the ribbon keeps its last mesh and just
        // the material changes.
        ribbonMaterial->set_color(tint);
        return;
    }
    if (logOnFinish)
        LogInfo(kFinishedLog + std::to_string(smoothCount));
    // The mesh is the trail's own: it goes with the ribbon rather than outliving it.
    OrvexEngine::Object::Destroy(ribbonMesh);
    OrvexEngine::Object::Destroy(ribbonObject);
    // The owner's whole object goes too, not just this component.
    OrvexEngine::Object::Destroy(get_gameObject());
}

void RibbonTrail::OnDestroy()
{
    // Covers a trail destroyed before its fade was over: the ribbon is not a child of the owner
    // and would stay behind. Both tests are false after a Start that gave up, since nothing had
    // been made.
    if (OrvexEngine::Object::op_Implicit(ribbonMesh))
        OrvexEngine::Object::Destroy(ribbonMesh);
    if (OrvexEngine::Object::op_Implicit(ribbonObject))
        OrvexEngine::Object::Destroy(ribbonObject);
}

void RibbonTrail::Reveal()
{
    revealTimer += OrvexEngine::Time::get_deltaTime();
    // No pace measured yet (points recorded without time passing): show what there is.
    if (revealInterval <= 0.0f)
    {
        shownCount = smoothCount;
        revealTimer = 0.0f;
        return;
    }
    if (revealTimer <= revealInterval)
        return;
    // A long frame reveals several points: 0.1 s at an interval of 0.0375 s shows two and carries
    // 0.025 s over.
    do
    {
        // Once everything is shown the loop still uses up the remaining time, without pushing
        // shownCount past smoothCount.
        if (shownCount != smoothCount)
            ++shownCount;
        revealTimer -= revealInterval;
    } while (revealTimer > revealInterval);
}

// t runs from 0 at the oldest point to 1 at the newest, while the palette is listed from the
// newest end; hence the swapped order in the two-colour case.
Color RibbonTrail::ColourAt(float t)
{
    const int32_t length = colors == nullptr ? 0 : colors->Length();
    switch (length)
    {
    case 0:
        return Color::Lerp(Color::get_clear(), Color::get_white(), t);
    case 1:
        return Color::Lerp(Color::get_clear(), colors->Get(0), t);
    case 2:
        return Color::Lerp(colors->Get(1), colors->Get(0), t);
    default:
        break;
    }
    const ProfileStep step = ProfileStepAt(length, t);
    if (step.index == length - 1)
        return colors->Get(length - 1);
    return Color::Lerp(colors->Get(step.index), colors->Get(step.index + 1), step.fraction);
}

// Follows the same direction as ColourAt. Widths 1, 0.6 and 0 at t = 0.75 give position 0.5,
// halfway between the first two, so 0.8.
float RibbonTrail::WidthAt(float t)
{
    const int32_t length = widths == nullptr ? 0 : widths->Length();
    switch (length)
    {
    case 0:
        return 1.0f;
    case 1:
        return widths->Get(0);
    case 2:
        return OrvexEngine::Mathf::Lerp(widths->Get(1), widths->Get(0), t);
    default:
        break;
    }
    const ProfileStep step = ProfileStepAt(length, t);
    if (step.index == length - 1)
        return widths->Get(length - 1);
    return OrvexEngine::Mathf::Lerp(widths->Get(step.index), widths->Get(step.index + 1), step.fraction);
}

void RibbonTrail::Draw()
{
    const int32_t n = shownCount;
    auto* drawn = xelcor::NullCheck(xelcor::NullCheck(ribbonObject)->GetComponent<OrvexEngine::Renderer>());
    // A strip needs two points, and a single one would make the division by n - 1 below a division
    // by zero.
    if (n <= 1)
    {
        drawn->set_enabled(false);
        return;
    }
    drawn->set_enabled(true);
    // Worked out on each draw, so a fadeTime changed before the fade begins still counts.
    fadeRate = 1.0f / fadeTime;
    // New arrays every drawn frame, sized to what is shown.
    auto* vertices = System::SZArray<Vector3>::New(2 * n);
    auto* uvs = System::SZArray<Vector2>::New(2 * n);
    auto* colours = System::SZArray<Color>::New(2 * n);
    // Each gap between points takes two triangles: 5 points give 10 vertices and 24 indices.
    auto* triangles = System::SZArray<int32_t>::New(6 * n - 6);
    const Vector3 cameraPosition =
        faceCamera ? xelcor::NullCheck(OrvexEngine::Camera::get_main())->get_transform()->get_position() : Vector3::get_zero();
    const Vector3* smoothed = smoothPoints->Data();
    for (int32_t i = 0; i < n; ++i)
    {
        const Vector3 p = smoothed[i];
        const float t = float(i) / float(n - 1);
        const Color colour = ColourAt(t);
        const float halfWidth = WidthAt(t) * 0.5f;
        // Without faceCamera the ribbon widens along the owner's recorded up direction.
        Vector3 across = smoothUps->Get(i);
        if (faceCamera)
        {
            // The last point has no successor and uses the step that led to it; n is at least 2
            // here, so i - 1 exists. The cross product with the direction to the camera turns the
            // ribbon's flat side to the view.
            const Vector3 tangent = i == n - 1 ? Vector3::op_Subtraction(p, smoothed[i - 1]) : Vector3::op_Subtraction(smoothed[i + 1], p);
            across = Vector3::Normalize(Vector3::Cross(tangent, Vector3::op_Subtraction(cameraPosition, p)));
        }
        vertices->Set(2 * i, Vector3::op_Addition(p, Vector3::op_Multiply(across, halfWidth)));
        vertices->Set(2 * i + 1, Vector3::op_Subtraction(p, Vector3::op_Multiply(across, halfWidth)));
        colours->Set(2 * i, colour);
        colours->Set(2 * i + 1, colour);
        uvs->Set(2 * i, Vector2{t, 0.0f});
        uvs->Set(2 * i + 1, Vector2{t, 1.0f});
        if (i == 0)
            continue;
        // Joins the vertex pair of point i - 1 to that of point i. For i = 1 the triangles are 0,
        // 1, 2 and 2, 1, 3, which share an edge and wind the same way.
        int32_t* quad = triangles->Data() + 6 * (i - 1);
        const int32_t corner = 2 * i;
        quad[0] = corner - 2;
        quad[1] = corner - 1;
        quad[2] = corner;
        quad[3] = corner;
        quad[4] = corner - 1;
        quad[5] = corner + 1;
    }
    OrvexEngine::Transform* placed = ribbonObject->get_transform();
    // The vertices are world positions, so the ribbon object is put back at the origin in case
    // something moved it.
    placed->set_position(Vector3::get_zero());
    placed->set_rotation(OrvexEngine::Quaternion::get_identity());
    OrvexEngine::Mesh* mesh = xelcor::NullCheck(ribbonMesh);
    // The old triangles must go before a vertex array of another size is set, and the new ones
    // come last because they refer to the new vertices.
    mesh->Clear();
    mesh->set_vertices(vertices);
    mesh->set_colors(colours);
    mesh->set_uv(uvs);
    mesh->set_triangles(triangles);
}
}
