/*
 * Lets the user edit the editor's font and colour groups on private copies. SetConfig takes the
 * font and copies the groups before the dialog is shown, the handlers change only the copies, and
 * Apply writes them into a configuration. ExchangeGroup is the centre: it moves colours between
 * the controls and the selected copy, and makes automatic colours follow the text group or the
 * system. The font lives in m_font, whose height is in pixels and is converted to points for the
 * labels and the configuration.
 */
#include "KRXEditFontSizeDlg.h"

#include "KRXEditDialogIds.h"

#include <ColorWell.h>

namespace {

// Screen fonts of fixed pitch that exist, no vertical fonts.
const DWORD DefaultFontDialogFlags = CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST | CF_NOVERTFONTS;

const char SampleText[] = "AaBbCcXxYyZz";

int ScreenPixelsPerInchY()
{
    HDC hDC = ::GetDC(NULL);
    const int pixels = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(NULL, hDC);
    return pixels;
}

// Fills an existing group in place instead of replacing it, so pointers such as m_pText and
// m_pTextSelection stay valid after a reset.
void CopyGroup(KRXEditColorInfo* pTarget, const KRXEditColorInfo& source)
{
    pTarget->m_foreground = source.m_foreground;
    pTarget->m_background = source.m_background;
    pTarget->m_foreAutomatic = source.m_foreAutomatic;
    pTarget->m_backAutomatic = source.m_backAutomatic;
    pTarget->m_reserved = source.m_reserved;
    pTarget->m_displayName = source.m_displayName;
    pTarget->m_configurable = source.m_configurable;
}

// An automatic colour follows its model.
void Follow(int nAutomatic, COLORREF* pColor, COLORREF model)
{
    if (nAutomatic)
        *pColor = model;
}

} // namespace

BEGIN_MESSAGE_MAP(KRXEditFontSizeDlg, CDialog)
    ON_BN_CLICKED(IDC_KRXFONT_FORE_AUTOMATIC, &KRXEditFontSizeDlg::OnAutomatic)
    ON_BN_CLICKED(IDC_KRXFONT_BACK_AUTOMATIC, &KRXEditFontSizeDlg::OnAutomatic)
    ON_LBN_SELCHANGE(IDC_KRXFONT_GROUPS, &KRXEditFontSizeDlg::OnGroupChange)
    ON_MESSAGE(WM_KRX_COLORSELECTED, &KRXEditFontSizeDlg::OnColorSelected)
    ON_BN_CLICKED(IDC_KRXFONT_RESET_ALL, &KRXEditFontSizeDlg::OnResetAll)
    ON_BN_CLICKED(IDC_KRXFONT_CHOOSE_FONT, &KRXEditFontSizeDlg::OnChooseFont)
    ON_WM_PAINT()
END_MESSAGE_MAP()

KRXEditFontSizeDlg::KRXEditFontSizeDlg(CWnd* pParent)
    : CDialog(IDD_KRXEDIT_FONT_COLOR, pParent),
      m_font(),
      m_pConfig(NULL),
      m_dwFontDialogFlags(DefaultFontDialogFlags),
      m_pText(NULL),
      m_pTextSelection(NULL),
      m_foreColor(RGB(0, 0, 0)),
      m_backColor(RGB(255, 255, 255))
{
}

KRXEditFontSizeDlg::~KRXEditFontSizeDlg()
{
    FreeGroups();
    if (m_pConfig != NULL)
        m_pConfig->Release();
}

void KRXEditFontSizeDlg::FreeGroups()
{
    for (INT_PTR i = 0; i < m_groups.GetSize(); ++i)
        delete m_groups[i];
    m_groups.RemoveAll();
    m_pText = NULL;
    m_pTextSelection = NULL;
}

void KRXEditFontSizeDlg::TakeFontFromConfig()
{
    const CString face = m_pConfig->GetFontFace();
    lstrcpynA(m_font.lfFaceName, face, LF_FACESIZE);
    // A negative lfHeight asks for the character height without internal leading. At 96 pixels per
    // inch, 10 points give 10 * 96 / 72, rounded to 13 and stored as -13; GetPointSize turns 13
    // back into 9.75, rounded to 10.
    m_font.lfHeight = -::MulDiv(m_pConfig->GetFontSize(), ScreenPixelsPerInchY(), 72);
    m_font.lfItalic = static_cast<BYTE>(m_pConfig->GetItalic());
    m_font.lfWeight = m_pConfig->GetBold() ? FW_BOLD : FW_NORMAL;
}

// Works once: a second call, or a NULL config, changes nothing. The reference taken here is given
// back in the destructor.
void KRXEditFontSizeDlg::SetConfig(IKRXEditLangConfig* config, const LOGFONT* font)
{
    if (m_pConfig != NULL || m_groups.GetSize() > 0 || config == NULL)
        return;
    config->AddRef();
    m_pConfig = config;
    if (font != NULL)
        m_font = *font;
    // Comes after the copy of font, so face, height, italic and weight come from the configuration
    // and the other fields, such as the character set, from font.
    TakeFontFromConfig();
    const int count = config->GetColorGroupCount();
    INT_PTR textIndex = -1;
    INT_PTR selectionIndex = -1;
    for (int i = 0; i < count; ++i) {
        KRXEditColorInfo* group = config->GetColorGroup(i);
        if (group == NULL)
            continue;
        KRXEditColorInfo* copy = new KRXEditColorInfo;
        CopyGroup(copy, *group);
        const INT_PTR index = m_groups.Add(copy);
        if (i == config->GetFixedGroupIndex(IKRXEditLangConfig::FixedText))
            textIndex = index;
        if (i == config->GetFixedGroupIndex(IKRXEditLangConfig::FixedTextSelection))
            selectionIndex = index;
    }
    m_pText = textIndex >= 0 ? m_groups[textIndex] : NULL;
    m_pTextSelection = selectionIndex >= 0 ? m_groups[selectionIndex] : NULL;
}

// Nothing edited reaches a configuration until the caller makes this call, so skipping it discards
// the changes.
void KRXEditFontSizeDlg::Apply(IKRXEditLangConfig* config)
{
    config->SetFontFace(m_font.lfFaceName);
    config->SetFontSize(GetPointSize());
    config->SetItalic(m_font.lfItalic);
    config->SetBold(m_font.lfWeight == FW_BOLD ? 1 : 0);
    const int count = config->GetColorGroupCount();
    for (INT_PTR i = 0; i < m_groups.GetSize() && i < count; ++i) {
        if (KRXEditColorInfo* group = config->GetColorGroup(static_cast<int>(i)))
            CopyGroup(group, *m_groups[i]);
    }
}

int KRXEditFontSizeDlg::GetPointSize()
{
    return ::MulDiv(abs(m_font.lfHeight), 72, ScreenPixelsPerInchY());
}

void KRXEditFontSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KRXFONT_FORE_AUTOMATIC, m_foreAutomatic);
    DDX_Control(pDX, IDC_KRXFONT_BACK_AUTOMATIC, m_backAutomatic);
    DDX_Control(pDX, IDC_KRXFONT_RESET_ALL, m_resetAll);
    DDX_Control(pDX, IDC_KRXFONT_SAMPLE, m_sampleFrame);
    DDX_Control(pDX, IDC_KRXFONT_GROUPS, m_groupList);
    DDX_Control(pDX, IDC_KRXFONT_CHOOSE_FONT, m_chooseFont);
    DDX_LBString(pDX, IDC_KRXFONT_GROUPS, m_strGroup);
}

BOOL KRXEditFontSizeDlg::OnInitDialog()
{
    if (m_pConfig == NULL)
        return FALSE;
    CDialog::OnInitDialog();
    for (INT_PTR i = 0; i < m_groups.GetSize(); ++i) {
        // Groups that cannot be configured stay out of the list but remain in m_groups, where
        // their automatic colours still follow the text group.
        if (!m_groups[i]->m_configurable)
            continue;
        const int item = m_groupList.AddString(m_groups[i]->m_displayName);
        if (item == LB_ERR || item == LB_ERRSPACE)
            continue;
        // The row number is no index into m_groups once a group has been left out: if group 0 is
        // not configurable, the row for group 1 still carries 1.
        m_groupList.SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    m_foreWell.SubclassDlgItem(IDC_KRXFONT_FORE_WELL, this);
    m_backWell.SubclassDlgItem(IDC_KRXFONT_BACK_WELL, this);
    for (skarven::foundation::KRXWellButton* well : {&m_foreWell, &m_backWell}) {
        well->SetOtherButton(FALSE);
        well->SetUsePalette(FALSE);
    }
    if (m_groupList.GetCount() > 0)
        m_groupList.SetCurSel(0);
    ExchangeGroup(FALSE);
    UpdateFontLabels();
    return TRUE;
}

KRXEditColorInfo* KRXEditFontSizeDlg::GetSelectedGroup()
{
    const int selection = m_groupList.GetCurSel();
    if (selection == LB_ERR)
        return NULL;
    const DWORD_PTR index = m_groupList.GetItemData(selection);
    // Also catches LB_ERR from GetItemData, which as an unsigned value is larger than any index.
    if (index >= static_cast<DWORD_PTR>(m_groups.GetSize()))
        return NULL;
    return m_groups[static_cast<INT_PTR>(index)];
}

// TRUE stores the controls in the selected group, works out the automatic colours, then calls
// itself with FALSE to show the result; FALSE only loads the controls. With no group selected the
// colour controls are disabled.
void KRXEditFontSizeDlg::ExchangeGroup(BOOL bSave)
{
    KRXEditColorInfo* group = GetSelectedGroup();
    if (group == NULL) {
        for (CWnd* control : {static_cast<CWnd*>(&m_foreWell), static_cast<CWnd*>(&m_backWell),
                              static_cast<CWnd*>(&m_foreAutomatic), static_cast<CWnd*>(&m_backAutomatic)})
            control->EnableWindow(FALSE);
        return;
    }
    if (bSave) {
        group->m_foreAutomatic = m_foreAutomatic.GetCheck() == BST_CHECKED;
        group->m_backAutomatic = m_backAutomatic.GetCheck() == BST_CHECKED;
        if (!group->m_foreAutomatic)
            group->m_foreground = m_foreColor;
        if (!group->m_backAutomatic)
            group->m_background = m_backColor;
        KRXEditColorInfo* text = m_pText;
        KRXEditColorInfo* selection = m_pTextSelection;
        // A change to the text group spreads: its automatic colours come from the system, then the
        // automatic colours of the other groups are taken from it.
        if (group == text) {
            Follow(group->m_foreAutomatic, &group->m_foreground, ::GetSysColor(COLOR_WINDOWTEXT));
            Follow(group->m_backAutomatic, &group->m_background, ::GetSysColor(COLOR_WINDOW));
            for (INT_PTR i = 0; i < m_groups.GetSize(); ++i) {
                KRXEditColorInfo* other = m_groups[i];
                if (other == text || other == selection)
                    continue;
                Follow(other->m_foreAutomatic, &other->m_foreground, text->m_foreground);
                Follow(other->m_backAutomatic, &other->m_background, text->m_background);
            }
            // The selection swaps the text colours: black text on white gives an automatic
            // selection of white on black.
            if (selection != NULL) {
                Follow(selection->m_foreAutomatic, &selection->m_foreground, text->m_background);
                Follow(selection->m_backAutomatic, &selection->m_background, text->m_foreground);
            }
        } else if (text != NULL && group == selection) {
            Follow(group->m_foreAutomatic, &group->m_foreground, text->m_background);
            Follow(group->m_backAutomatic, &group->m_background, text->m_foreground);
        } else if (text != NULL) {
            Follow(group->m_foreAutomatic, &group->m_foreground, text->m_foreground);
            Follow(group->m_backAutomatic, &group->m_background, text->m_background);
        }
        ExchangeGroup(FALSE);
        DrawSample();
        return;
    }
    m_foreWell.EnableWindow(!group->m_foreAutomatic);
    m_backWell.EnableWindow(!group->m_backAutomatic);
    if (!group->m_foreAutomatic && m_foreWell.GetColor() != group->m_foreground)
        m_foreWell.SetColor(group->m_foreground);
    if (!group->m_backAutomatic && m_backWell.GetColor() != group->m_background)
        m_backWell.SetColor(group->m_background);
    // Kept equal to the group shown, because a save writes both colours: choosing only a new
    // background would otherwise store the previous group's foreground here.
    m_foreColor = group->m_foreground;
    m_backColor = group->m_background;
    m_foreAutomatic.EnableWindow(TRUE);
    m_backAutomatic.EnableWindow(TRUE);
    m_foreAutomatic.SetCheck(group->m_foreAutomatic ? BST_CHECKED : BST_UNCHECKED);
    m_backAutomatic.SetCheck(group->m_backAutomatic ? BST_CHECKED : BST_UNCHECKED);
    DrawSample();
}

void KRXEditFontSizeDlg::DrawSample()
{
    if (m_sampleFrame.GetSafeHwnd() == NULL)
        return;
    KRXEditColorInfo* group = GetSelectedGroup();
    const COLORREF foreground = group != NULL ? group->m_foreground : RGB(0, 0, 0);
    const COLORREF background = group != NULL ? group->m_background : RGB(255, 255, 255);

    RECT box;
    m_sampleFrame.GetClientRect(&box);
    // In a client area of 100 by 60 the box runs from (5, 15) to (95, 55) and the text area inside
    // it from (7, 17) to (93, 53).
    box.left += 5;
    box.right -= 5;
    box.bottom -= 5;
    box.top += 15;
    RECT inner = box;
    ::InflateRect(&inner, -2, -2);

    CDC* pDC = m_sampleFrame.GetDC();
    if (pDC == NULL)
        return;
    const int saved = pDC->SaveDC();
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(background);
    CFont font;
    font.CreateFontIndirect(&m_font);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);
    pDC->Rectangle(&box);
    pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(foreground);
    // Keeps a large font from painting over the border of the box.
    pDC->IntersectClipRect(&inner);
    pDC->DrawText(SampleText, -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Every object goes out again and the clipping with them.
    pDC->RestoreDC(saved);
    m_sampleFrame.ReleaseDC(pDC);
}

void KRXEditFontSizeDlg::UpdateFontLabels()
{
    SetDlgItemText(IDC_KRXFONT_FACE, m_font.lfFaceName);
    CString size;
    size.Format("%d pt", GetPointSize());
    SetDlgItemText(IDC_KRXFONT_SIZE, size);
}

// No save is needed for the group being left, since a change of colour or check box is stored as
// soon as it is made.
void KRXEditFontSizeDlg::OnGroupChange()
{
    ExchangeGroup(FALSE);
    DrawSample();
}

// Unticking a box keeps the colour that was being followed, because m_foreColor and m_backColor
// still hold it.
void KRXEditFontSizeDlg::OnAutomatic()
{
    ExchangeGroup(TRUE);
}

// wParam names the well and lParam carries the colour. It goes into the member first because
// ExchangeGroup saves from the members, not from the wells.
LRESULT KRXEditFontSizeDlg::OnColorSelected(WPARAM wParam, LPARAM lParam)
{
    if (wParam == IDC_KRXFONT_FORE_WELL)
        m_foreColor = static_cast<COLORREF>(lParam);
    else if (wParam == IDC_KRXFONT_BACK_WELL)
        m_backColor = static_cast<COLORREF>(lParam);
    ExchangeGroup(TRUE);
    return 0;
}

void KRXEditFontSizeDlg::OnChooseFont()
{
    // CF_ENABLETEMPLATE makes the common dialog use the template given by hInstance and
    // lpTemplateName, so both must be set before DoModal.
    DWORD flags = m_dwFontDialogFlags | CF_ENABLETEMPLATE;
    if (m_font.lfCharSet != 0)
        flags |= CF_SELECTSCRIPT;
    CFontDialog dialog(&m_font, flags, NULL, this);
    dialog.m_cf.hInstance = AfxGetResourceHandle();
    dialog.m_cf.lpTemplateName = MAKEINTRESOURCEA(IDD_KRXEDIT_FONT);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&m_font);
    UpdateFontLabels();
    DrawSample();
}

void KRXEditFontSizeDlg::OnResetAll()
{
    if (m_pConfig == NULL)
        return;
    // Goes back to what the configuration holds now, not to built-in defaults. The character set
    // and the other remaining font fields keep their values.
    TakeFontFromConfig();
    const int count = m_pConfig->GetColorGroupCount();
    for (INT_PTR i = 0; i < m_groups.GetSize() && i < count; ++i) {
        if (KRXEditColorInfo* group = m_pConfig->GetColorGroup(static_cast<int>(i)))
            CopyGroup(m_groups[i], *group);
    }
    if (m_groupList.GetCount() > 0)
        m_groupList.SetCurSel(0);
    ExchangeGroup(FALSE);
    UpdateFontLabels();
    DrawSample();
}

// The sample is drawn straight onto the frame control and not stored, so it has to be drawn again
// on each paint. CPaintDC validates the dialog's update region; without it WM_PAINT would keep
// coming.
void KRXEditFontSizeDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawSample();
}
