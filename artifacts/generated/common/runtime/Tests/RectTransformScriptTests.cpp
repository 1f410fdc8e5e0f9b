// Rect transforms as scripts see them: corners, edge placement and sizes, screen points onto
// rectangles with and without a camera, mirroring and swapping layouts, and the setters'
// tolerance.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingFixtureScripts.h"
#include "artifacts/generated/common/runtime/Tests/CameraBindingTestSupport.h"

namespace
{
using ManagedRect = OrvexEngine::RectTransform;
using OrvexEngine::RectTransformUtility;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class RectTransformScriptTest : public CameraBindingTest
{
protected:
    // A rect transform of 100 x 50 around its pivot (anchors and pivot at the middle).
    RectTransform& MakeRect(const char* name, RectTransform* parent = nullptr)
    {
        GameObject* gameObject = CreateGameObjectWithHideFlags(name, true, 0, {"RectTransform"});
        TrackID(gameObject->GetInstanceID());
        auto& rect = *static_cast<RectTransform*>(gameObject->GetComponentAtIndex(0));
        if (parent != nullptr)
            rect.SetParent(parent, 0);
        rect.SetSizeDelta(Vector2f(100.0f, 50.0f));
        return rect;
    }
    static ManagedRect* Managed(RectTransform& rect) { return ManagedOf<ManagedRect>(&rect); }
};

float AxisOf(const Vector2f& v, int axis) { return axis == 0 ? v.x : v.y; }

void ExpectVector(Vector3 actual, Vector3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

void ExpectVector(Vector2 actual, Vector2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}
}  // namespace

TEST_F(RectTransformScriptTest, CornersRunClockwiseFromTheLowerLeftAndShortArraysAreLeftAlone)
{
    RectTransform& rect = MakeRect("Panel");
    ManagedRect* managed = Managed(rect);
    const OrvexEngine::Rect r = managed->get_rect();
    ASSERT_FLOAT_EQ(r.m_XMin, -50.0f);
    ASSERT_FLOAT_EQ(r.m_YMin, -25.0f);

    auto* corners = System::SZArray<Vector3>::New(5);
    corners->Set(4, Vector3{7, 8, 9});
    managed->GetLocalCorners(corners);
    const Vector3 expected[] = {{-50, -25, 0}, {-50, 25, 0}, {50, 25, 0}, {50, -25, 0}};
    for (int32_t i = 0; i < 4; ++i)
        ExpectVector(corners->Get(i), expected[i], "local corner " + std::to_string(i));
    ExpectVector(corners->Get(4), Vector3{7, 8, 9}, "the fifth element is not touched");

    rect.SetPosition(Vector3f(10.0f, 20.0f, 30.0f));
    managed->GetWorldCorners(corners);
    for (int32_t i = 0; i < 4; ++i)
        ExpectVector(corners->Get(i), Vector3{expected[i].x + 10, expected[i].y + 20, 30}, "world corner " + std::to_string(i));

    for (bool world : {false, true})
    {
        auto* shortArray = System::SZArray<Vector3>::New(3);
        shortArray->Set(0, Vector3{1, 2, 3});
        {
            LogCapture log;
            if (world)
                managed->GetWorldCorners(shortArray);
            else
                managed->GetLocalCorners(shortArray);
            EXPECT_TRUE(log.ContainsSubstring("less than 4 elements")) << "world " << world;
        }
        ExpectVector(shortArray->Get(0), Vector3{1, 2, 3}, "the short array is untouched");
        LogCapture log;
        if (world)
            managed->GetWorldCorners(nullptr);
        else
            managed->GetLocalCorners(nullptr);
        EXPECT_TRUE(log.ContainsSubstring("less than 4 elements")) << "null array, world " << world;
    }
}

TEST_F(RectTransformScriptTest, PlacingAgainstAParentEdgeSetsAnchorsSizeAndInset)
{
    struct Case
    {
        int32_t edge;
        int axis;
        float anchor;
        float position;
    };
    // Pivot 0.5, inset 10, size 100: the near edges put the pivot at 10 + 50, the far ones at
    // -(10 + 50); an unknown code counts as the left edge.
    const Case cases[] = {{0, 0, 0.0f, 60.0f}, {1, 0, 1.0f, -60.0f}, {2, 1, 1.0f, -60.0f}, {3, 1, 0.0f, 60.0f},
                          {7, 0, 0.0f, 60.0f}, {-1, 0, 0.0f, 60.0f}};
    for (const Case& c : cases)
    {
        RectTransform& rect = MakeRect("Edge");
        Managed(rect)->PlaceAgainstParentEdge(c.edge, 10.0f, 100.0f);
        const std::string what = "edge " + std::to_string(c.edge);
        EXPECT_FLOAT_EQ(AxisOf(rect.GetAnchorMin(), c.axis), c.anchor) << what;
        EXPECT_FLOAT_EQ(AxisOf(rect.GetAnchorMax(), c.axis), c.anchor) << what;
        EXPECT_FLOAT_EQ(AxisOf(rect.GetSizeDelta(), c.axis), 100.0f) << what;
        EXPECT_FLOAT_EQ(AxisOf(rect.GetAnchoredPosition(), c.axis), c.position) << what;
        EXPECT_FLOAT_EQ(AxisOf(rect.GetAnchorMin(), 1 - c.axis), 0.5f) << what << ": the other axis keeps its anchor";
    }
}

TEST_F(RectTransformScriptTest, SizesAlongAnAxisSubtractTheAnchoredShareOfARectParentOnly)
{
    RectTransform& parent = MakeRect("Parent");
    parent.SetSizeDelta(Vector2f(300.0f, 200.0f));
    RectTransform& child = MakeRect("Child", &parent);
    child.SetAnchorMin(Vector2f(0.0f, 0.5f));
    child.SetAnchorMax(Vector2f(0.5f, 0.5f));
    Managed(child)->SetSizeAlongAxis(0, 80.0f);
    EXPECT_FLOAT_EQ(child.GetSizeDelta().x, 80.0f - 150.0f);
    EXPECT_FLOAT_EQ(child.GetSizeDelta().y, 50.0f) << "only that axis changes";

    // Under a plain transform the parent counts as having no size.
    GameObject& plain = MakeGameObject("Plain", {});
    RectTransform& orphan = MakeRect("Orphan");
    orphan.SetParent(static_cast<Transform*>(plain.GetComponentAtIndex(0)), 0);
    orphan.SetAnchorMin(Vector2f(0.0f, 0.0f));
    orphan.SetAnchorMax(Vector2f(1.0f, 1.0f));
    Managed(orphan)->SetSizeAlongAxis(1, 40.0f);
    EXPECT_FLOAT_EQ(orphan.GetSizeDelta().y, 40.0f);

    for (int32_t axis : {2, -1})
    {
        const Vector2f before = child.GetSizeDelta();
        EXPECT_EQ(RaisedBy([&] { Managed(child)->SetSizeAlongAxis(axis, 5.0f); }).className, "IndexOutOfRangeException");
        EXPECT_EQ(child.GetSizeDelta(), before) << "nothing written for axis " << axis;
    }
}

TEST_F(RectTransformScriptTest, EdgeOffsetsMoveOneEdgeAndKeepTheOther)
{
    RectTransform& rect = MakeRect("Offsets");
    Managed(rect)->set_edgeOffsetMin(Vector2{-60.0f, -25.0f});
    EXPECT_FLOAT_EQ(rect.GetSizeDelta().x, 110.0f);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().x, -5.0f) << "the right edge stays at 50";
    Managed(rect)->set_edgeOffsetMax(Vector2{50.0f, 45.0f});
    EXPECT_FLOAT_EQ(rect.GetSizeDelta().y, 70.0f);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 10.0f) << "the bottom edge stays at -25";
}

TEST_F(RectTransformScriptTest, ScreenPointsMeetTheRectanglesPlane)
{
    const OrvexEngine::Ray ray = RectTransformUtility::ScreenPointToRay(nullptr, Vector2{200.0f, 300.0f});
    ExpectVector(ray.m_Origin, Vector3{200, 300, -100}, "origin without a camera");
    ExpectVector(ray.m_Direction, Vector3{0, 0, 1}, "direction without a camera");

    RectTransform& rect = MakeRect("Facing");
    rect.SetPosition(Vector3f(10.0f, 20.0f, 5.0f));
    Vector3 world{};
    Vector2 local{};
    EXPECT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(Managed(rect), Vector2{3, 4}, nullptr, &world));
    ExpectVector(world, Vector3{3, 4, 5}, "world point on the plane");
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Managed(rect), Vector2{3, 4}, nullptr, &local));
    ExpectVector(local, Vector2{-7, -16}, "local point");

    // A third of a turn about (1, 1, 1) takes the plane's normal to exactly (-1, 0, 0) (every
    // product is exact), so the plane holds the ray's direction.
    rect.SetRotation(Quaternionf(0.5f, 0.5f, 0.5f, 0.5f));
    local = Vector2{9, 9};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Managed(rect), Vector2{3, 4}, nullptr, &local));
    ExpectVector(local, Vector2{0, 0}, "a parallel ray leaves the local point at zero");

    // Behind the ray's origin.
    rect.SetRotation(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    rect.SetPosition(Vector3f(0.0f, 0.0f, -200.0f));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(Managed(rect), Vector2{3, 4}, nullptr, &world));

    EXPECT_EQ(RaisedBy([&] { RectTransformUtility::ScreenPointToWorldPointInRectangle(nullptr, Vector2{}, nullptr, &world); })
                  .className,
              "NullReferenceException");
}

TEST_F(RectTransformScriptTest, ContainmentTestsTheOutlineWithoutACameraAndTheRayWithOne)
{
    RectTransform& rect = MakeRect("Button");
    rect.SetPosition(Vector3f(100.0f, 50.0f, 0.0f));
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    // Points on any of the four edges are inside.
    for (const Case& c : {Case{{100, 50}, true}, Case{{55, 30}, true}, Case{{149, 74}, true}, Case{{151, 50}, false},
                          Case{{100, 76}, false}, Case{{150, 50}, true}, Case{{100, 75}, true}, Case{{50, 50}, true},
                          Case{{100, 25}, true}, Case{{150, 75}, true}})
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(Managed(rect), c.point, nullptr), c.inside)
            << c.point.x << ", " << c.point.y;
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, Vector2{100, 50}, nullptr));

    // A 2 x 2 rectangle 10 units in front of a camera covers the middle of its screen only.
    Camera& camera = MakeCamera("Eye");
    rect.SetSizeDelta(Vector2f(2.0f, 2.0f));
    rect.SetPosition(Vector3f(0.0f, 0.0f, 10.0f));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(Managed(rect), Vector2{100, 50}, CameraBindingTest::Managed(camera)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(Managed(rect), Vector2{10, 10}, CameraBindingTest::Managed(camera)));
}

// Without a camera, a point just past an edge is outside and one on it inside, also for a rect
// turned in the screen plane, whose bounding box holds points outside it.
TEST_F(RectTransformScriptTest, ContainmentWithoutACameraHoldsNextToTheEdgesAndInsideATurnedBoundingBox)
{
    RectTransform& rect = MakeRect("Edge");
    rect.SetPosition(Vector3f(100.0f, 50.0f, 0.0f));
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    const float pastRight = std::nextafter(150.0f, 200.0f);
    const float pastTop = std::nextafter(75.0f, 100.0f);
    for (const Case& c : {Case{{pastRight, 50}, false}, Case{{150, 50}, true}, Case{{100, pastTop}, false},
                          Case{{100, 75}, true}, Case{{std::nextafter(150.0f, 0.0f), 50}, true}, Case{{400, 300}, false}})
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(Managed(rect), c.point, nullptr), c.inside)
            << c.point.x << ", " << c.point.y;

    // A 100 x 50 rect a quarter turned stands 50 wide and 100 high about (100, 50); turned by
    // 45 degrees its corners of the box are outside.
    rect.SetRotation(AxisAngleDegreesToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), 90.0f));
    for (const Case& c : {Case{{100, 99}, true}, Case{{124, 50}, true}, Case{{140, 50}, false}, Case{{100, 101}, false}})
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(Managed(rect), c.point, nullptr), c.inside)
            << "quarter turn " << c.point.x << ", " << c.point.y;
    rect.SetRotation(AxisAngleDegreesToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), 45.0f));
    for (const Case& c : {Case{{100, 50}, true}, Case{{140, 60}, true}, Case{{145, 85}, false}, Case{{55, 15}, false}})
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(Managed(rect), c.point, nullptr), c.inside)
            << "eighth turn " << c.point.x << ", " << c.point.y;
}

TEST_F(RectTransformScriptTest, MirroringTwiceRestoresAndKeepingPositionsMirrorsOnlyThePivot)
{
    RectTransform& rect = MakeRect("Mirror");
    RectTransform& child = MakeRect("Child", &rect);
    for (RectTransform* r : {&rect, &child})
    {
        r->SetAnchorMin(Vector2f(0.1f, 0.2f));
        r->SetAnchorMax(Vector2f(0.3f, 0.6f));
        r->SetPivot(Vector2f(0.25f, 0.75f));
        r->SetAnchoredPosition(Vector2f(12.0f, -7.0f));
    }
    RectTransformUtility::MirrorLayoutOnAxis(Managed(rect), 0, false, true);
    for (RectTransform* r : {&rect, &child})
    {
        EXPECT_FLOAT_EQ(r->GetPivot().x, 0.75f) << r->GetName();
        EXPECT_FLOAT_EQ(r->GetAnchoredPosition().x, -12.0f) << r->GetName();
        EXPECT_FLOAT_EQ(r->GetAnchorMin().x, 0.7f) << r->GetName();
        EXPECT_FLOAT_EQ(r->GetAnchorMax().x, 0.9f) << r->GetName();
        EXPECT_FLOAT_EQ(r->GetAnchorMin().y, 0.2f) << r->GetName();
    }
    RectTransformUtility::MirrorLayoutOnAxis(Managed(rect), 0, false, true);
    for (RectTransform* r : {&rect, &child})
    {
        EXPECT_NEAR(r->GetPivot().x, 0.25f, 1e-6f);
        EXPECT_NEAR(r->GetAnchoredPosition().x, 12.0f, 1e-6f);
        EXPECT_NEAR(r->GetAnchorMin().x, 0.1f, 1e-6f);
        EXPECT_NEAR(r->GetAnchorMax().x, 0.3f, 1e-6f);
    }

    RectTransformUtility::MirrorLayoutOnAxis(Managed(rect), 1, true, false);
    EXPECT_FLOAT_EQ(rect.GetPivot().y, 0.25f);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, -7.0f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().y, 0.2f);
    EXPECT_FLOAT_EQ(child.GetPivot().y, 0.75f) << "not recursive";

    const Vector2f pivot = child.GetPivot();
    EXPECT_EQ(RaisedBy([&] { RectTransformUtility::MirrorLayoutOnAxis(Managed(rect), 2, false, true); }).className,
              "IndexOutOfRangeException");
    EXPECT_EQ(child.GetPivot(), pivot);
    EXPECT_FLOAT_EQ(rect.GetPivot().y, 0.25f);
    RectTransformUtility::MirrorLayoutOnAxis(nullptr, 0, false, true);
}

TEST_F(RectTransformScriptTest, SwappingAxesTransposesTheLayout)
{
    RectTransform& rect = MakeRect("Swap");
    rect.SetAnchorMin(Vector2f(0.1f, 0.2f));
    rect.SetAnchorMax(Vector2f(0.3f, 0.6f));
    rect.SetPivot(Vector2f(0.25f, 0.75f));
    rect.SetAnchoredPosition(Vector2f(12.0f, -7.0f));
    RectTransformUtility::SwapLayoutAxes(Managed(rect), true, false);
    EXPECT_EQ(rect.GetPivot(), Vector2f(0.75f, 0.25f));
    EXPECT_EQ(rect.GetSizeDelta(), Vector2f(50.0f, 100.0f));
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2f(12.0f, -7.0f)) << "positions kept";
    RectTransformUtility::SwapLayoutAxes(Managed(rect), false, false);
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2f(-7.0f, 12.0f));
    EXPECT_EQ(rect.GetAnchorMin(), Vector2f(0.2f, 0.1f));
    EXPECT_EQ(rect.GetAnchorMax(), Vector2f(0.6f, 0.3f));
}

TEST_F(RectTransformScriptTest, SettersIgnoreChangesWithinTheirTolerance)
{
    RectTransform& rect = MakeRect("Tolerance");
    ManagedRect* managed = Managed(rect);
    managed->set_anchorMin(Vector2{0.5f + 7e-5f, 0.5f});
    EXPECT_EQ(managed->get_anchorMin().x, 0.5f) << "within 8e-5 nothing is stored";
    EXPECT_EQ(managed->get_rect().m_XMin, -50.0f);
    managed->set_anchorMin(Vector2{0.5f + 2e-4f, 0.5f});
    EXPECT_EQ(managed->get_anchorMin().x, 0.5f + 2e-4f);

    managed->set_sizeDelta(Vector2{40.0f, 20.0f});
    managed->set_pivot(Vector2{0.0f, 0.0f});
    managed->set_anchoredPosition(Vector2{3.0f, 4.0f});
    ExpectVector(managed->get_sizeDelta(), Vector2{40, 20}, "size");
    ExpectVector(managed->get_anchoredPosition(), Vector2{3, 4}, "position");
    EXPECT_FLOAT_EQ(managed->get_rect().m_XMin, 0.0f) << "pivot at the lower left";
    EXPECT_FLOAT_EQ(managed->get_rect().m_Width, 40.0f);

    EXPECT_EQ(RaisedBy([] { reinterpret_cast<ManagedRect*>(xelcor::NewObject(xelcor::ClassOf<ManagedRect*>()))->get_pivot(); })
                  .className,
              "NullReferenceException");
}

TEST_F(RectTransformScriptTest, TheEnginesReapplyNotificationReachesEverySubscriber)
{
    RectTransform& rect = MakeRect("Driven");
    BindingFixture::Recorded().clear();
    rect.SendReapplyDrivenProperties();
    EXPECT_TRUE(BindingFixture::Recorded().empty()) << "no subscriber, nothing runs";

    using Handler = ManagedRect::ReapplyDrivenProperties;
    Handler* first = Handler::Create<&BindingFixture::Handlers::Reapply>();
    ManagedRect::add_reapplyDrivenProperties(first);
    ManagedRect::add_reapplyDrivenProperties(Handler::Create<&BindingFixture::Handlers::Reapply>());
    rect.SendReapplyDrivenProperties();
    EXPECT_EQ(BindingFixture::Recorded(), (std::vector<std::string>{"Reapply Driven", "Reapply Driven"}));
    ManagedRect::remove_reapplyDrivenProperties(first);
    ManagedRect::remove_reapplyDrivenProperties(first);
    EXPECT_EQ(ManagedRect::s_ReapplyDrivenProperties, nullptr);
    BindingFixture::Recorded().clear();
}
