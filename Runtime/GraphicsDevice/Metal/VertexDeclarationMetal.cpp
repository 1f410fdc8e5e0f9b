/*
 * Allocates Metal vertex declarations and frees them again under the kMemGfxDevice label; the two
 * calls must keep using the same label.
 */
#include "Runtime/GraphicsDevice/Metal/VertexDeclarationMetal.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

VertexDeclaration* VertexDeclarationCacheMetal::CreateVertexDeclaration(const VertexChannelLayout& layout)
{
    return NewLabeled<VertexDeclarationMetal>(kMemGfxDevice, layout);
}

void VertexDeclarationCacheMetal::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    DeleteLabeled(static_cast<VertexDeclarationMetal*>(declaration), kMemGfxDevice);
}
