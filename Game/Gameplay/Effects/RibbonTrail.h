#pragma once

// A smooth, coloured ribbon behind a fast body: the body's positions, recorded a segment apart,
// are smoothed by a cubic Hermite curve and drawn as a triangle strip on an object of its own in
// world space. Clearing `emit` (from outside) closes the ribbon with two points ahead of the body; the drawn part
// then catches up, the material fades out and the ribbon and its body are destroyed.
//
// It holds at most kCapacity recorded points; recording stops two short of that, so that the two
// closing points always fit.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct Material;
struct Mesh;
}

namespace Game
{
struct RibbonTrail : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kCapacity = 60;
    static constexpr int32_t kRecordLimit = kCapacity - 2;

    OrvexEngine::Material* sourceMaterial;
    bool emit;
    bool stopped;
    float minSpeed;
    bool faceCamera;
    float fadeTime;
    float fadeRate;
    float startAlpha;
    System::SZArray<OrvexEngine::Color>* colors;
    System::SZArray<float>* widths;
    float segmentLength;
    float segmentLengthSq;
    int32_t subdivisions;
    float subdivisionStep;
    bool logOnFinish;
    bool logPoints;
    bool logSmoothPoints;
    OrvexEngine::GameObject* ribbonObject;
    OrvexEngine::Mesh* ribbonMesh;
    OrvexEngine::Material* ribbonMaterial;
    System::SZArray<OrvexEngine::Vector3>* points;
    System::SZArray<OrvexEngine::Vector3>* ups;
    int32_t pointCount;
    System::SZArray<OrvexEngine::Vector3>* smoothPoints;
    System::SZArray<OrvexEngine::Vector3>* smoothUps;
    int32_t smoothCount;
    int32_t shownCount;
    float lastPointTime;
    float averageInterval;
    float revealInterval;
    float revealTimer;
    bool started;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update();
    // An owner destroyed from outside (swallowed, despawned) takes its ribbon and mesh along, so no
    // ribbon is left drawn where the owner last was.
    void OnDestroy();

private:
    void Smooth(int32_t segment);
    void Record(OrvexEngine::Vector3 point, OrvexEngine::Vector3 up);
    // The owner's transform applied to a point on its forward axis.
    void RecordAlongOwner(float forward);
    void LogPoints();
    void RunFrame();
    void RecordWhileEmitting();
    void Close();
    // Lowers the tint's alpha; at 0 destroys the ribbon and its owner.
    void FadeOut();
    void Reveal();
    void Draw();
    OrvexEngine::Color ColourAt(float t);
    float WidthAt(float t);
};
}
