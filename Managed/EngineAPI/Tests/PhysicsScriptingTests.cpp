// What the physics classes decide themselves before they forward: the values the shorter forms
// pass for omitted arguments, and the accessors of the records the engine fills. Stand-ins take
// the place of the engine's physics calls and record what reaches them; no physics module runs.

#include <cmath>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/Components/ControllerColliderHit.h"
#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Components/Physics2D.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/Components/RaycastHit2D.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Invocation.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
using OrvexEngine::QueryTriggerInteraction;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// One call that reached a stand-in, with the arguments the forms choose.
struct Query
{
    std::string call;
    Vector3 origin{};
    // Also holds the force for the AddForce calls and the second corner for OverlapAreaAll. The
    // sphere and circle overlaps have no direction and leave it zero.
    Vector3 direction{};
    // The radius for the sphere and circle overlaps; zero for OverlapAreaAll and for forces, which
    // pass no such value.
    float distance = 0.0f;
    int32_t layerMask = 0;
    int32_t interaction = 0;  // the trigger interaction in 3D, the force mode for AddForce
    float minDepth = 0.0f;
    float maxDepth = 0.0f;
};
std::vector<Query> gQueries;

void Note(const char* call, Vector3 origin, Vector3 direction, float distance, int32_t layerMask, int32_t interaction)
{
    // The braces fill Query by position, so a new or moved member of Query needs the same change
    // here, in Note2D and in AddForce2DStandIn.
    gQueries.push_back(Query{call, origin, direction, distance, layerMask, interaction, 0.0f, 0.0f});
}

// Widens a 2D vector to the Query's 3D fields with z at zero, so (1, 2) is recorded and later
// compared as (1, 2, 0).
Vector3 Flat(const Vector2* value) { return Vector3{value->x, value->y, 0.0f}; }

// Records a 2D call with its depth range. The interaction is stored as 0 because these calls carry
// no trigger interaction.
void Note2D(const char* call, Vector3 origin, Vector3 direction, float distance, int32_t layerMask, float minDepth,
            float maxDepth)
{
    gQueries.push_back(Query{call, origin, direction, distance, layerMask, 0, minDepth, maxDepth});
}

// Reports a hit without writing the hit record. The parameter list has to match the one the
// managed class calls through, since registration casts the function to an untyped pointer and the
// compiler can no longer compare the two.
bool RaycastStandIn(Vector3* origin, Vector3* direction, OrvexEngine::RaycastHit*, float distance, int32_t mask, int32_t q)
{
    Note("Internal_Raycast", *origin, *direction, distance, mask, q);
    return true;
}
// The form without a hit record goes to a separate engine call, and its own name in the log lets
// the tests tell which of the two a Raycast overload chose.
bool RaycastTestStandIn(Vector3* origin, Vector3* direction, float distance, int32_t mask, int32_t q)
{
    Note("Internal_RaycastTest", *origin, *direction, distance, mask, q);
    return true;
}
XelcorArray* RaycastAllStandIn(Vector3* origin, Vector3* direction, float distance, int32_t mask, int32_t q)
{
    Note("RaycastAll", *origin, *direction, distance, mask, q);
    return nullptr;
}
// Stores the radius in the distance field, so a radius of 2.5 is checked through Query::distance
// like any ray length.
XelcorArray* OverlapSphereStandIn(Vector3* centre, float radius, int32_t mask, int32_t q)
{
    Note("OverlapSphere", *centre, Vector3{}, radius, mask, q);
    return nullptr;
}
// Stores the force as the direction and the mode as the interaction; the body itself is not
// recorded.
void AddForceStandIn(XelcorObject*, Vector3* force, int32_t mode) { Note("AddForce", Vector3{}, *force, 0.0f, 0, mode); }

// Answers 0 and leaves the hit record untouched, so whatever the managed Raycast returns was in
// the record before the call. The all-zero record test depends on this.
int32_t Raycast2DStandIn(Vector2* origin, Vector2* direction, float distance, int32_t mask, float minDepth, float maxDepth,
                         OrvexEngine::RaycastHit2D*)
{
    Note2D("Raycast2D", Flat(origin), Flat(direction), distance, mask, minDepth, maxDepth);
    return 0;
}
// A Ray already holds 3D vectors, so they go in without Flat and the z components survive.
XelcorArray* RayIntersectionStandIn(OrvexEngine::Ray* ray, float distance, int32_t mask)
{
    Note2D("GetRayIntersectionAll", ray->m_Origin, ray->m_Direction, distance, mask, 0.0f, 0.0f);
    return nullptr;
}
XelcorArray* OverlapCircleStandIn(Vector2* centre, float radius, int32_t mask, float minDepth, float maxDepth)
{
    Note2D("OverlapCircleAll", Flat(centre), Vector3{}, radius, mask, minDepth, maxDepth);
    return nullptr;
}
// The two corners take the places of origin and direction, and the distance is zero because an
// area has none.
XelcorArray* OverlapAreaStandIn(Vector2* a, Vector2* b, int32_t mask, float minDepth, float maxDepth)
{
    Note2D("OverlapAreaAll", Flat(a), Flat(b), 0.0f, mask, minDepth, maxDepth);
    return nullptr;
}
void AddForce2DStandIn(XelcorObject*, Vector2* force, int32_t mode)
{
    // Built directly because Note2D has no parameter for the mode and would record 0 for each
    // force, hiding the difference between Force and Impulse.
    gQueries.push_back(Query{"AddForce2D", Vector3{}, Flat(force), 0.0f, 0, mode, 0.0f, 0.0f});
}

template <typename T>
T* NewLive()
{
    auto* wrapper = reinterpret_cast<T*>(xelcor::NewObject(T::Class()));
    // Every wrapper gets the same id, so a test that must tell two of them apart compares their
    // addresses, as the otherObject checks do.
    wrapper->m_InstanceID = 7;
    // The wrapper's own address serves as a non-null value; setting this field back to null is how
    // the tests destroy an object.
    wrapper->m_CachedPtr = wrapper;
    return wrapper;
}

// Models an object destroyed in the engine while a script still holds it: the reference is not
// null and keeps its id, but the native pointer is. Tests use it where a plain null check would
// give the wrong answer.
template <typename T>
T* NewDestroyed()
{
    T* wrapper = NewLive<T>();
    wrapper->m_CachedPtr = nullptr;
    return wrapper;
}

class PhysicsScriptingTest : public ManagedMathTest
{
protected:
    // GoogleTest calls only the suite setup found on the derived class, and this static function
    // hides the base one, so the base setup has to be called by hand. It runs first, before the
    // calls are registered.
    static void SetUpTestSuite()
    {
        ManagedMathTest::SetUpTestSuite();
        const std::pair<const char*, const void*> kStandIns[] = {
            {"OrvexEngine.Physics::INTERNAL_CALL_Internal_Raycast", reinterpret_cast<const void*>(&RaycastStandIn)},
            {"OrvexEngine.Physics::INTERNAL_CALL_Internal_RaycastTest", reinterpret_cast<const void*>(&RaycastTestStandIn)},
            {"OrvexEngine.Physics::INTERNAL_CALL_RaycastAll", reinterpret_cast<const void*>(&RaycastAllStandIn)},
            {"OrvexEngine.Physics::INTERNAL_CALL_OverlapSphere", reinterpret_cast<const void*>(&OverlapSphereStandIn)},
            {"OrvexEngine.Rigidbody::INTERNAL_CALL_AddForce", reinterpret_cast<const void*>(&AddForceStandIn)},
            {"OrvexEngine.Physics2D::INTERNAL_CALL_Internal_Raycast", reinterpret_cast<const void*>(&Raycast2DStandIn)},
            {"OrvexEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionAll", reinterpret_cast<const void*>(&RayIntersectionStandIn)},
            {"OrvexEngine.Physics2D::INTERNAL_CALL_OverlapCircleAll", reinterpret_cast<const void*>(&OverlapCircleStandIn)},
            {"OrvexEngine.Physics2D::INTERNAL_CALL_OverlapAreaAll", reinterpret_cast<const void*>(&OverlapAreaStandIn)},
            {"OrvexEngine.Rigidbody2D::INTERNAL_CALL_AddForce", reinterpret_cast<const void*>(&AddForce2DStandIn)},
        };
        for (const auto& [name, function] : kStandIns)
            xelcor::AddInternalCall(name, function);
    }
    void SetUp() override { gQueries.clear(); }

    // The one call the action made.
    static Query OnlyQuery(const std::function<void()>& action)
    {
        // Drops what earlier actions logged, so a table of cases can run in one test and the count
        // below covers this action alone.
        gQueries.clear();
        action();
        // An EXPECT rather than an ASSERT, because ASSERT macros return without a value and can't
        // be used in a function that returns a Query. Execution therefore goes on after a failure,
        // and the next line has to cope with an empty log.
        EXPECT_EQ(gQueries.size(), 1u);
        return gQueries.empty() ? Query{} : gQueries.back();
    }
};

// Three different components, so an origin with swapped or dropped components would not compare
// equal.
const Vector3 kOrigin{1.0f, 2.0f, 3.0f};
// Length 2 on purpose of the check: if a form normalised it, (0, -1, 0) would arrive and the
// comparison would fail.
const Vector3 kHeading{0.0f, -2.0f, 0.0f};
// Infinity compares equal to itself, so exact comparison works for it, and its negation serves as
// the lower depth bound in the 2D tests.
constexpr float kUnlimited = INFINITY;

TEST_F(PhysicsScriptingTest, ThreeDimensionalFormsPassTheirFixedAndDefaultValues)
{
    using OrvexEngine::Physics;
    // A ray as the engine may hand one over, its direction not of unit length: the ray forms pass
    // it on as it stands.
    const OrvexEngine::Ray ray{kOrigin, kHeading};
    OrvexEngine::RaycastHit hit{};
    struct Case
    {
        // Text for failure messages only, so that a failing row of the table can be identified.
        const char* form;
        std::function<void()> call;
        const char* reached;
        // The distance that must arrive, or the radius for OverlapSphere.
        float distance;
        int32_t layerMask;
        int32_t interaction;
    };
    // The explicit values 7 and 3 differ from the defaults, so a form that ignored its argument
    // would show. Omitted masks arrive as -5 in the ray forms but as -1 in OverlapSphere; don't
    // merge the two. For the trigger interaction, omitted arrives as 0, Ignore as 1 and Collide as
    // 2.
    const Case kCases[] = {
        {"Raycast(ray, out hit)", [&] { Physics::Raycast(ray, &hit); }, "Internal_Raycast", kUnlimited, -5, 0},
        {"Raycast(ray, out hit, d)", [&] { Physics::Raycast(ray, &hit, 7.0f); }, "Internal_Raycast", 7.0f, -5, 0},
        {"Raycast(ray, out hit, d, mask)", [&] { Physics::Raycast(ray, &hit, 7.0f, 3); }, "Internal_Raycast", 7.0f, 3, 0},
        {"Raycast(ray, out hit, d, mask, q)",
         [&] { Physics::Raycast(ray, &hit, 7.0f, 3, QueryTriggerInteraction::Collide); }, "Internal_Raycast", 7.0f, 3, 2},
        {"Raycast(o, d)", [] { Physics::Raycast(kOrigin, kHeading); }, "Internal_RaycastTest", kUnlimited, -5, 0},
        {"Raycast(o, d, d)", [] { Physics::Raycast(kOrigin, kHeading, 7.0f); }, "Internal_RaycastTest", 7.0f, -5, 0},
        {"Raycast(o, d, d, mask)", [] { Physics::Raycast(kOrigin, kHeading, 7.0f, 3); }, "Internal_RaycastTest", 7.0f, 3, 0},
        {"Raycast(o, d, d, mask, q)", [] { Physics::Raycast(kOrigin, kHeading, 7.0f, 3, QueryTriggerInteraction::Ignore); },
         "Internal_RaycastTest", 7.0f, 3, 1},
        {"Raycast(o, d, out hit)", [&] { Physics::Raycast(kOrigin, kHeading, &hit); }, "Internal_Raycast", kUnlimited, -5, 0},
        {"Raycast(o, d, out hit, d, mask)", [&] { Physics::Raycast(kOrigin, kHeading, &hit, 7.0f, 3); }, "Internal_Raycast",
         7.0f, 3, 0},
        {"RaycastAll(ray)", [&] { Physics::RaycastAll(ray); }, "RaycastAll", kUnlimited, -5, 0},
        {"RaycastAll(ray, d, mask)", [&] { Physics::RaycastAll(ray, 7.0f, 3); }, "RaycastAll", 7.0f, 3, 0},
        {"RaycastAll(ray, d, mask, q)", [&] { Physics::RaycastAll(ray, 7.0f, 3, QueryTriggerInteraction::Collide); },
         "RaycastAll", 7.0f, 3, 2},
        {"RaycastAll(o, d)", [] { Physics::RaycastAll(kOrigin, kHeading); }, "RaycastAll", kUnlimited, -5, 0},
        {"OverlapSphere(p, r)", [] { Physics::OverlapSphere(kOrigin, 2.5f); }, "OverlapSphere", 2.5f, -1, 0},
        {"OverlapSphere(p, r, mask, q)", [] { Physics::OverlapSphere(kOrigin, 2.5f, 3, QueryTriggerInteraction::Ignore); },
         "OverlapSphere", 2.5f, 3, 1},
    };
    for (const Case& c : kCases)
    {
        // A form that reached two engine calls, or none, already fails inside OnlyQuery; the
        // checks below then describe the last call or a default record.
        const Query query = OnlyQuery(c.call);
        EXPECT_EQ(query.call, c.reached) << c.form;
        EXPECT_EQ(query.distance, c.distance) << c.form;
        EXPECT_EQ(query.layerMask, c.layerMask) << c.form;
        EXPECT_EQ(query.interaction, c.interaction) << c.form;
        EXPECT_TRUE(Vector3::op_Equality(query.origin, kOrigin)) << c.form;
        if (query.call != "OverlapSphere")
            EXPECT_TRUE(Vector3::op_Equality(query.direction, kHeading)) << c.form << ": the direction as given";
    }
}

// A segment test reaches the engine as a ray: the origin is the start, the direction is end minus
// start and the distance is the length of that difference.
TEST_F(PhysicsScriptingTest, SegmentTestsPassTheUnnormalisedDifferenceAndItsLength)
{
    using OrvexEngine::Physics;
    const Vector3 start{1.0f, 1.0f, 1.0f};
    // The difference is (3, 4, 0), whose length is the square root of 9 + 16, exactly 5. That is
    // why the distance below can be compared without a tolerance.
    const Vector3 end{4.0f, 5.0f, 1.0f};
    const Query withMask = OnlyQuery([&] { Physics::RaycastSegment(start, end, 3); });
    EXPECT_EQ(withMask.call, "Internal_RaycastTest");
    EXPECT_TRUE(Vector3::op_Equality(withMask.origin, start));
    // A unit direction would be (0.6, 0.8, 0) and would fail here.
    EXPECT_TRUE(Vector3::op_Equality(withMask.direction, Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(withMask.distance, 5.0f);
    EXPECT_EQ(withMask.layerMask, 3);
    EXPECT_EQ(withMask.interaction, 0);
    const Query byDefault = OnlyQuery([&] { Physics::RaycastSegment(start, end); });
    EXPECT_EQ(byDefault.layerMask, -5);
    EXPECT_EQ(byDefault.interaction, 0);
    // The mask of 3 is passed as well because the interaction follows it in the argument list.
    EXPECT_EQ(OnlyQuery([&] { Physics::RaycastSegment(start, end, 3, QueryTriggerInteraction::Collide); }).interaction, 2);
}

TEST_F(PhysicsScriptingTest, AddForceWithoutAModeIsAContinuousForce)
{
    // The wrapper is live only in the sense of NewLive; the call works because AddForce ends in
    // AddForceStandIn.
    auto* body = NewLive<OrvexEngine::Rigidbody>();
    const Query plain = OnlyQuery([&] { body->AddForce(Vector3{0.0f, 3.0f, 0.0f}); });
    // The interaction field holds the force mode here. Mode 0 is what the form without a mode must
    // pass, while VelocityChange arrives as 2 below.
    EXPECT_EQ(plain.interaction, 0);
    EXPECT_EQ(plain.direction.y, 3.0f);
    EXPECT_EQ(OnlyQuery([&] { body->AddForce(Vector3{0.0f, 3.0f, 0.0f}, OrvexEngine::ForceMode::VelocityChange); }).interaction, 2);
    auto* body2D = NewLive<OrvexEngine::Rigidbody2D>();
    EXPECT_EQ(OnlyQuery([&] { body2D->AddForce(Vector2{1.0f, 0.0f}); }).interaction, 0);
    // An explicit mode must reach the engine in 2D too: Impulse arrives as 1, so the 0 above is a
    // chosen default and not a dropped argument.
    EXPECT_EQ(OnlyQuery([&] { body2D->AddForce(Vector2{1.0f, 0.0f}, OrvexEngine::ForceMode2D::Impulse); }).interaction, 1);
}

TEST_F(PhysicsScriptingTest, TwoDimensionalFormsPassTheDefaultMaskAndEveryDepth)
{
    using OrvexEngine::Physics2D;
    const Vector2 origin{1.0f, 2.0f};
    // Serves as the direction of the rays and as the second corner of the areas. Its length of 3
    // would reveal a normalised direction, as kHeading does in 3D.
    const Vector2 heading{0.0f, -3.0f};
    struct Case
    {
        const char* form;
        std::function<void()> call;
        const char* reached;
        float distance;
        int32_t layerMask;
        float minDepth;
        float maxDepth;
    };
    // Omitted depths arrive as minus and plus infinity. The two bounds default separately: with
    // only -1 given as the minimum, the maximum must still be plus infinity.
    const Case kCases[] = {
        {"Raycast(o, d)", [&] { Physics2D::Raycast(origin, heading); }, "Raycast2D", kUnlimited, -5, -kUnlimited, kUnlimited},
        {"Raycast(o, d, d)", [&] { Physics2D::Raycast(origin, heading, 4.0f); }, "Raycast2D", 4.0f, -5, -kUnlimited, kUnlimited},
        {"Raycast(o, d, d, mask)", [&] { Physics2D::Raycast(origin, heading, 4.0f, 3); }, "Raycast2D", 4.0f, 3, -kUnlimited,
         kUnlimited},
        {"Raycast(o, d, d, mask, min)", [&] { Physics2D::Raycast(origin, heading, 4.0f, 3, -1.0f); }, "Raycast2D", 4.0f, 3,
         -1.0f, kUnlimited},
        {"Raycast(o, d, d, mask, min, max)", [&] { Physics2D::Raycast(origin, heading, 4.0f, 3, -1.0f, 2.0f); }, "Raycast2D",
         4.0f, 3, -1.0f, 2.0f},
        {"OverlapCircleAll(p, r)", [&] { Physics2D::OverlapCircleAll(origin, 1.5f); }, "OverlapCircleAll", 1.5f, -5,
         -kUnlimited, kUnlimited},
        {"OverlapCircleAll(p, r, mask, min, max)", [&] { Physics2D::OverlapCircleAll(origin, 1.5f, 3, -1.0f, 2.0f); },
         "OverlapCircleAll", 1.5f, 3, -1.0f, 2.0f},
        {"OverlapAreaAll(a, b)", [&] { Physics2D::OverlapAreaAll(origin, heading); }, "OverlapAreaAll", 0.0f, -5, -kUnlimited,
         kUnlimited},
        {"OverlapAreaAll(a, b, mask, min, max)", [&] { Physics2D::OverlapAreaAll(origin, heading, 3, -1.0f, 2.0f); },
         "OverlapAreaAll", 0.0f, 3, -1.0f, 2.0f},
    };
    for (const Case& c : kCases)
    {
        const Query query = OnlyQuery(c.call);
        EXPECT_EQ(query.call, c.reached) << c.form;
        EXPECT_EQ(query.distance, c.distance) << c.form;
        EXPECT_EQ(query.layerMask, c.layerMask) << c.form;
        EXPECT_EQ(query.minDepth, c.minDepth) << c.form;
        EXPECT_EQ(query.maxDepth, c.maxDepth) << c.form;
        EXPECT_TRUE(Vector3::op_Equality(query.origin, Vector3{1.0f, 2.0f, 0.0f})) << c.form;
        // OverlapCircleStandIn records a zero direction, so the circle rows are let through by
        // name.
        EXPECT_TRUE(Vector3::op_Equality(query.direction, Vector3{0.0f, -3.0f, 0.0f}) || query.call == "OverlapCircleAll")
            << c.form;
    }
    // This ray runs along z, which the 2D vectors can't express, and it is the one 2D query here
    // that takes a Ray. It is kept out of the table because it has no depth range.
    const OrvexEngine::Ray ray{Vector3{0.0f, 0.0f, -5.0f}, Vector3{0.0f, 0.0f, 1.0f}};
    const Query all = OnlyQuery([&] { Physics2D::GetRayIntersectionAll(ray); });
    EXPECT_EQ(all.distance, kUnlimited);
    EXPECT_EQ(all.layerMask, -5);
    EXPECT_EQ(OnlyQuery([&] { Physics2D::GetRayIntersectionAll(ray, 9.0f); }).distance, 9.0f);
}

TEST_F(PhysicsScriptingTest, ATwoDimensionalRayThatFindsNothingAnswersTheAllZeroRecord)
{
    // The stand-in writes nothing, as the engine does on a miss.
    const OrvexEngine::RaycastHit2D hit = OrvexEngine::Physics2D::Raycast(Vector2{0.0f, 0.0f}, Vector2{1.0f, 0.0f});
    // Since Raycast2DStandIn writes nothing, a null collider and the zeros below can only come
    // from the managed side clearing the record before the call.
    EXPECT_EQ(hit.m_Collider, nullptr);
    for (float field : {hit.m_Centroid.x, hit.m_Centroid.y, hit.m_Point.x, hit.m_Point.y, hit.m_Normal.x, hit.m_Normal.y,
                        hit.m_Distance, hit.m_Fraction})
        EXPECT_EQ(field, 0.0f);
}

// A collision as the engine hands it over, without the native objects behind it.
OrvexEngine::Collision* NewCollision(OrvexEngine::Rigidbody* rigidbody, OrvexEngine::Collider* collider, int32_t contacts)
{
    auto* collision = reinterpret_cast<OrvexEngine::Collision*>(xelcor::NewObject(OrvexEngine::Collision::Class()));
    collision->m_RelativeVelocity = Vector3{0.0f, -4.0f, 0.0f};
    collision->m_Rigidbody = rigidbody;
    collision->m_Collider = collider;
    // With no contacts the array field is left as object creation set it, so a record made with 0
    // is not given an empty array.
    if (contacts > 0)
    {
        collision->m_Contacts = System::SZArray<OrvexEngine::ContactPoint>::New(contacts);
        // Contact i gets x = i, so three contacts read 0, 1, 2 and a skipped, repeated or
        // reordered one is visible.
        for (int32_t i = 0; i < contacts; ++i)
            collision->m_Contacts->At(i).m_Point = Vector3{float(i), 0.0f, 0.0f};
    }
    return collision;
}

TEST_F(PhysicsScriptingTest, ARecordWithNeitherALiveRigidbodyNorAColliderRaisesNullReference)
{
    // The rigidbody is a non-null reference with its native pointer cleared. An accessor that
    // tested only the reference would choose it, instead of going on to the null collider.
    OrvexEngine::Collision* collision = NewCollision(NewDestroyed<OrvexEngine::Rigidbody>(), nullptr, 0);
    auto* collision2D = reinterpret_cast<OrvexEngine::Collision2D*>(xelcor::NewObject(OrvexEngine::Collision2D::Class()));
    collision2D->m_Rigidbody = NewDestroyed<OrvexEngine::Rigidbody2D>();
    // Nothing is assigned to this record, so its accessors have no controller or collider to work
    // from.
    auto* hit = reinterpret_cast<OrvexEngine::ControllerColliderHit*>(
        xelcor::NewObject(OrvexEngine::ControllerColliderHit::Class()));
    const std::pair<const char*, std::function<void()>> kCalls[] = {
        {"Collision.transform", [&] { collision->get_transform(); }},
        {"Collision.gameObject", [&] { collision->get_gameObject(); }},
        {"Collision enumeration", [&] { collision->GetEnumerator(); }},
        {"Collision2D.transform", [&] { collision2D->get_transform(); }},
        {"Collision2D.gameObject", [&] { collision2D->get_gameObject(); }},
        {"ControllerColliderHit.rigidbody", [&] { hit->get_rigidbody(); }},
        {"ControllerColliderHit.gameObject", [&] { hit->get_gameObject(); }},
        {"ControllerColliderHit.transform", [&] { hit->get_transform(); }},
    };
    // The managed exception is caught and compared by class name, so any other exception, or none,
    // fails and names the member.
    for (const auto& [member, call] : kCalls)
        EXPECT_EQ(ExceptionClassName(ManagedExceptionOf(call)), "NullReferenceException") << member;
}

TEST_F(PhysicsScriptingTest, EnumeratingACollisionVisitsEachContactOnce)
{
    OrvexEngine::Collision* collision = NewCollision(nullptr, NewLive<OrvexEngine::Collider>(), 3);
    XelcorObject* enumerator = reinterpret_cast<XelcorObject*>(collision->GetEnumerator());
    XelcorClass* klass = xelcor_api_object_get_class(enumerator);
    // The enumerator is driven by method name through the runtime, so the test needs no knowledge
    // of its concrete class. The 0 asks for the overload without parameters.
    XelcorMethod* moveNext = xelcor_api_class_get_method_from_name(klass, "MoveNext", 0);
    XelcorMethod* current = xelcor_api_class_get_method_from_name(klass, "get_Current", 0);
    std::vector<float> seen;
    // MoveNext has to run before the first get_Current. Its bool comes back boxed and is unboxed
    // to be read.
    while (*static_cast<bool*>(xelcor_api_object_unbox(xelcor_api_runtime_invoke(moveNext, enumerator, nullptr, nullptr))))
    {
        XelcorObject* boxed = xelcor_api_runtime_invoke(current, enumerator, nullptr, nullptr);
        // Copies the float out of the boxed contact, so nothing in the list refers to managed
        // memory.
        seen.push_back(static_cast<OrvexEngine::ContactPoint*>(xelcor_api_object_unbox(boxed))->m_Point.x);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_TRUE(xelcor::ClassIsSubclassOf(OrvexEngine::Collision::Class(), System::Collections::IEnumerable::Class(), true));
}

// Returns the message of the attribute on a Collision getter, or an empty string when the getter
// is missing or does not carry exactly one attribute, which then fails the comparison with the
// expected note. The sole attribute is read as an ObsoleteAttribute, so pass only getters marked
// with that one.
std::string ObsoleteNoteOf(const char* getter)
{
    XelcorMethod* method = xelcor_api_class_get_method_from_name(OrvexEngine::Collision::Class(), getter, 0);
    if (method == nullptr || method->attributes.size() != 1)
        return "";
    auto* note = reinterpret_cast<System::ObsoleteAttribute*>(xelcor::NewAttributeInstance(method->attributes[0]));
    return System::String::ToUtf8(note->get_Message());
}

TEST_F(PhysicsScriptingTest, TheDeprecatedAccessorsAnswerAsTheirNotesSay)
{
    auto* collider = NewLive<OrvexEngine::Collider>();
    auto* rigidbody = NewLive<OrvexEngine::Rigidbody>();
    OrvexEngine::Collision* collision = NewCollision(rigidbody, collider, 1);
    // The old name must answer with the relative velocity that NewCollision stored.
    EXPECT_TRUE(Vector3::op_Equality(collision->get_impactVelocity(), Vector3{0.0f, -4.0f, 0.0f}));
    EXPECT_TRUE(Vector3::op_Equality(collision->get_frictionTotal(), Vector3::get_zero()));
    // With both parts live the rigidbody wins over the collider. Addresses are compared, as both
    // wrappers carry the same id.
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(collision->get_otherObject()), reinterpret_cast<XelcorObject*>(rigidbody));
    // Destroys the rigidbody in place: the collision still refers to it, and the accessor must now
    // fall back to the collider.
    rigidbody->m_CachedPtr = nullptr;
    EXPECT_EQ(reinterpret_cast<XelcorObject*>(collision->get_otherObject()), reinterpret_cast<XelcorObject*>(collider));
    EXPECT_EQ(ObsoleteNoteOf("get_impactVelocity"), "Use Collision.relativeVelocity instead.");
    EXPECT_EQ(ObsoleteNoteOf("get_frictionTotal"), "Will always return zero.");
    EXPECT_EQ(ObsoleteNoteOf("get_otherObject"),
              "Please use Collision.rigidbody, Collision.transform or Collision.collider instead");
}

TEST_F(PhysicsScriptingTest, ControllerHitPushStoresTheBoolAndReadsAnyNonZeroField)
{
    auto* hit = reinterpret_cast<OrvexEngine::ControllerColliderHit*>(
        xelcor::NewObject(OrvexEngine::ControllerColliderHit::Class()));
    hit->set_push(true);
    // The field is an integer, and the setter must store exactly 1 or 0 in it.
    EXPECT_EQ(hit->m_Push, 1);
    hit->set_push(false);
    EXPECT_EQ(hit->m_Push, 0);
    EXPECT_FALSE(hit->get_push());
    // A value the setter never writes: the getter has to test for non-zero, since a comparison
    // with 1 would answer false for 7.
    hit->m_Push = 7;
    EXPECT_TRUE(hit->get_push());
}

TEST_F(PhysicsScriptingTest, ATwoDimensionalHitWithoutALiveColliderHasNoRigidbodyOrTransform)
{
    OrvexEngine::RaycastHit2D hit{};
    EXPECT_EQ(hit.get_rigidbody(), nullptr);
    EXPECT_EQ(hit.get_transform(), nullptr);
    // The second case: the collider reference is no longer null but its native object is gone.
    // Both accessors must answer null as before, without raising.
    hit.m_Collider = NewDestroyed<OrvexEngine::BoxCollider2D>();
    EXPECT_EQ(hit.get_rigidbody(), nullptr);
    EXPECT_EQ(hit.get_transform(), nullptr);
}
}  // namespace
