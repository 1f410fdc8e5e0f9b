/*
 * Rewrites the target's local height each frame from a wobble, a float read by reflection from the
 * source component and a share of sourceScale, leaving the width and depth alone. The field is
 * looked up again on each update, so the source may be swapped while running.
 */
#include "Game/Gameplay/Effects/FlameWobble.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Effects/Wobble.h"
#include "Game/Gameplay/NamedFields.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::FlameWobble, GameScripts::kGameAssemblyName, "", "FlameWobble", OrvexEngine::MonoBehaviour)
{
    using Game::FlameWobble;
    c.Flags(kTypeAttributePublic);
    c.Field<&FlameWobble::sourceScale>("sourceScale");
    c.Field<&FlameWobble::wobbleLength>("wobbleLength");
    c.Field<&FlameWobble::wobbleSpeed>("wobbleSpeed");
    c.Field<&FlameWobble::source>("source");
    c.Field<&FlameWobble::target>("target");
    c.Method<&FlameWobble::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kScaleShare = 500.0f;
constexpr int32_t kReadFloat = 2;

// The source's class is the scene's choice: its second declared float field is the value read;
// a class with fewer raises the null reference.
float SourceValue(OrvexEngine::Component* source)
{
    using System::Reflection::BindingFlags;
    // DeclaredOnly leaves out inherited fields and Instance leaves out static ones, so the count
    // starts at the class's own first field, public or not.
    const auto declared = BindingFlags(int32_t(BindingFlags::DeclaredOnly) | int32_t(BindingFlags::Instance) |
                                       int32_t(BindingFlags::Public) | int32_t(BindingFlags::NonPublic));
    System::SZArray<System::Reflection::FieldInfo*>* fields = xelcor::NullCheck(source)->GetType()->GetFields(declared);
    System::Reflection::FieldInfo* read = nullptr;
    int32_t floats = 0;
    // Only floats are counted: for fields float, int, float the third entry is read.
    for (int32_t i = 0; i < fields->Length() && read == nullptr; ++i)
        if (fields->Data()[i]->get_FieldType() == System::Type::Of<float>() && ++floats == kReadFloat)
            read = fields->Data()[i];
    return ReadField<float>(xelcor::NullCheck(read), source);
}
}

void FlameWobble::Update()
{
    OrvexEngine::Transform* flame = xelcor::NullCheck(target);
    OrvexEngine::Vector3 scale = flame->get_localScale();
    // The height is replaced, not added to, so the wobble does not pile up over frames. A
    // sourceScale of 50 adds 0.1.
    scale.y = Wobble(wobbleSpeed, wobbleLength) + (SourceValue(source) + sourceScale / kScaleShare);
    flame->set_localScale(scale);
}
}
