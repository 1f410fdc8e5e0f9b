/*
 * Fixes the memory layout shared by the engine and separately built effect plug-ins. A definition
 * supplies a name, flags, callbacks and a pointer to parameter records; each callback then
 * receives a state whose leading part is AudioEffectStatePublic. Since both sides read the same
 * bytes by offset, moving, resizing or inserting a field breaks plug-ins already built, even where
 * the engine still compiles.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Audio/Kit/AudioHostInfo.h"

// The binary interface native effect plug-ins are built against: the definition a plug-in
// hands over, its parameter records and the part of the per-instance state its callbacks see.
// The layouts are fixed (little-endian, 64-bit pointers); the static_asserts below hold them.

struct AudioEffectState;

using AudioEffectCallback = int32_t (*)(AudioEffectState* state);
using AudioEffectProcessCallback = int32_t (*)(AudioEffectState* state, float* input, float* output, uint32_t length,
                                               int32_t inputChannels, int32_t outputChannels);
using AudioEffectSetPositionCallback = int32_t (*)(AudioEffectState* state, uint32_t position);
using AudioEffectSetFloatParameterCallback = int32_t (*)(AudioEffectState* state, int32_t index, float value);
using AudioEffectGetFloatParameterCallback = int32_t (*)(AudioEffectState* state, int32_t index, float* value,
                                                         char* valueText);

struct AudioEffectParameterDefinition
{
    char name[16];
    char unit[16];
    const char* description;
    float minimum;
    float maximum;
    float defaultValue;
    // Fills the record from byte 52 to 64, which keeps the distance between neighbouring records
    // in an array at 64 bytes.
    uint8_t unread[12];
};

struct AudioEffectDefinition
{
    // These bits describe a definition and are numbered differently from the instance flags: the
    // side chain target is bit 0 here but bit 3 in AudioEffectStatePublic, so one field cannot be
    // copied into the other.
    static constexpr uint64_t kFlagSideChainTarget = 1u << 0;
    static constexpr uint64_t kFlagSpatializer = 1u << 1;

    uint32_t structureSize;
    uint32_t parameterDefinitionSize;
    uint8_t unread[12];
    uint32_t parameterCount;
    uint64_t flags;
    // Identifies the effect when plug-ins are enumerated again; all 32 bytes are compared,
    // including those after a terminator.
    char name[32];
    // The adapters accept a null pointer for any of the callbacks and report success without
    // calling it.
    AudioEffectCallback create;
    AudioEffectCallback release;
    AudioEffectCallback reset;
    AudioEffectProcessCallback process;
    AudioEffectSetPositionCallback setPosition;
    AudioEffectParameterDefinition* parameterDefinitions;
    AudioEffectSetFloatParameterCallback setFloatParameter;
    AudioEffectGetFloatParameterCallback getFloatParameter;
    uint8_t reserved[8];
};

// Pointed to by the state of a spatializer instance; nothing fills it here, as no spatializer
// definition exists.
struct AudioSpatializerData
{
    float listenerMatrix[16];
    float sourceMatrix[16];
    float spatialParameters[6];
};

// What an effect's callbacks see of their instance.
struct AudioEffectStatePublic
{
    static constexpr uint32_t kFlagMuted = 1u << 2;
    static constexpr uint32_t kFlagSideChainTarget = 1u << 3;
    // Covers bits 0 and 1, which are overwritten from the host's flags at creation and before each
    // block. The muted and side chain bits, 4 and 8, lie outside it and survive that refresh.
    static constexpr uint32_t kHostFlagMask = 3u;
    static constexpr uint32_t kHostAPIVersion = 0x10300;

    // Holds the size of this public part, 80, and not that of the longer engine state derived from
    // it.
    uint32_t structureSize;
    uint32_t sampleRate;
    uint64_t currentDSPTick;
    uint64_t previousDSPTick;
    float* sideChainBuffer;
    void* effectData;
    uint32_t flags;
    // Spells out bytes 44 to 47, so that the pointer after it starts at 48, a multiple of 8.
    uint32_t padding;
    AudioHostInfo* hostInfo;
    AudioSpatializerData* spatializerData;
    uint32_t dspBufferSize;
    uint32_t hostAPIVersion;
    uint8_t zero[8];
};

static_assert(sizeof(AudioEffectParameterDefinition) == 64);
static_assert(offsetof(AudioEffectParameterDefinition, unit) == 16);
static_assert(offsetof(AudioEffectParameterDefinition, description) == 32);
static_assert(offsetof(AudioEffectParameterDefinition, minimum) == 40);
static_assert(offsetof(AudioEffectParameterDefinition, maximum) == 44);
static_assert(offsetof(AudioEffectParameterDefinition, defaultValue) == 48);

// The fields add up as 24 bytes before flags, 8 for flags, 32 for the name, 64 for eight pointers
// and 8 reserved, which makes 136.
static_assert(sizeof(AudioEffectDefinition) == 136);
static_assert(offsetof(AudioEffectDefinition, parameterCount) == 20);
static_assert(offsetof(AudioEffectDefinition, flags) == 24);
static_assert(offsetof(AudioEffectDefinition, name) == 32);
static_assert(offsetof(AudioEffectDefinition, create) == 64);
static_assert(offsetof(AudioEffectDefinition, release) == 72);
static_assert(offsetof(AudioEffectDefinition, reset) == 80);
static_assert(offsetof(AudioEffectDefinition, process) == 88);
static_assert(offsetof(AudioEffectDefinition, setPosition) == 96);
static_assert(offsetof(AudioEffectDefinition, parameterDefinitions) == 104);
static_assert(offsetof(AudioEffectDefinition, setFloatParameter) == 112);
static_assert(offsetof(AudioEffectDefinition, getFloatParameter) == 120);

// Two matrices of 16 floats and 6 further floats make 38 floats, or 152 bytes.
static_assert(sizeof(AudioSpatializerData) == 152);

static_assert(sizeof(AudioEffectStatePublic) == 80);
static_assert(offsetof(AudioEffectStatePublic, sampleRate) == 4);
static_assert(offsetof(AudioEffectStatePublic, currentDSPTick) == 8);
static_assert(offsetof(AudioEffectStatePublic, previousDSPTick) == 16);
static_assert(offsetof(AudioEffectStatePublic, sideChainBuffer) == 24);
static_assert(offsetof(AudioEffectStatePublic, effectData) == 32);
static_assert(offsetof(AudioEffectStatePublic, flags) == 40);
static_assert(offsetof(AudioEffectStatePublic, hostInfo) == 48);
static_assert(offsetof(AudioEffectStatePublic, spatializerData) == 56);
static_assert(offsetof(AudioEffectStatePublic, dspBufferSize) == 64);
static_assert(offsetof(AudioEffectStatePublic, hostAPIVersion) == 68);
