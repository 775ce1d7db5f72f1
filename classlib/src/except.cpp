/*
 * Carries errors as exceptions thrown by pointer and turns them into text from the string
 * resources. Simple exceptions hold a resource ID and are thrown as one static object per kind;
 * file and archive exceptions hold a cause and a file name and are created anew for each throw.
 * System and errno codes are first reduced to a CFileException cause, which also selects the
 * message. Whoever catches one must finish with Delete, which knows from m_bAutoDelete whether the
 * object may be freed.
 */
#include "afx_except.h"

#include "afxres.h"

#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// nMaxError is the buffer size including the terminator: a text of 10 characters with nMaxError 8
// copies 7 and puts the zero at index 7. A shortened text still returns TRUE; FALSE means there
// was no buffer or no text.
BOOL CopyMessage(const CString& text, LPSTR lpszError, UINT nMaxError)
{
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    size_t n = (size_t)text.GetLength();
    if (n >= nMaxError)
        n = nMaxError - 1;
    std::memcpy(lpszError, (LPCSTR)text, n);
    lpszError[n] = '\0';
    return !text.IsEmpty();
}

// The resource message nID with %1 replaced by the file name.
BOOL FormatFileMessage(UINT nID, const CString& fileName, LPSTR lpszError, UINT nMaxError)
{
    CString name = fileName;
    if (name.IsEmpty())
        name.LoadString(AFX_IDS_UNNAMED_FILE);
    CString text;
    AfxFormatString1(text, nID, name);
    return CopyMessage(text, lpszError, nMaxError);
}

} // namespace

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

void CException::Delete()
{
    // A static or stack object is built with the flag off, so a handler can call Delete on
    // whatever it caught without knowing where it lives.
    if (m_bAutoDelete > 0)
        delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError > 0)
        *lpszError = '\0';
    // The base class has no text. FALSE tells callers such as ReportError to use their own
    // default, and the buffer is left as an empty string.
    return FALSE;
}

CSimpleException::CSimpleException(BOOL bAutoDelete, UINT nResourceID)
    : CException(bAutoDelete), m_nResourceID(nResourceID)
{
}

BOOL CSimpleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    CString text;
    text.LoadString(m_nResourceID);
    // A resource that yields no text makes this return FALSE, so the caller's default message is
    // used.
    return CopyMessage(text, lpszError, nMaxError);
}

CMemoryException::CMemoryException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, AFX_IDS_MEMORY_EXCEPTION)
{
}

CInvalidArgException::CInvalidArgException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, AFX_IDS_INVALID_ARG_EXCEPTION)
{
}

CNotSupportedException::CNotSupportedException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, AFX_IDS_NOT_SUPPORTED_EXCEPTION)
{
}

CResourceException::CResourceException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, AFX_IDS_RESOURCE_EXCEPTION)
{
}

CUserException::CUserException(BOOL bAutoDelete)
    : CSimpleException(bAutoDelete, AFX_IDS_USER_EXCEPTION)
{
}

CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

void CFileException::Clear()
{
    m_cause = none;
    m_lOsError = -1;
    m_strFileName.Empty();
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = AFX_IDP_FILE_NONE + (UINT)m_cause;
    // A cause outside the enum would pick an unrelated string, so it is shown as genericException.
    // The message IDs must follow the order of the enum, since the ID is the base plus the cause.
    int cause = m_cause >= none && m_cause <= endOfFile ? m_cause : genericException;
    return FormatFileMessage(AFX_IDP_FILE_NONE + (UINT)cause, m_strFileName, lpszError, nMaxError);
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    // Many system codes share one cause: ERROR_FILE_EXISTS and ERROR_WRITE_PROTECT both become
    // accessDenied. The mapping cannot be reversed, which is why the exception keeps the original
    // code in m_lOsError as well.
    switch (lOsError) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
    case ERROR_DISK_CHANGE:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_SAME_DEVICE:
    case ERROR_WRONG_DISK:
    case ERROR_DUP_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_DIR_NOT_ROOT:
    case ERROR_LABEL_TOO_LONG:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_SHARING_BUFFER_EXCEEDED:
    case ERROR_NO_MORE_SEARCH_HANDLES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_ACCESS:
    case ERROR_WRITE_PROTECT:
    case ERROR_WRITE_FAULT:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE:
    case ERROR_INVALID_PASSWORD:
    case ERROR_BUSY:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_BAD_FORMAT:
    case ERROR_NOT_DOS_DISK:
    case ERROR_INVALID_TARGET_HANDLE:
    case ERROR_BAD_EXE_FORMAT:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DIR_NOT_EMPTY:
        return removeCurrentDir;
    case ERROR_NO_SPOOL_SPACE:
        return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_BAD_LENGTH:
    case ERROR_READ_FAULT:
        return badSeek;
    case ERROR_BAD_UNIT:
    case ERROR_NOT_READY:
    case ERROR_BAD_COMMAND:
    case ERROR_CRC:
    case ERROR_NET_WRITE_FAULT:
    case ERROR_ADAP_HDW_ERR:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_OPERATION_ABORTED:
    case ERROR_IO_INCOMPLETE:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED:
    case ERROR_DRIVE_LOCKED:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        // Any code without a case of its own ends here; a new case is needed only where callers
        // should tell it apart.
        return genericException;
    }
}

int PASCAL CFileException::ErrnoToException(int nErrno)
{
    // The errno counterpart, kept in line with the table above: EEXIST gives accessDenied just as
    // ERROR_FILE_EXISTS does. There is no case for 0, so it comes out as genericException; call
    // this only after a failure.
    switch (nErrno) {
    case ENOENT:
        return fileNotFound;
    case EMFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EEXIST:
    case EROFS:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EINVAL:
    case ENAMETOOLONG:
    case ENOTDIR:
        return badPath;
    case ENOSPC:
        return diskFull;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName)
{
    // The code is a parameter because GetLastError has to be read straight after the failing call,
    // before other work can overwrite it. This throws for NO_ERROR too, with cause `none`, so the
    // caller must have seen a failure.
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCSTR lpszFileName)
{
    // Here m_lOsError holds the errno value, not a Windows code; m_cause is the field that means
    // the same for both sources.
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

CArchiveException::CArchiveException(int cause, LPCSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = AFX_IDP_ARCH_NONE + (UINT)m_cause;
    // Same rule as for files: the text ID is the base plus the cause, and values past badSchema
    // fall back to genericException.
    int cause = m_cause >= none && m_cause <= badSchema ? m_cause : genericException;
    return FormatFileMessage(AFX_IDP_ARCH_NONE + (UINT)cause, m_strFileName, lpszError, nMaxError);
}

void AFXAPI AfxThrowMemoryException()
{
    // Nothing is allocated with `new` here, since memory may be what has run out. FALSE keeps
    // Delete from freeing the static object, which is shared by all throws of this kind; handlers
    // should not store anything in it. The other simple exceptions below work the same way.
    static CMemoryException simple(FALSE);
    throw &simple;
}

void AFXAPI AfxThrowInvalidArgException()
{
    static CInvalidArgException simple(FALSE);
    throw &simple;
}

void AFXAPI AfxThrowNotSupportedException()
{
    static CNotSupportedException simple(FALSE);
    throw &simple;
}

void AFXAPI AfxThrowResourceException()
{
    static CResourceException simple(FALSE);
    throw &simple;
}

void AFXAPI AfxThrowUserException()
{
    // Means that the user has already been informed; CDocument::ReportSaveLoadException stays
    // silent when it sees one.
    static CUserException simple(FALSE);
    throw &simple;
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
{
    // Each throw needs its own cause, code and name, so a shared static object would not do. The
    // handler owns the object and releases it through Delete.
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName)
{
    // Owned by the handler in the same way as a file exception.
    throw new CArchiveException(cause, lpszArchiveName);
}
