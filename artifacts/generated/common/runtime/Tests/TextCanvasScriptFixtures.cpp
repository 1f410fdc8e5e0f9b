#include "artifacts/generated/common/runtime/Tests/TextCanvasScriptFixtures.h"

#include "Managed/EngineAPI/Components/TextGeneratorInternalCalls.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/ObjectModel/Object.h"

XELCOR_DEFINE_CLASS(TextCanvasFixture::Handlers, "TextCanvasFixture.dll", "TextCanvasFixture", "Handlers", System::Object)
{
    using TextCanvasFixture::Handlers;
    c.Method<&Handlers::FontRebuilt>("FontRebuilt");
    c.Method<&Handlers::OwnCallback>("OwnCallback");
    c.Method<&Handlers::FontRebuiltOnce>("FontRebuiltOnce");
    c.Method<&Handlers::WillRender>("WillRender");
    c.Method<&Handlers::SecondWillRender>("SecondWillRender");
    c.Method<&Handlers::RaisingWillRender>("RaisingWillRender");
    c.Method<&Handlers::WillRenderOnce>("WillRenderOnce");
    c.Method<&Handlers::ColouringWillRender>("ColouringWillRender");
}

namespace ManagedTextLayoutCall
{
ORVEX_TEXT_GENERATOR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace TextCanvasFixture
{
namespace
{
using OrvexEngine::Canvas;
using OrvexEngine::Font;
using Layout = ManagedTextLayoutCall::TextGenerator_INTERNAL_CALL_Populate_Internal_cpp;

constexpr const char kLayoutName[] = "OrvexEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp";

std::string HandlerArgumentName(OrvexEngine::Object* object)
{
    if (object == nullptr)
        return "null";
    auto* native = static_cast<::Object*>(GetNativePointerFromManagedObject(reinterpret_cast<XelcorObject*>(object)));
    return native != nullptr ? std::string(native->GetName()) : std::string("destroyed");
}

int gLayouts = 0;
int32_t gLastFontSize = 0;
int32_t gLastStyle = 0;
bool gLastBestFit = false;
Layout::Function gEngineLayout = nullptr;

bool CountingLayout(XelcorObject* self, System::String* text, XelcorObject* font, OrvexEngine::Color* color,
                    int32_t fontSize, float scaleFactor, float lineSpacing, int32_t style, bool richText, bool bestFit,
                    int32_t minimumSize, int32_t maximumSize, int32_t verticalOverflow, int32_t horizontalOverflow,
                    bool updateBounds, int32_t anchor, float extentsX, float extentsY, float pivotX, float pivotY,
                    bool generateOutOfBounds, bool alignByGeometry)
{
    ++gLayouts;
    gLastFontSize = fontSize;
    gLastStyle = style;
    gLastBestFit = bestFit;
    return gEngineLayout(self, text, font, color, fontSize, scaleFactor, lineSpacing, style, richText, bestFit,
                         minimumSize, maximumSize, verticalOverflow, horizontalOverflow, updateBounds, anchor,
                         extentsX, extentsY, pivotX, pivotY, generateOutOfBounds, alignByGeometry);
}

// The wrapper keeps what it resolved; emptying its slot makes the next call look the name up again.
void RegisterLayoutCall(Layout::Function function)
{
    xelcor::AddInternalCall(kLayoutName, reinterpret_cast<const void*>(function));
    Layout::s_Slot.store(nullptr);
}
}  // namespace

std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

void Handlers::FontRebuilt(Font* font) { Seen().push_back("rebuilt " + HandlerArgumentName(font)); }
void Handlers::OwnCallback() { Seen().push_back("own callback"); }

void Handlers::FontRebuiltOnce(Font* font)
{
    Seen().push_back("rebuilt once " + HandlerArgumentName(font));
    Font::remove_textureRebuilt(Font::TextureRebuiltHandler::Create<&Handlers::FontRebuiltOnce>());
}

void Handlers::WillRender() { Seen().push_back("will render"); }
void Handlers::SecondWillRender() { Seen().push_back("second will render"); }

void Handlers::RaisingWillRender()
{
    Seen().push_back("raising will render");
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "handler failed");
}

void Handlers::WillRenderOnce()
{
    Seen().push_back("will render once");
    Canvas::remove_willRenderCanvases(Canvas::WillRenderCanvases::Create<&Handlers::WillRenderOnce>());
}

void Handlers::ColouringWillRender()
{
    Seen().push_back("colouring");
    xelcor::NullCheck(s_Renderer)->SetColor(s_NextColor);
}

void RegisterTextCanvasFixtureScripts()
{
    static const bool registered = [] {
        xelcor::RegisterAssembly("TextCanvasFixture.dll", {&Handlers::Class});
        return true;
    }();
    (void)registered;
}

CountedTextLayout::CountedTextLayout()
{
    gEngineLayout = reinterpret_cast<Layout::Function>(const_cast<void*>(xelcor::ResolveInternalCall(kLayoutName)));
    gLayouts = 0;
    RegisterLayoutCall(&CountingLayout);
}

CountedTextLayout::~CountedTextLayout() { RegisterLayoutCall(gEngineLayout); }
int CountedTextLayout::Count() const { return gLayouts; }
void CountedTextLayout::Reset() { gLayouts = 0; }
int32_t CountedTextLayout::LastFontSize() const { return gLastFontSize; }
int32_t CountedTextLayout::LastStyle() const { return gLastStyle; }
bool CountedTextLayout::LastBestFit() const { return gLastBestFit; }
}
