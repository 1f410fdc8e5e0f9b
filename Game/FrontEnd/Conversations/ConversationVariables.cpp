/*
 * Picks the list a node addresses from a scope number and keeps index access within bounds. The
 * scope decides between the conversation's own set and the database's globals.
 */
#include "Game/FrontEnd/Conversations/ConversationVariables.h"

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game::ConversationVariables
{
namespace
{
bool IsLocal(int32_t scope)
{
    // Every scope value other than Local selects the globals.
    return scope == int32_t(VariableScope::Local);
}
}

GlobalVariables::FlagList* FlagsOf(int32_t scope, LocalVariables* local)
{
    // The local set is null-checked only for Local scope, so a caller addressing globals may pass
    // null; the globals in turn need a loaded database.
    return IsLocal(scope) ? xelcor::NullCheck(local)->bools : DatabaseHolder::Globals()->bools;
}

GlobalVariables::NumberList* NumbersOf(int32_t scope, LocalVariables* local)
{
    return IsLocal(scope) ? xelcor::NullCheck(local)->floats : DatabaseHolder::Globals()->floats;
}

GlobalVariables::TextList* TextsOf(int32_t scope, LocalVariables* local)
{
    return IsLocal(scope) ? xelcor::NullCheck(local)->strings : DatabaseHolder::Globals()->strings;
}

void CheckIndex(int32_t count, int32_t index)
{
    // A count of 3 accepts 0 to 2; a count of 0 accepts nothing.
    if (index < 0 || index >= count)
        xelcor::RaiseIndexOutOfRange();
}
}
