#include "CodeView.h"

#include "DemoData.h"

IMPLEMENT_DYNCREATE(CCodeView, KRXEditView)

CCodeView::CCodeView()
{
    m_edit.InitNewWithLanguage("C");
}

CCodeView::~CCodeView()
{
    // The model is a member and goes before the viewport's own clean-up,
    // which would otherwise leave the observers of a model already gone.
    if (GetModel() != nullptr) {
        GetModel()->RemoveObserver(static_cast<skarven::foundation::IObserver*>(this));
        SetModel(nullptr);
    }
}

KRXEdit* CCodeView::GetEdit()
{
    return &m_edit;
}

void CCodeView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (lHint == (LPARAM)TVN_SELCHANGED) {
        LoadCode(static_cast<DemoData*>(pHint)->m_strCodePath);
        lHint = 0;
    }
    KRXEditView::OnUpdate(pSender, lHint, pHint);
}

void CCodeView::OnDraw(CDC*) {}

void CCodeView::LoadCode(LPCTSTR lpszPath)
{
    m_edit.SetLanguage("C");
    m_edit.InitNew();
    m_edit.Open(lpszPath);
}
