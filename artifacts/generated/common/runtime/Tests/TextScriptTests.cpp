// Text laid out by scripts through the managed text API on the engine's font engine: when a
// populate really lays out (counted by a forwarding registration of the layout call), what the
// records and counts read, fonts and their texture notice, and a disposed generator.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/TextGeneratorInternalCalls.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TextCanvasGUI/Text/NativeTextGenerator.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/TextScriptTestSupport.h"

namespace ScriptTextListCalls
{
// Makes one callable type per text generator call, each with an Invoke that takes plain objects.
// The disposed-generator test uses TextGenerator_GetCharactersInternal this way to pass a list
// that the typed GetCharacters would not compile with.
ORVEX_TEXT_GENERATOR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using ScriptFont = OrvexEngine::Font;
using OrvexEngine::TextGenerator;
using ManagedSettings = OrvexEngine::TextGenerationSettings;
using TextCanvasFixture::Handlers;
using TextCanvasFixture::Seen;
template <typename T>
using ManagedList = System::Collections::Generic::List<T>;
using Names = std::vector<std::string>;

// Both warnings are matched by their text in the log, so a change of wording in the engine has to
// be repeated here.
constexpr const char* kSizeWarning = "Font size and style overrides are only supported for dynamic fonts.";
constexpr const char* kBestFitWarning = "BestFit is only supported for dynamic fonts.";

// The handlers write to the Seen() log and the rebuilt event is a static field, so both outlive a
// single test. They are emptied around each one so that no result depends on the order in which
// tests run.
class TextScriptTests : public TextScriptTest
{
protected:
    void SetUp() override { Seen().clear(); }
    void TearDown() override
    {
        // Dropped before the base teardown, so fonts going away there, or loaded by a later test,
        // cannot call this test's handlers.
        ScriptFont::s_TextureRebuilt = nullptr;
        Seen().clear();
        TextScriptTest::TearDown();
    }
};

// One edit made between two populates of the same generator, with the number of layouts the second
// populate may cost.
struct CacheCase
{
    const char* name;
    // Both arguments are references: a case can alter a field in place or point the text at
    // another string object, including null.
    void (*change)(ManagedSettings& settings, System::String*& text);
    int layouts;
};
}  // namespace

// Each row populates once with a base input, applies its edit and populates again. A hit costs 0
// layouts and a miss 1. For instance, fontSize going from 16 to 17 is a miss, while a second
// "Score 42" object is a hit because strings compare by content.
TEST_F(TextScriptTests, APopulateLaysOutOnlyWhenTheStringOrAnEqualityFieldChanged)
{
    const CacheCase cases[] = {
        {"same string and settings", [](ManagedSettings&, System::String*&) {}, 0},
        {"generateOutOfBounds alone", [](ManagedSettings& s, System::String*&) { s.generateOutOfBounds = true; }, 0},
        {"colour within the tolerance", [](ManagedSettings& s, System::String*&) { s.color.r = 0.5000001f; }, 0},
        {"an equal string of another object", [](ManagedSettings&, System::String*& t) { t = Text("Score 42"); }, 0},
        {"fontSize + 1", [](ManagedSettings& s, System::String*&) { s.fontSize += 1; }, 1},
        {"another anchor", [](ManagedSettings& s, System::String*&) { s.textAnchor = OrvexEngine::TextAnchor::LowerRight; }, 1},
        {"pivot moved", [](ManagedSettings& s, System::String*&) { s.pivot.x = 0.25f; }, 1},
        {"no font", [](ManagedSettings& s, System::String*&) { s.font = nullptr; }, 1},
        {"another string", [](ManagedSettings&, System::String*& t) { t = Text("Score 43"); }, 1},
        {"null string", [](ManagedSettings&, System::String*& t) { t = nullptr; }, 1},
    };
    ScriptFont* font = NewFont(true);
    TextCanvasFixture::CountedTextLayout layouts;
    for (const CacheCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // A new generator for each row, so what an earlier row stored cannot turn this row's first
        // populate into a hit.
        TextGenerator* generator = NewGenerator();
        ManagedSettings settings = Settings(font);
        // The base that the tolerance row starts from. As floats, 0.5000001f lies two steps above
        // 0.5f, so that row proves a tolerant comparison and not merely an equal value.
        settings.color.r = 0.5f;
        System::String* text = Text("Score 42");
        const bool first = generator->Populate(text, settings);
        EXPECT_TRUE(first);
        // Forgets the first populate's layout, which leaves Count() with the second populate
        // alone.
        layouts.Reset();
        row.change(settings, text);
        const bool second = generator->Populate(text, settings);
        EXPECT_EQ(layouts.Count(), row.layouts);
        // A hit has to hand back the result of the layout it reuses. After a real layout the
        // result may differ, as with no font, so it is not compared.
        if (row.layouts == 0)
            EXPECT_EQ(second, first);
    }
}

// The generator remembers one set of input. Invalidate drops it, and the preferred size queries
// replace it with settings of their own, so in both cases a populate with the original settings no
// longer matches.
TEST_F(TextScriptTests, InvalidateAndThePreferredSizesMakeTheNextPopulateLayOutAgain)
{
    ScriptFont* font = NewFont(true);
    TextGenerator* generator = NewGenerator();
    const ManagedSettings settings = Settings(font);
    System::String* text = Text("Score 42");
    TextCanvasFixture::CountedTextLayout layouts;
    generator->Populate(text, settings);
    generator->Invalidate();
    generator->Populate(text, settings);
    // One layout for the first populate and one for the populate after Invalidate, although the
    // text and settings are the same.
    EXPECT_EQ(layouts.Count(), 2);

    layouts.Reset();
    const float width = generator->GetPreferredWidth(text, settings);
    EXPECT_GT(width, 0.0f);
    EXPECT_EQ(generator->GetPreferredWidth(text, settings), width);  // its own settings are stored now
    generator->Populate(text, settings);
    // Three calls, two layouts: the first width query lays out, the second is a hit, and the
    // populate misses because the query's settings are the stored ones.
    EXPECT_EQ(layouts.Count(), 2);

    layouts.Reset();
    EXPECT_GT(generator->GetPreferredHeight(text, settings), 0.0f);
    generator->Populate(text, settings);
    // One layout for the height query and one for the populate that follows it.
    EXPECT_EQ(layouts.Count(), 2);
}

// The size, style and best fit are taken out of what reaches the layout call, while the
// generator's stored settings keep the caller's values. If the altered values were stored instead,
// the second populate of each round would miss and warn again.
TEST_F(TextScriptTests, AFixedFontIsLaidOutWithoutSizeStyleOrBestFitAndWarnsOnEachRealLayout)
{
    ScriptFont* fixed = NewFont(false);
    TextGenerator* generator = NewGenerator();
    ManagedSettings settings = Settings(fixed);
    settings.fontSize = 14;
    settings.fontStyle = OrvexEngine::FontStyle::Bold;
    settings.resizeTextForBestFit = true;
    TextCanvasFixture::CountedTextLayout layouts;
    for (int round = 0; round < 2; ++round)
    {
        // Scoped to the round, so the counts below start from zero each time and show that the
        // warnings come back with the second real layout.
        LogCapture log;
        generator->Populate(Text("AAA"), settings);
        generator->Populate(Text("AAA"), settings);  // the stored settings keep 14 and best fit: a hit
        EXPECT_EQ(log.CountOf(kSizeWarning), 1u);
        EXPECT_EQ(log.CountOf(kBestFitWarning), 1u);
        EXPECT_EQ(log.Count(), 2u);
        // Without this the next round would be served from the stored layout and log nothing.
        generator->Invalidate();
    }
    // Four populates in two rounds give two layouts, one per round.
    EXPECT_EQ(layouts.Count(), 2);
    // The layout call gets 0 for the size although the caller asked for 14, and a plain style
    // although the caller asked for bold.
    EXPECT_EQ(layouts.LastFontSize(), 0);
    EXPECT_EQ(layouts.LastStyle(), 0);
    EXPECT_FALSE(layouts.LastBestFit());

    // A dynamic font takes the settings as they are, without a word.
    LogCapture log;
    // The same settings object is used again with only the font changed, so the 14 and best fit
    // seen below also show that the fixed font left the caller's settings untouched.
    settings.font = NewFont(true);
    generator->Populate(Text("AAA"), settings);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(layouts.LastFontSize(), 14);
    EXPECT_TRUE(layouts.LastBestFit());
}

// "Score 42" has 8 characters, the space included. With the closing quad that makes 9 quads of 4
// vertices, hence 36 vertices, and 36 / 4 - 1 = 8 visible characters.
TEST_F(TextScriptTests, ScoreTextGivesAQuadPerCharacterAndTheClosingQuad)
{
    ScriptFont* font = NewFont(true);
    TextGenerator* generator = NewGenerator();
    ManagedSettings settings = Settings(font);
    settings.fontSize = 32;
    settings.pivot = OrvexEngine::Vector2{0.5f, 0.5f};
    ASSERT_TRUE(generator->Populate(Text("Score 42"), settings));
    // Starts with no room at all, so the fill has to supply the storage.
    auto* vertices = xelcor::New<ManagedList<OrvexEngine::UIVertex>>(0);
    generator->GetVertices(vertices);
    EXPECT_EQ(vertices->_size, 36);
    EXPECT_EQ(generator->get_vertexCount(), 36);
    EXPECT_EQ(generator->get_characterCountVisible(), 8);
    const OrvexEngine::Rect extents = generator->get_rectExtents();
    // The extents carry a size only: the native call writes zero for both origin fields whatever
    // the pivot is, here the centre.
    EXPECT_EQ(extents.m_XMin, 0.0f);
    EXPECT_EQ(extents.m_YMin, 0.0f);
    EXPECT_GT(extents.m_Width, 0.0f);
}

// The vertex count is planted in the native record, so each row tests only the arithmetic. 44
// vertices are 11 quads, or 10 without the closing one, which stands for the 20-letter string but
// is cut to 2 for "ab" and to 0 for the empty string. Counts of 3 and 0 do not make up a closing
// quad and must give 0, not a negative number.
TEST_F(TextScriptTests, VisibleCharactersLeaveOutTheClosingQuadAndNeverExceedTheString)
{
    struct Row
    {
        const char* text;
        int32_t vertices;
        int32_t visible;
    };
    const Row rows[] = {{"abc", 3, 0}, {"abcdefghijklmnopqrst", 44, 10}, {"ab", 44, 2}, {"", 44, 0}, {"abc", 0, 0}};
    ScriptFont* font = NewFont(true);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        TextGenerator* generator = NewGenerator();
        // Stores the string whose length caps the answer; its own vertex count is overwritten just
        // below.
        generator->Populate(Text(row.text), Settings(font));
        // The layout's vertex count as the engine reports it, set to the case's.
        auto* native = static_cast<NativeTextGenerator*>(generator->m_Ptr);
        // The vertex count query answers 0 for a record that is not populated, so the flag is set
        // along with the count.
        native->populated = true;
        native->vertexCount = row.vertices;
        EXPECT_EQ(generator->get_characterCountVisible(), row.visible);
    }
    // With nothing populated there is neither a string nor a vertex, and the query still has to
    // answer 0 instead of raising.
    TextGenerator* unused = NewGenerator();
    EXPECT_EQ(unused->get_characterCountVisible(), 0);
}

// The generator's own lists are refilled lazily, on the first read after a layout. The list's
// _version serves as the fill counter here: each fill raises it by one, so an unchanged version
// means that no copy was made.
TEST_F(TextScriptTests, TheListsAreFilledOnceAfterEachLayoutAndKeepStorageThatFits)
{
    ScriptFont* font = NewFont(true);
    TextGenerator* generator = NewGenerator();
    const ManagedSettings settings = Settings(font);
    generator->Populate(Text("ab\ncd"), settings);
    ManagedList<OrvexEngine::UIVertex>* verts = generator->get_verts();
    System::SZArray<OrvexEngine::UIVertex>* storage = verts->_items;  // room for 51 quads
    const int32_t version = verts->_version;
    // Reading again returns the same list object, and the version check below shows it was not
    // filled a second time.
    EXPECT_EQ(generator->get_verts(), verts);
    EXPECT_EQ(verts->_version, version);
    EXPECT_EQ(verts->_size, generator->get_vertexCount());
    EXPECT_EQ(generator->get_lines()->_size, 2);
    // Five characters with the newline counted, plus one closing record.
    EXPECT_EQ(generator->get_characters()->_size, 6);
    // The second line starts at 'c': a is 0, b is 1 and the newline is 2.
    EXPECT_EQ(generator->get_lines()->_items->Data()[1].startCharIdx, 3);

    // A shorter string than before, so its vertices fit in the storage already there.
    generator->Populate(Text("abc"), settings);
    generator->get_verts();
    generator->get_verts();
    // Two reads after one new layout raise the version once, not twice.
    EXPECT_EQ(verts->_version, version + 1);
    EXPECT_EQ(verts->_items, storage);
    EXPECT_EQ(verts->_size, generator->get_vertexCount());
    // A cache hit leaves the lists and their flags alone.
    generator->Populate(Text("abc"), settings);
    generator->get_verts();
    EXPECT_EQ(verts->_version, version + 1);

    // The caller's list is filled on every call; a short one gets new storage of the exact count.
    auto* mine = xelcor::New<ManagedList<OrvexEngine::UIVertex>>(1);
    // Filled twice without a layout in between, and the version of 2 below shows that both calls
    // copied.
    generator->GetVertices(mine);
    generator->GetVertices(mine);
    EXPECT_EQ(mine->_version, 2);
    EXPECT_EQ(mine->_items->get_Length(), generator->get_vertexCount());
}

// There are three kinds of refusal: a null list, a list of the wrong element type, and any use
// after Dispose. The first two are tested while the generator is still alive, since a disposed one
// raises GetRef before its list is looked at.
TEST_F(TextScriptTests, ADisposedGeneratorRaisesGetRefAndMissingOrMistypedListsAreRefused)
{
    ScriptFont* font = NewFont(true);
    TextGenerator* generator = NewGenerator();
    generator->Populate(Text("ab"), Settings(font));
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { generator->GetVertices(nullptr); },
             [&] { generator->GetCharacters(nullptr); },
             [&] { generator->GetLines(nullptr); },
         })
    {
        const RaisedException raised = RaisedBy(call);
        EXPECT_EQ(raised.className, "ArgumentException");
        EXPECT_EQ(raised.message, "The results list cannot be null");
    }
    // A list of another record, as reflection could pass it, is left as it was.
    auto* positions = xelcor::New<ManagedList<OrvexEngine::Vector3>>(0);
    EXPECT_EQ(RaisedBy([&] {
                  // Invoked directly with both objects cast to the untyped base, which gets the
                  // Vector3 list past the managed signature and up to the native element check.
                  ScriptTextListCalls::TextGenerator_GetCharactersInternal::Invoke(
                      reinterpret_cast<XelcorObject*>(generator), reinterpret_cast<XelcorObject*>(positions));
              }).className,
              "ArgumentException");
    // Size and version are both still zero, so the refusal came before any write to the list.
    EXPECT_EQ(positions->_size, 0);
    EXPECT_EQ(positions->_version, 0);

    // Disposing again and then finalizing must not free the native record twice. The fixture's
    // teardown disposes this generator once more.
    generator->Dispose();
    generator->Dispose();
    generator->Finalize();
    // A valid list, so that the exception from GetVertices below can only come from the missing
    // record.
    auto* vertices = xelcor::New<ManagedList<OrvexEngine::UIVertex>>(0);
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { generator->Populate(Text("new"), Settings(font)); },
             [&] { generator->get_vertexCount(); },
             [&] { generator->get_characterCount(); },
             [&] { generator->get_lineCount(); },
             [&] { generator->get_rectExtents(); },
             [&] { generator->GetVertices(vertices); },
             [&] { generator->get_lines(); },
         })
    {
        const RaisedException raised = RaisedBy(call);
        EXPECT_EQ(raised.className, "NullReferenceException");
        EXPECT_EQ(raised.message, "GetRef");
    }
}

// The dynamic font answers from the face that was loaded, the fixed one from the fields the
// fixture set. The second half destroys the native font while its managed wrapper lives on.
TEST_F(TextScriptTests, TheBuiltInFaceAnswersItsQueries)
{
    ScriptFont* font = NewFont(true);
    EXPECT_TRUE(font->get_dynamic());
    EXPECT_EQ(font->get_fontSize(), 16);
    EXPECT_TRUE(font->HasCharacter(uint16_t('S')));
    EXPECT_FALSE(font->HasCharacter(uint16_t('\t')));
    ScriptFont* fixed = NewFont(false);
    EXPECT_FALSE(fixed->get_dynamic());
    EXPECT_EQ(fixed->get_material(), nullptr);

    // A destroyed font raises without a message from the engine.
    auto* native = static_cast<::Object*>(GetNativePointerFromManagedObject(reinterpret_cast<XelcorObject*>(fixed)));
    // The native pointer was taken from the wrapper beforehand, because afterwards the wrapper no
    // longer leads to a font.
    DestroyObjectImmediate(native, true);
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { fixed->get_fontSize(); },
             [&] { fixed->get_dynamic(); },
             [&] { fixed->HasCharacter(uint16_t('A')); },
             [&] { fixed->get_material(); },
         })
    {
        const RaisedException raised = RaisedBy(call);
        EXPECT_EQ(raised.className, "NullReferenceException");
        // The empty message tells this apart from a disposed text generator, whose exception says
        // "GetRef".
        EXPECT_EQ(raised.message, "");
    }
}

TEST_F(TextScriptTests, AGrownFontTextureReachesTheClassHandlersBeforeTheFontsOwnCallback)
{
    // Room for the font texture to grow past its first 256 x 256.
    GraphicsCaps& caps = GetGraphicsCaps();
    // The capability record is global, so the old limit is kept and put back in the last line. The
    // checks in between are EXPECTs, which do not leave the test early.
    const int32_t maxTextureSize = caps.maxTextureSize;
    caps.maxTextureSize = 2048;
    // Kept in a variable because the same delegate is needed again to unsubscribe.
    auto* handler = ScriptFont::TextureRebuiltHandler::Create<&Handlers::FontRebuilt>();
    ScriptFont::add_textureRebuilt(handler);
    // A fresh font per size, until one populate of new glyphs fills the first texture.
    ScriptFont* font = nullptr;
    TextGenerator* generator = nullptr;
    ManagedSettings settings{};
    // Sizes run 16, 24, 32 and so on up to 64, and the loop stops after the first populate that
    // leaves something in Seen(). If none did, the comparison below would fail on an empty list.
    for (int32_t size = 16; size <= 64 && Seen().empty(); size += 8)
    {
        font = NewFont(true, "Grown");
        font->set_textureRebuildCallback(ScriptFont::FontTextureRebuildCallback::Create<&Handlers::OwnCallback>());
        // Left in, the entries from loading would end the loop although no texture had grown.
        Seen().clear();  // the load's own rebuild
        generator = NewGenerator();
        settings = Settings(font);
        settings.fontSize = size;
        settings.horizontalOverflow = 1;
        settings.verticalOverflow = 1;
        generator->Populate(Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), settings);
    }
    // Compares the whole log: each handler ran exactly once, the class event first and the font's
    // own callback second.
    EXPECT_EQ(Seen(), (Names{"rebuilt Grown", "own callback"}));

    Seen().clear();
    ScriptFont::remove_textureRebuilt(handler);
    font->set_textureRebuildCallback(nullptr);
    // With both routes removed the notice is raised by hand, so the empty log does not depend on a
    // texture growing.
    ScriptFont::InvokeTextureRebuilt_Internal(font);
    EXPECT_TRUE(Seen().empty());
    caps.maxTextureSize = maxTextureSize;
}

TEST_F(TextScriptTests, TheTextureNoticeReachesTheClassHandlersEvenForANullFontAndThenRaises)
{
    ScriptFont::add_textureRebuilt(ScriptFont::TextureRebuiltHandler::Create<&Handlers::FontRebuilt>());
    // The class event needs nothing from the font, so its handlers have already run by the time
    // the null font raises. The log entry below proves that order.
    EXPECT_EQ(RaisedBy([] { ScriptFont::InvokeTextureRebuilt_Internal(nullptr); }).className, "NullReferenceException");
    EXPECT_EQ(Seen(), Names{"rebuilt null"});

    // With neither handler set the notice does nothing.
    ScriptFont::s_TextureRebuilt = nullptr;
    Seen().clear();
    ScriptFont* font = NewFont(false, "Quiet");
    ScriptFont::InvokeTextureRebuilt_Internal(font);
    EXPECT_TRUE(Seen().empty());

    // A handler that unsubscribes while it runs is called in that dispatch only.
    ScriptFont::add_textureRebuilt(ScriptFont::TextureRebuiltHandler::Create<&Handlers::FontRebuiltOnce>());
    ScriptFont::add_textureRebuilt(ScriptFont::TextureRebuiltHandler::Create<&Handlers::FontRebuilt>());
    ScriptFont::InvokeTextureRebuilt_Internal(font);
    ScriptFont::InvokeTextureRebuilt_Internal(font);
    // The first dispatch calls both handlers, although the first one removes itself while running,
    // and the second dispatch calls only the one that is left.
    EXPECT_EQ(Seen(), (Names{"rebuilt once Quiet", "rebuilt Quiet", "rebuilt Quiet"}));

    // A delegate of another type stored as the event's is refused.
    ScriptFont::s_TextureRebuilt = nullptr;
    // A real delegate of the wrong type. The reinterpret_cast only satisfies the C++ signature, so
    // the refusal has to come from a check of the object's class at run time.
    auto* other = ScriptFont::FontTextureRebuildCallback::Create<&Handlers::OwnCallback>();
    EXPECT_EQ(RaisedBy([&] { ScriptFont::add_textureRebuilt(reinterpret_cast<ScriptFont::TextureRebuiltHandler*>(other)); }).className,
              "InvalidCastException");
}
