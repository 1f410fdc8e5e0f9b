#include "Runtime/GraphicsDevice/Threaded/ThreadedVertexDeclarationCache.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedVertexDeclaration.h"

VertexDeclaration* ThreadedVertexDeclarationCache::CreateVertexDeclaration(const VertexChannelLayout& layout)
{
    (void)layout;
    return NewLabeled<ThreadedVertexDeclaration>(kMemGfxThread);
}

void ThreadedVertexDeclarationCache::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    if (declaration != nullptr)
        DeleteLabeled(static_cast<ThreadedVertexDeclaration*>(declaration), kMemGfxThread);
}
