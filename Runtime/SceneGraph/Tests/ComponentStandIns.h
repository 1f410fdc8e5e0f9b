#pragma once

#include "Runtime/ObjectModel/Component.h"
#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"

// Stand-ins for component classes of later subsystems, bound to their class IDs in this test
// binary so the component rules can be exercised on real class-table rows.
#define ORVEX_COMPONENT_STAND_IN(ClassName, ClassIDValue)                                  \
    class ClassName : public Component                                                     \
    {                                                                                      \
        ORVEX_DECLARE_OBJECT_CLASS(ClassName, Component, ClassIDValue)                    \
    public:                                                                                \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}  \
        template <class TransferFunction>                                                  \
        void Transfer(TransferFunction& transfer)                                          \
        {                                                                                  \
            Super::Transfer(transfer);                                                     \
        }                                                                                  \
    };

ORVEX_COMPONENT_STAND_IN(MeshRendererStandIn, 23)
ORVEX_COMPONENT_STAND_IN(MeshFilterStandIn, 33)
ORVEX_COMPONENT_STAND_IN(Rigidbody2DStandIn, 50)
ORVEX_COMPONENT_STAND_IN(LightStandIn, 108)
ORVEX_COMPONENT_STAND_IN(FlareLayerStandIn, 124)
ORVEX_COMPONENT_STAND_IN(CanvasGroupStandIn, 225)

// A camera with the enabled flag the behaviour subsystem will own; records what destruction
// tells it.
class CameraStandIn : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(CameraStandIn, Component, 20)
public:
    CameraStandIn(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    void Deactivate(int mode) override;
    void WillDestroyComponent() override;

    bool enabled = true;
    int deactivateMode = -1;
    bool stillListedWhenDeactivated = false;
    int willDestroyCount = 0;
    int canvasLeavesHeard = 0;
    // Called from WillDestroyComponent, when set (a script destroying things in its OnDestroy).
    void (*onWillDestroy)(CameraStandIn& self) = nullptr;
};

// A canvas that, as it is cleaned up before its destruction, tells the components of its subtree
// it goes, unless its game object goes with it; the cameras there count what they heard, and
// every canvas counts the subtrees it told.
class CanvasStandIn : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(CanvasStandIn, Component, 223)
public:
    CanvasStandIn(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    void CleanupBeforeDestroy() override;

    static int subtreesTold;
};

// A game object with a plain Transform, optionally under a parent, with no other components.
GameObject* NewGameObjectWithTransform(const char* name, Transform* parent = nullptr);
template <class T>
T* AttachStandIn(GameObject& gameObject)
{
    T* component = NewSceneGraphObject<T>();
    gameObject.AddComponentInternal(component);
    return component;
}
