/*
 * Finds declarations by layout and has the derived cache create one on the first request; the
 * pointers belong to the cache and must not be used after Clear.
 */
#include "Runtime/GraphicsDevice/VertexDeclarationCache.h"

VertexDeclaration* VertexDeclarationCache::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    auto found = m_Declarations.find(layout);
    if (found != m_Declarations.end())
        return found->second;
    VertexDeclaration* declaration = CreateVertexDeclaration(layout);
    m_Declarations.emplace(layout, declaration);
    return declaration;
}

void VertexDeclarationCache::Clear()
{
    for (const Entry& entry : m_Declarations)
    {
        if (entry.second != nullptr)
            DestroyVertexDeclaration(entry.second);
    }
    m_Declarations.clear();
}
