// Paints one text model into one window and keeps the window in step with
// the model: it creates and owns the editor controller, observes the model
// and turns its messages into invalidations, and paints the visible lines
// with their colour runs, the selection and the gutter. Its logical space is
// the window's client area in pixels, scrolled by whole characters and
// lines; the gutter occupies logical x from 0 to the gutter width.
#pragma once

#include <afxwin.h>

#include <MvcViewport.h>

#include "IKRXEditLangConfig.h"
#include "IKRXEditUpdateBatch.h"
#include "KRXEditController.h"

class KRXEdit;
class KRXEditFontInfo;
class KRXEditSpliceCommand;

class KRXEditViewport : public skarven::foundation::MvcViewport, public IKRXEditUpdateBatch
{
public:
    using ISubject = skarven::foundation::ISubject;
    using IMessage = skarven::foundation::IMessage;

    KRXEditViewport();
    ~KRXEditViewport() override;

    // Added operations, in this order.
    virtual POINT* MoveLogOrigin(POINT* pOut, int dx, int dy);
    virtual KRXEditFontInfo* GetFontInfo();
    virtual KRXEdit* GetEdit();
    KRXEditController* GetController() override;
    virtual IKRXEditLangConfig* GetLangConfig();
    virtual void DrawGutterBackground(CDC* pDC, RECT* pRect);
    // The arguments are not used.
    virtual void DrawGutter(int nUnused1, int nUnused2, int nUnused3, int nUnused4);
    virtual void DrawBreakpointMarker(int nLine, CDC* pDC, RECT cell);
    virtual void DrawBookmarkMarker(int nLine, CDC* pDC, RECT cell);
    // Hooks for derived viewports; nothing here.
    virtual void DrawUserMarker(int nLine, CDC* pDC, RECT cell);
    virtual void DrawLineMarkers(int nLine, CDC* pDC, RECT* pCell);
    virtual void DrawLineNumber(int nLine, CDC* pDC, RECT* pCell);
    virtual void DrawExtraMarker(int nLine, CDC* pDC, RECT cell);
    // One piece of a line, x relative to the gutter's edge; split at shown
    // whitespace and at the selection. Returns the extent drawn.
    virtual SIZE DrawLine(CDC* pDC, int nTabWidth, int x, int y, int nGutterWidth, const char* pText, int nLength,
                          int nColumn, int nLine, KRXEditColorInfo* pColors, BOOL bShowWhitespace,
                          BOOL bInSelection, int nSelStart, int nSelEnd);
    // The leaf of line drawing: the text in the current colours.
    virtual SIZE DrawTextRun(CDC* pDC, int nTabWidth, int x, int y, int nGutterWidth, const char* pText,
                             int nLength, int nColumn, int nLine, KRXEditColorInfo* pColors, BOOL bSelected);
    virtual void FillSolid(CDC* pDC, RECT* pRect, COLORREF color);
    virtual BOOL InvertBlockSelection(CDC* pDC);
    virtual IKRXEditPresentationState* GetPresentationState();

    void Draw(CDC* pDC) override;
    BOOL OnCreate() override;
    BOOL CreateController() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    SIZE GetVirtualSize() override;
    // Lowers x and y to whole characters and lines, at least 0.
    POINT SetLogOrigin(int x, int y) override;
    void LPtoDPSize(SIZE* pSize) override;
    void LPtoDPRect(RECT* pRect) override;
    void LPtoDPPoints(POINT* pPoints, int nCount) override;
    void DPtoLPSize(SIZE* pSize) override;
    void DPtoLPRect(RECT* pRect) override;
    void DPtoLPPoints(POINT* pPoints, int nCount) override;
    void OnUpdate(ISubject* pSubject, IMessage* pMessage) override;
    // Answers IKRXEditUpdateBatch as well: the model holds back the
    // controller's caret placing and repaints while it undoes or redoes.
    bool QueryGuid(const GUID& iid, void** out) override;
    void HoldUpdates() override;
    void ResumeUpdates() override;

    // Repaints lines nFirst to nLast (-1: to the bottom), gutter included.
    void InvalidateLines(int nFirst, int nLast);
    // Repaints the gutter strip, once in a marking pass.
    void InvalidateGutterStrip();

protected:
    bool HasLiveWindow();
    // Repaints the gutter strip after a marker change that pSubject tells
    // of.
    void InvalidateGutter(ISubject* pSubject);
    // Follows many replacements made at once: the caret and the selection
    // move, the changed lines are repainted and the scroll range follows.
    void OnSplices(ISubject* pSubject, KRXEditSpliceCommand* pSplices);
    // The colours of a piece outside the selection, automatic ones taken
    // from the "Text" group.
    void SelectPieceColors(CDC* pDC, KRXEditColorInfo* pColors);
    // Draws nCount spaces from column nColumn; returns their width.
    int DrawSpaces(CDC* pDC, int nTabWidth, int x, int y, int nGutterWidth, int nCount, int nColumn, int nLine,
                   KRXEditColorInfo* pColors, BOOL bSelected);

    CBrush* m_pGutterBrush;
    // The model, its marking pass and the gutter strip invalidated in that
    // pass, until a message of the window (a paint among them) or another
    // notification reaches this viewport. The further changes of the pass (a
    // paste marks every line it brings) need no invalidation of their own:
    // the update region is the same as with one call per change.
    KRXEdit* m_pGutterEdit; // NULL: none pending
    UINT m_nGutterPass;
    RECT m_gutterOfPass;
};
