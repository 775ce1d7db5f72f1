// OLE data transfer: data objects as the clipboard and drag and drop carry
// them, data sources that offer data, and drop targets that take it.
#pragma once
#include "afx_view.h"

#include <ole2.h>

#include <vector>

class COleDropSource;

// OLE for this thread (OleInitialize). FALSE when it cannot be started.
BOOL AfxOleInit();
// Hands data on the clipboard that a data source of this program offers to
// the system, and ends OLE for the thread when AfxOleInit started it.
void AfxOleTerm();

// Reads data from an IDataObject: one on the clipboard, or the one a drop
// target is given. Not copyable; releases the object it holds when it goes.
class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // With bAutoRelease the object is released here (Release, destruction).
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    // The clipboard's current data; FALSE when it cannot be had.
    BOOL AttachClipboard();
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

    // A null lpFormatEtc means the content in any medium; a record with
    // format 0 takes cfFormat.
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The medium belongs to the caller, who frees it with ReleaseStgMedium.
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // A global block the caller frees; null when the data is not available
    // in global memory.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

protected:
    LPDATAOBJECT m_lpDataObject = nullptr;
    LPENUMFORMATETC m_lpEnumerator = nullptr;
    BOOL m_bAutoRelease = TRUE;
};

// Data offered to the clipboard or to a drag: media cached per format,
// handed out as copies. The object counts references: its creator holds
// the first one and deletes it (after DoDragDrop, for instance);
// SetClipboard gives that reference to the clipboard, which deletes the
// object when it lets go of it.
class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;

    // The source takes ownership of hGlobal (or of the medium).
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();

    // Runs the system's drag loop once the mouse has left lpRectStartDrag
    // (a small square around the cursor when null, at once when it is
    // CRect(0, 0, 0, 0)); the effect the drop target chose, or
    // DROPEFFECT_NONE when no drag started or nothing was dropped.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);
    // Puts the source on the clipboard, which owns it from now on. When
    // the clipboard cannot take it (another program holds it open), the
    // creator's reference goes all the same and GetClipboardOwner does not
    // answer this source: a caller that must know holds a reference of its
    // own across the call.
    void SetClipboard();
    // Renders the data of this program's clipboard source into the clipboard.
    static void FlushClipboard();
    // This program's source on the clipboard, or null.
    static COleDataSource* GetClipboardOwner();

    // The object's IDataObject (not AddRef'ed).
    LPDATAOBJECT GetDataObject();
    ULONG InternalAddRef();
    ULONG InternalRelease();

protected:
    struct CacheEntry {
        FORMATETC formatEtc;
        STGMEDIUM stgMedium;
    };
    std::vector<CacheEntry> m_cache;
    LONG m_dwRef = 1;

    const CacheEntry* Lookup(const FORMATETC* lpFormatEtc) const;

    class XDataObject : public IDataObject {
    public:
        explicit XDataObject(COleDataSource* pOwner) : m_pOwner(pOwner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pFormatEtc, STGMEDIUM* pMedium) override;
        HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pFormatEtc, STGMEDIUM* pMedium) override;
        HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pFormatEtc) override;
        HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pFormatIn, FORMATETC* pFormatOut) override;
        HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pFormatEtc, STGMEDIUM* pMedium, BOOL fRelease) override;
        HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
        HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override;
        HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override;
        HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override;

    private:
        COleDataSource* m_pOwner;
    };
    XDataObject m_xDataObject;
};

// What the source side of a drag does: waits for the drag to start, ends it
// on a release or Esc, and leaves the cursor to the system.
class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();

    // Waits, with the mouse captured by pWnd, until the mouse leaves the
    // start rectangle or the drag delay passes (TRUE), or until a button
    // press or release or Esc (FALSE).
    virtual BOOL OnBeginDrag(CWnd* pWnd);
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);

    LPDROPSOURCE GetDropSource() { return &m_xDropSource; }

    // The system's drag sensitivity (win.ini "windows" DragMinDist, DragDelay).
    static int nDragMinDist;
    static UINT nDragDelay;

    BOOL m_bDragStarted = FALSE;
    DWORD m_dwButtonCancel = 0;
    DWORD m_dwButtonDrop = 0;
    CRect m_rectStartDrag;

protected:
    class XDropSource : public IDropSource {
    public:
        explicit XDropSource(COleDropSource* pOwner) : m_pOwner(pOwner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override;
        HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) override;

    private:
        COleDropSource* m_pOwner;
    };
    XDropSource m_xDropSource;
};

// A window's drop target. The default handlers pass a view's drops to the
// view's own handlers (CView::OnDragEnter...) and scroll a view when the
// mouse rests near its edge; other windows refuse drops.
class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;

    // Makes this the drop target of pWnd until Revoke or the window's end.
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1 lets OnDrop handle the drop.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // DROPEFFECT_SCROLL (with the drop's effect) while it scrolls the window.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // The IDropTarget the system calls (not AddRef'ed).
    LPDROPTARGET GetDropTarget() { return &m_xDropTarget; }

    // Drag scrolling: the band along the edges (pixels), the wait before
    // the first step and between steps (ms); win.ini "windows"
    // DragScrollInset, DragScrollDelay, DragScrollInterval.
    static int nScrollInset;
    static UINT nScrollDelay;
    static UINT nScrollInterval;

protected:
    HWND m_hWnd = nullptr;
    // The data of the drag under way, held from DragEnter to DragLeave or Drop.
    LPDATAOBJECT m_lpDataObject = nullptr;
    void ReleaseDragData();
    // Drag scrolling: the scroll code (MAKEWORD(horizontal, vertical); 0xFFFF
    // when not scrolling), the tick of the last step, the wait for the next.
    UINT m_nTimerID = 0xFFFF;
    DWORD m_dwLastTick = 0;
    UINT m_nScrollDelay = 0;

    class XDropTarget : public IDropTarget {
    public:
        explicit XDropTarget(COleDropTarget* pOwner) : m_pOwner(pOwner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                            DWORD* pdwEffect) override;
        HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT STDMETHODCALLTYPE DragLeave() override;
        HRESULT STDMETHODCALLTYPE Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

    private:
        COleDropTarget* m_pOwner;
        LONG m_dwRef = 0;
    };
    XDropTarget m_xDropTarget;

    friend class XDropTarget;
};
