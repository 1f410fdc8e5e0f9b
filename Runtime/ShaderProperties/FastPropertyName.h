#pragma once

#include <cstdint>

// The integer identity of a shader property name. Plain names count up from 0 in order of
// first registration; names the device supplies itself carry a tag in bits 31-30 and their
// row in the device's built-in value tables in the low 30 bits. -1 means not initialised.
//
//     static FastPropertyName kMainTex("_MainTex");   // resolved at runtime start-up
//     sheet.SetFloat(FastPropertyName("_Cutoff"), 0.5f, false);
struct FastPropertyName
{
    static constexpr int32_t kUninitialized = -1;
    static constexpr uint32_t kTagMask = 0xC0000000u;
    static constexpr uint32_t kIndexMask = 0x3FFFFFFFu;
    static constexpr uint32_t kBuiltinVectorTag = 0x40000000u;
    static constexpr uint32_t kBuiltinMatrixTag = 0x80000000u;
    static constexpr uint32_t kBuiltinTexEnvTag = 0xC0000000u;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Registers the text and stores its ID. Before the registry exists (static initialisers)
    // the ID is written at runtime start-up and `index` stays -1 until then; the text must
    // stay alive until then (a string literal).
    void Init(const char* name);
    // The registered text; built-in IDs give their row's name, never an alias. Unknown,
    // uninitialised and out-of-range IDs give "<noninit>".
    const char* GetName() const;

    bool IsValid() const { return index != kUninitialized; }
    // Plain names compare below the tags unsigned; -1 compares above everything.
    bool IsPlain() const { return static_cast<uint32_t>(index) <= kIndexMask; }
    bool IsBuiltin() const { return !IsPlain() && index != kUninitialized; }
    uint32_t Tag() const { return static_cast<uint32_t>(index) & kTagMask; }
    int32_t BuiltinIndex() const { return static_cast<int32_t>(static_cast<uint32_t>(index) & kIndexMask); }

    // The ID of a registered name whose ComputePropertyNameHash is `hash`, or -1. Of several
    // matches the last in byte order of the names wins.
    static int32_t FindByNameHash(uint32_t hash);

    bool operator==(const FastPropertyName& other) const { return index == other.index; }
    bool operator!=(const FastPropertyName& other) const { return index != other.index; }

    int32_t index = kUninitialized;
};

// The standard CRC-32 of the text's bytes, low 28 bits kept: the form animation bindings store.
uint32_t ComputePropertyNameHash(const char* name);

// True between runtime start-up and shutdown, while names register at once.
bool IsPropertyNameRegistryCreated();
