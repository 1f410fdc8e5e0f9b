#pragma once

#include "Runtime/GraphicsDevice/VertexDeclaration.h"

// The client's stand-in for the back end's declaration of one vertex layout. The render thread
// (or the client itself, when not threaded) fills in the back-end declaration; `created` says
// the back end has been asked, so each layout is requested once for the client's whole life.
class ThreadedVertexDeclaration final : public VertexDeclaration
{
public:
    VertexDeclaration* backend = nullptr;
    bool created = false;
};

// Every declaration a client hands out is one of its stand-ins.
inline VertexDeclaration* BackendDeclarationOf(VertexDeclaration* declaration)
{
    return declaration != nullptr ? static_cast<ThreadedVertexDeclaration*>(declaration)->backend : nullptr;
}
