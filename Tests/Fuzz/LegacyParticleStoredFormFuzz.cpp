// Links: ParticleSystems SceneGraph ObjectModel CoreServices
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Built with NewLabeled instead of Object::Produce, so whoever calls this must end the animator
// with DeleteLabeled under the same kMemBaseObject label.
ParticleAnimator* NewLooseAnimator()
{
    return NewLabeled<ParticleAnimator>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
}

// What every read must leave: damping inside [0, 1], a known autodestruct state, and one
// animator pass over a small array that ends with every particle alive or removed.
void CheckAndAnimate(ParticleAnimator& animator)
{
    // Written as a negated range test so that NaN traps as well: both comparisons are false for
    // NaN, while a test for "below 0 or above 1" would let it through.
    if (!(animator.m_Damping >= 0.0f && animator.m_Damping <= 1.0f))
        __builtin_trap();
    if (animator.GetAutodestructState() > ParticleAnimator::kAutodestructSeenParticles)
        __builtin_trap();
    LegacyParticleArray particles(kMemParticles);
    // Chosen around the 0.05 step passed to UpdateParticles: 0.02 is less than one step, 0.5 and
    // 3.0 outlast it, and 1e30 and -1 lie outside the 0 to 5 energy range set in the update data.
    const float energies[] = {0.0f, 0.02f, 0.5f, 3.0f, 1e30f, -1.0f};
    for (const float energy : energies)
        particles.push_back(LegacyParticle{Vector3f(0.0f, 1.0f, 2.0f), Vector3f(1.0f, 0.0f, -1.0f), 1.0f, 0.0f, 2.0f,
                                           energy, energy == 0.02f ? 0.0f : 5.0f, 0xFFFFFFFFu});
    LegacyParticleUpdateData data;
    data.maxSize = 1.0f;
    data.maxEnergy = 5.0f;
    animator.UpdateParticles(particles, data, 0.05f);
    // The pass may remove particles but not add any, so six is the upper bound.
    if (particles.size() > sizeof(energies) / sizeof(energies[0]))
        __builtin_trap();
}

// The reader type and the flags must agree on byte order, because nothing here derives one from
// the other. Each call takes a new animator, so no value from an earlier read can hide what this
// one left.
template <class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    ParticleAnimator* animator = NewLooseAnimator();
    MemoryCacheReader source(bytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(*animator, "ParticleAnimator");
    CheckAndAnimate(*animator);
    DeleteLabeled(animator, kMemBaseObject);
}

void ReadChecked(const dynamic_array<uint8_t>& bytes, const TypeTree& tree)
{
    ParticleAnimator* animator = NewLooseAnimator();
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(*animator, "ParticleAnimator");
    CheckAndAnimate(*animator);
    DeleteLabeled(animator, kMemBaseObject);
}
}  // namespace

// Legacy particle animators come from scene and prefab files, in either byte order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The comma expression makes the start-up call part of a static's initialiser, so it runs
    // once. It has to stay above the tree, whose own initialiser already allocates an animator.
    static const bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    // Generated once from a default animator and kept for the life of the process; later inputs
    // only read it.
    static TypeTree* tree = [] {
        auto* generated = new TypeTree();
        ParticleAnimator* animator = NewLooseAnimator();
        GenerateTypeTree(*animator, "ParticleAnimator", *generated, 0);
        DeleteLabeled(animator, kMemBaseObject);
        return generated;
    }();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    ReadStreamed<StreamReadTransfer>(bytes, 0);
    ReadStreamed<SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    ReadChecked(bytes, *tree);
    return 0;
}
