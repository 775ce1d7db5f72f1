// Image lists of the common controls.
#include "afxwin.h"
#include "afx_cmnctrls.h"
#include "handlemap.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

// Clearing the handle makes the destructor's DeleteImageList return at once, so the image list
// survives its temporary wrapper.
void ReleaseTemporary(CObject* object)
{
    auto* pList = static_cast<CImageList*>(object);
    pList->m_hImageList = nullptr;  // a temporary wrapper never owns its list
    delete pList;
}

// Image lists have a map of their own, separate from the one for GDI objects, because its releaser
// casts each entry to CImageList.
afx_detail::HandleMap& ImageListMap()
{
    static afx_detail::HandleMap map(&ReleaseTemporary);
    return map;
}

// Bypasses Attach on purpose: being absent from the permanent map is what marks a wrapper as
// temporary for DeleteImageList.
CObject* MakeTemporary(HANDLE h)
{
    auto* pList = new CImageList;
    pList->m_hImageList = (HIMAGELIST)h;
    return pList;
}

HIMAGELIST SafeHandle(const CImageList* pList)
{
    return pList != nullptr ? pList->m_hImageList : nullptr;
}

// An IStream over an archive, for the system's image-list stream form.
class CArchiveStream final : public IStream {
public:
    explicit CArchiveStream(CArchive* pArchive) : m_pArchive(pArchive) {}
    virtual ~CArchiveStream() = default;

    // Hands out the same object for the stream interface and both of its bases. No reference is
    // counted, as the lifetime is that of the enclosing scope.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IStream || riid == IID_ISequentialStream) {
            *ppv = static_cast<IStream*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack of its user.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    // The constant count means that Release never deletes the object, which would be fatal for one
    // on the stack.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Library exceptions are turned into an HRESULT here, since they must not travel through the
    // system code that calls the stream. If the archive delivers 10 of 16 requested bytes,
    // *pcbRead becomes 10 and the result is S_FALSE, which still counts as success to SUCCEEDED.
    HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        ULONG n = 0;
        try {
            n = m_pArchive->Read(pv, cb);
        } catch (CException* e) {
            e->Delete();
            return STG_E_READFAULT;
        }
        if (pcbRead != nullptr)
            *pcbRead = n;
        return n == cb ? S_OK : S_FALSE;
    }
    // CArchive::Write returns nothing and reports trouble by throwing, so reaching the end means
    // that all cb bytes were accepted.
    HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        try {
            m_pArchive->Write(pv, cb);
        } catch (CException* e) {
            e->Delete();
            return STG_E_WRITEFAULT;
        }
        if (pcbWritten != nullptr)
            *pcbWritten = cb;
        return S_OK;
    }
    // An archive runs in one direction only, so positioning, resizing and cloning are refused.
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    // Succeeds without work because this class buffers nothing itself; flushing remains the
    // archive's business.
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

private:
    CArchive* m_pArchive;
};

} // namespace

CImageList::~CImageList()
{
    DeleteImageList();
}

HIMAGELIST CImageList::GetSafeHandle() const
{
    return SafeHandle(this);
}

// A list made by another object's Attach comes back as that object; an unknown handle gets a
// temporary wrapper that lives until DeleteTempMap.
CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    return static_cast<CImageList*>(ImageListMap().FromHandle(hImageList, &MakeTemporary));
}

// Never creates a wrapper: the result is NULL unless some object has attached this handle.
CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    return static_cast<CImageList*>(ImageListMap().LookupPermanent(hImageList));
}

void CImageList::DeleteTempMap()
{
    ImageListMap().DeleteTemporaries();
}

// Makes this object the owner, which DeleteImageList recognises by the permanent map entry. An
// object that already holds a list refuses a second one.
BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    ImageListMap().SetPermanent(hImageList, this);
    return TRUE;
}

// The caller takes over the list and must destroy it. The map entry is removed only if it names
// this object.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList != nullptr && ImageListMap().LookupPermanent(hImageList) == this)
        ImageListMap().RemoveHandle(hImageList);
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // A temporary wrapper leaves the list to its owner.
    if (ImageListMap().LookupPermanent(m_hImageList) != this) {
        // Only the reference is dropped, and FALSE tells the caller that nothing was destroyed.
        m_hImageList = nullptr;
        return FALSE;
    }
    // Detach is evaluated first, so the map entry is gone before the handle becomes invalid.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

// The number of images follows from the bitmap's width: a 64-pixel strip with cx 16 yields four.
// LR_CREATEDIBSECTION loads the strip as a DIB section instead of converting it to the display's
// format.
BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszBitmapID, RT_BITMAP);
    return Attach(ImageList_LoadImageA(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

// Merges two images into a new list owned by this object; both sources stay as they are. dx and dy
// place the second image relative to the first.
BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy)
{
    return Attach(ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy));
}

// Makes a real copy, so each object destroys its own list.
BOOL CImageList::Create(CImageList* pImageList)
{
    return pImageList != nullptr && Attach(ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::GetImageCount() const
{
    return m_hImageList != nullptr ? ImageList_GetImageCount(m_hImageList) : 0;
}

// Growing the list adds images with undefined content, so fill each new index with Replace before
// drawing it.
BOOL CImageList::SetImageCount(UINT uNewCount)
{
    return ImageList_SetImageCount(m_hImageList, uNewCount);
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

// The bitmap may be a strip holding several images; the result is the index of the first one
// added, or -1 on failure. A null pbmMask means no mask.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(),
                         pbmMask != nullptr ? (HBITMAP)pbmMask->GetSafeHandle() : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), crMask);
}

int CImageList::Add(HICON hIcon)
{
    return ImageList_AddIcon(m_hImageList, hIcon);
}

// Images behind the removed one move down by one, so stored indices must be adjusted. An index of
// -1 removes them all.
BOOL CImageList::Remove(int nImage)
{
    return ImageList_Remove(m_hImageList, nImage);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, (HBITMAP)pbmImage->GetSafeHandle(),
                             pbmMask != nullptr ? (HBITMAP)pbmMask->GetSafeHandle() : nullptr);
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}

// The icon is a new object that the caller must release with DestroyIcon.
HICON CImageList::ExtractIcon(int nImage)
{
    return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    return ImageList_SetBkColor(m_hImageList, cr);
}

COLORREF CImageList::GetBkColor() const
{
    return ImageList_GetBkColor(m_hImageList);
}

// nOverlay is a one-based slot that a later Draw selects through INDEXTOOVERLAYMASK in its style.
BOOL CImageList::SetOverlayImage(int nImage, int nOverlay)
{
    return ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
}

// Starts a drag with a temporary image list kept by the common controls. Usual order: BeginDrag,
// DragEnter, DragMove for each mouse move, DragLeave, EndDrag.
BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot)
{
    return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y);
}

// No handle is passed because the controls library tracks a single current drag, not one per list.
void CImageList::EndDrag()
{
    ImageList_EndDrag();
}

BOOL CImageList::DragMove(CPoint pt)
{
    return ImageList_DragMove(pt.x, pt.y);
}

BOOL CImageList::DragShowNolock(BOOL bShow)
{
    return ImageList_DragShowNolock(bShow);
}

// Locks updates of the window and shows the image there. The point is relative to the window's
// upper-left corner, not its client area, and DragLeave must name the same window.
BOOL CImageList::DragEnter(CWnd* pWndLock, CPoint point)
{
    return ImageList_DragEnter(AfxGetHwnd(pWndLock), point.x, point.y);
}

BOOL CImageList::DragLeave(CWnd* pWndLock)
{
    return ImageList_DragLeave(AfxGetHwnd(pWndLock));
}

BOOL CImageList::SetDragCursorImage(int nDrag, CPoint ptHotSpot)
{
    return ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y);
}

// The list returned belongs to the drag in progress, so it is wrapped as a temporary and must not
// be destroyed.
CImageList* CImageList::GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot)
{
    return FromHandle(ImageList_GetDragImage(lpPoint, lpPointHotSpot));
}

BOOL CImageList::Read(CArchive* pArchive)
{
    CArchiveStream stream(pArchive);
    HIMAGELIST hImageList = ImageList_Read(&stream);
    if (hImageList == nullptr)
        return FALSE;
    // Comes after the successful load, so a failed read keeps the current list. It must precede
    // Attach, which rejects an object that still holds a handle.
    DeleteImageList();
    return Attach(hImageList);
}

BOOL CImageList::Write(CArchive* pArchive)
{
    CArchiveStream stream(pArchive);
    return m_hImageList != nullptr && ImageList_Write(m_hImageList, &stream);
}
