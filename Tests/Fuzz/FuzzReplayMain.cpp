// Replays fuzz inputs without libFuzzer: every file named on the command line, or found in a
// folder named there, goes once through LLVMFuzzerTestOneInput. The sanitizers of the build
// stop the program on a fault; a clean run prints how many inputs it fed and exits 0.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace
{
std::vector<std::filesystem::path> InputsNamedBy(const char* argument)
{
    std::vector<std::filesystem::path> inputs;
    std::filesystem::path path(argument);
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
        {
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        }
    }
    else if (std::filesystem::exists(path, error))
    {
        inputs.push_back(path);
    }
    return inputs;
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}
}  // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        std::vector<std::filesystem::path> named = InputsNamedBy(argv[i]);
        inputs.insert(inputs.end(), named.begin(), named.end());
    }
    for (const std::filesystem::path& input : inputs)
    {
        std::vector<uint8_t> bytes = ReadWholeFile(input);
        std::fprintf(stderr, "replaying %s (%zu bytes)\n", input.c_str(), bytes.size());
        // A non-null pointer for an empty input, as libFuzzer passes.
        static const uint8_t kEmpty = 0;
        LLVMFuzzerTestOneInput(bytes.empty() ? &kEmpty : bytes.data(), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
