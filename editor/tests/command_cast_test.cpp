// The command cast answers as dynamic_cast does, for an edit command, a
// class derived from it, a group and a command the editor did not make.
#include <KRXEditCommandCast.h>
#include <KRXEditCompositeCommand.h>

#include <gtest/gtest.h>

namespace {

using skarven::foundation::CMvcCommand;
using skarven::foundation::IMessage;

class HostEditCommand : public KRXEditCommand
{
public:
    HostEditCommand() : KRXEditCommand(nullptr, TRUE) {}
};

class HostGroup : public KRXEditCompositeCommand
{
};

class ForeignCommand : public CMvcCommand
{
public:
    UINT GetTypeID() override { return 0; }
    void Describe(CString& text) override { text = "foreign"; }
};

template <class T>
void ExpectCastAsDynamicCast(CMvcCommand* pCommand)
{
    EXPECT_EQ(dynamic_cast<T*>(pCommand), KRXEditCommandCast<T>(pCommand)) << typeid(T).name();
    IMessage* pMessage = pCommand;
    EXPECT_EQ(dynamic_cast<T*>(pMessage), KRXEditCommandCast<T>(pMessage)) << typeid(T).name();
}

void ExpectEveryCastAsDynamicCast(CMvcCommand* pCommand)
{
    ExpectCastAsDynamicCast<KRXEditCommand>(pCommand);
    ExpectCastAsDynamicCast<KRXEditHistorySerial>(pCommand);
    ExpectCastAsDynamicCast<KRXEditLineColPair>(pCommand);
    ExpectCastAsDynamicCast<KRXEditCompositeCommand>(pCommand);
    ExpectCastAsDynamicCast<HostEditCommand>(pCommand);
}

} // namespace

TEST(CommandCast, AnswersAsDynamicCastForEveryKindOfCommand)
{
    KRXEditCommand edit(nullptr, TRUE);
    HostEditCommand host;
    KRXEditCompositeCommand group;
    ForeignCommand foreign;
    for (CMvcCommand* pCommand : {(CMvcCommand*)&edit, (CMvcCommand*)&host, (CMvcCommand*)&group,
                                  (CMvcCommand*)&foreign}) {
        SCOPED_TRACE(typeid(*pCommand).name());
        ExpectEveryCastAsDynamicCast(pCommand);
    }
    EXPECT_EQ(static_cast<KRXEditHistorySerial*>(&edit), KRXEditCommandCast<KRXEditHistorySerial>(&edit));
    EXPECT_EQ(static_cast<KRXEditCommand*>(&host), KRXEditCommandCast<KRXEditCommand>(&host));
    EXPECT_EQ(nullptr, KRXEditCommandCast<KRXEditCommand>((CMvcCommand*)nullptr));
}

// Only a group of the group class itself runs its members one by one; a
// class derived from it (a Replace All's command) runs in its own way.
TEST(CommandCast, AGroupOfMembersIsTheGroupClassItself)
{
    KRXEditCompositeCommand group;
    HostGroup derived;
    KRXEditCommand edit(nullptr, TRUE);
    ForeignCommand foreign;
    EXPECT_EQ(&group, KRXEditCompositeCommand::AsGroupOfMembers(&group));
    EXPECT_EQ(nullptr, KRXEditCompositeCommand::AsGroupOfMembers(&derived));
    EXPECT_EQ(nullptr, KRXEditCompositeCommand::AsGroupOfMembers(&edit));
    EXPECT_EQ(nullptr, KRXEditCompositeCommand::AsGroupOfMembers(&foreign));
    EXPECT_EQ(nullptr, KRXEditCompositeCommand::AsGroupOfMembers(nullptr));
}
