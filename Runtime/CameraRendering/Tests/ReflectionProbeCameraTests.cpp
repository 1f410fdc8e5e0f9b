#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/ReflectionProbeRendering.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace
{
struct ProbeCameraIDs
{
    int camera = 0;
    int gameObject = 0;
};

ProbeCameraIDs MakeProbeCamera()
{
    Camera* camera = GetReflectionProbeCamera();
    if (camera == nullptr || camera->GetGameObject() == nullptr)
        return {};
    return {camera->GetInstanceID(), camera->GetGameObject()->GetInstanceID()};
}
}  // namespace

// The hidden camera would otherwise outlive the engine: nothing else holds or destroys it.
TEST(ReflectionProbeCamera, TheManagersDestructionTakesTheCameraAndItsGameObject)
{
    ReflectionProbes::Create();
    const ProbeCameraIDs first = MakeProbeCamera();
    ASSERT_NE(first.camera, 0);
    ASSERT_NE(first.gameObject, 0);
    ReflectionProbes::Destroy();
    EXPECT_EQ(Object::IDToPointer(first.camera), nullptr);
    EXPECT_EQ(Object::IDToPointer(first.gameObject), nullptr);

    // A manager made again gets a camera of its own, and gives it up the same way.
    ReflectionProbes::Create();
    const ProbeCameraIDs second = MakeProbeCamera();
    ASSERT_NE(second.camera, 0);
    EXPECT_NE(second.camera, first.camera);
    ReflectionProbes::Destroy();
    EXPECT_EQ(Object::IDToPointer(second.camera), nullptr);
    EXPECT_EQ(Object::IDToPointer(second.gameObject), nullptr);
}
