#pragma once

#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/GraphicsDevice/VertexDeclaration.h"

// A vertex declaration of the GLES device: GL has no declaration object, so it keeps the
// channel layout it was made from and the attributes are pointed from it at every draw.
class VertexDeclarationGLES : public VertexDeclaration
{
public:
    explicit VertexDeclarationGLES(const VertexChannelLayout& layout) : m_Layout(layout) {}

    const VertexChannelLayout& GetLayout() const { return m_Layout; }

private:
    VertexChannelLayout m_Layout;
};
