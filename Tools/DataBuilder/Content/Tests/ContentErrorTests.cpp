// Broken content folders: each fault stops the build with "<file>:<line>: <cause>" naming what is
// at fault, and no data folder is written.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Tools/DataBuilder/Content/Tests/ContentFolderTest.h"

namespace
{
// Starting point of every case: a build list with one scene, one tag and one layer.
// Scenes/Main.scene is listed so that a fault put into it is reached by the build. A case that
// names a tag or layer of its own, such as Nope, finds it missing because only Enemy and Ships are
// declared here.
constexpr const char kSettings[] =
    "settings Build\n"
    "    scene Scenes/Main.scene\n"
    "settings Tags\n"
    "    tag Enemy\n"
    "settings Layers\n"
    "    layer 9 Ships\n";

// One row of the table: the files that make the folder faulty and the two pieces of text its error
// must hold.
struct BrokenFolder
{
    const char* what;
    // Written in this order after the default files, so an entry with a default's path replaces
    // that file and an entry with another path adds one.
    std::vector<std::pair<const char*, std::string>> files;
    // Where the message points and the name it gives.
    const char* place;
    // Searched for separately from the place, so it may stand anywhere in the message. Where it
    // includes quotes or brackets, those are part of what the message must say.
    const char* name;
};

std::pair<const char*, std::string> Scene(std::string text)
{
    return {"Scenes/Main.scene", std::move(text)};
}

std::pair<const char*, std::string> Settings(std::string text)
{
    return {"Project.settings", std::move(text)};
}

class ContentErrorTest : public ContentFolderTest
{
};
}  // namespace

// The rows share one fixture and so one temporary folder, which the loop resets between them. The
// checks are EXPECTs, so a row that fails still lets the later rows run.
TEST_F(ContentErrorTest, EachBrokenFolderNamesItsFileLineAndWhatIsAtFaultAndWritesNoData)
{
    const BrokenFolder cases[] = {
        {"unknown class", {Scene("object A\n    script ContentTests.Nope\n")}, "Main.scene:2:", "ContentTests.Nope"},
        {"no script class", {Scene("object A\n    script Transform\n")}, "Main.scene:2:", "Transform"},
        {"unknown field", {Scene("object A\n    script ContentTests.Numbers\n    field nope 1\n")}, "Main.scene:3:", "'nope'"},
        {"field of no record", {Scene("object A\n    script ContentTests.Numbers\n    field whole.inner 1\n")}, "Main.scene:3:",
         "'whole'"},
        {"field before a script", {Scene("object A\n    field whole 1\n")}, "Main.scene:2:", "'whole'"},
        {"placed field of a script the root lacks",
         {{"Prefabs/P.prefab", "object P\n    script ContentTests.Numbers\n"},
          Scene("object A\n    prefab P\n    field ContentTests.Lists:kept 1\n")},
         "Main.scene:3:", "'ContentTests.Lists'"},
        {"script's class named after its script line",
         {Scene("object A\n    script ContentTests.Numbers\n    field Numbers:whole 1\n")}, "Main.scene:3:", "'Numbers:'"},
        {"unknown method",
         {Scene("object T\n    script ContentTests.ListenerTarget\nobject A\n    script ContentTests.Events\n"
                "    field onDone T.ListenerTarget.Missing\n")},
         "Main.scene:5:", "Missing()"},
        {"method without that parameter",
         {Scene("object T\n    script ContentTests.ListenerTarget\nobject A\n    script ContentTests.Events\n"
                "    field onDone T.ListenerTarget.Count('seven')\n")},
         "Main.scene:5:", "Count(string)"},
        {"unknown tag", {Scene("object A\n    tag Nope\n")}, "Main.scene:2:", "'Nope'"},
        {"unknown layer", {Scene("object A\n    layer Nope\n")}, "Main.scene:2:", "'Nope'"},
        {"unknown scene", {Settings("settings Build\n    scene Scenes/Nope.scene\n")}, "Project.settings:2:", "Nope.scene"},
        {"unknown settings", {Settings("settings Build\n    scene Scenes/Main.scene\nsettings Nope\n")}, "Project.settings:3:", "'Nope'"},
        {"unknown prefab", {Scene("object A\n    prefab Nope\n")}, "Main.scene:2:", "Nope.prefab"},
        {"unknown asset", {Scene("object A\n    script ContentTests.References\n    field settings asset:Nope\n")}, "Main.scene:3:",
         "'Nope'"},
        {"unknown parameter", {Scene("object A\n    position 0 $missing 0\n")}, "Main.scene:2:", "'missing'"},
        {"dangling path", {Scene("object A\n    script ContentTests.References\n    field target @Nowhere/Child\n")}, "Main.scene:3:",
         "'Nowhere/Child'"},
        {"dangling parent", {Scene("object A\n    parent Nowhere\n")}, "Main.scene:2:", "'Nowhere'"},
        {"value of the wrong family", {Scene("object A\n    script ContentTests.Numbers\n    field whole many\n")}, "Main.scene:3:",
         "'whole'"},
        {"value beyond its width", {Scene("object A\n    script ContentTests.Numbers\n    field tiny 300\n")}, "Main.scene:3:",
         "'tiny'"},
        {"unknown enum name", {Scene("object A\n    script ContentTests.Choices\n    field mood Sleepy\n")}, "Main.scene:3:",
         "Calm, Busy, Angry"},
        {"reference of the wrong kind",
         {Scene("sound Beep\n    tone 440\nobject A\n    script ContentTests.References\n    field sprite sound:Beep\n")},
         "Main.scene:5:", "'sound:Beep'"},
        {"file outside the folders",
         {Scene("object A\n    script ContentTests.Lists\n    field lines file=../outside.txt\n")}, "Main.scene:3:",
         "'../outside.txt'"},
        {"list beyond its limit", {Scene("object A\n    script ContentTests.Lists\n    field names[70000] x\n")}, "Main.scene:3:",
         "'names'"},
        {"resource path entered twice",
         {Scene("asset A\n    script ContentTests.GameSettings\n    resource Texts/One\nasset B\n"
                "    script ContentTests.GameSettings\n    resource texts/ONE\n")},
         "Main.scene:6:", "'texts/ONE'"},
        {"asset of a script component class", {Scene("asset A\n    script ContentTests.Numbers\n")}, "Main.scene:2:",
         "'ContentTests.Numbers'"},
        {"unknown prefab line", {{"Prefabs/P.prefab", "object P\n    shine yes\n"}, Scene("object A\n    prefab P\n")},
         "P.prefab:2:", "'shine'"},
    };
    for (const BrokenFolder& broken : cases)
    {
        // Clears files an earlier row added, such as Prefabs/P.prefab, which would otherwise be
        // part of this row's folder. On the first pass there is no folder yet, and remove_all does
        // not treat that as an error.
        std::filesystem::remove_all(Content());
        // The defaults go in first and the row's files after them, since Write truncates and the
        // last text written to a path is the one built.
        Write("Project.settings", kSettings);
        Write("Scenes/Main.scene", "object A\n");
        for (const auto& [path, text] : broken.files)
            Write(path, text);
        std::string error;
        EXPECT_FALSE(Build(error)) << broken.what;
        // The place is matched as a substring, so whatever precedes the file name in the message
        // does not matter. An empty message fails here too.
        EXPECT_NE(error.find(broken.place), std::string::npos) << broken.what << ": " << error;
        EXPECT_NE(error.find(broken.name), std::string::npos) << broken.what << ": " << error;
        // Data() without a file name is the folder itself, so even an empty data folder fails the
        // row. The loop does not remove it between rows, so a folder left by one row would still
        // be found by the next.
        EXPECT_FALSE(std::filesystem::exists(Data())) << broken.what;
    }
}
