/*
 * Turns the parsed blocks of a project settings description into one ContentProjectSettings, and
 * resolves layer and tag names to their numbers. ReadContentProjectSettings clears the caller's
 * struct and hands it to a SettingsReader, which fills it block by block and stops at the first
 * fault, whose text is kept in its ContentValues. Layers are read in a pass of their own, since
 * other lines look them up in the settings still being filled. FindContentLayer and FindContentTag
 * serve both the reader, which uses them to refuse names already taken, and callers that hold the
 * finished settings, so they work on half-filled settings too.
 */
#include "Tools/DataBuilder/Content/ContentProjectSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/SceneGraph/InputKeyNames.h"
#include "Tools/DataBuilder/Content/ContentValues.h"

namespace
{
constexpr size_t kMaxBuildEntries = 256;
// Both ends of the range are user tags, hence the + 1. The cap keeps the number FindContentTag
// computes, kFirstUserTag plus the index, from passing kLastUserTag.
constexpr size_t kMaxUserTags = kLastUserTag - kFirstUserTag + 1;
constexpr size_t kMaxInputAxes = 1024;

// The numbers are spelled out because they have a gap: 3 has no name here, so a name's position in
// the table does not give its layer.
const std::pair<const char*, int> kBuiltinLayers[] = {
    {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
// FindContentTag searches these before the user tags, and ReadTags asks it first, so a project
// cannot enter a tag of its own under one of these names.
const std::pair<const char*, uint32_t> kBuiltinTags[] = {{"Untagged", kUntaggedTag},   {"Respawn", kRespawnTag},
                                                         {"Finish", kFinishTag},       {"EditorOnly", kEditorOnlyTag},
                                                         {"MainCamera", kMainCameraTag}, {"Player", kPlayerTag},
                                                         {"GameController", kGameControllerTag}};
// ReadPlayer stores the position of the word in this table, so the order is part of the result:
// landscapeRight is stored as 2. Reordering the words would change stored values without any
// error.
const char* const kOrientations[] = {"portrait", "portraitUpsideDown", "landscapeRight", "landscapeLeft"};

// The ranges are spelled out so that the locale plays no part and characters outside ASCII are
// refused. Empty text is refused too, which is how ReadBuild rejects a parameter such as "=5".
bool IsParameterName(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Joins the values with single spaces, so the values Red and Team give "Red Team". A line without
// values gives empty text, which ReadTags refuses but ReadPlayer stores as it is.
std::string SettingsLineText(const ContentProperty& property)
{
    std::string text;
    for (const std::string& value : property.values)
        text += (text.empty() ? "" : " ") + value;
    return text;
}

// Keeps a reference to the caller's settings and writes into them as it goes, so it must not
// outlive them, and after a failure they hold whatever was read up to the fault. Every reading
// method returns false on a fault and its caller passes that straight up, so nothing runs on to
// replace the message held in m_Values.
class SettingsReader
{
public:
    SettingsReader(const std::string& path, ContentProjectSettings& settings) : m_Values(path), m_Settings(settings) {}

    bool Read(const ContentDescription& description)
    {
        // Layer names first: the other blocks may name layers whatever their order in the file.
        for (const ContentBlock& block : description.blocks)
            if (block.kind == "settings" && block.name == "Layers" && !ReadLayers(block))
                return false;
        // The names met so far. A second block of the same name would otherwise add to or
        // overwrite what the first one set. A repeated Layers block has already been read by the
        // pass above and is refused only here.
        std::vector<std::string> seen;
        for (const ContentBlock& block : description.blocks)
        {
            // The pass above skips blocks of other kinds, so a faulty layer line is reported
            // before a foreign block, even one that stands earlier in the file.
            if (block.kind != "settings")
                return m_Values.Fail(block.line, "the project settings hold settings blocks, not '" + block.kind + "'");
            if (std::find(seen.begin(), seen.end(), block.name) != seen.end())
                return m_Values.Fail(block.line, "settings '" + block.name + "' are described twice");
            seen.push_back(block.name);
            if (!ReadBlock(block))
                return false;
        }
        return true;
    }

    const std::string& GetError() const { return m_Values.GetError(); }

private:
    bool ReadBlock(const ContentBlock& block)
    {
        if (block.name == "Build")
            return ReadBuild(block);
        if (block.name == "Tags")
            return ReadTags(block);
        // Already read by the first pass in Read. Reading it again would find each of its own
        // layers taken and fail.
        if (block.name == "Layers")
            return true;
        if (block.name == "Physics2D")
            return ReadPhysics(block, m_Settings.physics2D, 2);
        if (block.name == "Physics")
            return ReadPhysics(block, m_Settings.physics, 3);
        if (block.name == "Time")
            return ReadTime(block);
        if (block.name == "Input")
            return ReadInput(block);
        if (block.name == "Player")
            return ReadPlayer(block);
        return m_Values.Fail(block.line, "no settings '" + block.name +
                                             "' (Build, Tags, Layers, Physics2D, Physics, Time, Input or Player)");
    }

    // Test and report in one: the right side of || runs only for a wrong key, and the false that
    // Fail returns becomes the result.
    bool OnlyKey(const ContentProperty& property, const char* key, const char* block)
    {
        return property.key == key || m_Values.Fail(property.line, std::string(block) + " settings have no '" + property.key + "'");
    }

    bool ReadBuild(const ContentBlock& block)
    {
        for (const ContentProperty& property : block.properties)
        {
            ContentBuildEntry entry;
            entry.line = property.line;
            if (!OnlyKey(property, "scene", "build") || !m_Values.Word(property, entry.file))
                return false;
            // The index of the first value that may be a parameter: 1 after the file alone, 3
            // after "as <name>". In "scene a.txt as" the name is missing, so "as" reaches the
            // parameter loop and is refused for having no '='.
            size_t at = 1;
            if (property.values.size() > 2 && property.values[1] == "as")
            {
                entry.name = property.values[2];
                at = 3;
            }
            else
            {
                // The default name is the file name without folder and last extension. For
                // "levels/Intro.v2.txt" the slash is at 6, which leaves "Intro.v2.txt"; its last
                // dot is at 8, which leaves "Intro.v2". The test dot > 0 keeps a name such as
                // ".hidden" whole instead of making it empty.
                const size_t slash = entry.file.rfind('/');
                entry.name = entry.file.substr(slash == std::string::npos ? 0 : slash + 1);
                const size_t dot = entry.name.rfind('.');
                if (dot != std::string::npos && dot > 0)
                    entry.name = entry.name.substr(0, dot);
            }
            for (; at < property.values.size(); ++at)
            {
                const std::string& parameter = property.values[at];
                // Only the first '=' splits, so "key=a=b" stores "a=b" under "key". A parameter
                // given twice on one line keeps its last value.
                const size_t equals = parameter.find('=');
                if (equals == std::string::npos || !IsParameterName(parameter.substr(0, equals)))
                    return m_Values.Fail(property.line, "'" + parameter + "' is no <param>=<value>");
                entry.parameters[parameter.substr(0, equals)] = parameter.substr(equals + 1);
            }
            // Names must be unique, not files, because the name makes the path a scene is listed
            // under. "a/Intro.txt" and "b/Intro.txt" clash until one of them gets a name with
            // "as".
            for (const ContentBuildEntry& earlier : m_Settings.build)
                if (earlier.name == entry.name)
                    return m_Values.Fail(property.line, "two scenes of the build are named '" + entry.name + "'");
            if (m_Settings.build.size() >= kMaxBuildEntries)
                return m_Values.Fail(property.line, "a build lists at most " + std::to_string(kMaxBuildEntries) + " scenes");
            m_Settings.build.push_back(entry);
        }
        // Leaving out the Build block is no fault, but writing one without a scene is.
        return m_Settings.build.empty() ? m_Values.Fail(block.line, "the build lists no scene") : true;
    }

    bool ReadTags(const ContentBlock& block)
    {
        for (const ContentProperty& property : block.properties)
        {
            if (!OnlyKey(property, "tag", "tag"))
                return false;
            const std::string name = SettingsLineText(property);
            if (name.empty())
                return m_Values.Fail(property.line, "a tag needs a name");
            // Catches built-in names as well as those of earlier lines. The order of the accepted
            // names matters, since a user tag's number comes from its position in the list.
            if (FindContentTag(m_Settings, name) >= 0)
                return m_Values.Fail(property.line, "the tag '" + name + "' exists already");
            if (m_Settings.tags.size() >= kMaxUserTags)
                return m_Values.Fail(property.line, "too many tags");
            m_Settings.tags.push_back(name);
        }
        return true;
    }

    bool ReadLayers(const ContentBlock& block)
    {
        for (const ContentProperty& property : block.properties)
        {
            float number = 0.0f;
            if (!OnlyKey(property, "layer", "layer"))
                return false;
            if (property.values.size() < 2)
                return m_Values.Fail(property.line, "layer takes <8..31> <name>");
            // The line's other values are the name, so the number is parsed from a property that
            // holds the first value alone. Key and line are copied so that a fault still points at
            // the real line.
            ContentProperty numberOnly{property.key, {property.values[0]}, property.line};
            if (!m_Values.Numbers(numberOnly, &number, 1))
                return false;
            // Written as a negated range so that NaN, for which every comparison is false, is
            // refused too. The floor test refuses 8.5; after both, the casts to size_t below are
            // exact and stay inside the 32 entries.
            if (!(number >= float(kFirstUserLayer) && number <= 31.0f) || std::floor(number) != number)
                return m_Values.Fail(property.line, "user layers are numbered from 8 to 31");
            std::string name;
            for (size_t i = 1; i < property.values.size(); ++i)
                name += (i == 1 ? "" : " ") + property.values[i];
            // Number and name must both be free. FindContentLayer reads one or two digits as a
            // number, so the name "12" counts as taken even while layer 12 has no name.
            if (!m_Settings.layers[size_t(number)].empty() || FindContentLayer(m_Settings, name) >= 0)
                return m_Values.Fail(property.line, "layer " + property.values[0] + " or the name '" + name + "' is taken");
            m_Settings.layers[size_t(number)] = name;
        }
        return true;
    }

    bool ReadLayer(const ContentProperty& property, size_t index, int& layer)
    {
        // A number from 0 to 31 is accepted even if no layer of that number has a name; only
        // unknown names and higher numbers fail.
        layer = FindContentLayer(m_Settings, property.values[index]);
        return layer >= 0 || m_Values.Fail(property.line, "no layer '" + property.values[index] + "'");
    }

    bool ReadPhysics(const ContentBlock& block, ContentPhysicsSettings& physics, int dimensions)
    {
        // Marks that the block was there, even if it is empty. The default gravity is set before
        // the lines are read so that a gravity line can replace it.
        physics.stored = true;
        physics.gravity = Vector3f(0.0f, -9.81f, 0.0f);
        for (const ContentProperty& property : block.properties)
        {
            if (property.key == "gravity")
            {
                // With two dimensions only x and y are read and z keeps its 0, so "gravity 0 -5"
                // gives (0, -5, 0).
                float values[3] = {0.0f, 0.0f, 0.0f};
                if (!m_Values.Numbers(property, values, dimensions))
                    return false;
                physics.gravity = Vector3f(values[0], values[1], values[2]);
                continue;
            }
            if (!OnlyKey(property, "ignore", "physics"))
                return false;
            int first = 0, second = 0;
            if (property.values.size() != 2)
                return m_Values.Fail(property.line, "ignore takes two layers");
            if (!ReadLayer(property, 0, first) || !ReadLayer(property, 1, second))
                return false;
            physics.ignoredPairs.emplace_back(first, second);
        }
        return true;
    }

    bool ReadStep(const ContentProperty& property, float& step)
    {
        if (!m_Values.Numbers(property, &step, 1))
            return false;
        return (step >= 1e-4f && step <= 10.0f) || m_Values.Fail(property.line, property.key + " is from 0.0001 to 10 seconds");
    }

    bool ReadTime(const ContentBlock& block)
    {
        m_Settings.timeStored = true;
        for (const ContentProperty& property : block.properties)
        {
            // A true condition means failure. fixedStep goes straight to ReadStep, while any other
            // key must first pass OnlyKey as maximumStep.
            if (property.key == "fixedStep" ? !ReadStep(property, m_Settings.fixedStep)
                                            : (!OnlyKey(property, "maximumStep", "time") || !ReadStep(property, m_Settings.maximumStep)))
                return false;
        }
        return true;
    }

    // An absent optional key leaves code as the caller set it, which for an axis is 0. So 0 stands
    // for "no key", and a name that resolves to 0 is reported as unknown.
    bool ReadKey(const ContentProperty& property, const char* option, int32_t& code, bool required)
    {
        std::string name;
        if (!m_Values.OptionWord(property, option, name, required))
            return false;
        if (name.empty())
            return true;
        BuildKeyNameMap();
        code = KeyNameToCode(name);
        return code != 0 || m_Values.Fail(property.line, "no key '" + name + "'");
    }

    bool ReadFlag(const ContentProperty& property, const char* option, bool& flag)
    {
        std::string word;
        if (!m_Values.OptionWord(property, option, word, false))
            return false;
        if (word.empty())
            return true;
        flag = word == "yes";
        return word == "yes" || word == "no" || m_Values.Fail(property.line, std::string(option) + " is yes or no");
    }

    bool ReadInput(const ContentBlock& block)
    {
        m_Settings.inputStored = true;
        for (const ContentProperty& property : block.properties)
        {
            // A fresh axis for each line, so options left out take the defaults of
            // ContentInputAxis and not the values of the line before.
            ContentInputAxis axis;
            if (!OnlyKey(property, "axis", "input") || !m_Values.Word(property, axis.name))
                return false;
            // Without a name the first option would be taken for one: "axis positive=space" would
            // make an axis called "positive=space".
            if (axis.name.find('=') != std::string::npos)
                return m_Values.Fail(property.line, "an axis needs a name before its options");
            if (!ReadKey(property, "positive", axis.positive, true) || !ReadKey(property, "negative", axis.negative, false) ||
                !ReadKey(property, "altPositive", axis.altPositive, false) ||
                !ReadKey(property, "altNegative", axis.altNegative, false) ||
                !m_Values.OptionNumbers(property, "gravity", &axis.gravity, 1, false) ||
                !m_Values.OptionNumbers(property, "dead", &axis.dead, 1, false) ||
                !m_Values.OptionNumbers(property, "sensitivity", &axis.sensitivity, 1, false) ||
                !ReadFlag(property, "snap", axis.snap) || !ReadFlag(property, "invert", axis.invert))
                return false;
            // The conditions are negated as a whole so that NaN is refused along with values out
            // of range.
            if (!(axis.gravity >= 0.0f) || !(axis.dead >= 0.0f && axis.dead < 1.0f) || !(axis.sensitivity >= 0.0f))
                return m_Values.Fail(property.line, "an axis needs gravity >= 0, 0 <= dead < 1 and sensitivity >= 0");
            if (m_Settings.axes.size() >= kMaxInputAxes)
                return m_Values.Fail(property.line, "too many axes");
            m_Settings.axes.push_back(axis);
        }
        return true;
    }

    bool ReadPlayer(const ContentBlock& block)
    {
        m_Settings.playerStored = true;
        for (const ContentProperty& property : block.properties)
        {
            if (property.key == "productName")
                m_Settings.productName = SettingsLineText(property);
            else if (property.key == "companyName")
                m_Settings.companyName = SettingsLineText(property);
            else if (property.key == "orientation")
            {
                std::string word;
                if (!m_Values.Word(property, word))
                    return false;
                const auto found = std::find(std::begin(kOrientations), std::end(kOrientations), word);
                if (found == std::end(kOrientations))
                    return m_Values.Fail(property.line,
                                         "orientation is portrait, portraitUpsideDown, landscapeRight or landscapeLeft");
                m_Settings.orientation = int32_t(found - std::begin(kOrientations));
            }
            else
                return m_Values.Fail(property.line, "player settings have no '" + property.key + "'");
        }
        return true;
    }

    ContentValues m_Values;
    ContentProjectSettings& m_Settings;
};
}  // namespace

bool ReadContentProjectSettings(const ContentDescription& description, ContentProjectSettings& settings, std::string& error)
{
    // Nothing of an earlier read may remain: the reader appends to lists and refuses names it
    // already finds there.
    settings = ContentProjectSettings{};
    SettingsReader reader(description.path, settings);
    if (reader.Read(description))
        return true;
    error = reader.GetError();
    return false;
}

int FindContentLayer(const ContentProjectSettings& settings, const std::string& text)
{
    // Two digits at most keep std::stoi in range, and the digit test keeps it from throwing on
    // other text. "5" and "05" both give layer 5, whether or not that layer has a name.
    if (!text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    {
        const int number = std::stoi(text);
        return number <= 31 ? number : -1;
    }
    for (const auto& [name, layer] : kBuiltinLayers)
        if (text == name)
            return layer;
    // An empty entry is a number without a name; skipping it keeps empty text from matching the
    // first unused layer.
    for (size_t i = kFirstUserLayer; i < settings.layers.size(); ++i)
        if (!settings.layers[i].empty() && settings.layers[i] == text)
            return int(i);
    return -1;
}

int FindContentTag(const ContentProjectSettings& settings, const std::string& name)
{
    for (const auto& [tagName, tag] : kBuiltinTags)
        if (name == tagName)
            return int(tag);
    // The number follows from the position: the third user tag is kFirstUserTag + 2. Moving a tag
    // line in the settings therefore renumbers the tags around it.
    for (size_t i = 0; i < settings.tags.size(); ++i)
        if (settings.tags[i] == name)
            return int(kFirstUserTag + i);
    return -1;
}
