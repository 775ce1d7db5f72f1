/*
 * Checks the interface identifiers and the QueryGuid and reference-counting contracts of models,
 * commands and objects built from several interface parts. One table pairs each constant with its
 * registry text; it serves both the byte comparison and the Answers helper, which asks an object
 * for every identifier and collects the names it responds to. The tests then check that the
 * returned pointers lead to the right part of the object, and that models ignore counting while
 * messages delete themselves.
 */
#include "MvcCommand.h"
#include "MvcTransactionModel.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <vector>

using namespace skarven::foundation;

namespace {

// The text form gives an independent source for the constant, and the name labels failures and the
// lists returned by Answers.
struct NamedId {
    const char* name;
    const GUID* id;
    const wchar_t* registryForm;
};

// Each identifier as the registry writes it, next to the constant.
const NamedId kIds[] = {
    {"IQueryGuid", &IID_IQueryGuid, L"{8FED93D5-E4CA-4953-B343-CC8A7723EA7C}"},
    {"IRefCount", &IID_IRefCount, L"{D7FCD5AF-F758-4FA4-AF4D-E489F95347A2}"},
    {"IZoom", &IID_IZoom, L"{2EEED5A0-2C86-41E0-8D63-5490251514C1}"},
    {"IVisual", &IID_IVisual, L"{089A7A8E-03E0-4782-BBF6-2F1545812558}"},
    {"ISize2D", &IID_ISize2D, L"{5250C8AA-C483-4CE0-AD70-F3A0624C6A11}"},
    {"IBounds2D", &IID_IBounds2D, L"{F78D2040-98F5-4854-AD36-874ECF66BC3E}"},
    {"ILogCoordinates", &IID_ILogCoordinates, L"{C7F48FCF-1811-4AA5-8CA3-25992B127E36}"},
    {"IObserver", &IID_IObserver, L"{2E532E7B-3E4F-4FE5-843D-5B7974FA32AF}"},
    {"ISubject", &IID_ISubject, L"{261968E0-4132-40A8-9688-3A0D9CDBE4FB}"},
    {"IMessage", &IID_IMessage, L"{79418A58-4ACA-4436-83EB-92FEEB52DFB1}"},
    {"IEventRouter", &IID_IEventRouter, L"{EB90149B-3F5C-4CC9-8626-1FD42F26DAB6}"},
    {"IVisualWindow", &IID_IVisualWindow, L"{AAC52AD9-8789-4EE7-9EB5-D5708D03C5A6}"},
    {"IMouseEvent", &IID_IMouseEvent, L"{43BB2CBA-D7C3-423D-8735-FEE1AA5788A6}"},
};

TEST(InterfaceIds, MatchTheirRegistryFormByteForByte)
{
    for (const NamedId& entry : kIds) {
        // Zeroed first, so a failed parse cannot leave stray bytes that happen to match.
        GUID parsed{};
        ASSERT_EQ(S_OK, IIDFromString(entry.registryForm, &parsed)) << entry.name;
        EXPECT_EQ(0, std::memcmp(&parsed, entry.id, sizeof(GUID))) << entry.name;
    }
}

TEST(InterfaceIds, LayoutIsLittleEndianFieldsThenEightBytes)
{
    // The first three fields are stored low byte first, so 2E532E7B becomes 7B 2E 53 2E and 3E4F
    // becomes 4F 3E. The last eight bytes keep the order of the text.
    const unsigned char expected[16] = {0x7B, 0x2E, 0x53, 0x2E, 0x4F, 0x3E, 0xE5, 0x4F,
                                        0x84, 0x3D, 0x5B, 0x79, 0x74, 0xFA, 0x32, 0xAF};
    ASSERT_EQ(16u, sizeof(GUID));
    EXPECT_EQ(0, std::memcmp(expected, &IID_IObserver, 16));
}

// Smallest concrete command. It reports its destruction through a counter owned by the test, which
// must outlive it.
class PlainCommand : public CMvcCommand {
public:
    explicit PlainCommand(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~PlainCommand() override
    {
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }
    UINT GetTypeID() override { return 7; }
    void Describe(CString& text) override { text = "plain"; }

    // Scribbles over the freed object, so that a read after deletion shows.
    static void operator delete(void* p, std::size_t size)
    {
        // Runs after the destructor, when the members are gone but the memory has not yet been
        // returned.
        std::memset(p, 0xDD, size);
        ::operator delete(p);
    }

private:
    // May be null, in which case the destruction is not counted.
    int* m_destroyed;
};

// Asks obj for every identifier; returns the names answered, and checks the
// contract of a query that is not answered.
template <class P>
std::vector<std::string> Answers(P* obj)
{
    std::vector<std::string> names;
    for (const NamedId& entry : kIds) {
        // Starts as a non-null marker, so an object that refuses without clearing the output fails
        // the check below.
        void* out = reinterpret_cast<void*>(1);
        const bool answered = obj->QueryGuid(*entry.id, &out);
        EXPECT_EQ(answered, out != nullptr) << entry.name;
        if (answered)
            names.push_back(entry.name);
    }
    // Names come in table order, so the expected lists must be written in the order of kIds.
    return names;
}

TEST(QueryGuid, ModelAnswersSubjectQueryGuidAndRefCount)
{
    CMvcModel model;
    EXPECT_EQ((std::vector<std::string>{"IQueryGuid", "IRefCount", "ISubject"}), Answers(&model));
    ISubject* subject = &model;
    // Compares addresses as well as success: with several bases, a pointer to the wrong one would
    // still be non-null.
    EXPECT_EQ(subject, QueryGuidCast<ISubject>(&model));
    EXPECT_EQ(static_cast<IQueryGuid*>(subject), QueryGuidCast<IQueryGuid>(&model));
    EXPECT_EQ(static_cast<IRefCount*>(&model), QueryGuidCast<IRefCount>(&model));
}

TEST(QueryGuid, TransactionModelAnswersAsAModel)
{
    MvcTransactionModel model;
    EXPECT_EQ((std::vector<std::string>{"IQueryGuid", "IRefCount", "ISubject"}), Answers(&model));
}

// A command does not even answer IQueryGuid or IRefCount, although it can be queried and counted;
// callers must ask for IMessage.
TEST(QueryGuid, CommandAnswersOnlyMessage)
{
    PlainCommand command;
    EXPECT_EQ((std::vector<std::string>{"IMessage"}), Answers(&command));
    EXPECT_EQ(static_cast<IMessage*>(&command), QueryGuidCast<IMessage>(&command));
}

TEST(QueryGuid, CastOfNullObjectIsNull)
{
    ISubject* none = nullptr;
    // The cast has to test the object before calling through it, as there is no object to query
    // here.
    EXPECT_EQ(nullptr, QueryGuidCast<IObserver>(none));
}

TEST(QueryGuid, CastToUnansweredInterfaceIsNull)
{
    CMvcModel model;
    EXPECT_EQ(nullptr, QueryGuidCast<IObserver>(&model));
    EXPECT_EQ(nullptr, QueryGuidCast<IMessage>(&model));
}

// The shape of a viewport: several interface parts in one object, each
// answering through the one query of the object. Identifier-only
// interfaces stand in for the visual interfaces.
struct IVisualPart : IQueryGuid, IRefCount {};
// Each part brings its own copy of the bases, so one object contains several IQueryGuid and
// IRefCount subobjects at different addresses.
struct IBoundsPart : IQueryGuid, IRefCount {};
struct ILogPart : IQueryGuid {};
struct IZoomPart : IQueryGuid {};
struct IRouterPart : IRefCount, IQueryGuid {};

class ViewportShape : public IVisualPart,
                      public IBoundsPart,
                      public ILogPart,
                      public IZoomPart,
                      public IObserver,
                      public IRouterPart {
public:
    // One override serves every IQueryGuid base, so any part gives the same answers. Each branch
    // casts to a named part before the pointer becomes void, because a void pointer can no longer
    // be adjusted. IRefCount needs a second cast through IBoundsPart, since the direct conversion
    // is ambiguous.
    bool QueryGuid(const GUID& iid, void** out) override
    {
        *out = nullptr;
        if (iid == IID_IEventRouter)
            *out = static_cast<IRouterPart*>(this);
        else if (iid == IID_IObserver)
            *out = static_cast<IObserver*>(this);
        else if (iid == IID_IZoom)
            *out = static_cast<IZoomPart*>(this);
        else if (iid == IID_ILogCoordinates)
            *out = static_cast<ILogPart*>(this);
        else if (iid == IID_IVisual)
            *out = static_cast<IVisualPart*>(this);
        else if (iid == IID_IBounds2D || iid == IID_ISize2D || iid == IID_IQueryGuid)
            *out = static_cast<IBoundsPart*>(this);
        else if (iid == IID_IRefCount)
            *out = static_cast<IRefCount*>(static_cast<IBoundsPart*>(this));
        return *out != nullptr;
    }
    // A constant count, as the object lives on the stack and must not delete itself.
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    void OnUpdate(ISubject*, IMessage*) override {}
};

TEST(QueryGuid, ViewportShapedObjectHandsOutDistinctPartsOfOneObject)
{
    ViewportShape viewport;
    EXPECT_EQ((std::vector<std::string>{"IQueryGuid", "IRefCount", "IZoom", "IVisual", "ISize2D",
                                        "IBounds2D", "ILogCoordinates", "IObserver",
                                        "IEventRouter"}),
              Answers(static_cast<IObserver*>(&viewport)));

    // Enters through one part and leaves through another, which works only if the query reaches
    // the whole object.
    IObserver* observer = QueryGuidCast<IObserver>(static_cast<IZoomPart*>(&viewport));
    ASSERT_NE(nullptr, observer);
    void* visual = nullptr;
    void* bounds = nullptr;
    void* root = nullptr;
    observer->QueryGuid(IID_IVisual, &visual);
    observer->QueryGuid(IID_IBounds2D, &bounds);
    observer->QueryGuid(IID_IQueryGuid, &root);
    EXPECT_NE(visual, bounds);
    // The root identity is the bounds part, so both queries must yield the same address.
    EXPECT_EQ(bounds, root);
    // The void pointer goes back to exactly the part it was made from; only then can the downcast
    // find the start of the object.
    EXPECT_EQ(&viewport, static_cast<ViewportShape*>(static_cast<IBoundsPart*>(bounds)));
    EXPECT_EQ(&viewport, static_cast<ViewportShape*>(static_cast<IVisualPart*>(visual)));
}

// Five releases after three references still return 1, and the model on the stack is not deleted.
TEST(RefCount, ModelDoesNotCount)
{
    CMvcModel model;
    IRefCount* counted = &model;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1, counted->AddRef());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(1, counted->Release());
}

TEST(RefCount, MessageIsDestroyedWhenItsLastReferenceGoes)
{
    int destroyed = 0;
    IMessage* message = new PlainCommand(&destroyed);
    // A new message starts at zero, so its creator must take the first reference. The counts run
    // 1, 2, 1, 0.
    EXPECT_EQ(1, message->AddRef());
    EXPECT_EQ(2, message->AddRef());
    EXPECT_EQ(1, message->Release());
    EXPECT_EQ(0, destroyed);
    // This release deletes the object; the pointer must not be used afterwards.
    EXPECT_EQ(0, message->Release());
    EXPECT_EQ(1, destroyed);
}

} // namespace
