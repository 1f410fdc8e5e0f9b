#pragma once

#include <cstddef>
#include <cstdint>

// Records and callbacks of our procedural-material kit. Every call answers 0 on success and one
// of the statuses below otherwise.
enum SubstanceStatus : int32_t
{
    kSubstanceOK = 0,
    kSubstanceInvalidArgument = 1,
    kSubstanceInvalidData = 2,      // package or linked bytes refused by the checked readers
    kSubstanceUnknownUID = 3,
    kSubstanceUnsupportedFormat = 4,
    kSubstanceIndexOutOfRange = 5,
    kSubstanceTypeMismatch = 6,
    kSubstanceOutOfMemory = 7,
    kSubstanceInvalidState = 8,
};

constexpr uint32_t kSubstanceLinkerVersion = 0x10001;
constexpr uint32_t kSubstanceLinkerPlatform = 27;
constexpr uint32_t kSubstanceCallbackUIDCollision = 4;
constexpr uint32_t kSubstanceCollisionOutput = 0;
constexpr uint32_t kSubstanceCollisionInput = 1;

constexpr uint32_t kSubstanceSelectStart = 2;
constexpr uint32_t kSubstanceSelectOne = 1;  // Substance_Linker_Select_Select

constexpr uint32_t kSubstanceSetInputHint = 0x800;
constexpr uint32_t kSubstancePushOutputs = 2;
constexpr uint32_t kSubstancePushOutputsAsHints = 0x802;

// Kit pixel formats; the stand-in makes 0, 1 and 17 and refuses the PVRTC and ETC codes.
enum SubstancePixelFormat : uint32_t
{
    kSubstancePixelRGBA8 = 0,
    kSubstancePixelDXT1 = 1,
    kSubstancePixelPVRTC = 7,
    kSubstancePixelETC = 11,
    kSubstancePixelDXT5 = 17,
};

// Kit input types: 0 to 3 one to four floats, 4 an integer, 5 an image, 6 and 7 kinds the
// stand-in keeps but never evaluates, 8 to 10 two to four integers.
constexpr uint32_t kSubstanceInputImage = 5;
constexpr uint32_t kSubstanceMaxInputType = 10;

struct SubstanceLinkerContext;
struct SubstanceLinkerHandle;
struct SubstanceContext;
struct SubstanceHandle;

// One channel of a shuffled output: the source output's UID and channel (0 red to 3 alpha),
// mapped to low + (high - low) * value when the levels are used.
struct SubstanceChannelSource
{
    uint32_t sourceUID = 0;
    uint32_t sourceChannel = 0;
    float levelLow = 0.0f;
    float levelHigh = 1.0f;
};

struct SubstanceShuffleDesc
{
    SubstanceChannelSource channels[4];
    uint32_t levelsUsed = 0;
};

// An input's description: UID first, then its type and default value (floats for the float
// types, int32 for the integer types; zero for images).
struct SubstanceInputDesc
{
    uint32_t uid = 0;
    uint32_t type = 0;
    uint32_t defaultValue[4] = {};
};

// The 32-byte value of an image input: RGBA32 pixels, row 0 first.
struct SubstanceTextureInput
{
    const uint8_t* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t rowBytes = 0;
    uint32_t reserved[3] = {};
};
static_assert(sizeof(SubstanceTextureInput) == 32, "the image input descriptor is 32 bytes");

// A finished output. The pixels come from the context's allocation callback and belong to the
// receiver; mip levels 0 means the full chain.
struct SubstanceTextureOutput
{
    void* pixels = nullptr;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelFormat = 0;
    uint8_t unused = 0;
    uint8_t mipmapCount = 0;
    uint8_t unused2 = 0;
};

// The memory-budget descriptor: bytes 4 to 35 hold one usage code per processor slot (9 = the
// slot computes), bytes 72 to 79 the budget in bytes.
constexpr size_t kSubstanceBudgetDescSize = 112;
constexpr uint8_t kSubstanceSlotComputes = 9;

using SubstanceUIDCollisionCallback = void (*)(SubstanceLinkerHandle* handle, uint32_t kind, uint32_t oldUID, uint32_t newUID);
using SubstanceMallocCallback = void* (*)(size_t bytes, size_t alignment);
using SubstanceOutputCallback = void (*)(SubstanceHandle* handle, uint32_t outputUID, const SubstanceTextureOutput& output);

struct SubstanceContextCallbacks
{
    SubstanceMallocCallback allocate = nullptr;
    SubstanceOutputCallback outputCompleted = nullptr;
};
