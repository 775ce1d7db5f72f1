// Makes the edits of one scope a single undo step: opens a command group on
// the model unless one is already open, and closes it at the end of the
// scope only when it opened it.
#pragma once

#include "KRXEdit.h"

class KRXEditGroupScope
{
public:
    explicit KRXEditGroupScope(KRXEdit* pModel) : m_pModel(pModel), m_bOpened(!pModel->IsGroupOpen())
    {
        if (m_bOpened)
            m_pModel->BeginGroup(1);
    }
    ~KRXEditGroupScope()
    {
        if (m_bOpened)
            m_pModel->BeginGroup(0);
    }
    KRXEditGroupScope(const KRXEditGroupScope&) = delete;
    KRXEditGroupScope& operator=(const KRXEditGroupScope&) = delete;

private:
    KRXEdit* m_pModel;
    BOOL m_bOpened;
};
