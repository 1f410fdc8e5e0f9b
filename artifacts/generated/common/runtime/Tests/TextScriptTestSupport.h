#pragma once

// Fonts for the text tests: the dynamic font is DejaVu Sans, the face the built-in "Arial.ttf"
// is made from; the fixed one has a single glyph, 'A'. Generators made here are disposed when
// the test ends.

#include <fstream>
#include <iterator>
#include <vector>

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/TextCanvasScriptFixtures.h"

class TextScriptTest : public BindingTest
{
protected:
    TextScriptTest() { TextCanvasFixture::RegisterTextCanvasFixtureScripts(); }

    void TearDown() override
    {
        for (int32_t i = 0; i < s_GeneratorCount; ++i)
            s_Generators->Data()[i]->Dispose();
        s_GeneratorCount = 0;
        BindingTest::TearDown();
    }

    TextRenderingPrivate::Font& NewNativeFont(bool dynamic, const char* name = "Font")
    {
        using TextRenderingPrivate::Font;
        Font* font = Track(static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        font->Reset();
        font->SetName(name);
        font->m_FontSize = 16;
        if (!dynamic)
        {
            CharacterInfo entry;
            entry.index = 'A';
            entry.advance = 9.0f;
            font->m_CharacterRects.push_back(entry);
            font->AfterLoad(1);
            return *font;
        }
        Texture2D* texture =
            Track(static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontNames = {"DejaVu Sans"};
        font->m_Texture = texture;
        font->AfterLoad(1);
        return *font;
    }

    OrvexEngine::Font* NewFont(bool dynamic, const char* name = "Font")
    {
        return ManagedOf<OrvexEngine::Font>(&NewNativeFont(dynamic, name));
    }

    OrvexEngine::TextGenerator* NewGenerator()
    {
        if (s_Generators == nullptr)
            s_Generators = System::SZArray<OrvexEngine::TextGenerator*>::New(kMaxGenerators);
        auto* generator = xelcor::New<OrvexEngine::TextGenerator>();
        s_Generators->Set(s_GeneratorCount++, generator);
        return generator;
    }

    // White text of the font's size 16 in a 300 x 200 box anchored at its upper left.
    static OrvexEngine::TextGenerationSettings Settings(OrvexEngine::Font* font)
    {
        OrvexEngine::TextGenerationSettings settings{};
        settings.font = font;
        settings.color = OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        settings.fontSize = 16;
        settings.lineSpacing = 1.0f;
        settings.scaleFactor = 1.0f;
        settings.generationExtents = OrvexEngine::Vector2{300.0f, 200.0f};
        settings.pivot = OrvexEngine::Vector2{0.0f, 1.0f};
        return settings;
    }

private:
    // In static storage, which the collector scans, so no generator is finalized before its test ends.
    static constexpr int32_t kMaxGenerators = 16;
    static inline System::SZArray<OrvexEngine::TextGenerator*>* s_Generators = nullptr;
    static inline int32_t s_GeneratorCount = 0;
};
