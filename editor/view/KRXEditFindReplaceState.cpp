/*
 * Keeps one set of search settings for the process: the first request builds it, and later
 * requests return the same object.
 */
#include "KRXEditFindReplaceState.h"

#include "KRXEditRegExp.h"

#include <memory>

namespace {

// Probes with a temporary object, so only the yes or no answer outlives the call.
BOOL CanCreateRegExp()
{
    KRXEditRegExp regExp;
    return regExp.Create();
}

} // namespace

// The 10 given to each list is its allocation block size, not a limit on entries.
_KRX_FIND_REPLACE_STATE::_KRX_FIND_REPLACE_STATE()
    : m_pDialog(NULL),
      m_bFindOnly(TRUE),
      m_findHistory(10),
      m_replaceHistory(10),
      m_bMatchCase(FALSE),
      m_bDown(TRUE),
      m_bWholeWord(FALSE),
      m_bInSelection(FALSE),
      m_bRegExp(FALSE),
      m_bRegExpAvailable(CanCreateRegExp()),
      m_pDialogOwner(NULL)
{
}

_KRX_FIND_REPLACE_STATE* KRXEditGetFindReplaceState()
{
    static std::unique_ptr<_KRX_FIND_REPLACE_STATE> s_state;
    if (!s_state)
        s_state.reset(new _KRX_FIND_REPLACE_STATE);
    return s_state.get();
}
