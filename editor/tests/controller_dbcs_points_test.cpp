// Positions and points over double-byte characters (code page 932): a
// character's two bytes are one cell, and no position falls between them.
#include "edit_window.h"

using namespace edit_test;

namespace {

// "a", the hiragana A (two bytes), "b".
const char kText[] = "a\x82\xa0" "b";

class DoubleByteCoordinatesTest : public EditWindowTest
{
};

TEST_F(DoubleByteCoordinatesTest, APointInsideADoubleByteCellNamesOneOfItsEdges)
{
    ASSERT_TRUE(::IsDBCSLeadByte(0x82));
    SetText(kText);
    KRXEditController* controller = Open().GetController();
    const KRXEditLineCol after(0, 3);
    POINT right;
    controller->PositionToPoint(&right, &after);
    const KRXEditLineCol before(0, 1);
    POINT left;
    controller->PositionToPoint(&left, &before);
    ASSERT_LT(left.x, right.x);
    for (int x = left.x; x <= right.x; ++x) {
        POINT p = {x, 1};
        KRXEditLineCol position;
        controller->PointToPosition(&position, &p, TRUE);
        EXPECT_TRUE(position.column == 1 || position.column == 3) << x << " " << position.column;
        EXPECT_EQ(position.column == 1 ? left.x : right.x, p.x) << x;
    }
}

} // namespace
