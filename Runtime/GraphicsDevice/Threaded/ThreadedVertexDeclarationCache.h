#pragma once

#include "Runtime/GraphicsDevice/VertexDeclarationCache.h"

// The client's cache of declaration stand-ins, one per layout; the back end's declarations
// are filled in later, so creating one never fails.
class ThreadedVertexDeclarationCache final : public VertexDeclarationCache
{
public:
    ~ThreadedVertexDeclarationCache() override { Clear(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelLayout& layout) override;
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override;
};
