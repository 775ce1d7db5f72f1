/*
 * Checks how a model keeps its observers and notifies them. Three recording observers write each
 * AddRef, Release and update to one shared journal, so a test can read the order of events across
 * observers as well as the counts. The model takes one reference for each entry in its list and
 * gives it back on removal or destruction. The later tests change the list from inside a
 * notification.
 */
#include "MvcModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace skarven::foundation;

namespace {

// What the observers saw and how they were counted, in order.
struct Journal {
    std::vector<std::string> entries;
};

// Only the message's address matters to the tests. It lives in the fixture, so its count is a
// constant 1 and nothing deletes it.
class Message : public IMessage {
public:
    bool QueryGuid(const GUID&, void** out) override
    {
        *out = nullptr;
        return false;
    }
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    UINT GetTypeID() override { return 1; }
    void Describe(CString&) override {}
};

class RecordingObserver : public IObserver {
public:
    RecordingObserver(const char* name, Journal& journal) : m_name(name), m_journal(journal) {}

    bool QueryGuid(const GUID&, void** out) override
    {
        *out = nullptr;
        return false;
    }
    int AddRef() override
    {
        m_journal.entries.push_back("addref " + m_name);
        return ++m_refs;
    }
    int Release() override
    {
        m_journal.entries.push_back("release " + m_name);
        // Reaching zero deletes nothing: the fixture owns the observers, which lets a test read
        // refs() after the model has gone.
        return --m_refs;
    }
    // The update is recorded before the callback runs, so the entry is there even if the callback
    // removes this observer from the model.
    void OnUpdate(ISubject* subject, IMessage* message) override
    {
        lastSubject = subject;
        lastMessage = message;
        m_journal.entries.push_back("update " + m_name);
        if (onUpdate)
            onUpdate();
    }

    ISubject* lastSubject = nullptr;
    IMessage* lastMessage = nullptr;
    std::function<void()> onUpdate;
    int refs() const { return m_refs; }

private:
    std::string m_name;
    Journal& m_journal;
    int m_refs = 0;
};

class ModelTest : public testing::Test {
protected:
    // The journal is declared first because the observers hold a reference to it and write to it.
    Journal journal;
    RecordingObserver a{"A", journal};
    RecordingObserver b{"B", journal};
    RecordingObserver c{"C", journal};
    Message message;

    std::vector<std::string> Updates() const
    {
        std::vector<std::string> updates;
        for (const std::string& entry : journal.entries) {
            // Searching backwards from position 0 matches at the very start or not at all, so this
            // is a prefix test. The 7 below is the length of "update ", which leaves the bare
            // name.
            if (entry.rfind("update ", 0) == 0)
                updates.push_back(entry.substr(7));
        }
        return updates;
    }
};

TEST_F(ModelTest, NotifiesInOrderOfAdditionSkippingTheSender)
{
    CMvcModel model;
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&c);

    // The sender is still in the list and is passed over for this call, so A and C are notified in
    // the order they were added.
    model.UpdateAllObservers(&b, &message);

    EXPECT_EQ((std::vector<std::string>{"A", "C"}), Updates());
    EXPECT_EQ(static_cast<ISubject*>(&model), a.lastSubject);
    EXPECT_EQ(static_cast<ISubject*>(&model), c.lastSubject);
    EXPECT_EQ(&message, a.lastMessage);
    EXPECT_EQ(&message, c.lastMessage);
}

TEST_F(ModelTest, NullSenderExcludesNobody)
{
    CMvcModel model;
    model.AddObserver(&a);
    model.AddObserver(&b);

    model.UpdateAllObservers(nullptr, nullptr);

    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Updates());
    EXPECT_EQ(nullptr, a.lastMessage);
}

TEST_F(ModelTest, ObserverAddedTwiceIsNotifiedTwiceAndSkippedTwiceAsSender)
{
    CMvcModel model;
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&a);
    // Duplicates are kept as separate entries, each with its own reference. As the sender, A is
    // matched at both of them.
    EXPECT_EQ(2, a.refs());

    model.UpdateAllObservers(nullptr, &message);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A"}), Updates());

    journal.entries.clear();
    model.UpdateAllObservers(&a, &message);
    EXPECT_EQ((std::vector<std::string>{"B"}), Updates());
}

TEST_F(ModelTest, RemovingTakesOutEveryEntryAndReleasesEach)
{
    CMvcModel model;
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&a);
    journal.entries.clear();

    // One call takes out both entries of A and balances both references; B keeps its place.
    model.RemoveObserver(&a);

    EXPECT_EQ((std::vector<std::string>{"release A", "release A"}), journal.entries);
    EXPECT_EQ(0, a.refs());
    journal.entries.clear();
    model.UpdateAllObservers(nullptr, &message);
    EXPECT_EQ((std::vector<std::string>{"B"}), Updates());
}

TEST_F(ModelTest, RemovingAStrangerOrAddingNullChangesNothing)
{
    CMvcModel model;
    model.AddObserver(&a);
    model.AddObserver(nullptr);
    model.RemoveObserver(&b);
    model.RemoveObserver(nullptr);

    model.UpdateAllObservers(nullptr, &message);

    // The whole journal is compared, so a stray release of B, which was never added, would show up
    // here.
    EXPECT_EQ((std::vector<std::string>{"addref A", "update A"}), journal.entries);
}

TEST_F(ModelTest, DestructionReleasesLastToFirstWithoutNotifying)
{
    {
        CMvcModel model;
        model.AddObserver(&a);
        model.AddObserver(&b);
        // Clearing the journal drops the two AddRef entries. What the closing brace adds is then
        // the destructor's work alone: releases in reverse order and no updates.
        journal.entries.clear();
    }
    EXPECT_EQ((std::vector<std::string>{"release B", "release A"}), journal.entries);
    EXPECT_EQ(0, a.refs());
    EXPECT_EQ(0, b.refs());
}

TEST_F(ModelTest, PlainModelIsNeverModifiedAndResetKeepsObservers)
{
    CMvcModel model;
    model.AddObserver(&a);
    EXPECT_FALSE(model.IsModified());
    // Reset on the plain model leaves the list alone, as the update that still reaches A shows.
    model.Reset();
    EXPECT_FALSE(model.IsModified());
    model.UpdateAllObservers(nullptr, &message);
    EXPECT_EQ((std::vector<std::string>{"A"}), Updates());
}

TEST_F(ModelTest, ObserverThatEmptiesTheListDuringNotificationEndsTheWalk)
{
    CMvcModel model;
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&c);
    // B empties the list while the model is walking it. C has not been reached yet and must not be
    // called afterwards, since its reference has already been given back.
    b.onUpdate = [&] {
        model.RemoveObserver(&a);
        model.RemoveObserver(&b);
        model.RemoveObserver(&c);
    };

    model.UpdateAllObservers(nullptr, &message);

    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Updates());
}

TEST_F(ModelTest, ObserverThatLeavesDuringNotificationIsNotCalledAgain)
{
    CMvcModel model;
    model.AddObserver(&a);
    model.AddObserver(&b);
    a.onUpdate = [&] { model.RemoveObserver(&a); };

    model.UpdateAllObservers(nullptr, &message);
    // The journal is cleared after the pass in which A removes itself, so the check covers the
    // second pass alone.
    journal.entries.clear();
    model.UpdateAllObservers(nullptr, &message);

    EXPECT_EQ((std::vector<std::string>{"B"}), Updates());
}

} // namespace
