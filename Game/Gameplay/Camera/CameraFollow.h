#pragma once

// Keeps the game camera on the ship: every late update it stands at `height` above the ship's x,
// slides sideways toward the touched half's offset and zooms toward `zoomedZ` while the screen is
// touched, and back to `restZ` and no offset when it is not. An intro eases it in when play
// begins; an outro pulls it away when the level ends and holds it there.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ShipMover;
struct TouchInputController;

struct CameraFollow : OrvexEngine::MonoBehaviour
{
    TouchInputController* touchInput;
    OrvexEngine::GameObject* inputObject;
    OrvexEngine::GameObject* target;
    float restZOffset;
    float restZ;
    float startZ;
    float currentZ;
    float lateral;
    float height;
    float baseX;
    float xOffset;
    bool onLeftHalf;
    float leftLateral;
    float rightLateral;
    float lateralSmoothing;
    float zoomedZ;
    float zoomSmoothing;
    float zoomSmoothingTarget;
    float lateralTarget;
    OrvexEngine::Vector3 shipVelocity;
    float shipSpeedX;
    bool followEnabled;
    bool started;
    bool zoomWithoutTouch;
    float outroZ;
    float outroRate;
    float outroCurrentZ;
    ShipMover* shipMover;
    OrvexEngine::Transform* cameraTransform;
    OrvexEngine::Transform* targetTransform;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void LateUpdate();
    void Follow();
    void BeginIntro();
    // Called by the level controller when the level ends.
    void BeginOutro();
    void SetCloseZoom();
    System::Collections::IEnumerator* IntroRoutine();
    System::Collections::IEnumerator* OutroRoutine();

private:
    float CameraZ();
    XELCOR_ITERATOR static xelcor::Iterator RunIntro(CameraFollow* follow);
    XELCOR_ITERATOR static xelcor::Iterator RunOutro(CameraFollow* follow);
};
}
