#pragma once

#include "LogCoordinatesImpl.h"
#include "MvcVisualPart.h"

#include <afxwin.h>

#include <algorithm>
#include <cmath>

namespace skarven::foundation {

// A visual part with its own logical coordinates, zoom and scrolling that
// never leaves the virtual (scrollable) area.
template <class Base>
class CMvcLogicalPart : public Base, public ILogCoordinatesImpl<CMvcLogicalPart<Base>>, public IZoom {
    using Coordinates = ILogCoordinatesImpl<CMvcLogicalPart<Base>>;

public:
    enum Axis { Horizontal = 0, Vertical = 1 };

    explicit CMvcLogicalPart(IVisual* parent = nullptr) : Base(parent) {}

    bool QueryGuid(const GUID& iid, void** out) override
    {
        if (iid == IID_IZoom) {
            *out = static_cast<IZoom*>(this);
            return true;
        }
        if (iid == IID_ILogCoordinates) {
            *out = static_cast<ILogCoordinates*>(this);
            return true;
        }
        return Base::QueryGuid(iid, out);
    }

    // The whole visible logical rectangle when the part invalidates itself.
    void InvalidateVisual(IVisual* visual, BOOL erase, BOOL update) override
    {
        RECT r = {0, 0, 0, 0};
        if (visual == static_cast<IVisual*>(this))
            r = this->GetLogRect();
        else if (IBounds2D* bounds = QueryGuidCast<IBounds2D>(visual))
            r = bounds->GetBounds();
        this->InvalidateRect(&r, erase, update);
    }

    SIZE SetZoomPercent(int px, int py) override
    {
        return SetZoom(px > 0 ? static_cast<float>(100.0 / px) : m_zoomX,
                       py > 0 ? static_cast<float>(100.0 / py) : m_zoomY);
    }
    SIZE GetZoomPercent() override { return {Percent(m_zoomX), Percent(m_zoomY)}; }
    SIZE ZoomIn(int dx, int dy) override
    {
        const SIZE percent = GetZoomPercent();
        return SetZoomPercent(Add(percent.cx, dx), Add(percent.cy, dy));
    }
    SIZE ZoomOut(int dx, int dy) override
    {
        const SIZE percent = GetZoomPercent();
        return SetZoomPercent(Add(percent.cx, -static_cast<long long>(dx)),
                              Add(percent.cy, -static_cast<long long>(dy)));
    }
    void ApplyZoom(SIZE* windowExtents, SIZE* viewportExtents) override
    {
        (void)viewportExtents;
        windowExtents->cx = std::max(1, detail::TruncToInt(detail::ToFloat(windowExtents->cx) * m_zoomX));
        windowExtents->cy = std::max(1, detail::TruncToInt(detail::ToFloat(windowExtents->cy) * m_zoomY));
    }

    // Scrolls so that (x, y) comes to the centre, as far as the virtual area
    // allows.
    virtual void CenterOn(int x, int y)
    {
        const RECT v = this->GetLogRect();
        const POINT origin = this->GetLogOrigin();
        ScrollBy(x - (v.right - v.left) / 2 - origin.x, y - (v.bottom - v.top) / 2 - origin.y);
    }
    // Sets one axis of the window and viewport extents in any mapping mode;
    // a window extent of 0 leaves the window extent as it is.
    virtual void SetAxisExtents(bool vertical, int windowExt, int viewportExt)
    {
        LONG& window = vertical ? this->m_windowExtents.cy : this->m_windowExtents.cx;
        LONG& viewport = vertical ? this->m_viewportExtents.cy : this->m_viewportExtents.cx;
        if (windowExt != 0)
            window = windowExt;
        viewport = viewportExt;
    }
    virtual void GetAxisExtents(bool vertical, int* windowExt, int* viewportExt)
    {
        *windowExt = vertical ? this->m_windowExtents.cy : this->m_windowExtents.cx;
        *viewportExt = vertical ? this->m_viewportExtents.cy : this->m_viewportExtents.cx;
    }
    // Zoom factors multiply the window extents: 0.5 shows everything twice
    // as large. A factor that is not positive keeps the previous one.
    // Returns the new logical size.
    virtual SIZE SetZoom(float zx, float zy)
    {
        if (zx > 0.0f && std::isfinite(zx))
            m_zoomX = zx;
        if (zy > 0.0f && std::isfinite(zy))
            m_zoomY = zy;
        return this->GetLogSize();
    }
    virtual SIZE ScaleZoom(float fx, float fy) { return SetZoom(m_zoomX * fx, m_zoomY * fy); }
    // Moves the logical origin by at most (dx, dy), never beyond the virtual
    // area; a visible area larger than it stays at its origin. Returns the
    // new visible rectangle.
    virtual RECT ScrollBy(int dx, int dy)
    {
        const RECT v = this->GetLogRect();
        const SIZE size = this->GetVirtualSize();
        const POINT start = this->GetVirtualOrigin();
        dx = Clamp(dx, v.left, v.right, start.x, size.cx);
        dy = Clamp(dy, v.top, v.bottom, start.y, size.cy);
        if (dx != 0 || dy != 0) {
            const POINT origin = this->GetLogOrigin();
            this->SetLogOrigin(origin.x + dx, origin.y + dy);
        }
        return this->GetLogRect();
    }
    // A line is a 45th of the visible width or a 25th of its height.
    virtual RECT ScrollLineBack(int axis) { return ScrollByStep(axis, -LineStep(axis)); }
    virtual RECT ScrollLineForward(int axis) { return ScrollByStep(axis, LineStep(axis)); }
    virtual RECT ScrollPageBack(int axis) { return ScrollByStep(axis, -PageStep(axis)); }
    virtual RECT ScrollPageForward(int axis) { return ScrollByStep(axis, PageStep(axis)); }

    // Scales extents by the target's pixels per logical inch over the
    // screen's, for the scalable and text mapping modes; TRUE when scaled.
    virtual BOOL RescaleForDevice(CDC* target, SIZE* extents)
    {
        const int mode = this->GetMapMode();
        if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
            return FALSE;
        HDC screen = CreateCompatibleDC(nullptr);
        const int screenX = GetDeviceCaps(screen, LOGPIXELSX);
        const int screenY = GetDeviceCaps(screen, LOGPIXELSY);
        DeleteDC(screen);
        const int targetX = GetDeviceCaps(target->m_hAttribDC, LOGPIXELSX);
        const int targetY = GetDeviceCaps(target->m_hAttribDC, LOGPIXELSY);
        if (screenX == targetX && screenY == targetY)
            return FALSE;
        if (screenX != 0)
            extents->cx = static_cast<LONG>(static_cast<long long>(extents->cx) * targetX / screenX);
        if (screenY != 0)
            extents->cy = static_cast<LONG>(static_cast<long long>(extents->cy) * targetY / screenY);
        return TRUE;
    }

protected:
    float m_zoomX = 1.0f;
    float m_zoomY = 1.0f;

private:
    // Truncated, but a factor stored for a whole percentage reads back as
    // that percentage although the float is not exact (1.5 for 150 % is
    // 0.6666667, whose reciprocal falls just short of 150).
    static int Percent(float factor) { return detail::TruncToInt(100.0 / factor * (1.0 + 1e-6)); }

    static int Add(long long a, long long b)
    {
        return static_cast<int>(std::clamp(a + b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
    }

    // The step d along one axis, shortened so that [low, high] stays within
    // the virtual range [start, start + extent]; the start wins.
    static int Clamp(long long d, long long low, long long high, long long start, long long extent)
    {
        if (high + d > start + extent)
            d = start + extent - high;
        if (low + d < start)
            d = start - low;
        return static_cast<int>(std::clamp(d, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
    }

    int LineStep(int axis)
    {
        const RECT v = this->GetLogRect();
        return axis == Horizontal ? (v.right - v.left) / 45 : (v.bottom - v.top) / 25;
    }
    int PageStep(int axis)
    {
        const RECT v = this->GetLogRect();
        return axis == Horizontal ? v.right - v.left : v.bottom - v.top;
    }
    RECT ScrollByStep(int axis, int step)
    {
        if (axis == Horizontal)
            return ScrollBy(step, 0);
        if (axis == Vertical)
            return ScrollBy(0, step);
        return ScrollBy(0, 0);
    }
};

extern template class ILogCoordinatesImpl<CMvcLogicalPart<MvcVisualPart>>;
extern template class CMvcLogicalPart<MvcVisualPart>;

} // namespace skarven::foundation
