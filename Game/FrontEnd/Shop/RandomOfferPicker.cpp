/*
 * Fills the shop's offer slots by repeated draws without repeats. PickNew leaves out what is
 * already in picks but does not add its result, so PickOffers must append each offer before
 * drawing the next.
 */
#include "Game/FrontEnd/Shop/RandomOfferPicker.h"

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Shop/UndrawnDraw.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::RandomOfferPicker, GameScripts::kGameAssemblyName, "", "RandomOfferPicker", OrvexEngine::MonoBehaviour)
{
    using Game::RandomOfferPicker;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomOfferPicker::picks>("picks");
    c.Constructor<&RandomOfferPicker::_ctor>();
    c.Method<&RandomOfferPicker::PickOffers>("PickOffers");
    c.Method<&RandomOfferPicker::PickNew>("PickNew");
}

namespace Game
{
void RandomOfferPicker::_ctor()
{
    picks = System::Collections::Generic::List<int32_t>::New();
}

void RandomOfferPicker::PickOffers()
{
    for (int32_t i = 0; i < kOfferCount; ++i)
    {
        const int32_t offer = PickNew();
        if (offer == kNoOffer)
        {
            OrvexEngine::Debug::Log(System::String::FromUtf8(kPoolExhaustedLog));
            break;
        }
        picks->Add(offer);
    }
    GameDataManager* data = RequiredGameData();
    int32_t* slots[kOfferCount] = {&data->offerSlotA, &data->offerSlotB, &data->offerSlotC, &data->offerSlotD, &data->offerSlotE};
    // The second bound covers a short pool: with three values, slots A to C are written and D and
    // E keep their contents.
    for (int32_t i = 0; i < kOfferCount && i < picks->get_Count(); ++i)
        *slots[i] = picks->get_Item(i);
    data->Save();
}

int32_t RandomOfferPicker::PickNew()
{
    int32_t offer = kNoOffer;
    // Since -1 reports an empty draw, the pool must not hold -1 as an offer; PickOffers would stop
    // there.
    return DrawUndrawn(RequiredGameData()->offerPool, picks, offer) ? offer : kNoOffer;
}
}
