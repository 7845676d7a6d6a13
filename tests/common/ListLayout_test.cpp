// The looks the server writes into a list reply are the looks the game reads from it, in both layouts.
#include "api/ListFraming.h"
#include "common/FormCodec.h"
#include "net/LookListDecoder.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

// The first look has its numbers and flag set, the second has zeros and false. Its title holds
// '#', ',', '&' and '=', and both saveData values hold '#' and ',', so a reader that splits on
// unescaped marks would shift the fields after them.
const std::vector<Look> LOOKS = {
    {17, "kim", 42, true, "0#3,5,0,0#2,0,1#0,4,0,0,0", 1, "Sorvane", 7, 2, 1},
    {9, "lee 2", 196, false, "1#0,0,0,0#0,0,0#0,0,0,0,0", 3, "A title, with #, & and =", 0, 0, 0},
};

// The reply as the game receives it: the server's list, form-encoded and read back by the game.
LookList readBack(const std::string& list, LookListDecoder::Layout layout) {
    // The total of 230 differs from the two looks sent, so a reader that counted entries instead
    // of reading listTotal would be caught.
    const std::string body =
        FormCodec::encode({{"result", "0"}, {"myThumbImageList", list}, {"listTotal", "230"}});
    return LookListDecoder::decode(ServerReply(FormCodec::decode(body)), layout);
}

void expectSame(const LookRecord& read, const Look& written) {
    EXPECT_EQ(read.dbNo, written.no);
    EXPECT_EQ(read.memberID, written.memberId);
    EXPECT_EQ(read.memberFlag, written.memberFlag);
    EXPECT_EQ(read.saveData, written.saveData);
    // The goods number is a number on the server but text in the game, so 1 has to arrive as "1".
    EXPECT_EQ(read.velmiraIndex, std::to_string(written.goodsNo));
    EXPECT_EQ(read.velmiraName, written.goodsTitle);
    EXPECT_EQ(read.velmiraPoint, written.pointSum);
    EXPECT_EQ(read.velmiraOpinionCount, written.voteCount);
    EXPECT_EQ(read.mobile, written.mobile);
}

TEST(ListLayout, TheGameReadsTheMyListTheServerWrites) {
    const LookList read = readBack(ListFraming::myList(LOOKS), LookListDecoder::Layout::MyList);
    // Stops the test on a wrong count, since the loop indexes both lists by the same i.
    ASSERT_EQ(read.listObjArr.size(), LOOKS.size());
    EXPECT_EQ(read.listTotal, 230);
    for (std::size_t i = 0; i < LOOKS.size(); ++i) {
        // Failures inside expectSame would all point at the same lines; the trace adds which look
        // was being compared.
        SCOPED_TRACE(i);
        expectSame(read.listObjArr[i], LOOKS[i]);
        // This layout carries the flag of each look: 1 for the first, 0 for the second.
        EXPECT_EQ(read.listObjArr[i].fashionShowBool, LOOKS[i].inShow ? 1 : 0);
    }
}

TEST(ListLayout, TheGameReadsTheShowListTheServerWrites) {
    const LookList read = readBack(ListFraming::showList(LOOKS), LookListDecoder::Layout::Show);
    ASSERT_EQ(read.listObjArr.size(), LOOKS.size());
    for (std::size_t i = 0; i < LOOKS.size(); ++i) {
        SCOPED_TRACE(i);
        expectSame(read.listObjArr[i], LOOKS[i]);
        // The show layout also fills velmiraListNo, with the same number as dbNo.
        EXPECT_EQ(read.listObjArr[i].velmiraListNo, LOOKS[i].no);
        // Each look in a show list reads as being in the show, even the second one, whose inShow
        // is false.
        EXPECT_EQ(read.listObjArr[i].fashionShowBool, 1);
    }
}

} // namespace
} // namespace velmira
