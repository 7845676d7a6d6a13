/*
 * Pins the exact text of the two list replies, in which each field is followed by the separator
 * and each look ends in "complete".
 */
#include "api/ListFraming.h"

#include <gtest/gtest.h>

using velmira::ListFraming;
using velmira::Look;

namespace {

Look sample() {
    Look look;
    look.no = 42;
    look.memberId = "kim1";
    look.memberFlag = 7;
    look.inShow = true;
    look.saveData = "0#3,5,0,0#2,0,1#0,4,0,0,0";
    look.goodsNo = 1;
    look.goodsTitle = "Sorvane";
    look.pointSum = 9;
    look.voteCount = 2;
    look.mobile = 1;
    return look;
}

} // namespace

TEST(ListFraming, MyListLayout) {
    EXPECT_EQ(ListFraming::myList({}), "");
    // Nothing stands after "complete", not even a separator, so the next look's number follows it
    // directly.
    EXPECT_EQ(ListFraming::myList({sample()}),
              "42quorin_velmirakim1quorin_velmira7quorin_velmira1quorin_velmira"
              "0#3,5,0,0#2,0,1#0,4,0,0,0quorin_velmira1quorin_velmiraSorvane"
              "quorin_velmira9quorin_velmira2quorin_velmira1quorin_velmiracomplete");
}

TEST(ListFraming, ShowLayout) {
    Look second = sample();
    second.no = 43;
    second.pointSum = 0;
    second.voteCount = 0;
    second.goodsTitle = "";
    // The look's number appears twice, first and again after the look code. The second look's
    // empty title still keeps its place, which leaves two separators in a row.
    EXPECT_EQ(
        ListFraming::showList({sample(), second}),
        "42quorin_velmirakim1quorin_velmira7quorin_velmira0#3,5,0,0#2,0,1#0,4,0,0,0quorin_velmira42"
        "quorin_velmira9quorin_velmira2quorin_velmiraSorvanequorin_velmira1quorin_velmira1"
        "quorin_velmiracomplete"
        "43quorin_velmirakim1quorin_velmira7quorin_velmira0#3,5,0,0#2,0,1#0,4,0,0,0quorin_velmira43"
        "quorin_velmira0quorin_velmira0quorin_velmiraquorin_velmira1quorin_velmira1quorin_velmiracomplete");
}
