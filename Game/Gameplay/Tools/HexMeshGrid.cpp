/*
 * Builds a triangle mesh from a square grid of points with staggered rows, hands it to the mesh
 * filter and logs the time taken. Start checks the filter and calls Build, which checks the size
 * limit before GridMesh allocates anything. GridMesh fills points, texture coordinates and indices
 * in one pass, all using the index i * n + j for row i and column j.
 */
#include "Game/Gameplay/Tools/HexMeshGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::HexMeshGrid, GameScripts::kGameAssemblyName, "", "HexMeshGrid", OrvexEngine::MonoBehaviour)
{
    using Game::HexMeshGrid;
    c.Flags(kTypeAttributePublic);
    c.Field<&HexMeshGrid::size>("size");
    c.Field<&HexMeshGrid::spacing>("spacing");
    c.Field<&HexMeshGrid::plateauRadius>("plateauRadius");
    c.Field<&HexMeshGrid::meshFilter>("meshFilter");
    c.Field<&HexMeshGrid::buildLogFormat>("buildLogFormat");
    c.Constructor<&HexMeshGrid::_ctor>();
    c.Method<&HexMeshGrid::Start>("Start", kMethodPrivate);
    c.Method<&HexMeshGrid::Build>("Build");
}

namespace Game
{
void HexMeshGrid::_ctor()
{
    size = 10;
    spacing = 1.0f;
    plateauRadius = 3.0f;
    buildLogFormat = System::String::FromUtf8("HexMeshGrid: built in {0} s");
}

void HexMeshGrid::Start()
{
    // Nothing to build into: the build would only fail at its end.
    if (!OrvexEngine::Object::op_Implicit(meshFilter))
    {
        LogSceneFault(kMissingFilterLog);
        return;
    }
    Build();
}

void HexMeshGrid::Build()
{
    // The upper limit is checked here, before any allocation; a negative size passes and is turned
    // into an empty grid by GridMesh.
    if (size > kLargestSize)
    {
        LogSceneFault(kTooLargeLog + std::to_string(size));
        return;
    }
    const float started = OrvexEngine::Time::get_realtimeSinceStartup();
    // Build can be called without going through Start, so the filter is checked again here.
    xelcor::NullCheck(meshFilter)->set_mesh(GridMesh());
    const float elapsed = OrvexEngine::Time::get_realtimeSinceStartup() - started;
    OrvexEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::Format(buildLogFormat, System::Boxed(elapsed))));
}

OrvexEngine::Mesh* HexMeshGrid::GridMesh()
{
    // A negative size would give the arrays a negative length only if it were squared as it stands
    // in a loop bound; clamping to 0 makes arrays and loops agree on an empty grid.
    const int32_t n = std::max(size, 0);
    const float half = float(n) * spacing * 0.5f;
    auto* vertices = System::SZArray<OrvexEngine::Vector3>::New(n * n);
    auto* uvs = System::SZArray<OrvexEngine::Vector2>::New(n * n);
    auto* triangles = System::Collections::Generic::List<int32_t>::New();
    for (int32_t i = 0; i < n; ++i)
    {
        const int32_t g = i % 2;
        for (int32_t j = 0; j < n; ++j)
        {
            // With n 10 and spacing 1, half is 5: even rows run from x -5 to 4, odd rows from -5.5
            // to 3.5, so each odd point lies midway between its neighbours' columns.
            const float x = float(j) * spacing - half - (g == 1 ? 0.5f * spacing : 0.0f);
            const float z = float(i) * spacing - half;
            // The height is 0 within the plateau and falls by one for each unit beyond it: at
            // distance 5 with radius 3 it is -2.
            vertices->Data()[i * n + j] = OrvexEngine::Vector3{x, std::min(0.0f, plateauRadius - std::sqrt(x * x + z * z)), z};
            uvs->Data()[i * n + j] = OrvexEngine::Vector2{float(j), float(i)};
            // The right-hand neighbour in the previous row: column j for an odd row, j + 1 for an
            // even one, because of the half-step shift.
            const int32_t above = j + 1 - g;
            // Row 0 has no previous row to join, and in an even row the last column's neighbour
            // would be n, which is already the next row's first index.
            if (i < 1 || above < 2 || above >= n)
                continue;
            // With n 10, row 1 and column 3 give 13, 3, 2 here and 13, 2, 12 below. Both triangles
            // turn the same way, so their faces point to the same side.
            for (int32_t corner : {i * n + j, (i - 1) * n + above, (i - 1) * n + j - g})
                triangles->Add(corner);
            if (j >= 2)
                for (int32_t corner : {i * n + j, (i - 1) * n + j - g, i * n + j - 1})
                    triangles->Add(corner);
        }
    }
    auto* mesh = xelcor::New<OrvexEngine::Mesh>();
    // The points go in before the indices that refer to them, and the bounds and normals come last
    // because they are computed from the finished mesh.
    mesh->set_vertices(vertices);
    mesh->set_triangles(triangles->ToArray());
    mesh->set_uv(uvs);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}
}
