#pragma once

// The shared, reference-counted stencil copies of UI materials: identical requests (same base
// material and the same six stencil settings) get the same copy, and a copy is destroyed when
// its last holder releases it. The property names are the UI shaders' (UIShaderStencilProperties).

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Material;
}

namespace OrvexEngine::UI
{
// Engine numbering of the stencil operations and comparisons the masks use.
enum class StencilOp : int32_t
{
    Keep = 0,
    Zero = 1,
    Replace = 2,
};

enum class StencilCompare : int32_t
{
    Equal = 3,
    Always = 8,
};

constexpr int32_t kColorWriteMaskAll = 15;

struct StencilMaterial : System::Object
{
    struct MatEntry : System::Object
    {
        Material* baseMat;
        Material* customMat;
        int32_t count;
        int32_t stencilId;
        int32_t operation;
        int32_t compareFunction;
        int32_t readMask;
        int32_t writeMask;
        bool useAlphaClip;
        int32_t colorMask;

        XELCOR_MANAGED_CLASS();
        void _ctor() { compareFunction = int32_t(StencilCompare::Always); }
        bool Matches(Material* material, int32_t id, int32_t op, int32_t compare, int32_t read, int32_t write, int32_t color);
    };
    using EntryList = System::Collections::Generic::List<MatEntry*>;

    static EntryList* m_List;

    XELCOR_MANAGED_CLASS();

    static Material* Add(Material* baseMat, int32_t stencilID);
    static Material* Add(Material* baseMat, int32_t stencilID, int32_t operation, int32_t compareFunction, int32_t colorWriteMask);
    static Material* Add(Material* baseMat, int32_t stencilID, int32_t operation, int32_t compareFunction,
                         int32_t colorWriteMask, int32_t readMask, int32_t writeMask);
    static void Remove(Material* customMat);
    static void ClearAll();

    static EntryList* Entries();

private:
    static bool HasStencilProperties(Material* baseMat);
    static MatEntry* NewEntry(Material* baseMat, int32_t stencilID, int32_t operation, int32_t compareFunction,
                              int32_t colorWriteMask, int32_t readMask, int32_t writeMask);
};
}
