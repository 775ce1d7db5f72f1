// Many replacements in the text made and undone as one step, as Replace
// All makes them. It keeps where each replaced stretch lay with the bytes
// that went out and the bytes that took their place, and changes the text,
// its line marks and its colours in one pass each way, however many
// replacements there are.
//
// Observers are told once, with the command itself, as a command group
// (22587). The editor's views read its map of positions; any other
// observer that unpacks it gets the deletion of the text from the first
// replacement to the last and the insertion of the text that took its
// place.
#pragma once

#include "KRXEditCompositeCommand.h"
#include "KRXEditSplice.h"
#include "KRXEditSpliceBytes.h"
#include "KRXEditSpliceMap.h"
#include "KRXEditTagRule.h"

#include <string>
#include <vector>

class KRXEdit;

class KRXEditSpliceCommand : public KRXEditCompositeCommand
{
public:
    // The replacements in text order: the removed bytes of each splice,
    // from its offset in the text as it is before the command runs, give
    // way to its inserted bytes, which follow one another in inserted.
    // nFirstEdited and nLastEdited: which of them were made first and last
    // when they were found (Replace All going round the end of the text or
    // upward): undoing them goes the other way, and where the last edit of
    // either leaves a caret is where it leaves the view's.
    KRXEditSpliceCommand(KRXEdit* pModel, KRXEditSpliceList splices, KRXEditSpliceBytes inserted,
                         int nFirstEdited, int nLastEdited);
    ~KRXEditSpliceCommand() override;

    // Makes the replacements; the first time, it keeps the bytes they take
    // out.
    BOOL Execute() override;
    // Puts the bytes taken out back.
    BOOL Unexecute() override;
    // The number of replacements.
    int GetCount() override;
    BOOL AreAllUndoable() override;
    void ForEachCommand(skarven::foundation::ISubject* pSubject,
                        skarven::foundation::IObserver* pObserver) override;
    // It holds replacements, not commands: nothing can be added.
    BOOL Add(skarven::foundation::CMvcCommand* pCommand) override;
    BOOL CanAdd(skarven::foundation::CMvcCommand* pCommand) override;

    int GetFirstEdited() const { return m_nFirstEdited; }
    int GetLastEdited() const { return m_nLastEdited; }

    // While observers are told of a change: where its replacements lie
    // before and after it. NULL at other times.
    const KRXEditSpliceMap* GetMap() const { return m_pMap; }

    // For the text model, which makes the change.
    const KRXEditSpliceList& GetSplices() const { return m_splices; }
    const KRXEditSpliceBytes& GetRemoved() const { return m_removed; }
    const KRXEditSpliceBytes& GetInserted() const { return m_inserted; }
    // Which edits of each replacement start near the start of their line,
    // which decides whether the line's marks move with the text when lines
    // come or go (KRXEdit::LineMove). Known only for replacements that take
    // out or put in a line break; empty while none does.
    class NearLineStarts
    {
    public:
        void Set(int nIndex, int nCount, BOOL bDeletionOnExecute, BOOL bDeletionOnUnexecute, BOOL bInsertion);
        // The deletion made by Execute (bExecute) or by Unexecute.
        BOOL IsDeletionNear(int nIndex, BOOL bExecute) const;
        BOOL IsInsertionNear(int nIndex) const;

    private:
        // Bits by replacement: 1 the deletion on Execute, 2 on Unexecute, 4
        // the insertion.
        std::vector<unsigned char> m_bits;
    };
    const NearLineStarts& GetNearLineStarts() const { return m_nearLineStarts; }
    void SetMap(const KRXEditSpliceMap* pMap) { m_pMap = pMap; }
    // What the first Execute found, kept for the later ones and for every
    // Unexecute: the bytes the replacements take out, what the walk through
    // the replacements gave each way, and where edits start near their
    // line's start. Keeping it cannot fail.
    BOOL HasRemoved() const { return m_bRemovedKept; }
    void KeepFirstExecute(KRXEditSpliceBytes&& removed, KRXEditSpliceMap::Summary&& executed,
                          KRXEditSpliceMap::Summary&& unexecuted, NearLineStarts&& nearLineStarts);
    // What the walk gave for Execute (bExecute) or Unexecute; NULL before
    // the first Execute.
    const KRXEditSpliceMap::Summary* GetSummary(BOOL bExecute) const;
    // What the tag rule found of the replacements, which holds for the
    // text before them and after them alike, and what it was found by
    // (KRXEditTagRule::SplicesKeepTags); nothing checked at first.
    const KRXEditTagRule::KeptCheck& GetTagCheck() const { return m_tagCheck; }
    void KeepTagCheck(const KRXEditTagRule::KeptCheck& check) { m_tagCheck = check; }

private:
    KRXEdit* m_pModel;
    KRXEditSpliceList m_splices;
    KRXEditSpliceBytes m_removed;
    KRXEditSpliceBytes m_inserted;
    NearLineStarts m_nearLineStarts;
    KRXEditSpliceMap::Summary m_executed;
    KRXEditSpliceMap::Summary m_unexecuted;
    BOOL m_bRemovedKept;
    int m_nFirstEdited;
    int m_nLastEdited;
    const KRXEditSpliceMap* m_pMap;
    KRXEditTagRule::KeptCheck m_tagCheck;
};
