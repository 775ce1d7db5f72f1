#pragma once

#include "MvcVisualComponent.h"

namespace skarven::foundation {

// A visual with a parent visual part, to which it hands invalidation.
// Derived is the concrete visual-part class that parents are.
template <class Base, class Derived>
class CMvcVisualPart : public Base {
public:
    explicit CMvcVisualPart(IVisual* parent = nullptr) : m_parent(parent) {}

    virtual BOOL Create(IVisual* parent)
    {
        SetParent(parent);
        return OnCreate();
    }
    virtual void SetParent(IVisual* parent) { m_parent = parent; }
    virtual void InvalidateRect(const RECT* rect, BOOL erase, BOOL update)
    {
        if (Derived* parent = ParentPart())
            parent->InvalidateRect(rect, erase, update);
    }
    virtual void ValidateRect(const RECT* rect)
    {
        if (Derived* parent = ParentPart())
            parent->ValidateRect(rect);
    }
    virtual void Invalidate(BOOL erase, BOOL update) { InvalidateVisual(this, erase, update); }
    // Invalidates the bounds of the visual (nothing when it has none).
    virtual void InvalidateVisual(IVisual* visual, BOOL erase, BOOL update)
    {
        if (IBounds2D* bounds = QueryGuidCast<IBounds2D>(visual)) {
            const RECT r = bounds->GetBounds();
            InvalidateRect(&r, erase, update);
        }
    }
    // Called by Create; a viewport creates its controller here.
    virtual BOOL OnCreate() { return TRUE; }

protected:
    // The parent as a visual part; null when there is none or it is some
    // other kind of visual.
    Derived* ParentPart() const { return dynamic_cast<Derived*>(m_parent); }

    IVisual* m_parent;
};

class MvcVisualPart : public CMvcVisualPart<CMvcVisualComponent, MvcVisualPart> {
public:
    explicit MvcVisualPart(IVisual* parent = nullptr) : CMvcVisualPart(parent) {}
};

} // namespace skarven::foundation
