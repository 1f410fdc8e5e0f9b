#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/State/ParticleObjectReference.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;
class ParticleSystemParticles;
class ShapeMeshEmission;

enum MeshPlacementMode : int32_t
{
    kMeshPlacementVertex = 0,
    kMeshPlacementEdge = 1,
    kMeshPlacementTriangle = 2,
};

enum ParticleShapeType : int32_t
{
    kShapeSphere = 0,
    kShapeSphereShell = 1,
    kShapeHemisphere = 2,
    kShapeHemisphereShell = 3,
    kShapeConeBase = 4,
    kShapeBox = 5,
    kShapeMesh = 6,
    kShapeConeBaseShell = 7,
    kShapeConeVolume = 8,
    kShapeConeVolumeShell = 9,
    kShapeCircle = 10,
    kShapeCircleEdge = 11,
    kShapeLine = 12,
    kShapeMeshRenderer = 13,
    kShapeSkinnedMeshRenderer = 14,
};

// Where new particles start and which way they first move: one of fifteen shapes sampled in
// shape space, scaled by the shape scale and turned into the emitter's frame. The mesh shapes
// sample the mesh their system holds (ShapeMeshEmission).
class ShapeModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "ShapeModule"; }
    static constexpr int32_t kMaxShapeType = kShapeSkinnedMeshRenderer;

    ShapeModule() : ParticleSystemModule(true) { random.SeedExactly(0); }

    int32_t type = kShapeConeBase;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    float arc = 360.0f;
    int32_t placementMode = 0;
    MeshReference m_Mesh;
    MeshRendererReference m_MeshRenderer;
    SkinnedMeshRendererReference m_SkinnedMeshRenderer;
    int32_t m_MeshMaterialIndex = 0;
    float m_MeshNormalOffset = 0.0f;
    bool m_UseMeshMaterialIndex = false;
    bool m_UseMeshColors = true;
    bool randomDirection = false;
    ParticleRandom random;

    void ResetSeed(uint32_t randomSeed) { random.Seed(randomSeed); }
    void CheckConsistency();
    bool IsMeshType() const { return type == kShapeMesh || type == kShapeMeshRenderer || type == kShapeSkinnedMeshRenderer; }

    // Offsets and directions for [first, count) around the positions the initial module set; the
    // mesh types place particles only from a mesh held for sampling.
    void Start(const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles, const Matrix4x4f& frame,
               size_t first, const ShapeMeshEmission* meshEmission = nullptr);
    // Widens a procedural bounds box by the shape and the travel range (min, max distance); the
    // mesh types take the bounds of the mesh source the emission record resolved.
    void ExpandBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Vector3f& shapeScale, float& travelMin,
                      float& travelMax, const ShapeMeshEmission* meshEmission = nullptr) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    struct Sample
    {
        Vector3f position;
        Vector3f direction;
        bool randomDirectionApplies;
    };
    Sample SamplePrimitive();
    Vector3f RandomUnitVector();
    void PlaceParticle(const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles,
                       const Matrix4x4f& frame, size_t i, Sample sample);
    void StartOnMesh(const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles,
                     const Matrix4x4f& frame, size_t first, const ShapeMeshEmission& mesh);
};

template <class TransferFunction>
void ShapeModule::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferEnabled(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(length, "length");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(arc, "arc");
    transfer.Transfer(placementMode, "placementMode");
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_MeshRenderer, "m_MeshRenderer");
    transfer.Transfer(m_SkinnedMeshRenderer, "m_SkinnedMeshRenderer");
    transfer.Transfer(m_MeshMaterialIndex, "m_MeshMaterialIndex");
    transfer.Transfer(m_MeshNormalOffset, "m_MeshNormalOffset");
    transfer.Transfer(m_UseMeshMaterialIndex, "m_UseMeshMaterialIndex");
    transfer.Transfer(m_UseMeshColors, "m_UseMeshColors");
    transfer.Transfer(randomDirection, "randomDirection", kMetaFlagAlignBytes);
    // Cones of version 1 always emitted in random directions.
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1) && type == kShapeConeBase)
        randomDirection = true;
}
