#pragma once

// Cameras made for the bindings' tests, and recording stand-ins for the two physics modules
// whose ray queries the cameras' pointer tests use.

#include <functional>
#include <vector>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CoreServices/Modules/IPhysics2D.h"
#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

struct RecordedRayQuery
{
    Ray ray;
    float distance;
    uint32_t layerMask;
    int32_t queryTriggerInteraction;
};

// Answers every query with `hit` (none while null) and records what it was asked.
class FakeRaycast : public IRaycast
{
public:
    int BatchedRaycast(const dynamic_array<BatchedRaycastSegment>&, dynamic_array<BatchedRaycastResult>&, uint32_t, bool,
                       int, int32_t, bool) override
    {
        return 0;
    }
    bool Raycast(const Ray& ray, uint32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& result,
                 float distance) override
    {
        queries.push_back({ray, distance, layerMask, queryTriggerInteraction});
        // The fake's hits carry the game object in the collider field.
        result.collider = reinterpret_cast<Collider*>(hitFor ? hitFor(ray) : hit);
        return result.collider != nullptr;
    }
    void RaycastAll(const Ray&, uint32_t, int32_t, dynamic_array<RaycastHit>&, float) override {}
    GameObject* GetHitGameObject(const RaycastHit& result) override { return reinterpret_cast<GameObject*>(result.collider); }

    GameObject* hit = nullptr;
    // When set, the answer for each ray instead of `hit`.
    std::function<GameObject*(const Ray&)> hitFor;
    std::vector<RecordedRayQuery> queries;
};

class FakePhysics2D : public IPhysics2D
{
public:
    void StepWorld2D() override {}
    void InterpolatePoses2D() override {}
    void* CreateCollision2D(const void*) override { return nullptr; }
    bool GetRayIntersection(const Ray& ray, uint32_t layerMask, RaycastHit2D& result, float distance) override
    {
        queries.push_back({ray, distance, layerMask, -1});
        result.collider = reinterpret_cast<Collider2D*>(hit);
        return hit != nullptr;
    }
    GameObject* GetHitGameObject(const RaycastHit2D& result) override
    {
        return reinterpret_cast<GameObject*>(result.collider);
    }
    int BatchedCircleCast(const dynamic_array<BatchedCircleCastSegment2D>&, dynamic_array<BatchedCircleCastHit2D>&,
                          uint32_t, int) override
    {
        return 0;
    }

    GameObject* hit = nullptr;
    std::vector<RecordedRayQuery> queries;
};

class CameraBindingTest : public BindingTest
{
protected:
    void TearDown() override
    {
        SetRaycastInterface(nullptr);
        SetPhysics2DInterface(nullptr);
        BindingTest::TearDown();
    }
    // A camera on an active game object of its own, drawing to the 200 x 100 screen.
    Camera& MakeCamera(const char* name, float depth = 0.0f, bool tagged = false)
    {
        GameObject& gameObject = MakeGameObject(name, {"Camera"});
        if (tagged)
            gameObject.SetTag(uint16_t(kMainCameraTag));
        Camera& camera = *ComponentOf<Camera>(gameObject);
        camera.SetDepth(depth);
        return camera;
    }
    static OrvexEngine::Camera* Managed(Camera& camera) { return ManagedOf<OrvexEngine::Camera>(&camera); }

    FakeRaycast m_Raycast;
    FakePhysics2D m_Physics2D;
};
