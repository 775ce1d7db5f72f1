#pragma once

#include "QueryGuid.h"

#include <utility>

class CDC;

namespace skarven::foundation {

// Anything that draws itself on a device context.
class IVisual : public IQueryGuid, public IRefCount {
public:
    virtual void Draw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC* dc) = 0;
    virtual void OnCleanupDC(CDC* dc) = 0;

protected:
    ~IVisual() = default;
};

class ISize2D : public IQueryGuid, public IRefCount {
public:
    virtual SIZE GetSize() = 0;
    // Returns the size before the change.
    virtual SIZE SetSize(int cx, int cy) = 0;

protected:
    ~ISize2D() = default;
};

// A rectangle in device units.
class IBounds2D : public ISize2D {
public:
    virtual RECT GetBounds() = 0;
    virtual POINT GetOrigin() = 0;
    // Moves the top-left corner only; returns the previous origin.
    virtual POINT SetOrigin(int x, int y) = 0;
    // Moves the whole rectangle; returns the new origin.
    virtual POINT OffsetBounds(int dx, int dy) = 0;

protected:
    ~IBounds2D() = default;
};

// Zoom in percent; 200 shows everything twice as large.
class IZoom : public IQueryGuid {
public:
    virtual SIZE SetZoomPercent(int px, int py) = 0;
    virtual SIZE GetZoomPercent() = 0;
    virtual SIZE ZoomIn(int dx, int dy) = 0;
    virtual SIZE ZoomOut(int dx, int dy) = 0;
    // Scales the window extents by the zoom factors (never below 1).
    virtual void ApplyZoom(SIZE* windowExtents, SIZE* viewportExtents) = 0;

protected:
    ~IZoom() = default;
};

// A logical coordinate system over a device rectangle. The Calc conversions
// use the stored mapping only; the others may ask a device context.
class ILogCoordinates : public IQueryGuid {
public:
    virtual POINT GetLogOrigin() = 0;
    virtual SIZE GetLogSize() = 0;
    virtual POINT GetVirtualOrigin() = 0;
    virtual SIZE GetVirtualSize() = 0;
    virtual int GetMapMode() = 0;
    virtual SIZE GetViewportExtents() = 0;
    virtual SIZE GetWindowExtents() = 0;
    virtual int GetYDirection() = 0;
    virtual void CalcLPtoDPSize(SIZE* size) = 0;
    virtual void CalcLPtoDPRect(RECT* rect) = 0;
    virtual void CalcLPtoDPPoints(POINT* points, int count) = 0;
    virtual void CalcDPtoLPSize(SIZE* size) = 0;
    virtual void CalcDPtoLPRect(RECT* rect) = 0;
    virtual void CalcDPtoLPPoints(POINT* points, int count) = 0;
    virtual void LPtoDPSize(SIZE* size) = 0;
    virtual void LPtoDPRect(RECT* rect) = 0;
    virtual void LPtoDPPoints(POINT* points, int count) = 0;
    virtual void DPtoLPSize(SIZE* size) = 0;
    virtual void DPtoLPRect(RECT* rect) = 0;
    virtual void DPtoLPPoints(POINT* points, int count) = 0;

    // The visible logical rectangle, normalised.
    RECT GetLogRect()
    {
        const POINT origin = GetLogOrigin();
        const SIZE size = GetLogSize();
        RECT r = {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
        if (r.left > r.right)
            std::swap(r.left, r.right);
        if (r.top > r.bottom)
            std::swap(r.top, r.bottom);
        return r;
    }

protected:
    ~ILogCoordinates() = default;
};

template <>
struct InterfaceId<IVisual> {
    static const GUID& Get() { return IID_IVisual; }
};

template <>
struct InterfaceId<ISize2D> {
    static const GUID& Get() { return IID_ISize2D; }
};

template <>
struct InterfaceId<IBounds2D> {
    static const GUID& Get() { return IID_IBounds2D; }
};

template <>
struct InterfaceId<IZoom> {
    static const GUID& Get() { return IID_IZoom; }
};

template <>
struct InterfaceId<ILogCoordinates> {
    static const GUID& Get() { return IID_ILogCoordinates; }
};

} // namespace skarven::foundation
