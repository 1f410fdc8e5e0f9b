// Links: GraphicsDevice ShaderProperties CoreServices
// Arbitrary sequences of compute calls (programs, constant buffers, resource groups, dispatches)
// with arbitrary counts, sizes, offsets and slots, through the device client both serializing to
// its render thread and forwarding, over a recording back end that reads every byte it is given.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Volatile makes each write count as an observable effect, so the compiler cannot drop the sum
// and, with it, the byte reads that feed it.
volatile uint32_t gComputeFuzzSum = 0;

// Reads each byte of the range, so a pointer or size that does not match real memory is touched
// here. With size 0 the pointer is never followed, and null is then allowed.
void TouchBytes(const void* data, size_t size)
{
    uint32_t sum = 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        sum += bytes[i];
    // The loop adds into a local, so the volatile is read and written once per call. Unsigned
    // wrap-around is harmless because the value is never checked.
    gComputeFuzzSum = gComputeFuzzSum + sum;
}

// Programs are slots of its own; constant buffers live while their handle does.
class ComputeFuzzDevice : public RecordingGfxDevice
{
public:
    ComputeProgram* CreateComputeProgram(const uint8_t* code, size_t codeSize) override
    {
        TouchBytes(code, code != nullptr ? codeSize : 0);
        return NewLabeled<ComputeProgram>(kMemGfxDevice);
    }
    void DestroyComputeProgram(ComputeProgram*& program) override
    {
        DeleteLabeled(program, kMemGfxDevice);
        program = nullptr;
    }
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes,
                                      ComputeConstantBufferHandle* handles) override
    {
        // A handle is the address of a heap-allocated uint32_t holding the requested size. A count
        // of zero or below makes nothing and leaves the handles as they were.
        for (int32_t i = 0; i < count; ++i)
            handles[i] = reinterpret_cast<ComputeConstantBufferHandle>(NewLabeled<uint32_t>(kMemGfxDevice, sizes[i]));
    }
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferHandle* handles) override
    {
        for (int32_t i = 0; i < count; ++i)
        {
            DeleteLabeled(reinterpret_cast<uint32_t*>(handles[i]), kMemGfxDevice);
            // Zero marks an entry without a buffer, which UpdateComputeConstantBuffers tests
            // before it follows a handle.
            handles[i] = 0;
        }
    }
    void UpdateComputeConstantBuffers(int32_t count, const ComputeConstantBufferHandle* handles, uint32_t dirtyMask,
                                      size_t dataSize, const uint8_t* data, const uint32_t* sizes,
                                      const uint32_t* offsets, const int32_t* bindingPoints) override
    {
        (void)dirtyMask;
        TouchBytes(data, data != nullptr ? dataSize : 0);
        for (int32_t i = 0; i < count; ++i)
        {
            // Following the handle reads the buffer's own allocation, so the handle must still be
            // live at this point, not merely non-zero.
            if (handles[i] != 0)
                TouchBytes(reinterpret_cast<const uint32_t*>(handles[i]), sizeof(uint32_t));
            TouchBytes(&sizes[i], 4);
            TouchBytes(&offsets[i], 4);
            TouchBytes(&bindingPoints[i], 4);
        }
    }
    void UpdateComputeResources(const ComputeResources& resources) override
    {
        // The casts to size_t need counts that are not negative: -1 would turn into the largest
        // size_t. Each array must also hold at least as many entries as its count says, and a null
        // array needs a count of 0.
        TouchBytes(resources.textures, sizeof(ComputeResources::Texture) * size_t(resources.textureCount));
        TouchBytes(resources.buffers, sizeof(ComputeResources::Buffer) * size_t(resources.bufferCount));
        TouchBytes(resources.randomWrites, sizeof(ComputeResources::RandomWrite) * size_t(resources.randomWriteCount));
    }
    void DispatchComputeProgram(ComputeProgram*& program, uint32_t x, uint32_t y, uint32_t z) override
    {
        // An empty slot arrives as null and is read as zero bytes.
        TouchBytes(program, program != nullptr ? sizeof(ComputeProgram) : 0);
        gComputeFuzzSum = gComputeFuzzSum + x + y + z;
    }
};

GfxDevice* MakeComputeFuzzDevice(int32_t rendererCode)
{
    (void)rendererCode;
    return NewLabeled<ComputeFuzzDevice>(kMemGfxDevice);
}

// Keeps one client per mode for the life of the process, so inputs with the same mode share a
// device and whatever state it carries over. A failed creation is not remembered, and the next
// input tries again.
GfxDeviceClient* ComputeFuzzClient(bool threaded)
{
    static GfxDeviceClient* clients[2] = {};
    GfxDeviceClient*& client = clients[threaded ? 1 : 0];
    if (client == nullptr)
    {
        // The factory is set just for the creation call, which is how the client comes to sit on a
        // ComputeFuzzDevice, and is cleared straight afterwards.
        SetGLESDeviceFactory(&MakeComputeFuzzDevice);
        client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, threaded ? kGfxCreateThreaded : 0));
        SetGLESDeviceFactory(nullptr);
    }
    return client;
}

// Cursor over the input. Reading past the end gives zeros instead of failing, so a step cut short
// by the end of the data still runs with complete arguments.
struct ComputeFuzzInput
{
    const uint8_t* data;
    size_t size;
    size_t position = 0;

    bool AtEnd() const { return position >= size; }
    uint8_t Byte() { return position < size ? data[position++] : 0; }
    uint32_t Word()
    {
        uint32_t value = 0;
        // The first byte ends up highest: 01 02 03 04 gives 0x01020304, and a lone last byte 05
        // gives 0x05000000.
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | Byte();
        return value;
    }
    // A count around the limit of 16, negative ones included.
    int32_t Count() { return int32_t(Byte() % 23) - 2; }
};

// Few slots make it likely that steps meet in the same one, such as a dispatch after a destroy.
constexpr int kProgramSlots = 4;

void RunComputeFuzzStep(GfxDeviceClient& device, ComputeFuzzInput& in, ComputeProgram* (&programs)[kProgramSlots],
                        ComputeConstantBufferHandle (&handles)[kMaxComputeGroupEntries])
{
    // Each step starts with an operation byte and a slot byte, even where the operation uses no
    // program. Bytes 14 and 5 give 14 % 8 = 6, a dispatch, on slot 5 % 4 = 1.
    const uint8_t op = in.Byte();
    ComputeProgram*& program = programs[in.Byte() % kProgramSlots];
    switch (op % 8)
    {
        case 0:
        {
            const size_t length = std::min<size_t>(in.Byte() * 33u, in.size - std::min(in.position, in.size));
            // The slot is about to be overwritten, so its old program has to be released first or
            // nothing would refer to it any more.
            device.DestroyComputeProgram(program);
            program = device.CreateComputeProgram(length != 0 ? in.data + in.position : nullptr, length);
            // Moves past the code bytes, so the next step does not read them again as operations.
            in.position += length;
            break;
        }
        case 1: device.DestroyComputeProgram(program); break;
        case 2:
        {
            // Releases the whole array, whatever count it was created with, before new handles
            // replace the old ones.
            device.DestroyComputeConstantBuffers(kMaxComputeGroupEntries, handles);
            uint32_t sizes[kMaxComputeGroupEntries] = {};
            for (uint32_t& size : sizes)
                size = in.Word();
            // The count lies between -2 and 20 and is passed on unclamped, so it can be negative
            // or exceed the length of sizes and handles.
            device.CreateComputeConstantBuffers(in.Count(), sizes, handles);
            break;
        }
        // A count below the array length leaves the later handles in place for the following
        // steps.
        case 3: device.DestroyComputeConstantBuffers(in.Count(), handles); break;
        case 4:
        {
            uint32_t sizes[kMaxComputeGroupEntries] = {};
            uint32_t offsets[kMaxComputeGroupEntries] = {};
            int32_t points[kMaxComputeGroupEntries] = {};
            for (int i = 0; i < kMaxComputeGroupEntries; ++i)
            {
                sizes[i] = in.Word();
                offsets[i] = in.Word();
                // The cast lets binding points be negative: 0xFFFFFFFF becomes -1.
                points[i] = int32_t(in.Word());
            }
            const int32_t count = in.Count();
            const uint32_t mask = in.Word();
            const size_t dataSize = std::min<size_t>(in.Byte() * 97u, in.size - std::min(in.position, in.size));
            device.UpdateComputeConstantBuffers(count, handles, mask, dataSize,
                                                dataSize != 0 ? in.data + in.position : nullptr, sizes, offsets,
                                                points);
            in.position += dataSize;
            break;
        }
        case 5:
        {
            // The four spare entries cover the highest value of Count(): 20, against a limit of
            // 16.
            ComputeResources::Texture textures[kMaxComputeGroupEntries + 4] = {};
            ComputeResources::Buffer buffers[kMaxComputeGroupEntries + 4] = {};
            ComputeResources::RandomWrite targets[kMaxComputeGroupEntries + 4] = {};
            for (auto& texture : textures)
                texture = {int32_t(in.Word()), in.Byte(), in.Byte(), in.Byte()};
            for (auto& buffer : buffers)
                buffer = {int32_t(in.Word()), int32_t(in.Word()), int64_t(in.Word()) << 32 | in.Word()};
            for (auto& target : targets)
                target = {int32_t(in.Word()), int32_t(in.Word()), int32_t(in.Word()), int64_t(in.Word())};
            ComputeResources resources;
            resources.textureCount = in.Count();
            resources.textures = textures;
            resources.bufferCount = in.Count();
            // One byte value in five, such as 0 or 5, passes a null array while bufferCount may
            // still be positive.
            resources.buffers = in.Byte() % 5 != 0 ? buffers : nullptr;
            resources.randomWriteCount = in.Count();
            resources.randomWrites = targets;
            device.UpdateComputeResources(resources);
            break;
        }
        // The slot may be empty, so dispatches without a program are tried too.
        case 6: device.DispatchComputeProgram(program, in.Word(), in.Word(), in.Word()); break;
        default: device.PrepareComputeProgram(program); break;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The comma expression starts the runtime during the static's initialization, hence once per
    // process.
    static const bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    if (size == 0)
        return 0;
    GfxDeviceClient* client = ComputeFuzzClient((data[0] & 1) != 0);
    if (client == nullptr)
        return 0;
    ComputeProgram* programs[kProgramSlots] = {};
    ComputeConstantBufferHandle handles[kMaxComputeGroupEntries] = {};
    // Starts at 1 because byte 0 has already chosen the mode. A one-byte input therefore runs no
    // steps.
    ComputeFuzzInput in{data, size, 1};
    // The cap of 64 bounds the work a long input can cause.
    for (int steps = 0; steps < 64 && !in.AtEnd(); ++steps)
        RunComputeFuzzStep(*client, in, programs, handles);
    // The client outlives this input while the slots do not, so what the steps left behind is
    // released here.
    for (ComputeProgram*& program : programs)
        client->DestroyComputeProgram(program);
    client->DestroyComputeConstantBuffers(kMaxComputeGroupEntries, handles);
    client->FinishRendering();
    return 0;
}
