#pragma once

#include <cstddef>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

namespace kinetra
{
namespace memory
{
// The allocator the animation and audio-mixer runtimes build their records with. Records are
// created and destroyed in pairs through one of these, so the same code runs on engine memory,
// on one chained blob or inside a caller's fixed block.
class Allocator
{
public:
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;

protected:
    ~Allocator() = default;
};

// Engine memory under one label; every piece is freed on its own.
class KinetraAllocator final : public Allocator
{
public:
    explicit KinetraAllocator(MemoryLabel label) : m_Label(label) {}

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    MemoryLabel GetLabel() const { return m_Label; }

private:
    MemoryLabel m_Label;
};
}  // namespace memory
}  // namespace kinetra
