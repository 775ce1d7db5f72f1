// The painting code's view of the editor controller: the selection, the
// gutter width, the conversions between text positions and logical points,
// and the controller's reaction to the model's messages.
#pragma once

#include <afxwin.h>

#include <SubjectObserver.h>

#include "KRXEditLineCol.h"

struct _KRX_FIND_REPLACE_STATE;

class IKRXEditPresentationState
{
public:
    // A non-empty selection in one of the column-block modes.
    virtual BOOL IsBlockSelection() = 0;
    // The normalised selection; FALSE (outputs untouched) without one.
    // Unless bKeepVirtual, columns beyond a line end are cut back to it
    // while virtual space is active.
    virtual BOOL GetSelection(int* pLine1, int* pCol1, int* pLine2, int* pCol2, BOOL bKeepVirtual) = 0;
    virtual BOOL GetSelectionRange(KRXEditLineColPair* pRange, BOOL bKeepVirtual) = 0;
    virtual int GetSelectionMode() = 0;
    virtual BOOL HasNonEmptySelection() = 0;
    // The pixel rectangle of a column block being dragged, logical units.
    virtual BOOL GetBlockSelectionRect(RECT* pRect) = 0;
    virtual BOOL ShowsSelectionWithoutFocus() = 0;
    // The columns of a column block on one line.
    virtual BOOL GetLineSelection(int nLine, int* pStartCol, int* pEndCol) = 0;
    virtual _KRX_FIND_REPLACE_STATE* GetFindReplaceState() = 0;
    // Marker margin plus line numbers, in pixels.
    virtual int GetGutterWidth() = 0;
    // The position under a logical point; the point moves to the start of
    // the cell the position names.
    virtual void PointToPosition(KRXEditLineCol* pOut, POINT* pPoint, BOOL bTabRounding) = 0;
    virtual void PointToPositionDC(KRXEditLineCol* pOut, POINT* pPoint, CDC* pDC, BOOL bTabRounding) = 0;
    // The logical point of the top-left corner of a position's cell.
    virtual void PositionToPoint(POINT* pOut, const KRXEditLineCol* pPosition) = 0;
    virtual void PositionToPointDC(POINT* pOut, const KRXEditLineCol* pPosition, CDC* pDC) = 0;
    // A model message that the viewport does not handle itself.
    virtual void OnModelUpdate(skarven::foundation::ISubject* pSubject,
                               skarven::foundation::IMessage* pMessage) = 0;

protected:
    ~IKRXEditPresentationState() = default;
};
