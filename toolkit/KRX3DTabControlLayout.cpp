/*
 * Works out how much of each label shows and where each tab's rectangle lies. RecalcLayout
 * measures the full labels, lets ShortenLabels cut them or simply decides whether labels show,
 * places the tabs one after another and lastly enlarges the active one. The results stay in the
 * tabs' m_strLabel and m_rect and in m_bLabelsShown, which the painting code reads.
 * SetShortenLabels only resets the labels, so a layout has to follow it.
 */
#include "KRX3DTabControl.h"

namespace {

constexpr char kEllipsis[] = "...";
constexpr int kEllipsisLength = 3;
// Space a tab keeps before and after its label, and before it with an icon.
constexpr int kTabPadding = 6;
constexpr int kIconPadding = 25;
constexpr int kIconSpace = 19;
// Space the row keeps besides its tabs.
constexpr int kRowMargin = 12;

// The first nBytes bytes of text, less a lead byte the cut would strand.
CString KeepBytes(const CString& text, int nBytes)
{
    // The limit can fall inside a double-byte character: with one after "AB" and nBytes 3, the
    // result is "AB".
    if (nBytes <= 0)
        return CString();
    LPCSTR lpszStart = text;
    LPCSTR lpszEnd = lpszStart;
    while (*lpszEnd != '\0') {
        LPCSTR lpszNext = ::CharNextA(lpszEnd);
        if (lpszNext - lpszStart > nBytes)
            break;
        lpszEnd = lpszNext;
    }
    return text.Left((int)(lpszEnd - lpszStart));
}

// The text without its last character.
CString DropLastCharacter(const CString& text)
{
    // CharPrevA stops at the start of the text, so an empty text stays empty.
    LPCSTR lpszStart = text;
    return text.Left((int)(::CharPrevA(lpszStart, lpszStart + text.GetLength()) - lpszStart));
}

// Labels under three bytes and a bare "..." have nothing to gain from an ellipsis. The cutting
// loop in ShortenLabels ends once no tab passes this test.
BOOL CanShorten(const KRX3DTab* pTab)
{
    return pTab->m_strLabel.GetLength() >= kEllipsisLength && pTab->m_strLabel != kEllipsis;
}

} // namespace

// Measures in the active font whichever tab is asked for, so a change of active tab does not alter
// the lengths.
int KRX3DTabControl::MeasureLabel(int nIndex, BOOL bFull)
{
    KRX3DTab* pTab = GetTab(nIndex);
    if (pTab == nullptr)
        return 0;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&m_fonts[stateActive]);
    const int nExtent = dc.GetTextExtent(bFull ? pTab->m_strFullLabel : pTab->m_strLabel).cx;
    dc.SelectObject(pOldFont);
    return nExtent;
}

// A 40 pixel label takes 25 + 40 + 6 = 71 pixels with an icon and 6 + 40 + 6 = 52 without.
// nIconLength grows by 19 for a tab whether or not it has an icon.
void KRX3DTabControl::MeasureTabs(int& nLength, int& nIconLength, BOOL bFull)
{
    nLength = 0;
    nIconLength = 0;
    for (int i = 0; i < GetTabCount(); ++i) {
        nLength += (GetTab(i)->m_hIcon != nullptr ? kIconPadding : kTabPadding) + MeasureLabel(i, bFull) + kTabPadding;
        nIconLength += kIconSpace;
    }
}

// The first of equally wide labels wins. Starting at -1 lets an empty label of width 0 be found,
// so -1 comes back only when the filter accepts no tab.
template <class Filter>
int KRX3DTabControl::FindWidestLabel(Filter accept)
{
    int nWidest = -1;
    int nWidestExtent = -1;
    for (int i = 0; i < GetTabCount(); ++i) {
        if (!accept(GetTab(i)))
            continue;
        const int nExtent = MeasureLabel(i, FALSE);
        if (nExtent > nWidestExtent) {
            nWidest = i;
            nWidestExtent = nExtent;
        }
    }
    return nWidest;
}

int KRX3DTabControl::GetWidestTab()
{
    return FindWidestLabel([](const KRX3DTab*) { return TRUE; });
}

void KRX3DTabControl::SetShortenLabels(BOOL bShorten)
{
    m_bShortenLabels = bShorten;
    for (int i = 0; i < GetTabCount(); ++i) {
        KRX3DTab* pTab = GetTab(i);
        // With shortening off, RecalcLayout measures the full labels but PlaceTab the current
        // ones, so the two have to be equal by then.
        pTab->m_strLabel = pTab->m_strFullLabel;
        pTab->m_bShortened = FALSE;
    }
}

// Tries first whether the row would fit with every longer label cut to "...". If so, the labels
// restart from their full text and lose only as much as needed; if not, the cutting loop finds
// nothing to shorten.
void KRX3DTabControl::ShortenLabels(int nFullLength, int nIconLength, int nAvailable)
{
    if (nFullLength == 0)
        return;
    // When even "..." labels do not fit they stay, and only the last step
    // below can make room.
    for (int i = 0; i < GetTabCount(); ++i) {
        KRX3DTab* pTab = GetTab(i);
        pTab->m_strLabel = pTab->m_strFullLabel.GetLength() >= kEllipsisLength ? CString(kEllipsis)
                                                                                : pTab->m_strFullLabel;
    }
    int nLength = 0;
    int nIcons = 0;
    MeasureTabs(nLength, nIcons, FALSE);
    if (nAvailable >= nLength + kRowMargin) {
        for (int i = 0; i < GetTabCount(); ++i) {
            KRX3DTab* pTab = GetTab(i);
            pTab->m_strLabel = pTab->m_strFullLabel;
            pTab->m_bShortened = FALSE;
        }
    }
    // Five tabs need more than 95 pixels before any label shows.
    m_bLabelsShown = nAvailable > nIconLength;
    if (nAvailable <= 0)
        return;

    // Widest label first, a character at a time, keeping "..." at its end.
    nLength = nFullLength;
    while (nLength + kRowMargin > nAvailable) {
        const int nWidest = FindWidestLabel(CanShorten);
        if (nWidest < 0)
            break;
        KRX3DTab* pTab = GetTab(nWidest);
        CString& label = pTab->m_strLabel;
        // The first cut starts from the full text: "Settings" loses four bytes, gains three and
        // becomes "Sett...". Later cuts take the dots off, drop one character and put them back,
        // giving "Set...".
        if (!pTab->m_bShortened) {
            const BOOL bLeadingEllipsis = pTab->m_strFullLabel.Left(kEllipsisLength) == kEllipsis;
            label = KeepBytes(pTab->m_strFullLabel,
                              pTab->m_strFullLabel.GetLength() - (bLeadingEllipsis ? kEllipsisLength : 4));
        } else {
            // The search skips the first byte, so dots that open the label are not taken for the
            // added ones. "S..." still matches and ends as "...".
            if (label.Find(kEllipsis, 1) >= 0)
                label = label.Left(label.GetLength() - kEllipsisLength);
            label = DropLastCharacter(label);
        }
        if (pTab->m_strFullLabel.GetLength() >= kEllipsisLength)
            label += kEllipsis;
        pTab->m_bShortened = TRUE;
        MeasureTabs(nLength, nIcons, FALSE);
    }

    // Still too long: characters go from the widest label until the labels
    // fit or none is left, and then only the icons show.
    while (nLength + kRowMargin > nAvailable && m_bLabelsShown && FindWidestLabel(CanShorten) < 0) {
        for (int i = 0; i < GetTabCount(); ++i)
            GetTab(i)->m_bShortened = TRUE;
        const int nWidest = FindWidestLabel([](const KRX3DTab* pTab) { return !pTab->m_strLabel.IsEmpty(); });
        if (nWidest >= 0)
            GetTab(nWidest)->m_strLabel = DropLastCharacter(GetTab(nWidest)->m_strLabel);
        m_bLabelsShown = FindWidestLabel([](const KRX3DTab* pTab) { return !pTab->m_strLabel.IsEmpty(); }) >= 0;
        MeasureTabs(nLength, nIcons, FALSE);
    }
}

void KRX3DTabControl::PlaceTab(int nIndex, int x, int y, DWORD dwStyle)
{
    KRX3DTab* pTab = GetTab(nIndex);
    if (pTab == nullptr)
        return;
    // With labels hidden a tab keeps just this much, 25 pixels with an icon or 6 without.
    int nAlong = pTab->m_hIcon != nullptr ? kIconPadding : kTabPadding;
    if (m_bLabelsShown)
        nAlong += MeasureLabel(nIndex, FALSE) + kTabPadding;
    if (dwStyle & (KRX3DTAB_TOP | KRX3DTAB_BOTTOM)) {
        pTab->m_nWidth = nAlong;
        pTab->m_nHeight = m_nHorzTabHeight;
    } else {
        pTab->m_nWidth = m_nVertTabWidth;
        pTab->m_nHeight = nAlong;
    }
    ::SetRect(&pTab->m_rect, x, y, x + pTab->m_nWidth, y + pTab->m_nHeight);
}

void KRX3DTabControl::RecalcLayout()
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    int nLength = 0;
    int nIconLength = 0;
    MeasureTabs(nLength, nIconLength, TRUE);
    const DWORD dwStyle = m_hWnd != nullptr ? GetStyle() : 0;
    const DWORD dwSide = GetSide();
    const BOOL bVertical = IsVertical();
    const int nAvailable = bVertical ? client.Height() : client.Width();
    // Without shortening the labels show all together or not at all: a length of 188 needs a strip
    // of at least 201 pixels.
    if (m_bShortenLabels)
        ShortenLabels(nLength, nIconLength, nAvailable);
    else
        m_bLabelsShown = nLength + kRowMargin < nAvailable;

    if (!bVertical) {
        int x = client.left + m_nHorzFirstOffset;
        const int y = dwSide == KRX3DTAB_BOTTOM ? client.bottom - m_nHorzTabHeight - 3 : client.top + 2;
        for (int i = 0; i < GetTabCount(); ++i) {
            PlaceTab(i, x, y, dwStyle);
            x += GetTab(i)->m_nWidth;
        }
    } else {
        // A strip without a side lies as a left one.
        const int x = dwSide == KRX3DTAB_RIGHT ? client.right - m_nVertTabWidth - 3 : client.left + 2;
        int y = client.top + m_nVertFirstOffset;
        for (int i = 0; i < GetTabCount(); ++i) {
            PlaceTab(i, x, y, dwStyle);
            y += GetTab(i)->m_nHeight;
        }
    }

    // Enlarging comes after placing, so the neighbours keep their positions and the active tab
    // overlaps them by three pixels. It does not add up over repeated layouts, because PlaceTab
    // sets each rectangle afresh.
    if (!m_bHasActive || !TabExists(m_nActiveTab) || (dwStyle & (KRX3DTAB_NOENLARGE | KRX3DTAB_FLAT)))
        return;
    // The active tab stands out along the strip and at its free end.
    RECT& rect = GetTab(m_nActiveTab)->m_rect;
    if (!bVertical) {
        rect.left -= 3;
        rect.right += 3;
        if (dwSide == KRX3DTAB_BOTTOM)
            rect.top -= 3;
        else
            rect.bottom += 3;
    } else {
        rect.top -= 3;
        rect.bottom += 3;
        if (dwSide == KRX3DTAB_RIGHT)
            rect.left -= 3;
        else
            rect.right += 3;
    }
}
