#pragma once

#include "Runtime/ObjectModel/PPtr.h"

class Texture;

// References whose stored type names name classes that have no code here yet (or whose code
// lives in a library these headers should not pull in): they resolve through the nearest base
// class and carry the stored type name themselves.
template <class Base, const char* TypeName()>
class StoredReference : public PPtr<Base>
{
public:
    StoredReference() = default;
    explicit StoredReference(int instanceID) : PPtr<Base>(instanceID) {}
    StoredReference(const Base* object) : PPtr<Base>(object) {}
    static const char* GetTypeString() { return TypeName(); }
};

inline const char* Texture2DReferenceTypeName() { return "PPtr<Texture2D>"; }
inline const char* CubemapReferenceTypeName() { return "PPtr<Cubemap>"; }
inline const char* FlareReferenceTypeName() { return "PPtr<Flare>"; }
inline const char* MaterialReferenceTypeName() { return "PPtr<Material>"; }

using Texture2DReference = StoredReference<Texture, Texture2DReferenceTypeName>;
using CubemapReference = StoredReference<Texture, CubemapReferenceTypeName>;
// No flare asset class exists: the reference is only carried.
using FlareReference = StoredReference<Object, FlareReferenceTypeName>;
using MaterialReference = StoredReference<Object, MaterialReferenceTypeName>;
