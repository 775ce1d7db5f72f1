/*
 * Checks the run-time class records, object creation and schemas of CObject-derived classes, then
 * the debug assertion macros. Small classes declared with the dynamic, dyncreate and serial macros
 * feed the CObject tests through their CRuntimeClass records. The assertion tests are built only
 * when _DEBUG is defined: one sends failures to a recording handler with static storage and must
 * put the old handler back, the other lets the default reaction end a child process.
 */
#include "afx.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
public:
    int radius = 7;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CDocumentLike : public CObject
{
    DECLARE_SERIAL(CDocumentLike)
};
IMPLEMENT_SERIAL(CDocumentLike, CObject, VERSIONABLE_SCHEMA | 2)

class CThrowsOnCreate : public CObject
{
    DECLARE_DYNCREATE(CThrowsOnCreate)
public:
    CThrowsOnCreate() { AfxThrowResourceException(); }
};
IMPLEMENT_DYNCREATE(CThrowsOnCreate, CObject)

TEST(CObjectTest, RuntimeClassRecordsNameSizeAndBase)
{
    CRuntimeClass* rc = RUNTIME_CLASS(CCircle);
    EXPECT_STREQ(rc->m_lpszClassName, "CCircle");
    EXPECT_EQ(rc->m_nObjectSize, (int)sizeof(CCircle));
    EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CShape));
    EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
}

TEST(CObjectTest, IsKindOfFollowsTheClassChain)
{
    CCircle circle;
    const CObject& object = circle;
    EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CDocumentLike)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CException)));
}

TEST(CObjectTest, CreateObjectBuildsOnlyCreatableClasses)
{
    CObject* created = RUNTIME_CLASS(CCircle)->CreateObject();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(static_cast<CCircle*>(created)->radius, 7);
    delete created;
    // CShape is declared with DECLARE_DYNAMIC only, so its record has no means of constructing an
    // object.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    // The exception thrown by the constructor must not leave CreateObject; the caller sees null
    // instead.
    EXPECT_EQ(RUNTIME_CLASS(CThrowsOnCreate)->CreateObject(), nullptr);
}

TEST(CObjectTest, SerialClassesCarryTheirSchema)
{
    EXPECT_EQ(RUNTIME_CLASS(CDocumentLike)->m_wSchema, VERSIONABLE_SCHEMA | 2);
    CDocumentLike doc;
    EXPECT_TRUE(doc.IsSerializable());
    CCircle circle;
    EXPECT_FALSE(circle.IsSerializable());
}

#ifdef _DEBUG
struct AssertRecord
{
    static int count;
    static char expression[64];
    static void AFXAPI Handler(LPCSTR, int, LPCSTR lpszExpression)
    {
        ++count;
        // Copies at most 63 characters. The last byte keeps the zero of the static initialiser, so
        // longer text is cut but still terminated.
        strncpy(expression, lpszExpression, sizeof expression - 1);
    }
};
int AssertRecord::count = 0;
char AssertRecord::expression[64] = {};

TEST(DiagnosticsTest, DebugAssertionsReachTheHandler)
{
    AFX_ASSERT_HANDLER old = AfxSetAssertHandler(&AssertRecord::Handler);
    int evaluated = 0;
    ASSERT(1 + 1 == 2);
    EXPECT_EQ(AssertRecord::count, 0);
    // Fails with evaluated still 0, the first count. VERIFY then raises it to 1, compares 1 with 5
    // and fails as the second.
    ASSERT(evaluated == 1);
    VERIFY(++evaluated == 5);
    AfxSetAssertHandler(old);
    EXPECT_EQ(AssertRecord::count, 2);
    EXPECT_STREQ(AssertRecord::expression, "++evaluated == 5");
    EXPECT_EQ(evaluated, 1);
}

TEST(DiagnosticsDeathTest, DefaultReactionEndsTheProcessWithoutADialog)
{
    EXPECT_EXIT(ASSERT(false), ::testing::ExitedWithCode(3), "assertion failed: false");
}
#endif

} // namespace
