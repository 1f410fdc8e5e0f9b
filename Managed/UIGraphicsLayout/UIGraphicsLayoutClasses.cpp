/*
 * Hands the runtime the class descriptors of the UI graphics, layout, masking, text and mesh
 * effect types, so that they are known under the UI assembly's name. The single function makes two
 * registration calls with that same name, the second carrying on where the first list ends. What
 * it passes are addresses of static Class objects that belong to the types themselves; no
 * component is created and no state is kept here. Taking such an address needs the full
 * declaration of the type, which is why the headers of all the listed families are included.
 */
#include "Managed/UIGraphicsLayout/UIGraphicsLayoutClasses.h"

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Effects/BaseMeshEffect.h"
#include "Managed/UIGraphicsLayout/Effects/ObsoleteVertexEffects.h"
#include "Managed/UIGraphicsLayout/Effects/Outline.h"
#include "Managed/UIGraphicsLayout/Effects/PositionAsUV1.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Managed/UIGraphicsLayout/Geometry/IMeshModifier.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Graphics/GraphicRegistry.h"
#include "Managed/UIGraphicsLayout/Graphics/IMaterialModifier.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Images/RawImage.h"
#include "Managed/UIGraphicsLayout/Layout/AspectRatioFitter.h"
#include "Managed/UIGraphicsLayout/Layout/ContentSizeFitter.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutIgnorer.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutUtility.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/GridLayoutGroup.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/HorizontalLayoutGroup.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/HorizontalOrVerticalLayoutGroup.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/LayoutGroup.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/VerticalLayoutGroup.h"
#include "Managed/UIGraphicsLayout/Masking/Clipping.h"
#include "Managed/UIGraphicsLayout/Masking/IClippable.h"
#include "Managed/UIGraphicsLayout/Masking/IMaskable.h"
#include "Managed/UIGraphicsLayout/Masking/Mask.h"
#include "Managed/UIGraphicsLayout/Masking/MaskUtilities.h"
#include "Managed/UIGraphicsLayout/Masking/MaskableGraphic.h"
#include "Managed/UIGraphicsLayout/Masking/Misc.h"
#include "Managed/UIGraphicsLayout/Masking/RectMask2D.h"
#include "Managed/UIGraphicsLayout/Masking/RectangularVertexClipper.h"
#include "Managed/UIGraphicsLayout/Masking/StencilMaterial.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/ClipperRegistry.h"
#include "Managed/UIGraphicsLayout/Scaling/CanvasScaler.h"
#include "Managed/UIGraphicsLayout/Text/FontData.h"
#include "Managed/UIGraphicsLayout/Text/FontUpdateTracker.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/Runtime.h"

// A new class in this part of the UI needs two edits here: the include of its header and an entry
// in one of the lists below. The compiler catches a missing include, since the name is then
// unknown, but it says nothing about a missing entry. The using directive ends with the function,
// so the short names don't leak into the rest of the translation unit.
void RegisterUIGraphicsLayoutClasses()
{
    using namespace OrvexEngine::UI;
    // Two forms of entry appear. A class carries its own static Class member, and so do nested
    // classes such as StencilMaterial::MatEntry; an enumeration can't hold a static member, so a
    // type of that kind gets its descriptor through xelcor::TypeTraits. The list puts the types
    // that others build on first: MaskableGraphic stands ahead of Text, which derives from it, and
    // the nested types of Image, CanvasScaler and GridLayoutGroup stand just ahead of their
    // owners. Keep a new entry behind its base in the same way.
    xelcor::RegisterAssembly(kUIImageName, {&xelcor::TypeTraits<CanvasUpdate>::Class, &ICanvasElement::Class,
                                            &CanvasUpdateRegistry::Class, &IClipper::Class, &ClipperRegistry::Class,
                                            &VertexHelper::Class, &IMeshModifier::Class,
                                            &ILayoutElement::Class, &ILayoutController::Class, &ILayoutGroup::Class,
                                            &ILayoutSelfController::Class, &ILayoutIgnorer::Class, &LayoutElement::Class,
                                            &LayoutUtility::Class, &LayoutRebuilder::Class, &IMaterialModifier::Class,
                                            &GraphicRegistry::Class, &Graphic::Class, &IMaskable::Class, &IClippable::Class,
                                            &Clipping::Class, &RectangularVertexClipper::Class, &Misc::Class,
                                            &StencilMaterial::MatEntry::Class, &StencilMaterial::Class, &MaskUtilities::Class,
                                            &Mask::Class, &MaskableGraphic::CullStateChangedEvent::Class,
                                            &MaskableGraphic::Class, &RectMask2D::Class,
                                            &xelcor::TypeTraits<Image::Type>::Class,
                                            &xelcor::TypeTraits<Image::FillMethod>::Class, &Image::Class, &FontData::Class,
                                            &FontUpdateTracker::Class, &Text::Class,
                                            &xelcor::TypeTraits<CanvasScaler::ScaleMode>::Class,
                                            &xelcor::TypeTraits<CanvasScaler::ScreenMatchMode>::Class,
                                            &xelcor::TypeTraits<CanvasScaler::Unit>::Class, &CanvasScaler::Class,
                                            &xelcor::TypeTraits<ContentSizeFitter::FitMode>::Class, &ContentSizeFitter::Class,
                                            &xelcor::TypeTraits<AspectRatioFitter::AspectMode>::Class,
                                            &AspectRatioFitter::Class, &LayoutGroup::Class,
                                            &HorizontalOrVerticalLayoutGroup::Class, &HorizontalLayoutGroup::Class,
                                            &VerticalLayoutGroup::Class, &xelcor::TypeTraits<GridLayoutGroup::Corner>::Class,
                                            &xelcor::TypeTraits<GridLayoutGroup::Axis>::Class,
                                            &xelcor::TypeTraits<GridLayoutGroup::Constraint>::Class,
                                            &GridLayoutGroup::Class});
    // This call relies on registration under one name adding up: were a second list to replace the
    // first, everything above would be lost. RawImage and the vertex effects join the same
    // assembly name as the graphics they work with.
    xelcor::RegisterAssembly(kUIImageName, {&RawImage::Class, &BaseMeshEffect::Class, &Shadow::Class, &Outline::Class,
                                            &PositionAsUV1::Class, &BaseVertexEffect::Class, &IVertexModifier::Class});
}
