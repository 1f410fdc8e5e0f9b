// The UI's sprites, fonts and rendered texts, and lines and trails: a sliced image over a bordered
// sprite and a radial fill read back with their fields, fonts of a content file and of the
// built-in font's folder become dynamic fonts that texts use, a texture of text holds its letters
// with a glow around them, a line and a trail keep their widths; each line refuses what it cannot use.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "Runtime/MeshesRenderers/LineRenderer.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/TrailRenderer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/Screen/PNGFileWriter.h"
#include "Runtime/SceneGraph/Screen/ScreenshotImage.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tools/DataBuilder/Content/ContentUIComponent.h"
#include "Tools/DataBuilder/Content/ScriptComponentRecord.h"
#include "Tools/DataBuilder/Content/Tests/ContentReadBack.h"
#include "Tools/DataBuilder/StoredUIGraphics.h"

namespace
{
const std::string kFontFolder = ORVEX_BUILTIN_FONT_FOLDER;

// Every line of the family, over the project's checker image, its sprite shader and a copy of a
// Debian font.
const char* const kUIScene =
    "texture Checker\n    image Images/Checker.png\n    filter point\n"
    "sprite Framed\n    texture Checker\n    rect 0 0 8 8\n    border 2,1,3,2\n"
    "sprite Solid\n    texture Checker\n    rect 0 0 2 2\n"
    "shader Sprite\n    source Shaders/Sprite.shader\n"
    "material Ribbon\n    shader Sprite\n"
    "font Bold system=DejaVuSans-Bold.ttf size=24\n"
    "font Copied\n    file Fonts/Copy.ttf\n"
    "texture Title\n    text Hi there font=Bold size=40 color=1,0.5,0,1 glow=4\n"
    "texture Plain\n    text Hi there font=Bold size=40 color=1,0.5,0,1\n"
    "object Canvas\n    rectTransform\n    canvas\n"
    "object Frame\n    parent Canvas\n    rectTransform size=200,100\n    image sprite=Framed type=sliced fillCenter=no\n"
    "object Dial\n    parent Canvas\n    rectTransform\n"
    "    image sprite=Solid type=filled fillMethod=radial360 fillOrigin=2 fillAmount=0.25 fillClockwise=no preserveAspect=yes\n"
    "object Label\n    parent Canvas\n    rectTransform\n    text Bold words font=Bold size=30\n"
    "object Caption\n    parent Canvas\n    rectTransform\n    text Plain words\n"
    "object Line\n    lineRenderer material=Ribbon startWidth=0.5 endWidth=0.25 color=1,0,0,1 positions 0,0,0 1,0,0 1,1,0\n"
    "object Trail\n    trailRenderer material=Ribbon time=2 startWidth=0.3 endWidth=0.1 minVertexDistance=0.05\n";

// Pixels of one texture packed without gaps between rows, so `rows` holds width * height entries.
// At and the PNG dump further down both depend on that.
struct TexturePixels
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<ColorRGBA32> rows;  // bottom row first

    // Row y starts at y * width. There is no range check, so x and y must lie inside the texture.
    const ColorRGBA32& At(int32_t x, int32_t y) const { return rows[size_t(y) * size_t(width) + size_t(x)]; }
    // Both ends are included: CountAlpha(255, 255) counts fully opaque pixels and CountAlpha(1,
    // 200) the partly covered ones, without the empty ones.
    size_t CountAlpha(int lowest, int highest) const
    {
        return size_t(std::count_if(rows.begin(), rows.end(),
                                    [&](const ColorRGBA32& p) { return p.a >= lowest && p.a <= highest; }));
    }
};

}  // namespace

// Adds the files the scene refers to and ways to find objects in the open file. The helpers that
// use m_File answer for whatever file was opened last, so call Open before them.
class ContentUILinesTest : public ContentReadBackTest
{
protected:
    void SetUp() override
    {
        // The base is set up first, since the lines below already write into its content folder.
        ContentReadBackTest::SetUp();
        std::filesystem::create_directories(Content() + "/Images");
        std::filesystem::create_directories(Content() + "/Shaders");
        std::filesystem::create_directories(Content() + "/Fonts");
        std::filesystem::copy_file(std::string(ORVEX_CONTENT_FOLDER) + "/Images/Checker.png", Content() + "/Images/Checker.png");
        std::filesystem::copy_file(std::string(ORVEX_CONTENT_FOLDER) + "/Shaders/Sprite.shader",
                                   Content() + "/Shaders/Sprite.shader");
        // The copy gets another file name on purpose: the font test expects the family "DejaVu
        // Sans", which can then come only from the font's data and not from "Copy.ttf".
        std::filesystem::copy_file(kFontFolder + "/DejaVuSans.ttf", Content() + "/Fonts/Copy.ttf");
    }

    // The level's script components whose stored layout holds the field.
    std::vector<int64_t> ScriptComponentsStoring(const char* field)
    {
        std::vector<int64_t> pathIDs;
        for (const SerializedObjectInfo& info : m_File->GetObjects())
        {
            const SerializedTypeRecord* record = m_File->FindTypeRecord(int32_t(info.typeID));
            // Objects of other classes are passed over, and so are those whose type has no stored
            // tree to search.
            if (info.classID != ScriptComponentRecord::kClassID || record == nullptr || record->typeTree == nullptr)
                continue;
            for (TypeTreeIterator child = record->typeTree->Root().FirstChild(); child; child = child.NextSibling())
                if (std::string(child.GetName()) == field)
                    pathIDs.push_back(info.pathID);
        }
        return pathIDs;
    }

    // The index by which the open file's references name the external file.
    int32_t ExternalIndexOf(const std::string& fileName) const
    {
        const std::vector<ExternalReference>& externals = m_File->GetExternalReferences();
        for (size_t i = 0; i < externals.size(); ++i)
            if (externals[i].pathName.size() >= fileName.size() &&
                externals[i].pathName.compare(externals[i].pathName.size() - fileName.size(), fileName.size(), fileName) == 0)
                return int32_t(i + 1);
        return -1;
    }

    // Opens the shared assets and copies the first level of the named texture out of its image. A
    // texture that is not found records a failure and gives a result of size 0, so callers should
    // check the size before they index pixels.
    TexturePixels PixelsOf(const char* textureName)
    {
        Open("sharedassets0.assets");
        for (int64_t pathID : PathIDsOf(Texture2D::kClassID))
        {
            Texture2D* texture = ReadBack<Texture2D>(pathID);
            ImageReference image;
            // Textures with another name are skipped, as are those that give no image reference.
            if (std::string(texture->GetName()) != textureName || !texture->GetImageReference(0, 0, image))
                continue;
            TexturePixels pixels;
            pixels.width = image.width;
            pixels.height = image.height;
            for (int32_t y = 0; y < image.height; ++y)
            {
                // A row in the image starts every rowBytes, which need not equal width * 4.
                // Copying row by row drops such padding.
                const auto* row = reinterpret_cast<const ColorRGBA32*>(image.data + size_t(y) * size_t(image.rowBytes));
                pixels.rows.insert(pixels.rows.end(), row, row + image.width);
            }
            return pixels;
        }
        ADD_FAILURE() << "no texture " << textureName;
        return {};
    }
};

TEST_F(ContentUILinesTest, ASlicedImageOverABorderedSpriteAndARadialFillReadBackWithTheirFields)
{
    std::string error;
    ASSERT_TRUE(Build(kUIScene, error)) << error;
    Open("sharedassets0.assets");
    // Sprites are expected in the order of the scene: Framed with its border, then Solid, which
    // has none and must read back zeros.
    std::vector<Vector4f> borders;
    for (int64_t pathID : PathIDsOf(Sprite::kClassID))
        borders.push_back(ReadBack<Sprite>(pathID)->GetBorder());
    ASSERT_EQ(borders.size(), 2u);
    EXPECT_EQ(borders[0], Vector4f(2, 1, 3, 2)) << "left, bottom, right, top";
    EXPECT_EQ(borders[1], Vector4f(0, 0, 0, 0));

    Open("level0");
    // Taken after level0 is opened, because the number belongs to that file's own list of
    // externals.
    const int32_t sharedAssets = ExternalIndexOf("sharedassets0.assets");
    const std::vector<int64_t> images = ScriptComponentsStoring("m_FillAmount");
    ASSERT_EQ(images.size(), 2u);
    using StoredImage = StoredUIScriptComponent<StoredUIImage>;
    // images[0] is Frame and images[1] is Dial, again in scene order. The values are read as
    // stored, so the ID in a reference is compared with the external file's number and not with a
    // loaded object.
    const StoredUIImage frame = ReadStoredValue<StoredImage>(images[0], "MonoBehaviour").fields;
    EXPECT_EQ(frame.sprite.GetInstanceID(), sharedAssets) << "the sprite is a shared asset";
    // The stored number is the place in the list simple, sliced, tiled, filled, counted from 0:
    // sliced is 1 and filled is 3.
    EXPECT_EQ(frame.type, 1) << "sliced";
    EXPECT_FALSE(frame.fillCenter);
    // Nearly all of Dial's options are set in the scene, including "no" for the clockwise flag, so
    // a field written to the wrong place is likely to show.
    const StoredUIImage dial = ReadStoredValue<StoredImage>(images[1], "MonoBehaviour").fields;
    EXPECT_EQ(dial.sprite.GetInstanceID(), sharedAssets);
    EXPECT_EQ(dial.type, 3) << "filled";
    EXPECT_EQ(dial.fillMethod, 4) << "radial 360";
    EXPECT_EQ(dial.fillOrigin, 2);
    EXPECT_FLOAT_EQ(dial.fillAmount, 0.25f);
    EXPECT_FALSE(dial.fillClockwise);
    EXPECT_TRUE(dial.preserveAspect);
}

TEST_F(ContentUILinesTest, FontsOfAFileAndOfTheBuiltInFolderAreDynamicFontsThatTextsUse)
{
    std::string error;
    ASSERT_TRUE(Build(kUIScene, error)) << error;
    Open("sharedassets0.assets");
    const std::vector<int64_t> fonts = PathIDsOf(TextRenderingPrivate::Font::kClassID);
    ASSERT_EQ(fonts.size(), 2u);
    // The source files are read here to compare them byte for byte with the font data stored in
    // the assets.
    std::string bold, regular;
    ASSERT_TRUE(ReadStringFromFile(bold, kFontFolder + "/DejaVuSans-Bold.ttf"));
    ASSERT_TRUE(ReadStringFromFile(regular, kFontFolder + "/DejaVuSans.ttf"));
    const std::pair<const char*, const std::string*> expected[] = {{"Bold", &bold}, {"Copied", &regular}};
    for (size_t i = 0; i < 2; ++i)
    {
        TextRenderingPrivate::Font* font = ReadBack<TextRenderingPrivate::Font>(fonts[i]);
        SCOPED_TRACE(expected[i].first);
        EXPECT_STREQ(font->GetName(), expected[i].first);
        EXPECT_TRUE(font->IsDynamic());
        // Both fonts report the family name alone; the bold file does not add its style to it.
        EXPECT_EQ(font->m_FontNames, std::vector<std::string>{"DejaVu Sans"});
        // Bold asks for 24 in the scene. Copied gives no size and gets the default of 16.
        EXPECT_EQ(font->m_FontSize, i == 0 ? 24 : 16);
        // The whole font file must be embedded unchanged.
        EXPECT_EQ(std::string(font->m_FontData.begin(), font->m_FontData.end()), *expected[i].second);
    }

    Open("level0");
    // texts[0] is Label, which names the content's font, and texts[1] is Caption, which names none
    // and has to fall back to the built-in one.
    const std::vector<int64_t> texts = ScriptComponentsStoring("m_FontData");
    ASSERT_EQ(texts.size(), 2u);
    using StoredText = StoredUIScriptComponent<StoredUIText>;
    const StoredUIText label = ReadStoredValue<StoredText>(texts[0], "MonoBehaviour").fields;
    EXPECT_EQ(label.text, "Bold words");
    EXPECT_EQ(label.fontData.fontSize, 30);
    EXPECT_EQ(label.fontData.font.GetInstanceID(), ExternalIndexOf("sharedassets0.assets")) << "the content's font";
    const StoredUIText caption = ReadStoredValue<StoredText>(texts[1], "MonoBehaviour").fields;
    EXPECT_EQ(caption.fontData.font.GetInstanceID(), ExternalIndexOf("orvex default resources")) << "the built-in font";
}

TEST_F(ContentUILinesTest, ATextureOfTextHoldsItsLettersWithAGlowAroundThem)
{
    std::string error;
    ASSERT_TRUE(Build(kUIScene, error)) << error;
    // Both textures have the same words, font, size and colour and differ only in the glow, so
    // Plain serves as the reference for Title.
    const TexturePixels plain = PixelsOf("Plain");
    const TexturePixels title = PixelsOf("Title");
    // Also stops the test when PixelsOf found nothing and returned an empty result.
    ASSERT_GT(plain.width, 60);
    ASSERT_GT(plain.height, 20);
    // The scene asks for glow=4, and a margin of 4 on two sides adds 8.
    EXPECT_EQ(title.width, plain.width + 8) << "four pixels of glow on each side";
    EXPECT_EQ(title.height, plain.height + 8);

    // The letters are the text's colour, fully covered where the glyphs are, glow or not.
    EXPECT_GT(plain.CountAlpha(255, 255), size_t(plain.width * plain.height / 10));
    // The glow margin shifts the letters by 4 in both directions, so plain pixel (0, 0) is title
    // pixel (4, 4). A pixel that is opaque in one must be opaque in the other.
    for (int32_t y = 0; y < plain.height; ++y)
        for (int32_t x = 0; x < plain.width; ++x)
        {
            if (plain.At(x, y).a == 255)
                ASSERT_EQ(title.At(x + 4, y + 4).a, 255) << x << "," << y;
        }
    // With ORVEX_TEXT_TEXTURE_DUMP set, the texture is written there as a PNG to look at.
    if (const char* dump = std::getenv("ORVEX_TEXT_TEXTURE_DUMP"))
    {
        ScreenshotImage image;
        ASSERT_TRUE(image.Allocate(title.width, title.height, 4));
        // One copy is enough because the rows are packed and a pixel takes 4 bytes, matching the 4
        // channels allocated.
        std::memcpy(image.pixels.data(), title.rows.data(), title.rows.size() * 4);
        EXPECT_TRUE(WritePNGFile(image, dump));
    }
    // The green of 0.5 becomes 128, as 0.5 * 255 = 127.5 is rounded up. Fully transparent pixels
    // are checked too: they must carry the text's colour, so that filtering at the edges does not
    // blend in another one.
    for (const ColorRGBA32& pixel : title.rows)
        ASSERT_TRUE(pixel.r == 255 && pixel.g == 128 && pixel.b == 0) << "every pixel has the text's colour";
    // Around them the glow fades: half-covered pixels the plain text lacks, none on the border.
    EXPECT_GT(title.CountAlpha(1, 200), 2 * plain.CountAlpha(1, 200));
    size_t hazeOutsideTheGlyphs = 0;
    // Rows 0 to 3 are the glow margin, since the plain text's bottom row is title row 4. Row 0
    // must be empty, so the glow is not cut off at the edge, while row 2 must hold some haze.
    for (int32_t x = 0; x < title.width; ++x)
    {
        EXPECT_EQ(title.At(x, 0).a, 0) << "the bottom row lies beyond the glow";
        EXPECT_EQ(title.At(x, title.height - 1).a, 0) << "the top row lies beyond the glow";
        hazeOutsideTheGlyphs += title.At(x, 2).a > 0 ? 1 : 0;  // below the lowest glyph pixel
    }
    EXPECT_GT(hazeOutsideTheGlyphs, 10u);
}

TEST_F(ContentUILinesTest, ALineAndATrailReadBackWithTheirWidths)
{
    // The scene gives the two ends different widths, so start and end exchanged would be seen in
    // both renderers.
    std::string error;
    ASSERT_TRUE(Build(kUIScene, error)) << error;
    Open("level0");
    const std::vector<int64_t> lines = PathIDsOf(LineRenderer::kClassID);
    const std::vector<int64_t> trails = PathIDsOf(TrailRenderer::kClassID);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(trails.size(), 1u);
    LineRenderer* line = ReadBack<LineRenderer>(lines[0]);
    EXPECT_FLOAT_EQ(line->GetParameters().startWidth, 0.5f);
    EXPECT_FLOAT_EQ(line->GetParameters().endWidth, 0.25f);
    // The single colour on the line is given as 1,0,0,1 and is stored as bytes from 0 to 255.
    EXPECT_EQ(line->GetParameters().startColor, ColorRGBA32(255, 0, 0, 255));
    // The positions must keep both their number and their order, because the line is drawn through
    // them in turn.
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3f>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(line->GetMaterialCount(), 1);
    TrailRenderer* trail = ReadBack<TrailRenderer>(trails[0]);
    EXPECT_FLOAT_EQ(trail->GetTime(), 2.0f);
    EXPECT_FLOAT_EQ(trail->GetStartWidth(), 0.3f);
    EXPECT_FLOAT_EQ(trail->GetEndWidth(), 0.1f);
    EXPECT_FLOAT_EQ(trail->GetMinVertexDistance(), 0.05f);
}

TEST_F(ContentUILinesTest, EachLineRefusesWhatItCannotUseNamingTheLine)
{
    // Valid blocks that the rows' lines are appended to. They define the names Solid, Ribbon and
    // Checker, so a row that fails does so because of its own lines.
    const std::string header = "texture Checker\n    image Images/Checker.png\n"
                               "sprite Solid\n    texture Checker\n    rect 0 0 2 2\n"
                               "shader Sprite\n    source Shaders/Sprite.shader\n"
                               "material Ribbon\n    shader Sprite\n"
                               "object Canvas\n    rectTransform\n    canvas\n";
    struct Case
    {
        const char* lines;
        const char* messagePart;
    };
    // Many rows break a limit by a little or use a value valid elsewhere. Borders 3 and 2 add up
    // to 5 on a sprite 4 wide. fillOrigin=2 is fine for the radial fill in kUIScene but not for a
    // horizontal one, which has only 0 and 1. A font must name exactly one source, so both none
    // and two are refused.
    const Case cases[] = {
        {"sprite Wide\n    texture Checker\n    rect 0 0 4 4\n    border 3,0,2,0\n", "border is wider or taller"},
        {"sprite Odd\n    texture Checker\n    rect 0 0 4 4\n    border 1,1,1\n", "border takes 4 numbers"},
        {"sprite Odd\n    texture Checker\n    rect 0 0 4 4\n    border -1,0,0,0\n", "not below 0"},
        {"object I\n    rectTransform\n    image sprite=Nothing\n", "no sprite 'Nothing'"},
        {"object I\n    rectTransform\n    image sprite=Solid type=stretched\n", "type is one of simple, sliced, tiled, filled"},
        {"object I\n    rectTransform\n    image type=filled fillAmount=1.5\n", "fillAmount is from 0 to 1"},
        {"object I\n    rectTransform\n    image type=filled fillMethod=horizontal fillOrigin=2\n", "fillOrigin is a whole number below 2"},
        {"object I\n    rectTransform\n    image fillMethod=spiral\n", "fillMethod is one of"},
        {"font F\n    size 12\n", "names its file by one file= or system="},
        {"font F system=DejaVuSans.ttf file=Fonts/Copy.ttf\n", "names its file by one file= or system="},
        {"font F system=../dejavu/DejaVuSans.ttf\n", "without folders"},
        {"font F system=NoSuchFont.ttf\n", "the built-in font folder has no 'NoSuchFont.ttf'"},
        {"font F file=Images/Checker.png\n", "holds no font FreeType reads"},
        {"font F system=DejaVuSans.ttf size=0\n", "a font's size is a whole number from 1 to 500"},
        {"font F system=DejaVuSans.ttf\n    style bold\n", "fonts have no 'style'"},
        {"object T\n    rectTransform\n    text Hi font=Nothing\n", "no font 'Nothing'"},
        {"texture W\n    text Hi glow=40\n", "glow is a whole number of pixels from 0 to 32"},
        {"texture W\n    text Hi size=2.5\n", "a text's size is a whole number of pixels"},
        {"texture W\n    text size=12\n", "needs words"},
        {"texture W\n    text Hi\n    filter point\n", "a texture of text has one text line and no 'filter'"},
        {"texture W\n    text Hi font=Nothing\n", "no font 'Nothing'"},
        {"object L\n    lineRenderer material=Ribbon positions 0,0,0\n", "two or more x,y,z"},
        {"object L\n    lineRenderer material=Ribbon positions 0,0,0 1,1\n", "a position takes 3 numbers"},
        {"object L\n    lineRenderer material=Ribbon width=-1 positions 0,0,0 1,1,1\n", "widths are from 0 to 10000"},
        {"object L\n    lineRenderer positions 0,0,0 1,1,1\n", "needs material="},
        {"object L\n    trailRenderer material=Ribbon time=0\n", "a trail's time is above 0"},
        {"object L\n    trailRenderer material=Nothing\n", "no material 'Nothing'"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Build(header + c.lines, error)) << c.lines;
        // Only the scene's name is asked for here, not a line number, so the header can grow
        // without changing the rows.
        EXPECT_NE(error.find("Main.scene:"), std::string::npos) << c.lines << ": " << error;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.lines << ": " << error;
        // Holds for all rows in turn only because none of them builds: one that did would leave a
        // data folder behind for those after it.
        EXPECT_FALSE(std::filesystem::exists(Data())) << c.lines;
    }
}
