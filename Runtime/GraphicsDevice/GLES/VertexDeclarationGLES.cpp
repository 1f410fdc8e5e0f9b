/*
 * Looks up the declaration for a channel set, creating it on first request, so equal sets share
 * one.
 */
#include "Runtime/GraphicsDevice/GLES/VertexDeclarationGLES.h"

const VertexDeclarationGLES* VertexDeclarationCacheGLES::Get(const VertexChannelsGLES& channels)
{
    std::unique_ptr<VertexDeclarationGLES>& slot = m_Declarations[channels];
    if (slot == nullptr)
    {
        slot = std::make_unique<VertexDeclarationGLES>();
        slot->channels = channels;
    }
    return slot.get();
}
