// Links: Networking RakNet
// Any bytes as a recorded state and a stream: delta and plain reading passes of every kind of
// value never read outside their inputs, and a writing pass of what a delta pass read, against
// what it recorded, finds nothing changed (infinities and NaNs included).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
struct Values
{
    bool flag = false;
    uint8_t byte = 0;
    int16_t shortValue = 0;
    int32_t number = 0;
    float single = 0;
    Vector3f position{0, 0, 0};
    Quaternionf rotation;
    NetworkViewID id;
    std::string text;
    uint8_t block[5] = {};
    uint16_t character = 0x0100;

    void Pass(NetValuePacker& packer)
    {
        packer.Serialize(flag);
        packer.Serialize(byte);
        packer.Serialize(shortValue);
        packer.Serialize(number);
        packer.Serialize(single, 0.0f);
        packer.Serialize(position, 0.0f);
        packer.Serialize(rotation, 0.0f);
        packer.Serialize(id);
        packer.Serialize(text);
        packer.Serialize(block, 5);
        packer.SerializeCharacter(character);
    }

};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        return true;
    }();
    (void)started;
    if (size < 1)
        return 0;
    const size_t stateSize = std::min<size_t>(data[0], size - 1);
    const uint8_t* state = data + 1;
    const uint8_t* streamBytes = data + 1 + stateSize;
    const size_t streamSize = size - 1 - stateSize;

    {
        BitStream stream(streamBytes, streamSize);
        NetValuePacker plain(stream, true);
        Values values;
        values.Pass(plain);
    }

    BitStream stream(streamBytes, streamSize);
    dynamic_array<uint8_t> recorded;
    NetValuePacker reader(stream, &recorded, state, int32_t(stateSize), true);
    Values values;
    values.Pass(reader);

    BitStream written;
    dynamic_array<uint8_t> again;
    NetValuePacker writer(written, &again, recorded.data(), int32_t(recorded.size()), false);
    values.Pass(writer);
    if (writer.HasChanged() || again.size() != recorded.size())
        abort();
    return 0;
}
