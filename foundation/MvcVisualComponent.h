#pragma once

#include "VisualInterfaces.h"

namespace skarven::foundation {

// A visual with a bounding rectangle in device units. Its creator owns it:
// AddRef and Release count nothing.
class CMvcVisualComponent : public IVisual, public IBounds2D {
public:
    CMvcVisualComponent();

    bool QueryGuid(const GUID& iid, void** out) override;
    int AddRef() override { return 1; }
    int Release() override { return 1; }

    void Draw(CDC* dc) override;
    void OnPrepareDC(CDC* dc) override;
    void OnCleanupDC(CDC* dc) override;

    virtual ~CMvcVisualComponent();

    // Moves the top-left corner by (dx, dy); returns the previous origin.
    virtual POINT OffsetOrigin(int dx, int dy);
    // Scales width by mulX / divX and height by mulY / divY, optionally about
    // the centre. A zero divisor leaves its dimension as it is.
    virtual SIZE ScaleSize(int mulX, int divX, int mulY, int divY, bool keepCentre);
    // A view that is also a visual overrides both with one function.
    virtual void OnInitialUpdate();

    SIZE GetSize() override;
    SIZE SetSize(int cx, int cy) override;
    RECT GetBounds() override;
    POINT GetOrigin() override;
    POINT SetOrigin(int x, int y) override;
    POINT OffsetBounds(int dx, int dy) override;

protected:
    RECT m_bounds;
};

} // namespace skarven::foundation
