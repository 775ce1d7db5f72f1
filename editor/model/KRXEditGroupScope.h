// Makes the edits of one scope a single undo step: opens a command group on
// the model unless one is already open, and closes it at the end of the
// scope only when it opened it. A scope that an exception ends (memory ran
// out half-way) takes its edits back instead: the text is as it was.
#pragma once

#include "KRXEdit.h"

#include <exception>

class KRXEditGroupScope
{
public:
    explicit KRXEditGroupScope(KRXEdit* pModel)
        : m_pModel(pModel), m_bOpened(!pModel->IsGroupOpen()), m_nUncaught(std::uncaught_exceptions())
    {
        if (m_bOpened)
            m_pModel->BeginGroup(1);
    }
    ~KRXEditGroupScope()
    {
        if (!m_bOpened)
            return;
        if (std::uncaught_exceptions() > m_nUncaught)
            m_pModel->TakeBackGroup();
        else
            m_pModel->BeginGroup(0);
    }
    KRXEditGroupScope(const KRXEditGroupScope&) = delete;
    KRXEditGroupScope& operator=(const KRXEditGroupScope&) = delete;

private:
    KRXEdit* m_pModel;
    BOOL m_bOpened;
    const int m_nUncaught;
};
