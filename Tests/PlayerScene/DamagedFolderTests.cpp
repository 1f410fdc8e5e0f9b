#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/PlayerScene/PlayerRunSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
constexpr int kClassIDMeshRenderer = 23;
constexpr int kClassIDMonoBehaviour = 114;

using Bytes = std::vector<uint8_t>;

Bytes ReadBytes(const std::string& path)
{
    const std::string text = ReadText(path);
    return Bytes(text.begin(), text.end());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void Put32(Bytes& bytes, size_t offset, uint32_t value)
{
    if (offset + 4 <= bytes.size())
        std::memcpy(&bytes[offset], &value, 4);
}

uint32_t Get32(const Bytes& bytes, size_t offset)
{
    uint32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, &bytes[offset], 4);
    return value;
}

// A game object's stored component list: a count, then per entry {class ID, file ID 0, path ID
// (64 bits)}; the list of every game object the builder writes starts with its transform (4).
bool IsComponentList(const Bytes& bytes, size_t at)
{
    const uint32_t count = Get32(bytes, at);
    if (count == 0 || count > 16 || at + 4 + count * 16 > bytes.size() || Get32(bytes, at + 4) != 4)
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        const size_t entry = at + 4 + i * 16;
        const uint32_t classID = Get32(bytes, entry);
        const uint32_t pathLow = Get32(bytes, entry + 8);
        if (classID == 0 || classID > 2000 || Get32(bytes, entry + 4) != 0 || pathLow == 0 || pathLow > 100000 ||
            Get32(bytes, entry + 12) != 0)
            return false;
    }
    return true;
}

// The first entry of the class in any component list gets the path ID, which names no object.
bool BreakComponentEntry(Bytes& bytes, int componentClassID, uint32_t pathID)
{
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
    {
        if (!IsComponentList(bytes, at))
            continue;
        for (uint32_t i = 0; i < Get32(bytes, at); ++i)
        {
            const size_t entry = at + 4 + i * 16;
            if (int(Get32(bytes, entry)) != componentClassID)
                continue;
            Put32(bytes, entry + 8, pathID);
            return true;
        }
    }
    return false;
}

// A texture's sampler settings follow its image count (1) and dimension (2): filter (0 to 2),
// aniso, mip bias, wrap (0 or 1). A run of 0xFF bytes ending inside the wrap mode leaves it at
// -16777215 and the filter at -1.
bool BreakSamplerSettings(Bytes& bytes)
{
    for (size_t at = 0; at + 24 <= bytes.size(); at += 4)
    {
        if (Get32(bytes, at) != 1 || Get32(bytes, at + 4) != 2 || Get32(bytes, at + 8) > 2 ||
            Get32(bytes, at + 12) > 16 || Get32(bytes, at + 20) > 1)
            continue;
        std::memset(&bytes[at + 8], 0xFF, 15);
        return true;
    }
    return false;
}

enum class Mutation
{
    BitFlips,
    Truncation,
    ZeroRun,
    OnesRun,
    Value7FFFFFFF,
    Value80000000,
    ValueFFFFFFFF,
    Value1000,
};

void Mutate(Bytes& bytes, Mutation mutation, uint32_t seed)
{
    if (bytes.empty())
        return;
    std::mt19937 random(seed);
    const size_t at = random() % bytes.size();
    const auto put = [&](uint32_t value) { Put32(bytes, at & ~size_t(3), value); };
    switch (mutation)
    {
    case Mutation::BitFlips:
        for (int i = 0; i < 8; ++i)
            bytes[random() % bytes.size()] ^= uint8_t(1u << (random() % 8));
        break;
    case Mutation::Truncation:
        bytes.resize(at);
        break;
    case Mutation::ZeroRun:
    case Mutation::OnesRun:
        std::memset(&bytes[at], mutation == Mutation::ZeroRun ? 0 : 0xFF, std::min<size_t>(64, bytes.size() - at));
        break;
    case Mutation::Value7FFFFFFF: put(0x7FFFFFFFu); break;
    case Mutation::Value80000000: put(0x80000000u); break;
    case Mutation::ValueFFFFFFFF: put(0xFFFFFFFFu); break;
    case Mutation::Value1000: put(0x1000u); break;
    }
}

struct PlayResult
{
    int status;
    std::string log;
};

PlayResult Play(const std::string& bundle)
{
    const std::string log = bundle + "/play.log";
    const int status = RunCommand(std::string("\"") + ORVEX_PLAYER_EXECUTABLE + "\" -bundle \"" + bundle +
                                  "\" -frames 5 -screen-scale 1 > \"" + log + "\" 2>&1");
    return {status, ReadText(log)};
}

// A clean end: the run finished (0) or stopped with an error exit (1) that its log explains,
// and no sanitizer saw a fault on the way.
::testing::AssertionResult EndedCleanly(const PlayResult& result)
{
    for (const char* fault : {"Sanitizer", "runtime error:", "SEGV"})
        if (result.log.find(fault) != std::string::npos)
            return ::testing::AssertionFailure() << "the run reported \"" << fault << "\":\n" << result.log;
    if (result.status == 0)
        return ::testing::AssertionSuccess();
    if (result.status == 1 && !FaultLines(result.log).empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exit " << result.status << " without an error naming the fault:\n"
                                         << result.log;
}

class DamagedFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Built = m_Folder.Path() + "/Built";
        ASSERT_EQ(RunCommand(std::string("\"") + ORVEX_DATABUILDER_EXECUTABLE + "\" \"" + m_Built +
                             "/Data\" -content \"" + ORVEX_PLAYER_SCENE_CONTENT_FOLDER + "\" -generated \"" + ORVEX_GENERATED_CONTENT_FOLDER + "\" > /dev/null"),
                  0);
    }

    // A copy of the built bundle whose one file is replaced by the bytes.
    std::string BundleWith(const std::string& name, const std::string& file, const Bytes& bytes)
    {
        const std::string bundle = m_Folder.Path() + "/" + name;
        std::filesystem::create_directories(bundle);
        std::filesystem::copy(m_Built + "/Data", bundle + "/Data", std::filesystem::copy_options::recursive);
        WriteBytes(bundle + "/Data/" + file, bytes);
        return bundle;
    }

    std::string BuiltFile(const std::string& file) const { return m_Built + "/Data/" + file; }

    TemporaryFolder m_Folder;
    std::string m_Built;
};
}  // namespace

// Component entries that name no object: the load removes them with its message, and the
// culling's visibility messages, the transform's change messages and the scene's destruction at
// shutdown never reach a null component.
TEST_F(DamagedFolder, AComponentEntryThatCannotBeLoadedIsRemovedWithItsMessage)
{
    struct Case
    {
        const char* name;
        int classID;
        uint32_t pathID;
        const char* message;
    };
    const Case cases[] = {
        {"Behaviour", kClassIDMonoBehaviour, 0x7FFFFFFFu,
         "Component MonoBehaviour could not be loaded when loading game object. Cleaning up!"},
        {"Renderer", kClassIDMeshRenderer, 0x80000000u,
         "Component MeshRenderer could not be loaded when loading game object. Cleaning up!"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        Bytes bytes = ReadBytes(BuiltFile("level0"));
        ASSERT_TRUE(BreakComponentEntry(bytes, entry.classID, entry.pathID));
        const PlayResult result = Play(BundleWith(entry.name, "level0", bytes));
        EXPECT_TRUE(EndedCleanly(result));
        EXPECT_EQ(result.status, 0);
        EXPECT_NE(result.log.find(entry.message), std::string::npos) << result.log;
        EXPECT_NE(result.log.find("shut down in order"), std::string::npos);
    }
}

// Out-of-range stored sampler settings are repaired after the load, before the upload that
// translates them for the device.
TEST_F(DamagedFolder, ATexturesSamplerSettingsOutOfRangeAreRepairedBeforeItsUpload)
{
    Bytes bytes = ReadBytes(BuiltFile("sharedassets0.assets"));
    ASSERT_TRUE(BreakSamplerSettings(bytes));
    const PlayResult result = Play(BundleWith("Sampler", "sharedassets0.assets", bytes));
    EXPECT_TRUE(EndedCleanly(result));
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.log.find("shut down in order"), std::string::npos);
}

namespace
{
// Every file the data builder writes, each damaged in turn. A new file of the builder's is
// damaged too, once it is named here; the list must cover the whole folder.
const char* const kDataFiles[] = {"level0",           "sharedassets0.assets",      "sharedassets0.resource",
                                  "level1",           "sharedassets1.assets",
                                  "globalgamemanagers", "globalgamemanagers.assets", "orvex default resources"};

class SeededDamage : public DamagedFolder, public ::testing::WithParamInterface<const char*>
{
};

// Seeds per mutation of each file; ORVEX_DAMAGED_FOLDER_SEEDS asks for more in a longer run.
int SeedsPerMutation()
{
    const char* asked = std::getenv("ORVEX_DAMAGED_FOLDER_SEEDS");
    const int seeds = asked != nullptr ? std::atoi(asked) : 0;
    return seeds > 0 ? seeds : 3;
}
}  // namespace

TEST_F(DamagedFolder, TheSeededDamageCoversEveryFileOfTheFolder)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Built + "/Data"))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string name = std::filesystem::relative(entry.path(), m_Built + "/Data").string();
        EXPECT_NE(std::find(std::begin(kDataFiles), std::end(kDataFiles), name), std::end(kDataFiles))
            << name << " is written by the data builder but never damaged";
    }
}

// Seeded damage of one file of the folder: every mutation ends in a run or a clean error.
TEST_P(SeededDamage, EndsInARunOrACleanError)
{
    const Mutation mutations[] = {Mutation::BitFlips,      Mutation::Truncation,    Mutation::ZeroRun,
                                  Mutation::OnesRun,       Mutation::Value7FFFFFFF, Mutation::Value80000000,
                                  Mutation::ValueFFFFFFFF, Mutation::Value1000};
    const std::string file = GetParam();
    const Bytes built = ReadBytes(BuiltFile(file));
    ASSERT_FALSE(built.empty()) << file;
    const int seeds = SeedsPerMutation();
    int run = 0;
    for (Mutation mutation : mutations)
        for (int seed = 0; seed < seeds; ++seed, ++run)
        {
            const uint32_t seedValue = uint32_t(1000 + run);
            SCOPED_TRACE(file + ", mutation " + std::to_string(int(mutation)) + ", seed " + std::to_string(seedValue));
            Bytes bytes = built;
            Mutate(bytes, mutation, seedValue);
            const std::string bundle = BundleWith("Seeded" + std::to_string(run), file, bytes);
            EXPECT_TRUE(EndedCleanly(Play(bundle)));
            std::filesystem::remove_all(bundle);
        }
    RecordProperty("mutations", run);
}

INSTANTIATE_TEST_SUITE_P(EachFile, SeededDamage, ::testing::ValuesIn(kDataFiles),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
