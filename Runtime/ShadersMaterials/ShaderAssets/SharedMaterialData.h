#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/ShaderProperties/ShaderKeywordMask.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

class Shader;

// The live drawing state of a material: the values its passes read, its keywords and the
// hashes of both. Render nodes hold it by reference while the main thread goes on changing the
// material, which then works on a copy of its own (copy-on-write). Allocated under "Material";
// the count changes only atomically, since the render thread releases its references.
class SharedMaterialData : public ThreadSharedObject
{
public:
    enum Flags : uint8_t
    {
        kIsBuilt = 1 << 1,     // properties built from `shader`
        kStateDirty = 1 << 2,  // the hashes must be recomputed
    };

    // Empty, with one reference.
    static SharedMaterialData* Create();
    // A copy of everything but the reference count, which starts at 1.
    static SharedMaterialData* CreateCopy(const SharedMaterialData& source);
    // Drops one reference; the last frees the data under "Material".
    void Release() { ThreadSharedObject::Release(kMemMaterial); }

    bool IsBuilt() const { return (flags & kIsBuilt) != 0; }
    bool IsStateDirty() const { return (flags & kStateDirty) != 0; }
    void SetFlag(Flags flag, bool value) { flags = value ? uint8_t(flags | flag) : uint8_t(flags & ~flag); }

    Shader* shader = nullptr;
    ShaderPropertySheet properties{kMemMaterial};
    ShaderKeywordMask keywords;
    int32_t shadowCasterHash = 0;
    int32_t stateHash = 0;
    uint8_t flags = 0;

    SharedMaterialData() = default;
    ~SharedMaterialData() override = default;
};
