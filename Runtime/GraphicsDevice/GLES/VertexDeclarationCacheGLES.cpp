/*
 * Supplies the steps by which the base cache creates and destroys its declarations.
 */
#include "Runtime/GraphicsDevice/GLES/VertexDeclarationCacheGLES.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/VertexDeclarationGLES.h"

VertexDeclaration* VertexDeclarationCacheGLES::CreateVertexDeclaration(const VertexChannelLayout& layout)
{
    return NewLabeled<VertexDeclarationGLES>(kMemGfxDevice, layout);
}

void VertexDeclarationCacheGLES::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    // The label must match the one used at creation, which makes only this type.
    DeleteLabeled(static_cast<VertexDeclarationGLES*>(declaration), kMemGfxDevice);
}
