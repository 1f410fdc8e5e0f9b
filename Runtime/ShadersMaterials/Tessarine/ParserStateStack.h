#pragma once

#include <cstddef>
#include <deque>

struct ParserShaderState;

// The parser's stack of inherited states: the bottom is the parse's default state, the top the
// state the commands being read change. It holds pointers; whoever pops frees.
class ParserStateStack
{
public:
    void Push(ParserShaderState* state) { m_States.push_back(state); }
    ParserShaderState* Pop()
    {
        ParserShaderState* top = m_States.back();
        m_States.pop_back();
        return top;
    }
    ParserShaderState* Top() const { return m_States.empty() ? nullptr : m_States.back(); }
    size_t Size() const { return m_States.size(); }
    bool Empty() const { return m_States.empty(); }
    void Clear() { m_States.clear(); }

private:
    std::deque<ParserShaderState*> m_States;
};

// The process's stack; made at runtime start-up, or on first use before it.
ParserStateStack& GetParserStateStack();
void CreateParserStateStack();
void DestroyParserStateStack();
