#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

// Device answers that are asked of the system until it first gives one, then kept. Any
// thread may be first: the question runs under a lock, so it is asked once even when
// several threads arrive together. Forget() makes the next call ask again; text already
// handed out stays valid for the rest of the process.

// A copy of text that stays valid for the rest of the process.
const char* KeepTextForProcessLifetime(const std::string& text);

// Text: an empty answer is not kept.
class FirstTextAnswerCache
{
public:
    constexpr FirstTextAnswerCache() = default;
    FirstTextAnswerCache(const FirstTextAnswerCache&) = delete;
    FirstTextAnswerCache& operator=(const FirstTextAnswerCache&) = delete;

    template <typename Question>
    const char* Get(Question&& ask)
    {
        const char* kept = m_Text.load(std::memory_order_acquire);
        if (kept != nullptr)
            return kept;
        std::lock_guard<std::mutex> lock(m_Mutex);
        kept = m_Text.load(std::memory_order_acquire);
        if (kept != nullptr)
            return kept;
        std::optional<std::string> answer = ask();
        if (!answer)
            return nullptr;
        kept = KeepTextForProcessLifetime(*answer);
        m_Text.store(kept, std::memory_order_release);
        return kept;
    }

    void Forget() { m_Text.store(nullptr, std::memory_order_release); }

private:
    std::atomic<const char*> m_Text{nullptr};
    std::mutex m_Mutex;
};

// A count: only a positive answer is kept.
class FirstPositiveCountCache
{
public:
    constexpr FirstPositiveCountCache() = default;
    FirstPositiveCountCache(const FirstPositiveCountCache&) = delete;
    FirstPositiveCountCache& operator=(const FirstPositiveCountCache&) = delete;

    template <typename Question>
    int Get(Question&& ask)
    {
        int kept = m_Count.load(std::memory_order_acquire);
        if (kept > 0)
            return kept;
        std::lock_guard<std::mutex> lock(m_Mutex);
        kept = m_Count.load(std::memory_order_acquire);
        if (kept > 0)
            return kept;
        int answer = ask();
        if (answer > 0)
            m_Count.store(answer, std::memory_order_release);
        return answer;
    }

    void Forget() { m_Count.store(0, std::memory_order_release); }

private:
    std::atomic<int> m_Count{0};
    std::mutex m_Mutex;
};

// Any value, kept from the first answer on (including a "none" answer).
template <typename T>
class FirstAnswerCache
{
public:
    constexpr FirstAnswerCache() = default;
    FirstAnswerCache(const FirstAnswerCache&) = delete;
    FirstAnswerCache& operator=(const FirstAnswerCache&) = delete;

    template <typename Question>
    T Get(Question&& ask)
    {
        if (m_Known.load(std::memory_order_acquire))
            return m_Value;
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Known.load(std::memory_order_acquire))
        {
            m_Value = ask();
            m_Known.store(true, std::memory_order_release);
        }
        return m_Value;
    }

    // Only while no other thread asks: the kept value is overwritten by the next answer.
    void Forget()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Known.store(false, std::memory_order_release);
    }

private:
    std::atomic<bool> m_Known{false};
    T m_Value{};
    std::mutex m_Mutex;
};
