#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"

// An object reference of the particle modules, carried by instance ID under the stored type name
// its field has ("PPtr<Mesh>", "PPtr<Transform>", ...), so the modules' records need no link to
// the referenced classes' code.
template <const char* TypeName()>
struct ParticleObjectReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return TypeName(); }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(instanceID, transfer);
    }
};

inline const char* MeshReferenceTypeName() { return "PPtr<Mesh>"; }
inline const char* MeshRendererReferenceTypeName() { return "PPtr<MeshRenderer>"; }
inline const char* SkinnedMeshRendererReferenceTypeName() { return "PPtr<SkinnedMeshRenderer>"; }
inline const char* TransformReferenceTypeName() { return "PPtr<Transform>"; }
inline const char* ParticleSystemReferenceTypeName() { return "PPtr<ParticleSystem>"; }

using MeshReference = ParticleObjectReference<MeshReferenceTypeName>;
using MeshRendererReference = ParticleObjectReference<MeshRendererReferenceTypeName>;
using SkinnedMeshRendererReference = ParticleObjectReference<SkinnedMeshRendererReferenceTypeName>;
using TransformReference = ParticleObjectReference<TransformReferenceTypeName>;
using ParticleSystemReference = ParticleObjectReference<ParticleSystemReferenceTypeName>;
