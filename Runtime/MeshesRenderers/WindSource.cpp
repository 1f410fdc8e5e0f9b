#include "Runtime/MeshesRenderers/WindSource.h"

#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
WindSourceListNode* gWindSourceHead = nullptr;

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

WindSourceListNode* CreateHead()
{
    if (gWindSourceHead == nullptr)
    {
        void* memory = AllocateLabeled(sizeof(WindSourceListNode), kMemPhysics, 16, "", __LINE__);
        if (memory == nullptr)
            return nullptr;
        gWindSourceHead = new (memory) WindSourceListNode();
        gWindSourceHead->next = gWindSourceHead;
        gWindSourceHead->previous = gWindSourceHead;
    }
    return gWindSourceHead;
}

void InitializeWindSourceList(void*)
{
    CreateHead();
}

// Sources that outlive the list are left unlinked, so their destructors touch nothing freed.
void CleanupWindSourceList(void*)
{
    if (gWindSourceHead == nullptr)
        return;
    WindSourceListNode* node = gWindSourceHead->next;
    while (node != gWindSourceHead)
    {
        WindSourceListNode* next = node->next;
        node->next = nullptr;
        node->previous = nullptr;
        node = next;
    }
    FreeLabeled(gWindSourceHead, kMemPhysics);
    gWindSourceHead = nullptr;
}

InitCleanupRegistrar gWindSourceListInitCleanup(InitializeWindSourceList, CleanupWindSourceList, 0, nullptr);
}

WindSourceListNode* GetWindSourceList()
{
    return CreateHead();
}

WindSource::WindSource()
{
    m_Node.source = this;
}

WindSource::~WindSource()
{
    RemoveFromList();
}

void WindSource::AddToList()
{
    WindSourceListNode* head = GetWindSourceList();
    if (head == nullptr || m_Node.IsLinked())
        return;
    m_Node.previous = head->previous;
    m_Node.next = head;
    head->previous->next = &m_Node;
    head->previous = &m_Node;
}

void WindSource::RemoveFromList()
{
    if (!m_Node.IsLinked())
        return;
    m_Node.previous->next = m_Node.next;
    m_Node.next->previous = m_Node.previous;
    m_Node.next = nullptr;
    m_Node.previous = nullptr;
}

bool WindSource::GetContribution(const AABB& bounds, Vector3f& outDirection, float& outStrength) const
{
    if (m_Transform == nullptr)
        return false;
    const Vector3f p = m_Transform->GetPosition();
    Vector3f direction;
    if (m_Mode != 0)
    {
        // A radius of 0 gives NaN here, which is not above 0 either.
        if (!(1.0f - SqrDistancePointAABB(p, bounds) / (m_Radius * m_Radius) > 0.0f))
            return false;
        const Vector3f target(bounds.m_Center.x, bounds.m_Center.y + bounds.m_Extent.y * 0.5f, bounds.m_Center.z);
        direction = NormalizeOrZero(target - p);
    }
    else
    {
        direction = NormalizeOrZero(m_Transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    }
    outDirection = direction;
    outStrength = m_Strength;
    return true;
}

Vector3f SampleWindSources(const AABB& bounds, int32_t mode)
{
    Vector3f sum(0.0f, 0.0f, 0.0f);
    WindSourceListNode* head = gWindSourceHead;
    if (head == nullptr)
        return sum;
    for (WindSourceListNode* node = head->next; node != head; node = node->next)
    {
        const WindSource* source = node->source;
        Vector3f direction;
        float strength;
        if (source->GetMode() == mode && source->GetContribution(bounds, direction, strength))
            sum += direction * strength;
    }
    return sum;
}
