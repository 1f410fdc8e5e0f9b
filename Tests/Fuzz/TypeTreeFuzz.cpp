// Links: ObjectModel
// Stored type trees in both encodings and byte orders. The first byte picks the file version
// and the byte order, the rest is the stored tree. A tree that reads is walked the ways the
// readers walk it: names, children, siblings, parents, and compared with itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
const int kFileVersions[] = {2, 3, 5, 6, 9, 10, 11, 12, 13, 14, 15, 15, 15, 15, 15, 15};

// Visits every node below it once; returns the nodes visited.
size_t Walk(const TypeTreeIterator& node, int depth)
{
    if (depth > 300)
        std::abort();  // the iterators go forward only, so a walk this deep is a loop
    size_t visited = 1;
    volatile size_t sink = std::strlen(node.GetName()) + std::strlen(node.GetType());
    (void)sink;
    (void)node.GetByteOffset();
    for (TypeTreeIterator child = node.FirstChild(); child; child = child.NextSibling())
    {
        if (child.Parent() != node)
            std::abort();
        visited += Walk(child, depth + 1);
    }
    return visited;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartQuietRuntimeForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    int version = kFileVersions[data[0] & 15];
    bool swap = (data[0] & 16) != 0;
    const uint8_t* begin = data + 1;
    const uint8_t* end = data + size;
    const uint8_t* cursor = begin;
    TypeTree tree(kMemTypeTree);
    bool read = ReadTypeTree(tree, cursor, end, version, swap);
    if (cursor < begin || cursor > end)
        std::abort();
    if (!read)
        return 0;
    TypeTreeIterator root = tree.Root();
    if (root)
    {
        if (Walk(root, 0) > tree.GetNodeCount())
            std::abort();
        (void)root.LastSibling();
    }
    if (!TypeTreeEqual(root, root))
        std::abort();
    TypeTree fresh(kMemTypeTree);
    TypeTreeEqual(root, fresh.Root());
    TypeTreeEqual(fresh.Root(), root);
    return 0;
}
