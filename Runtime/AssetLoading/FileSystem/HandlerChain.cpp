#include "Runtime/AssetLoading/FileSystem/HandlerChain.h"

#include <cstring>

void HandlerChain::Push(FileSystemHandler* handler)
{
    m_Children.push_back(handler);
}

template <typename Call>
bool HandlerChain::AnyChild(Call call)
{
    for (size_t i = m_Children.size(); i-- > 0;)
        if (call(m_Children[i]))
            return true;
    return false;
}

FileSystemHandler* HandlerChain::ChildHolding(FileEntryData& entry)
{
    for (size_t i = m_Children.size(); i-- > 0;)
        if (m_Children[i]->Exists(entry))
            return m_Children[i];
    return nullptr;
}

bool HandlerChain::Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags)
{
    return AnyChild([&](FileSystemHandler* child) { return child->Open(entry, mode, flags); });
}

uint64_t HandlerChain::Size(FileEntryData& entry)
{
    FileSystemHandler* child = ChildHolding(entry);
    return child != nullptr ? child->Size(entry) : 0;
}

bool HandlerChain::HandlesPath(const char* path)
{
    return AnyChild([&](FileSystemHandler* child) { return child->HandlesPath(path); });
}

std::string HandlerChain::ToAbsolutePath(const char* path)
{
    for (size_t i = m_Children.size(); i-- > 0;)
    {
        std::string answer = m_Children[i]->ToAbsolutePath(path);
        if (answer != path)
            return answer;
    }
    return path;
}

bool HandlerChain::IsAbsolutePath(const char* path)
{
    return AnyChild([&](FileSystemHandler* child) { return child->IsAbsolutePath(path); });
}

void HandlerChain::BindEntry(FileEntryData& entry)
{
    entry.m_Handler = this;
    entry.m_Adapter = this;
}

bool HandlerChain::GetParentDirectory(const char* path, std::string& parent)
{
    return AnyChild([&](FileSystemHandler* child) { return child->GetParentDirectory(path, parent); });
}

const char* HandlerChain::GetFileName(const char* path)
{
    for (size_t i = m_Children.size(); i-- > 0;)
        if (const char* name = m_Children[i]->GetFileName(path))
            return name;
    return nullptr;
}

bool HandlerChain::IsDirectory(FileEntryData& entry)
{
    FileSystemHandler* child = ChildHolding(entry);
    return child != nullptr && child->IsDirectory(entry);
}

bool HandlerChain::IsSymbolicLink(FileEntryData& entry)
{
    FileSystemHandler* child = ChildHolding(entry);
    return child != nullptr && child->IsSymbolicLink(entry);
}

DateTime HandlerChain::GetLastModified(FileEntryData& entry)
{
    FileSystemHandler* child = ChildHolding(entry);
    return child != nullptr ? child->GetLastModified(entry) : DateTime();
}

bool HandlerChain::IsLocked(FileEntryData& entry)
{
    return AnyChild([&](FileSystemHandler* child) { return child->IsLocked(entry); });
}

bool HandlerChain::SetFlags(FileEntryData& entry, uint32_t mask, uint32_t flags)
{
    return AnyChild([&](FileSystemHandler* child) { return child->SetFlags(entry, mask, flags); });
}

bool HandlerChain::CreateFile(FileEntryData& entry)
{
    return AnyChild([&](FileSystemHandler* child) { return child->CreateFile(entry); });
}

bool HandlerChain::CreateDirectory(FileEntryData& entry)
{
    return AnyChild([&](FileSystemHandler* child) { return child->CreateDirectory(entry); });
}

bool HandlerChain::Delete(FileEntryData& entry, bool recursive)
{
    return AnyChild([&](FileSystemHandler* child) { return child->Delete(entry, recursive); });
}

bool HandlerChain::ForceDelete(FileEntryData& entry)
{
    return Delete(entry, true);
}

bool HandlerChain::ResolveLink(FileEntryData& entry, FileEntryData& target)
{
    return AnyChild([&](FileSystemHandler* child) { return child->ResolveLink(entry, target); });
}

bool HandlerChain::Lock(FileEntryData& entry, FileLockType lockType)
{
    return AnyChild([&](FileSystemHandler* child) { return child->Lock(entry, lockType); });
}

bool HandlerChain::Copy(FileEntryData& source, FileEntryData& destination)
{
    return AnyChild([&](FileSystemHandler* child) { return child->Copy(source, destination); });
}

bool HandlerChain::Move(FileEntryData& source, FileEntryData& destination)
{
    return AnyChild([&](FileSystemHandler* child) { return child->Move(source, destination); });
}

bool HandlerChain::CheckAccess(FileEntryData& entry, uint32_t accessBits)
{
    return AnyChild([&](FileSystemHandler* child) { return child->CheckAccess(entry, accessBits); });
}

bool HandlerChain::Enumerate(FileEntryData& entry, FileEntryInfoList& list, bool recursive, void* context,
                             uint32_t filter)
{
    bool any = false;
    for (size_t i = m_Children.size(); i-- > 0;)
        any = m_Children[i]->Enumerate(entry, list, recursive, context, filter) || any;
    return any;
}

bool HandlerChain::Exists(FileEntryData& entry)
{
    return AnyChild([&](FileSystemHandler* child) { return child->Exists(entry); });
}
