#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasGroup.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/FontStyle.h"
#include "Managed/EngineAPI/Components/ICanvasRaycastFilter.h"
#include "Managed/EngineAPI/Components/RenderMode.h"
#include "Managed/EngineAPI/Components/TextAnchor.h"
#include "Managed/EngineAPI/Components/TextCanvasClasses.h"
#include "Managed/EngineAPI/Components/TextGenerationSettings.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/Components/UICharInfo.h"
#include "Managed/EngineAPI/Components/UILineInfo.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
void RegisterEngineTextCanvasClasses()
{
    xelcor::RegisterAssembly(kEngineImageName, {
                                                   &Font::Class,
                                                   &Font::FontTextureRebuildCallback::Class,
                                                   &xelcor::TypeTraits<FontStyle>::Class,
                                                   &xelcor::TypeTraits<TextAnchor>::Class,
                                                   &TextGenerationSettings::Class,
                                                   &UIVertex::Class,
                                                   &UICharInfo::Class,
                                                   &UILineInfo::Class,
                                                   &TextGenerator::Class,
                                                   &xelcor::TypeTraits<RenderMode>::Class,
                                                   &Canvas::Class,
                                                   &Canvas::WillRenderCanvases::Class,
                                                   &ICanvasRaycastFilter::Class,
                                                   &CanvasGroup::Class,
                                                   &CanvasRenderer::Class,
                                               });
}
}
