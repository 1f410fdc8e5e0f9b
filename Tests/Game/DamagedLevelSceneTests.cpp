// The first level's scene written without its game controller, its ship or its fader: the script
// that reaches for the missing object raises a null reference, which the player logs, and the
// frame loop goes on to the end of the run with neither a crash nor a hang. Each damaged scene is
// the content's own scene text with the object taken out, built by the data builder and played
// by the player with the level's touch script.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "Tests/Support/TemporaryFolder.h"

namespace
{
std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A scene block: its first line ("object Name", "texture Name", ...) and its indented lines.
struct Block
{
    std::vector<std::string> lines;

    // The object's path from the scene's root ("HUD/FaderPanel"); empty for other blocks.
    std::string ObjectPath() const
    {
        if (lines.empty() || lines[0].rfind("object ", 0) != 0)
            return {};
        const std::string name = lines[0].substr(7);
        for (const std::string& line : lines)
            if (line.rfind("    parent ", 0) == 0)
                return line.substr(11) + "/" + name;
        return name;
    }
};

std::vector<Block> SplitIntoBlocks(const std::string& scene)
{
    std::vector<Block> blocks;
    std::istringstream text(scene);
    std::string line;
    while (std::getline(text, line))
    {
        const bool continues = !blocks.empty() && line.rfind("    ", 0) == 0;
        if (!continues)
            blocks.push_back({});
        blocks.back().lines.push_back(line);
    }
    return blocks;
}

bool IsAtOrUnder(const std::string& path, const std::string& object)
{
    return path == object || path.rfind(object + "/", 0) == 0;
}

// A field's reference to the object or to anything under it, or a listener that targets it.
bool NamesObject(const std::string& line, const std::string& path)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    for (size_t at = line.find("@" + path); at != std::string::npos; at = line.find("@" + path, at + 1))
    {
        const size_t after = at + 1 + path.size();
        if (after == line.size() || line[after] == '/' || line[after] == ':' || line[after] == ' ')
            return true;
    }
    return line.find("=" + name + ".") != std::string::npos;
}

// The scene text without the object, the objects under it and every line that names them, so
// that the data builder still builds it and the scripts meet null where the object was.
std::string SceneWithout(const std::string& scene, const std::string& path)
{
    std::string damaged;
    for (const Block& block : SplitIntoBlocks(scene))
    {
        if (IsAtOrUnder(block.ObjectPath(), path))
            continue;
        for (const std::string& line : block.lines)
            if (!NamesObject(line, path))
                damaged += line + "\n";
    }
    return damaged;
}

struct PlayedRun
{
    int status = -1;
    std::string log;
};

// The content with the damaged level scene, built and played for `frames` frames.
PlayedRun PlayDamaged(const TemporaryFolder& folder, const std::string& scene, long frames)
{
    const std::string content = folder.Child("Content");
    std::filesystem::copy(ORVEX_CONTENT_FOLDER, content, std::filesystem::copy_options::recursive);
    std::ofstream(content + "/Scenes/Level.scene") << scene;
    const std::string buildLog = folder.Child("build.log");
    const std::string build = Quoted(ORVEX_DATABUILDER_EXECUTABLE) + " " + Quoted(folder.Child("Bundle/Data")) + " -content " +
                              Quoted(content) + " -generated " + Quoted(ORVEX_GENERATED_CONTENT_FOLDER) + " > " + Quoted(buildLog) + " 2>&1";
    if (std::system(build.c_str()) != 0)
        return {-1, "the data builder refused the damaged scene:\n" + ReadText(buildLog)};
    const std::string playLog = folder.Child("play.log");
    const std::string play = Quoted(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + Quoted(folder.Child("Bundle")) + " -play " +
                             Quoted(std::string(ORVEX_CONTENT_FOLDER) + "/Play/Level.touches") + " -frames " + std::to_string(frames) +
                             " -scene Level -seed 1 -screen-scale 1 -persistent " + Quoted(folder.Child("Persistent")) + " -shots " + Quoted(folder.Child("Shots")) + " > " + Quoted(playLog) + " 2>&1";
    const int status = std::system(play.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(playLog)};
}

struct DamagedScene
{
    const char* missingObject;
    // The message that meets the missing object first, as the exception's trace names it (a
    // routine's trace names only the iterator that runs it).
    const char* raisedIn;
    // The script's shot the exception follows: the fader is only met once the ship has departed.
    const char* afterShot;
    long frames;
};

const DamagedScene kDamagedScenes[] = {
    {"GameController", "ShipHealth:Start()", "", 60},
    {"Ship", "LevelController:Awake()", "", 60},
    {"HUD/FaderPanel", "System.Collections.IteratorEnumerator:MoveNext()", "level-departure.png", 1900},
};
}  // namespace

TEST(DamagedLevelScene, AMissingGameControllerShipOrFaderIsALoggedNullReferenceAndTheFramesGoOn)
{
    const std::string scene = ReadText(std::string(ORVEX_CONTENT_FOLDER) + "/Scenes/Level.scene");
    ASSERT_FALSE(scene.empty());
    for (const DamagedScene& damage : kDamagedScenes)
    {
        SCOPED_TRACE(damage.missingObject);
        const std::string damaged = SceneWithout(scene, damage.missingObject);
        ASSERT_LT(damaged.size(), scene.size());
        EXPECT_EQ(damaged.find("@" + std::string(damage.missingObject) + "/"), std::string::npos);

        TemporaryFolder folder;
        const PlayedRun run = PlayDamaged(folder, damaged, damage.frames);
        EXPECT_EQ(run.status, 0) << run.log;
        const size_t shot = run.log.find(damage.afterShot);
        ASSERT_NE(shot, std::string::npos) << run.log;
        EXPECT_NE(run.log.find(std::string("NullReferenceException\n") + damage.raisedIn, shot), std::string::npos)
            << "the null reference logged from " << damage.raisedIn << ":\n" << run.log;
        EXPECT_NE(run.log.find("Player: ran " + std::to_string(damage.frames) + " frames"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("Player: shut down in order"), std::string::npos);
        for (const char* fault : {"Sanitizer", "runtime error:", "SEGV"})
            EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << ":\n" << run.log;
    }
}
