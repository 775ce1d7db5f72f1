// Drives the platform's "VBScript.RegExp" object through IDispatch.
#include "afxdisp.h"

#include <gtest/gtest.h>

namespace {

// Dispatch identifiers of the regular-expression object and its matches.
enum : DISPID
{
    // An identifier has meaning only for the object that receives it, so values repeat: 10001 is
    // the pattern on the expression but the first index on a match, and 0 is the collection's item
    // as well as a match's value.
    kPattern = 10001,
    kIgnoreCase = 10002,
    kGlobal = 10003,
    kExecute = 10004,
    kTest = 10005,
    kReplace = 10006,
    kCount = 1,
    kItem = 0, // the collection's default member
    kValue = 0,
    kFirstIndex = 10001,
    kLength = 10002,
};

class DispatchTest : public ::testing::Test
{
protected:
    // Runs once before the first SetUp, because CreateDispatch needs OLE initialised on the
    // calling thread.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    // A new object for each test keeps patterns and flags from leaking between tests.
    void SetUp() override { ASSERT_TRUE(regExp.CreateDispatch("VBScript.RegExp")); }

    // The VTS_BSTR descriptor tells InvokeHelper how to read the variable argument. A failed call
    // throws instead of returning FALSE, so FALSE means "no match".
    BOOL Test(LPCSTR text)
    {
        BOOL found = FALSE;
        regExp.InvokeHelper(kTest, DISPATCH_METHOD, VT_BOOL, &found, (const BYTE*)VTS_BSTR, text);
        return found;
    }

    COleDispatchDriver regExp;
};

TEST_F(DispatchTest, PropertiesRoundTripAsAnsiStringsAndBooleans)
{
    regExp.SetProperty(kPattern, VT_BSTR, "ab+");
    CString pattern;
    regExp.GetProperty(kPattern, VT_BSTR, &pattern);
    EXPECT_EQ(pattern, "ab+");

    // Starts as TRUE so that reading FALSE proves GetProperty wrote the variable.
    BOOL ignoreCase = TRUE;
    regExp.GetProperty(kIgnoreCase, VT_BOOL, &ignoreCase);
    EXPECT_FALSE(ignoreCase);
    regExp.SetProperty(kIgnoreCase, VT_BOOL, TRUE);
    regExp.GetProperty(kIgnoreCase, VT_BOOL, &ignoreCase);
    EXPECT_TRUE(ignoreCase);
    EXPECT_TRUE(Test("xxABBy"));
}

TEST_F(DispatchTest, MethodsTakeAndReturnStringsAndObjects)
{
    regExp.SetProperty(kPattern, VT_BSTR, "ab+");
    EXPECT_TRUE(Test("xxabbby"));
    EXPECT_FALSE(Test("xxby"));

    LPDISPATCH collection = NULL;
    regExp.InvokeHelper(kExecute, DISPATCH_METHOD, VT_DISPATCH, &collection, (const BYTE*)VTS_BSTR, "xxabbby");
    ASSERT_NE(collection, nullptr);
    // The driver takes over the reference returned by the call and releases it at the end of the
    // test.
    COleDispatchDriver matches(collection);
    long count = 0;
    matches.GetProperty(kCount, VT_I4, &count);
    ASSERT_EQ(count, 1);
    LPDISPATCH first = NULL;
    // The index must be a long, since VTS_I4 makes the helper fetch one from the variable
    // arguments.
    matches.InvokeHelper(kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &first, (const BYTE*)VTS_I4, 0L);
    ASSERT_NE(first, nullptr);
    COleDispatchDriver match(first);
    CString value;
    long start = -1, length = -1;
    match.GetProperty(kValue, VT_BSTR, &value);
    match.GetProperty(kFirstIndex, VT_I4, &start);
    match.GetProperty(kLength, VT_I4, &length);
    // In "xxabbby" the match starts after two x's, at zero-based index 2, and takes one a and
    // three b's, hence length 4.
    EXPECT_EQ(value, "abbb");
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 4);

    regExp.SetProperty(kPattern, VT_BSTR, "X");
    CString replaced;
    // The two descriptors are adjacent string literals that join into one describing two
    // arguments: the text, then the replacement.
    regExp.InvokeHelper(kReplace, DISPATCH_METHOD, VT_BSTR, &replaced, (const BYTE*)(VTS_BSTR VTS_BSTR),
                        "aXbXc", "-");
    EXPECT_EQ(replaced, "a-bXc");
    regExp.SetProperty(kGlobal, VT_BOOL, TRUE);
    regExp.InvokeHelper(kReplace, DISPATCH_METHOD, VT_BSTR, &replaced, (const BYTE*)(VTS_BSTR VTS_BSTR),
                        "aXbXc", "-");
    EXPECT_EQ(replaced, "a-b-c");
}

TEST_F(DispatchTest, NonAsciiAnsiTextSurvivesTheConversion)
{
    // The byte E9 lies outside ASCII, so it must survive the way to a wide string and, for the
    // replacement, back again.
    regExp.SetProperty(kPattern, VT_BSTR, "caf\xE9");
    EXPECT_TRUE(Test("un caf\xE9 noir"));
    CString replaced;
    regExp.InvokeHelper(kReplace, DISPATCH_METHOD, VT_BSTR, &replaced, (const BYTE*)(VTS_BSTR VTS_BSTR),
                        "un caf\xE9", "th\xE9");
    EXPECT_EQ(replaced, "un th\xE9");
}

TEST_F(DispatchTest, ObjectFailuresRaiseDispatchExceptions)
{
    // Stays outside the try block: storing the pattern must succeed, and the error is expected
    // only when the pattern is used.
    regExp.SetProperty(kPattern, VT_BSTR, "(unclosed");
    try {
        Test("text");
        ADD_FAILURE() << "an invalid pattern was accepted";
    } catch (COleDispatchException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        e->Delete();
    }
}

TEST_F(DispatchTest, OtherFailuresRaiseOleExceptions)
{
    try {
        long value;
        // The refusal comes back as a plain status code, not as an exception described by the
        // object, hence the COleException.
        regExp.GetProperty(9999, VT_I4, &value);
        ADD_FAILURE() << "an unknown member answered";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(COleException::Process(e), DISP_E_MEMBERNOTFOUND);
        e->Delete();
    }
    // This driver was never given an object, so its call must throw too.
    COleDispatchDriver empty;
    try {
        empty.SetProperty(kPattern, VT_BSTR, "x");
        ADD_FAILURE() << "a call without an object";
    } catch (COleException* e) {
        e->Delete();
    }
}

TEST_F(DispatchTest, UnknownProgIdFailsCleanly)
{
    COleDispatchDriver driver;
    // Filled in by the failing call rather than thrown, so it can live on the stack and needs no
    // Delete.
    COleException error;
    EXPECT_FALSE(driver.CreateDispatch("No.Such.Object", &error));
    EXPECT_TRUE(FAILED(error.m_sc));
    EXPECT_EQ(driver.m_lpDispatch, nullptr);
}

// Release returns the count left after undoing the AddRef, which gives the current count without
// changing it.
ULONG RefCount(IUnknown* p)
{
    p->AddRef();
    return p->Release();
}

TEST_F(DispatchTest, AttachDetachAndReleaseKeepTheReferenceCount)
{
    LPDISPATCH p = regExp.m_lpDispatch;
    ULONG base = RefCount(p);
    {
        COleDispatchDriver copy(regExp);
        EXPECT_EQ(RefCount(p), base + 1);
    }
    EXPECT_EQ(RefCount(p), base);
    {
        COleDispatchDriver borrowed;
        // FALSE means the driver does not own the reference, so ReleaseDispatch clears its pointer
        // and leaves the count alone.
        borrowed.AttachDispatch(p, FALSE);
        borrowed.ReleaseDispatch();
        EXPECT_EQ(borrowed.m_lpDispatch, nullptr);
    }
    EXPECT_EQ(RefCount(p), base);
    LPDISPATCH detached = regExp.DetachDispatch();
    EXPECT_EQ(regExp.m_lpDispatch, nullptr);
    EXPECT_EQ(RefCount(detached), base);
    // Detaching moved ownership to the local pointer. Attaching it again lets the fixture's driver
    // release it.
    regExp.AttachDispatch(detached);
}

} // namespace
