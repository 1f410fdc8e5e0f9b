#pragma once

#include "Runtime/GraphicsDevice/VertexDeclarationCache.h"

// The GLES device's declarations, one per distinct layout, kept until the device goes away.
class VertexDeclarationCacheGLES : public VertexDeclarationCache
{
public:
    VertexDeclarationCacheGLES() = default;
    ~VertexDeclarationCacheGLES() override { Clear(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelLayout& layout) override;
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override;
};
