#pragma once

#include <cstddef>

// Storage for the decoded arguments of one remote call: blocks of at least 1024 bytes from the
// temporary label, values 8-byte aligned, a new block chained when one does not fit; every block
// goes when the arena does.
class ScriptRPCArgumentArena
{
public:
    ScriptRPCArgumentArena() = default;
    ScriptRPCArgumentArena(const ScriptRPCArgumentArena&) = delete;
    ScriptRPCArgumentArena& operator=(const ScriptRPCArgumentArena&) = delete;
    ~ScriptRPCArgumentArena();

    // Zero-filled.
    void* Allocate(size_t size);

private:
    struct Block
    {
        Block* next;
        size_t capacity;
        size_t used;
    };
    static constexpr size_t kMinimumBlockSize = 1024;

    Block* m_Head = nullptr;
};
