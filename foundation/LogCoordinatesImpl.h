#pragma once

#include "VisualInterfaces.h"

#include <climits>
#include <cmath>

namespace skarven::foundation {

namespace detail {

// Coordinates are scaled in single precision and truncated toward zero;
// values beyond the int range (extreme zoom) are pinned to it instead of
// being undefined.
inline float ToFloat(long long v)
{
    return static_cast<float>(v);
}

inline int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace detail

// The logical coordinate system of the object that contains it (Owner):
// mapping mode, logical origin, window and viewport extents. The bounds and
// the zoom are asked of the owner by identifier.
template <class Owner>
class ILogCoordinatesImpl : public ILogCoordinates {
public:
    bool QueryGuid(const GUID& iid, void** out) override
    {
        *out = iid == IID_ILogCoordinates ? static_cast<ILogCoordinates*>(this) : nullptr;
        return *out != nullptr;
    }

    POINT GetLogOrigin() override { return m_logOrigin; }
    SIZE GetLogSize() override
    {
        SIZE size = BoundsSize();
        CalcDPtoLPSize(&size);
        size.cy *= GetYDirection();
        return size;
    }
    POINT GetVirtualOrigin() override { return {0, 0}; }
    SIZE GetVirtualSize() override { return GetLogSize(); }
    int GetMapMode() override { return m_mapMode; }
    SIZE GetViewportExtents() override { return m_viewportExtents; }
    SIZE GetWindowExtents() override { return m_windowExtents; }
    int GetYDirection() override
    {
        // The metric and English modes and twips count y upwards.
        if (m_mapMode >= MM_LOMETRIC && m_mapMode <= MM_TWIPS)
            return -1;
        return static_cast<long long>(m_viewportExtents.cy) * m_windowExtents.cy < 0 ? -1 : 1;
    }

    void CalcLPtoDPSize(SIZE* size) override
    {
        float sx, sy;
        GetScaleFactors(&sx, &sy);
        size->cx = detail::TruncToInt(detail::ToFloat(size->cx) / sx);
        size->cy = detail::TruncToInt(detail::ToFloat(size->cy) / sy);
    }
    void CalcLPtoDPRect(RECT* rect) override { CalcLPtoDPPoints(reinterpret_cast<POINT*>(rect), 2); }
    void CalcLPtoDPPoints(POINT* points, int count) override
    {
        float sx, sy;
        GetScaleFactors(&sx, &sy);
        const POINT b = BoundsOrigin();
        for (int i = 0; i < count; ++i) {
            points[i].x = detail::TruncToInt(detail::ToFloat(0LL + points[i].x - m_logOrigin.x) / sx) + b.x;
            points[i].y = detail::TruncToInt(detail::ToFloat(0LL + points[i].y - m_logOrigin.y) / sy) + b.y;
        }
    }
    void CalcDPtoLPSize(SIZE* size) override
    {
        float sx, sy;
        GetScaleFactors(&sx, &sy);
        size->cx = detail::TruncToInt(detail::ToFloat(size->cx) * sx);
        size->cy = detail::TruncToInt(detail::ToFloat(size->cy) * sy);
    }
    void CalcDPtoLPRect(RECT* rect) override { CalcDPtoLPPoints(reinterpret_cast<POINT*>(rect), 2); }
    void CalcDPtoLPPoints(POINT* points, int count) override
    {
        float sx, sy;
        GetScaleFactors(&sx, &sy);
        const POINT b = BoundsOrigin();
        for (int i = 0; i < count; ++i) {
            points[i].x = detail::TruncToInt(detail::ToFloat(0LL + points[i].x - b.x) * sx) + m_logOrigin.x;
            points[i].y = detail::TruncToInt(detail::ToFloat(0LL + points[i].y - b.y) * sy) + m_logOrigin.y;
        }
    }
    void LPtoDPSize(SIZE* size) override { CalcLPtoDPSize(size); }
    void LPtoDPRect(RECT* rect) override { CalcLPtoDPRect(rect); }
    void LPtoDPPoints(POINT* points, int count) override { CalcLPtoDPPoints(points, count); }
    void DPtoLPSize(SIZE* size) override { CalcDPtoLPSize(size); }
    void DPtoLPRect(RECT* rect) override { CalcDPtoLPRect(rect); }
    void DPtoLPPoints(POINT* points, int count) override { CalcDPtoLPPoints(points, count); }

    // Returns the previous origin.
    virtual POINT SetLogOrigin(int x, int y)
    {
        const POINT previous = m_logOrigin;
        m_logOrigin = {x, y};
        return previous;
    }
    // Makes the bounds as large as the logical size; returns the previous
    // logical size.
    virtual SIZE SetLogSize(int cx, int cy)
    {
        const SIZE previous = GetLogSize();
        SIZE size = {cx, cy};
        CalcLPtoDPSize(&size);
        if (IBounds2D* bounds = Bounds())
            bounds->SetSize(size.cx, size.cy);
        return previous;
    }
    // Told when the scrollable area moves or changes size; nothing here.
    virtual void UpdateVirtualOrigin(int, int) {}
    virtual void UpdateVirtualSize(const SIZE&) {}
    virtual void UpdateVirtualSize(int, int) {}
    // Returns the previous mode.
    virtual int SetMapMode(int mode)
    {
        const int previous = m_mapMode;
        m_mapMode = mode;
        return previous;
    }
    // Both return the previous extents and store the new ones only in the
    // scalable mapping modes. A window extent of 0 would make conversions
    // divide by zero: that axis keeps its extent.
    virtual SIZE SetViewportExtents(int cx, int cy)
    {
        const SIZE previous = m_viewportExtents;
        if (!IsFixedMapMode())
            m_viewportExtents = {cx, cy};
        return previous;
    }
    virtual SIZE SetWindowExtents(int cx, int cy)
    {
        const SIZE previous = m_windowExtents;
        if (!IsFixedMapMode()) {
            if (cx != 0)
                m_windowExtents.cx = cx;
            if (cy != 0)
                m_windowExtents.cy = cy;
        }
        return previous;
    }
    virtual BOOL IsFixedMapMode() { return m_mapMode != MM_ISOTROPIC && m_mapMode != MM_ANISOTROPIC; }
    // Logical units per device unit, zoom included.
    virtual void GetScaleFactors(float* sx, float* sy)
    {
        SIZE window = m_windowExtents;
        SIZE viewport = m_viewportExtents;
        if (IZoom* zoom = QueryGuidCast<IZoom>(Self()))
            zoom->ApplyZoom(&window, &viewport);
        *sx = viewport.cx != 0 ? static_cast<float>(window.cx) / viewport.cx : 1.0f;
        *sy = viewport.cy != 0 ? static_cast<float>(window.cy) / viewport.cy : 1.0f;
    }

    POINT OffsetLogOrigin(int dx, int dy)
    {
        if (dx != 0 || dy != 0)
            SetLogOrigin(m_logOrigin.x + dx, m_logOrigin.y + dy);
        return GetLogOrigin();
    }

protected:
    Owner* Self() { return static_cast<Owner*>(this); }
    IBounds2D* Bounds() { return QueryGuidCast<IBounds2D>(Self()); }
    SIZE BoundsSize()
    {
        IBounds2D* bounds = Bounds();
        return bounds != nullptr ? bounds->GetSize() : SIZE{0, 0};
    }
    POINT BoundsOrigin()
    {
        IBounds2D* bounds = Bounds();
        return bounds != nullptr ? bounds->GetOrigin() : POINT{0, 0};
    }

    int m_mapMode = MM_ANISOTROPIC;
    POINT m_logOrigin = {0, 0};
    SIZE m_windowExtents = {1, 1};
    SIZE m_viewportExtents = {1, 1};
};

} // namespace skarven::foundation
