#pragma once

#include <map>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"

class VertexDeclaration;

// One declaration per distinct vertex layout for the life of a device. A layout whose
// creation failed stays cached as null, so it is not tried again every draw. Used only on
// the thread that owns the device.
class VertexDeclarationCache
{
public:
    VertexDeclarationCache() = default;
    VertexDeclarationCache(const VertexDeclarationCache&) = delete;
    VertexDeclarationCache& operator=(const VertexDeclarationCache&) = delete;
    // Derived caches call Clear from their destructors, while their Destroy still works.
    virtual ~VertexDeclarationCache() = default;

    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout);
    // Destroys every declaration in key order and empties the cache.
    void Clear();
    size_t GetCount() const { return m_Declarations.size(); }

protected:
    virtual VertexDeclaration* CreateVertexDeclaration(const VertexChannelLayout& layout) = 0;
    virtual void DestroyVertexDeclaration(VertexDeclaration* declaration) = 0;

private:
    using Entry = std::pair<const VertexChannelLayout, VertexDeclaration*>;
    std::map<VertexChannelLayout, VertexDeclaration*, VertexChannelLayoutLess,
             FixedLabelStlAllocator<Entry, kMemVertexData>>
        m_Declarations;
};
