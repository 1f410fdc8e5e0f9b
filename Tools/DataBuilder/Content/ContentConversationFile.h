#pragma once

// The project's text form of its conversations (Content/README.md, "Conversations"), built
// into a conversation project with the asset's own editing operations: conversations, nodes of
// each type with their defaults, outputs, answers and variable definitions are added as an
// editor adds them, then their fields are set. Every node is numbered in order, every output
// names a node of its conversation, every conversation has a start node and an end node.

#include <string>

#include "Tools/DataBuilder/Content/ContentDescription.h"

namespace Game
{
struct ConversationProject;
}

// False with "<path>:<line>: <cause>" in error for a description that breaks the form.
bool BuildConversationProject(const ContentDescription& description, Game::ConversationProject& project, std::string& error);
