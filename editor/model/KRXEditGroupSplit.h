// Where the members of a group go that a run of it leaves unmade, when it
// stops part-way (memory ran out) and cannot take back what it ran either:
// the group keeps the members it has made and hands over the rest, so that
// it never holds a member it has not made.
// Made for a group, the split holds a spare group with room for every
// member a run of it can hand over, made before the run: taking them then
// cannot fail, and the spare is a step of its own. Made without one, it
// deletes what it takes (a group no history keeps).
#pragma once

#include <afxtempl.h>

#include <MvcCommand.h>

#include <memory>

class KRXEditCompositeCommand;

class KRXEditGroupSplit
{
public:
    KRXEditGroupSplit();
    // May run out of memory; the group is then as it was.
    explicit KRXEditGroupSplit(KRXEditCompositeCommand& group);
    ~KRXEditGroupSplit();
    KRXEditGroupSplit(const KRXEditGroupSplit&) = delete;
    KRXEditGroupSplit& operator=(const KRXEditGroupSplit&) = delete;

    // Takes the next member a run left unmade, after those taken before.
    // Cannot fail.
    void Take(skarven::foundation::CMvcCommand* pCommand);
    // Whether a run handed members over.
    BOOL HasSplit() const { return m_bSplit; }
    // The members taken, in order, as a group; NULL when the run handed
    // none over.
    std::unique_ptr<KRXEditCompositeCommand> TakeRest();

private:
    std::unique_ptr<KRXEditCompositeCommand> m_pRest;
    // The next of the spare's empty places.
    POSITION m_next;
    BOOL m_bSplit;
};
