#pragma once

// A device's description of one vertex layout, made and destroyed by the device's
// declaration cache; each back end derives its own kind.
class VertexDeclaration
{
public:
    VertexDeclaration() = default;
    VertexDeclaration(const VertexDeclaration&) = delete;
    VertexDeclaration& operator=(const VertexDeclaration&) = delete;
    virtual ~VertexDeclaration() = default;
};
