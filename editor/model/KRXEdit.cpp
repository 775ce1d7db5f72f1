// The text model's life cycle, language binding and the routing of its
// notifications.
#include "KRXEdit.h"

#include "KRXEditBlockBuffer.h"
#include "KRXEditCommand.h"
#include "KRXEditCommandCast.h"
#include "KRXEditCompositeCommand.h"
#include "KRXEditFontInfo.h"
#include "KRXEditLangConfigManager.h"
#include "KRXEditMsg.h"
#include "editor_resource.h"

#include <DropFailure.h>

#include <algorithm>
#include <memory>

using skarven::foundation::DropFailure;
using skarven::foundation::IID_IObserver;

// The macro creates objects through the default constructor, which therefore has to stay callable
// without arguments.
IMPLEMENT_SERIAL(KRXEdit, CObject, 1)

KRXEdit::KRXEdit()
    : m_pDragSource(NULL), m_bWrapping(FALSE), m_pExecutingCommand(NULL), m_bUnicode(FALSE), m_nAlteredReasons(0),
      m_nOddUnicodeByte(-1),
      m_bColoring(TRUE), m_bMarkChangedLines(TRUE), m_pBuffer(NULL), m_pBlocks(NULL), m_bReadOnly(FALSE),
      m_bOverwrite(FALSE), m_nMaxLineLength(2048), m_nFirstStaleCommentLine(0), m_history(m_undoStack, m_redoStack),
      m_pFontInfo(NULL), m_pLangConfig(NULL), m_bEditNearLineStart(FALSE),
      m_pPreparedLineData(NULL), m_nHistorySteps(0), m_bEditKeptTags(FALSE), m_pTagTrace(NULL),
      m_wContinuationGroup(0), m_bHasContinuation(FALSE), m_nMarkingPass(0), m_nMarkingPasses(0)
{
}

KRXEdit::~KRXEdit()
{
    // Ends the observer link and gives back the reference, so a configuration that outlives the
    // model does not notify a destroyed object.
    SetLangConfig(NULL);
    m_colorCache.Clear();
    if (!m_itemData.IsEmpty())
        DeleteItemDataLines(0, m_itemData.GetLastLine());
    delete m_pBuffer;
    delete m_pFontInfo;
}

bool KRXEdit::QueryGuid(const GUID& iid, void** out)
{
    if (IsEqualGUID(iid, IID_IObserver)) {
        *out = static_cast<IObserver*>(this);
        // The cast before the conversion to void* matters: the caller must get the address of the
        // IObserver part, which can differ from that of the whole model.
        return true;
    }
    return MvcTransactionModel::QueryGuid(iid, out);
}

int KRXEdit::AddRef()
{
    // References are not counted: Release never deletes the model, so its lifetime rests with
    // whoever created it.
    return 1;
}

int KRXEdit::Release()
{
    return 1;
}

BOOL KRXEdit::IsModified()
{
    return m_history.IsModified();
}

BOOL KRXEdit::InitNewWithLanguage(const char* pszName)
{
    // The language is set before the text so that InitNew does not fall back to "Default". An
    // unknown name returns FALSE with the text and language unchanged.
    if (!SetLanguage(pszName))
        return FALSE;
    return InitNew();
}

BOOL KRXEdit::InitNew()
{
    if (!m_pLangConfig)
        SetLanguage("Default");
    NewText text(m_itemData.GetMaxChunkEntries());
    text.pBuffer.reset(CreateBuffer());
    // A null buffer is accepted: the model then has no lines, and the accessors further down
    // answer with their fallback values.
    if (text.pBuffer)
        text.pBuffer->Clear();
    PutNewText(text);
    return TRUE;
}

void KRXEdit::PutNewText(NewText& text)
{
    // Made ready before the new text takes the old one's place: when memory
    // runs out, the model keeps a text to edit, and the histories and the
    // saved mark that describe it.
    CreateFonts();
    ClearColorCache();
    // The old markers are told of with the old text in place.
    m_itemData.Swap(text.marks);
    // After the swap text.marks holds the old markers. A failure while they are deleted is kept
    // rather than thrown, so the change to the new text is still completed.
    std::exception_ptr failure = DeleteItemDataOf(text.marks);
    // Ownership passes to the model, which deletes the old buffer in SetBuffer.
    SetBuffer(text.pBuffer.release());
    ForgetColors();
    m_history.NewText();
    // Runs after the history was reset for the new text, as the reset would otherwise come after
    // the modified mark.
    if (text.bBroken)
        SetModified(TRUE);
    m_bReadOnly = FALSE;
    m_strAlteredFile = text.strAlteredFile;
    m_nAlteredReasons = text.nAlteredReasons;
    m_nOddUnicodeByte = text.nOddUnicodeByte;
    // The flag is only ever raised here; a new text without bUnicode leaves an earlier TRUE in
    // place.
    if (text.bUnicode)
        m_bUnicode = TRUE;
    try {
        KRXEditMsg message(EDITMSG_INIT_CONTROLLER);
        NotifyAll(static_cast<IObserver*>(this), &message);
        if (text.bBroken)
            NotifyAll(NULL, NULL);
    } catch (...) {
        // Only one exception can leave this method: when a notification throws, that one goes on
        // and the kept one is given up.
        DropFailure(&failure);
        throw;
    }
    // The kept failure is raised last, when the new text is in place and the observers have been
    // told.
    if (failure)
        std::rethrow_exception(failure);
}

IKRXEditLangConfig* KRXEdit::GetLangConfig()
{
    return m_pLangConfig;
}

void KRXEdit::SetLangConfig(IKRXEditLangConfig* pConfig)
{
    // Taking the new reference first keeps a configuration alive when it is set again. The old one
    // loses its observer before its reference, since the release may destroy it.
    if (pConfig)
        pConfig->AddRef();
    if (m_pLangConfig) {
        m_pLangConfig->RemoveObserver(static_cast<IObserver*>(this));
        m_pLangConfig->Release();
    }
    m_pLangConfig = pConfig;
    if (m_pLangConfig)
        m_pLangConfig->AddObserver(static_cast<IObserver*>(this));
    // The character table depends on the configuration and is read again even for null. Cached
    // colours and observers are left to the caller; SetLanguage handles both through OnUpdate.
    m_charTable.Read(m_pLangConfig);
}

BOOL KRXEdit::SetLanguage(const char* pszName)
{
    KRXEditLangConfig* pConfig = KRXEditLangConfigGet(pszName);
    if (!pConfig)
        return FALSE;
    SetLangConfig(pConfig);
    KRXEditMsg message(EDITMSG_REFRESH_COLORING);
    // Calling OnUpdate directly sends a language change down the same path as a refresh message
    // from the configuration: colours are dropped, fonts made again and observers told.
    OnUpdate(this, &message);
    return TRUE;
}

KRXEditFontInfo* KRXEdit::GetFontInfo()
{
    return m_pFontInfo;
}

void KRXEdit::SetFontInfo(KRXEditFontInfo* pInfo)
{
    // The model owns the font info and deletes the one it replaces. Setting the same pointer again
    // deletes nothing but still sends the update, so changes made inside the object take effect.
    if (pInfo != m_pFontInfo) {
        delete m_pFontInfo;
        m_pFontInfo = pInfo;
    }
    KRXEditMsg message(EDITMSG_FONT_UPDATE);
    OnUpdate(this, &message);
}

IKRXEditBuffer* KRXEdit::CreateBuffer()
{
    return new KRXEditBlockBuffer;
}

void KRXEdit::SetModified(BOOL bModified)
{
    m_history.SetModified(bModified);
}

BOOL KRXEdit::IsReadOnly()
{
    return m_bReadOnly;
}

void KRXEdit::SetReadOnly(BOOL bReadOnly)
{
    // The negations compare truth values, not numbers: going from 1 to 2 is TRUE both times and
    // sends no notification.
    const BOOL changed = !bReadOnly != !m_bReadOnly;
    m_bReadOnly = bReadOnly;
    if (changed)
        NotifyAll(NULL, NULL);
}

void KRXEdit::EnableColoring(BOOL bEnable)
{
    const BOOL changed = !bEnable != !m_bColoring;
    m_bColoring = bEnable;
    if (changed) {
        KRXEditMsg message(EDITMSG_REFRESH_COLORING);
        OnUpdate(this, &message);
    }
}

void KRXEdit::ClearColorCache()
{
    ForgetColors();
    m_charTable.Read(m_pLangConfig);
}

void KRXEdit::NotifyAll(IObserver* pSender, IMessage* pMessage)
{
    UpdateAllObservers(pSender, pMessage);
}

void KRXEdit::SetBuffer(IKRXEditBuffer* pBuffer)
{
    // The model owns its buffer, so pBuffer must not be the one already held. m_pBlocks is a
    // second view of the same object, null when it is another kind of buffer, and is not deleted
    // separately.
    delete m_pBuffer;
    m_pBuffer = pBuffer;
    m_pBlocks = dynamic_cast<KRXEditBlockBuffer*>(pBuffer);
}

void KRXEdit::OnUpdate(ISubject* pSubject, IMessage* pMessage)
{
    // Type 0 stands for an update without a message. The type is checked before each cast, and a
    // message that fits none of the branches goes on to the last one, which renews the fonts and
    // passes it along.
    const UINT type = pMessage ? pMessage->GetTypeID() : 0;
    KRXEditCommand* pCommand = type == EDITMSG_COMMAND ? KRXEditCommandCast<KRXEditCommand>(pMessage) : NULL;
    KRXEditCompositeCommand* pGroup =
        type == EDITMSG_COMPOSITE_COMMAND ? KRXEditCommandCast<KRXEditCompositeCommand>(pMessage) : NULL;
    if (type == EDITMSG_REFRESH_COLORING) {
        ClearColorCache();
        CreateFonts();
        // Without a buffer there is no text to colour again, so observers get a plain update
        // instead of the refresh message.
        NotifyAll(static_cast<IObserver*>(this), m_pBuffer ? pMessage : NULL);
    } else if (pCommand) {
        OnEditCommand(pCommand);
    } else if (pGroup) {
        // The group is not passed on whole; it is given this model as the observer for its
        // commands.
        pGroup->ForEachCommand(pSubject, static_cast<IObserver*>(this));
    } else {
        CreateFonts();
        NotifyAll(static_cast<IObserver*>(this), pMessage);
    }
}

void KRXEdit::OnEditCommand(KRXEditCommand* pCommand)
{
    // Both members hold for one command only. They are taken and cleared before the early return
    // below, so an empty edit cannot leave them behind for the next command.
    const BOOL bKeptTags = m_bEditKeptTags;
    m_bEditKeptTags = FALSE;
    LineDataChange* pPrepared = m_pPreparedLineData;
    m_pPreparedLineData = NULL;
    const KRXEditLineColPair range = pCommand->Normalize();
    const KRXEditLineCol& s = range.start;
    const KRXEditLineCol& e = range.end;
    if (s == e) {
        NotifyChange(pCommand);
        return;
    }
    LineDataChange own;
    // Line data prepared before the edit is used when there is some; otherwise it is worked out
    // now, from the command's range and direction, before being committed.
    if (!pPrepared) {
        PrepareEditLineData(range, pCommand->m_bLastWasInsert, &own);
        pPrepared = &own;
    }
    CommitLineData(*pPrepared);
    if (pCommand->m_bLastWasInsert) {
        if (m_bMarkChangedLines)
            NotifyMarkedLines(e.line - s.line + 1);
    } else {
        // The changed mark stays on the line that changed, after the
        // markers have moved with the text.
        KRXEditMsg message(EDITMSG_INVALIDATE_GUTTER);
        NotifyChange(&message);
    }
    if (bKeptTags)
        MoveStaleCommentLine(range, pCommand->m_bLastWasInsert);
    else
        m_nFirstStaleCommentLine = std::min(m_nFirstStaleCommentLine, s.line);
    // The command goes out last, so observers that respond to it find markers and comment state
    // already matching the text.
    NotifyChange(pCommand);
}

void KRXEdit::Serialize(CArchive& ar)
{
    // Text comes before language, for storing and loading alike; the archive depends on this
    // order.
    SerializeText(ar);
    SerializeLanguage(ar);
}

int KRXEdit::GetLineCount()
{
    return m_pBuffer ? m_pBuffer->GetLineCount() : 0;
}

int KRXEdit::GetRawLineLength(int nLine)
{
    return m_pBuffer ? m_pBuffer->GetRawLineLength(nLine) : -1;
}

int KRXEdit::PositionToOffset(int nLine, int nColumn)
{
    return m_pBuffer ? m_pBuffer->PositionToOffset(nLine, nColumn) : -1;
}

BOOL KRXEdit::OffsetToPosition(int nOffset, int* pLine, int* pColumn)
{
    return m_pBuffer ? m_pBuffer->OffsetToPosition(nOffset, pLine, pColumn) : FALSE;
}

KRXEditLineCol KRXEdit::GetEndPosition()
{
    const int last = GetLastLine();
    return KRXEditLineCol(last, last >= 0 ? GetRawLineLength(last) : 0);
}

CString KRXEdit::GetAllText()
{
    CString text;
    const KRXEditLineCol end = GetEndPosition();
    if (end.line >= 0)
        GetText(&text, 0, 0, end.line, end.column);
    return text;
}

CString KRXEdit::GetLanguageName()
{
    return m_pLangConfig ? m_pLangConfig->GetName() : CString();
}

CString KRXEdit::GetTerminatorString()
{
    return CString(m_pBuffer ? m_pBuffer->GetTerminator1() : '\n');
}

CString KRXEdit::GetTerminator2String()
{
    const char ch = m_pBuffer ? m_pBuffer->GetTerminator2() : '\r';
    // A zero character means there is no second terminator and gives an empty string. Without a
    // buffer the pair falls back to '\n' and '\r'.
    return ch ? CString(ch) : CString();
}

int KRXEdit::GetTabSize()
{
    // A configured size of 0 or less is raised to 1, and without a configuration the size is 4.
    return std::max(1, m_pLangConfig ? m_pLangConfig->GetTabSize() : 4);
}

int KRXEdit::Find(int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol,
                  const char* pszText, BOOL bDown, BOOL bWrap, BOOL bMatchCase, BOOL bWholeWord,
                  BOOL bRegExp, int nStopLine, int nStopCol)
{
    // Without a buffer the result is 0 and the found position is not written, so callers must look
    // at the result first.
    if (!m_pBuffer)
        return 0;
    return m_pBuffer->Find(nStartLine, nStartCol, pFoundLine, pFoundCol, pszText, bDown, bWrap,
                           bMatchCase, bWholeWord, bRegExp, nStopLine, nStopCol);
}

int KRXEdit::FindRegExp(KRXEditRegExpSearch& search, int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol,
                        BOOL bDown, BOOL bWrap, int nStopLine, int nStopCol)
{
    if (!m_pBuffer)
        return 0;
    return m_pBuffer->FindRegExp(search, nStartLine, nStartCol, pFoundLine, pFoundCol, bDown, bWrap, nStopLine,
                                 nStopCol);
}

int KRXEdit::FindEach(int nFrom, int nTo, const char* pszText, BOOL bMatchCase, BOOL bWholeWord, int nMost,
                      std::vector<int>* pFound)
{
    // As with the other searches, a missing buffer gives 0 and leaves pFound as it was; it is not
    // emptied here.
    return m_pBuffer ? m_pBuffer->FindEach(nFrom, nTo, pszText, bMatchCase, bWholeWord, nMost, pFound) : 0;
}
