#pragma once

// The stored forms of a material's saved properties: names as their text, entries in the
// field order of the files, and the node flags that make generated type trees equal stored
// ones. Only the field routines of Material and OrvexPropertySheet use them.

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/ObjectModel/PPtr.h"

// Marks the "Vector2f" and "ColorRGBA" nodes of these forms in type trees; set after their
// fields, since children inherit the flags their parent holds when they are visited.
constexpr uint32_t kMetaFlagStoredVectorNode = 0x200000;

// References to textures, whose classes live above this library.
struct StoredTextureClass
{
    static const char* GetPPtrTypeString() { return "PPtr<Texture>"; }
};

template <class TransferFunction>
void MarkStoredVectorNode(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.AddMetaFlag(kMetaFlagStoredVectorNode);
}

struct StoredVector2
{
    float x = 0.0f;
    float y = 0.0f;

    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        MarkStoredVectorNode(transfer);
    }
};

struct StoredColor
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
        MarkStoredVectorNode(transfer);
    }
};

// A property name as its text; ordered by the bytes of the text.
struct StoredPropertyName
{
    std::string name;

    static const char* GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
    }
    bool operator<(const StoredPropertyName& other) const { return name < other.name; }
};

struct StoredTexEnv
{
    PPtr<StoredTextureClass> m_Texture;
    StoredVector2 m_Scale{1.0f, 1.0f};
    StoredVector2 m_Offset;

    static const char* GetTypeString() { return "OrvexTexEnv"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Offset, "m_Offset");
    }
};

// Multimaps, so that a file naming a property twice is read whole and its first entry wins.
template <class Value>
using StoredPropertyMap = std::multimap<StoredPropertyName, Value>;
