/*
 * Keeps a visual's rectangle in m_bounds and answers interface queries for it. SetOrigin writes
 * only the left and top edges, so the size changes with it until SetSize places right and bottom
 * anew. Code that moves and sizes must therefore set the origin first and the size second.
 */
#include "MvcVisualComponent.h"

namespace skarven::foundation {

CMvcVisualComponent::CMvcVisualComponent() : m_bounds{0, 0, 0, 0} {}

CMvcVisualComponent::~CMvcVisualComponent() = default;

bool CMvcVisualComponent::QueryGuid(const GUID& iid, void** out)
{
    *out = nullptr;
    if (iid == IID_IVisual)
        *out = static_cast<IVisual*>(this);
    else if (iid == IID_IBounds2D)
        *out = static_cast<IBounds2D*>(this);
    else if (iid == IID_ISize2D)
        *out = static_cast<ISize2D*>(static_cast<IBounds2D*>(this));
    else if (iid == IID_IQueryGuid)
        *out = static_cast<IQueryGuid*>(static_cast<IBounds2D*>(this));
    else if (iid == IID_IRefCount)
        *out = static_cast<IRefCount*>(static_cast<IBounds2D*>(this));
    return *out != nullptr;
}

void CMvcVisualComponent::Draw(CDC*) {}
void CMvcVisualComponent::OnPrepareDC(CDC*) {}
void CMvcVisualComponent::OnCleanupDC(CDC*) {}
void CMvcVisualComponent::OnInitialUpdate() {}

POINT CMvcVisualComponent::OffsetOrigin(int dx, int dy)
{
    return SetOrigin(m_bounds.left + dx, m_bounds.top + dy);
}

SIZE CMvcVisualComponent::ScaleSize(int mulX, int divX, int mulY, int divY, bool keepCentre)
{
    // Read before the origin moves, since moving it changes what GetSize returns.
    const SIZE size = GetSize();
    auto scale = [](LONG extent, int mul, int div) {
        return div == 0 ? extent : static_cast<LONG>(static_cast<long long>(extent) * mul / div);
    };
    // The product is formed in 64 bits so that it cannot overflow before the division. With left
    // 10, width 100 and a scale of 3/2, width becomes 150; keepCentre moves left by -25 to -15,
    // right becomes 135, and the centre stays at 60.
    const LONG width = scale(size.cx, mulX, divX);
    const LONG height = scale(size.cy, mulY, divY);
    if (keepCentre)
        OffsetOrigin(-(width - size.cx) / 2, -(height - size.cy) / 2);
    return SetSize(width, height);
}

SIZE CMvcVisualComponent::GetSize()
{
    return {m_bounds.right - m_bounds.left, m_bounds.bottom - m_bounds.top};
}

SIZE CMvcVisualComponent::SetSize(int cx, int cy)
{
    const SIZE previous = GetSize();
    m_bounds.right = m_bounds.left + cx;
    m_bounds.bottom = m_bounds.top + cy;
    return previous;
}

RECT CMvcVisualComponent::GetBounds()
{
    return m_bounds;
}

POINT CMvcVisualComponent::GetOrigin()
{
    return {m_bounds.left, m_bounds.top};
}

POINT CMvcVisualComponent::SetOrigin(int x, int y)
{
    const POINT previous = GetOrigin();
    m_bounds.left = x;
    m_bounds.top = y;
    return previous;
}

// Moves all four edges, so the size is kept, and returns the new origin where SetOrigin returns
// the previous one.
POINT CMvcVisualComponent::OffsetBounds(int dx, int dy)
{
    OffsetRect(&m_bounds, dx, dy);
    return GetOrigin();
}

} // namespace skarven::foundation
