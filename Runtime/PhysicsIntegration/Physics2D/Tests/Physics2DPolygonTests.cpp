/*
 * Runs a table of named point lists through IsValidPhysics2DPolygon and compares each verdict with
 * the expected one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/PhysicsIntegration/Physics2D/Physics2DPolygon.h"

namespace
{
struct PolygonCase
{
    const char* name;
    std::vector<Vector2f> points;
    bool valid;
};

TEST(Physics2DPolygon, ValidityFollowsTheLibrarysPolygonRules)
{
    // Box2D's limits decide these rows: three to eight vertices, points closer than half its
    // linear slop (0.0025) welded into one, and an area above float epsilon, about 1.2e-7. The
    // 1e-4 square therefore collapses to a single point, while the 0.01 square passes with an area
    // of 1e-4.
    const PolygonCase cases[] = {
        {"unit square", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, true},
        {"long thin rectangle", {{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 0.01f}, {0.0f, 0.01f}}, true},
        {"triangle", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}, true},
        {"size raised to 1e-4 welds away",
         {{-5e-5f, -5e-5f}, {5e-5f, -5e-5f}, {5e-5f, 5e-5f}, {-5e-5f, 5e-5f}}, false},
        {"two points", {{0.0f, 0.0f}, {1.0f, 0.0f}}, false},
        {"nine points", {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}, {0.9f, -0.3f}}, false},
        {"collinear", {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}}, false},
        // Welded apart (3e-3 apart) but with an area of 4.5e-8, under the library's epsilon.
        {"area below epsilon", {{0.0f, 0.0f}, {0.003f, 0.0f}, {0.0f, 0.00003f}, {0.003f, 0.00003f}}, false},
        {"area just above epsilon", {{0.0f, 0.0f}, {0.01f, 0.0f}, {0.01f, 0.01f}, {0.0f, 0.01f}}, true},
        {"not finite", {{0.0f, 0.0f}, {INFINITY, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}, false},
    };
    // The row's name goes into the failure message, as the loop shares one expectation between the
    // rows.
    for (const PolygonCase& c : cases)
        EXPECT_EQ(IsValidPhysics2DPolygon(c.points.data(), int(c.points.size())), c.valid) << c.name;
}
}  // namespace
