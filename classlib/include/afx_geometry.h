// CPoint, CSize and CRect over the platform's POINT, SIZE and RECT.
// Rectangles are half-open: right and bottom lie outside (PtInRect).
#pragma once

#include "afx_config.h"

// Gives the platform's coordinate structures constructors, comparison and arithmetic, without
// adding data to them. The operand type decides what an operator does to a rectangle: a point or
// size moves it, while a rectangle pointer is read as four margins that grow or shrink it. Edges
// are stored as given, neither sorted nor checked for overflow, so callers that may hold inverted
// rectangles normalize them first. Intersection, union and subtraction are passed to the platform
// functions. Operators that need a type declared further down are defined at the end, once all
// three classes are complete.
class CSize;
class CRect;

// Has no data members or virtual functions of its own, so it has the layout of POINT.
// CRect::TopLeft and BottomRight rely on that; adding a field or a virtual function here would
// break them.
class CPoint : public tagPOINT
{
public:
    CPoint() noexcept { x = 0; y = 0; }
    CPoint(int initX, int initY) noexcept { x = initX; y = initY; }
    CPoint(POINT initPt) noexcept { x = initPt.x; y = initPt.y; }
    CPoint(SIZE initSize) noexcept { x = initSize.cx; y = initSize.cy; }
    // From a message's LPARAM: x in the low word, y in the high word, both signed.
    CPoint(LPARAM dwPoint) noexcept
    {
        // The cast to short restores the sign that LOWORD drops: a low word of 0xFFF6 gives -10,
        // not 65526. Negative positions occur on monitors left of or above the primary one.
        x = (short)LOWORD(dwPoint);
        y = (short)HIWORD(dwPoint);
    }

    void Offset(int xOffset, int yOffset) noexcept { x += xOffset; y += yOffset; }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) noexcept { x = X; y = Y; }

    bool operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const noexcept { return !(*this == point); }
    void operator+=(SIZE size) noexcept { Offset(size); }
    void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) noexcept { Offset(point); }
    void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }

    inline CPoint operator+(SIZE size) const noexcept;
    inline CPoint operator-(SIZE size) const noexcept;
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    inline CPoint operator+(POINT point) const noexcept;
    // The difference of two points is a distance, hence a CSize: (30, 40) - (10, 15) gives (20,
    // 25).
    inline CSize operator-(POINT point) const noexcept;
    inline CRect operator+(const RECT* lpRect) const noexcept;
    // Despite the operand order, this moves the rectangle back by the point: CPoint(5, 5) minus
    // (10, 10, 30, 20) gives (5, 5, 25, 15).
    inline CRect operator-(const RECT* lpRect) const noexcept;
};

class CSize : public tagSIZE
{
public:
    CSize() noexcept { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) noexcept { cx = initCX; cy = initCY; }
    CSize(SIZE initSize) noexcept { cx = initSize.cx; cy = initSize.cy; }
    CSize(POINT initPt) noexcept { cx = initPt.x; cy = initPt.y; }
    CSize(DWORD dwSize) noexcept
    {
        // Width in the low word, height in the high word, each taken as signed: 0x00140028 gives
        // (40, 20). An extent above 32767 turns negative, so 40000 becomes -25536.
        cx = (short)LOWORD(dwSize);
        cy = (short)HIWORD(dwSize);
    }

    bool operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const noexcept { return !(*this == size); }
    void operator+=(SIZE size) noexcept { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) noexcept { cx -= size.cx; cy -= size.cy; }
    void SetSize(int CX, int CY) noexcept { cx = CX; cy = CY; }

    CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
    CPoint operator+(POINT point) const noexcept { return CPoint(cx + point.x, cy + point.y); }
    // Plain component difference, size minus point: (10, 10) - (3, 4) gives (7, 6). The rectangle
    // version below works the other way round and subtracts the size from the rectangle.
    CPoint operator-(POINT point) const noexcept { return CPoint(cx - point.x, cy - point.y); }
    inline CRect operator+(const RECT* lpRect) const noexcept;
    inline CRect operator-(const RECT* lpRect) const noexcept;
};

class CRect : public tagRECT
{
public:
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& srcRect) noexcept { CopyRect(&srcRect); }
    // The pointer is read at once and must not be null.
    CRect(const RECT* lpSrcRect) noexcept { CopyRect(lpSrcRect); }
    // The size is added to the corner: point (10, 20) with size (30, 40) gives (10, 20, 40, 60).
    CRect(POINT point, SIZE size) noexcept
    {
        left = point.x;
        top = point.y;
        right = point.x + size.cx;
        bottom = point.y + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) noexcept
    {
        left = topLeft.x;
        top = topLeft.y;
        right = bottomRight.x;
        bottom = bottomRight.y;
    }

    // Negative while left is greater than right: edges 50 and 20 give -30.
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // Views left and top as the x and y of a point, which works because the two fields are
    // adjacent LONGs in that order. The reference is live: writing through it moves this corner
    // alone and so changes the size. It must not outlive the rectangle.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
    // Halves round toward zero: edges 0 and 5 give 2, edges -3 and 0 give -1. The sum of two
    // opposite edges must fit in a LONG.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    void SwapLeftRight() noexcept
    {
        LONG t = left;
        left = right;
        right = t;
    }

    // Lets a CRect be passed where the platform expects a rectangle pointer. It points at this
    // object itself, so a callee that writes through it changes the rectangle in place.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // Empty: no area (width or height not positive).
    BOOL IsRectEmpty() const noexcept { return left >= right || top >= bottom; }
    // Stricter than empty: (5, 5, 5, 5) is empty but not null.
    BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // Inside when left <= x < right and top <= y < bottom.
    BOOL PtInRect(POINT point) const noexcept
    {
        // No x can pass both tests when left >= right, so an empty or inverted rectangle contains
        // no point.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int x1, int y1, int x2, int y2) noexcept { *this = CRect(x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept { *this = CRect(topLeft, bottomRight); }
    void SetRectEmpty() noexcept { left = top = right = bottom = 0; }
    void CopyRect(LPCRECT lpSrcRect) noexcept
    {
        left = lpSrcRect->left;
        top = lpSrcRect->top;
        right = lpSrcRect->right;
        bottom = lpSrcRect->bottom;
    }
    // Compares edges, not area: two empty rectangles at different positions are unequal.
    BOOL EqualRect(LPCRECT lpRect) const noexcept
    {
        return left == lpRect->left && top == lpRect->top && right == lpRect->right &&
               bottom == lpRect->bottom;
    }

    // Each amount is applied on both sides, so the width grows by 2 * x: (10, 10, 30, 20) inflated
    // by (2, 3) becomes (8, 7, 32, 23).
    void InflateRect(int x, int y) noexcept { InflateRect(x, y, x, y); }
    void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    // The fields of lpRect are four separate margins, not a position.
    void InflateRect(LPCRECT lpRect) noexcept
    {
        InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    void InflateRect(int l, int t, int r, int b) noexcept
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Nothing stops at zero size: edges 0 and 10 deflated by 8 become 8 and 2, an inverted
    // rectangle that counts as empty.
    void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) noexcept
    {
        DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int x, int y) noexcept
    {
        left += x;
        right += x;
        top += y;
        bottom += y;
    }
    void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    void MoveToY(int y) noexcept
    {
        // Must come before top is changed, because Height() reads top. Moving edges 10 and 30 to
        // 50 gives bottom 70, then top 50; with top set first, the height would be -20 and bottom
        // would end at 30.
        bottom = Height() + y;
        top = y;
    }
    void MoveToX(int x) noexcept
    {
        // Same order as in MoveToY: the width is taken while left still has its old value.
        right = Width() + x;
        left = x;
    }
    void MoveToXY(int x, int y) noexcept
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }
    // Sorts each axis on its own and keeps the area covered. Call it on rectangles built from two
    // arbitrary corners, such as a mouse drag, before hit tests or intersections.
    void NormalizeRect() noexcept
    {
        if (left > right)
            SwapLeftRight();
        if (top > bottom) {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }

    // The platform's rules: an empty result is (0, 0, 0, 0) and answers FALSE.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        // The :: is needed, since the member of the same name hides the platform function.
        // Rectangles that merely touch do not intersect: (0, 0, 10, 10) and (10, 0, 20, 10) give
        // an empty result.
        return ::IntersectRect(this, lpRect1, lpRect2);
    }
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept
    {
        // Yields the bounding rectangle, which can cover area in neither source: (0, 0, 10, 10)
        // and (20, 20, 30, 30) give (0, 0, 30, 30). An empty source is ignored.
        return ::UnionRect(this, lpRect1, lpRect2);
    }
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) noexcept
    {
        // Cuts only when the second rectangle spans the first completely in one direction, as the
        // result must stay a rectangle. (0, 0, 100, 50) less (60, 0, 100, 50) gives (0, 0, 60,
        // 50); less (60, 10, 100, 50) it stays whole.
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    CRect& operator=(const RECT& srcRect) noexcept
    {
        CopyRect(&srcRect);
        return *this;
    }
    bool operator==(const RECT& rect) const noexcept { return EqualRect(&rect) != FALSE; }
    bool operator!=(const RECT& rect) const noexcept { return !EqualRect(&rect); }
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    // Grows the edges outward by the margins, unlike the two overloads above, which move the
    // rectangle.
    void operator+=(LPCRECT lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) noexcept { DeflateRect(lpRect); }
    // This rectangle is both source and destination. The BOOL answer is dropped, so test for no
    // overlap with IsRectEmpty afterwards.
    void operator&=(const RECT& rect) noexcept { IntersectRect(this, &rect); }
    void operator|=(const RECT& rect) noexcept { UnionRect(this, &rect); }

    // The binary operators work on a copy and leave this rectangle unchanged.
    CRect operator+(POINT pt) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    CRect operator+(SIZE size) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    CRect operator-(SIZE size) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(-size.cx, -size.cy);
        return r;
    }
    CRect operator+(LPCRECT lpRect) const noexcept
    {
        CRect r(*this);
        r.InflateRect(lpRect);
        return r;
    }
    CRect operator-(LPCRECT lpRect) const noexcept
    {
        CRect r(*this);
        r.DeflateRect(lpRect);
        return r;
    }
    CRect operator&(const RECT& rect2) const noexcept
    {
        CRect r;
        r.IntersectRect(this, &rect2);
        return r;
    }
    CRect operator|(const RECT& rect2) const noexcept
    {
        CRect r;
        r.UnionRect(this, &rect2);
        return r;
    }
};

inline CPoint CPoint::operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
inline CPoint CPoint::operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
inline CPoint CPoint::operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
inline CSize CPoint::operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
// *this is a POINT, so the overload that moves the copied rectangle is chosen, not the one that
// inflates it.
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept { return CRect(lpRect) + *this; }
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept { return CRect(lpRect) - *this; }
// A size moves the rectangle too and does not enlarge it: CSize(5, 5) plus (0, 0, 10, 10) gives
// (5, 5, 15, 15).
inline CRect CSize::operator+(const RECT* lpRect) const noexcept { return CRect(lpRect) + *this; }
inline CRect CSize::operator-(const RECT* lpRect) const noexcept { return CRect(lpRect) - *this; }
