// Horvane's document: one text model, to which the class library's new,
// open, save and modified questions are handed.
#pragma once

#include <KRXEdit.h>
#include <afxwin.h>

class CSdiDoc : public CDocument
{
    DECLARE_DYNCREATE(CSdiDoc)
public:
    KRXEdit* GetEdit() { return &m_edit; }

    BOOL IsModified() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // The model reads and writes its own files: nothing goes through an archive.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;

private:
    KRXEdit m_edit;
};
