#pragma once

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// One vertex of a sprite's mesh: 20 bytes, position then texture coordinate, the record the
// sprite vertex writers read. Stored sprites hold only the position; the texture coordinate is
// computed after loading (older stored data, type version 1, also carries it).
struct SpriteVertex
{
    Vector3f pos = Vector3f(0.0f, 0.0f, 0.0f);
    Vector2f uv = Vector2f(0.0f, 0.0f);

    static const char* GetTypeString() { return "SpriteVertex"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(pos, "pos");
        if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
            transfer.Transfer(uv, "uv");
    }
};
static_assert(sizeof(SpriteVertex) == 20, "the sprite writers read 20-byte records");
