/*
 * Stores a vertex channel layout by value in each Metal declaration and supplies the cache's
 * create and destroy hooks.
 */
#pragma once

#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/GraphicsDevice/VertexDeclaration.h"
#include "Runtime/GraphicsDevice/VertexDeclarationCache.h"

// The channel layout a draw's pipeline reads its vertex attributes from.
class VertexDeclarationMetal : public VertexDeclaration
{
public:
    explicit VertexDeclarationMetal(const VertexChannelLayout& layout) : layout(layout) {}
    VertexChannelLayout layout;
};

class VertexDeclarationCacheMetal : public VertexDeclarationCache
{
public:
    // Clears here because virtual calls from the base destructor no longer reach this class's
    // DestroyVertexDeclaration.
    ~VertexDeclarationCacheMetal() override { Clear(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelLayout& layout) override;
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override;
};
