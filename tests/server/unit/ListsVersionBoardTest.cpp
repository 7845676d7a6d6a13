/*
 * Checks the stamp that a board gives for the lists version. trust() and heard() bring in readings
 * of the database, each with the raises() count taken when the reading began, while raise()
 * announces a commit. known() is the resulting stamp, empty before the first reading and after
 * distrust().
 */
#include "store/ListsVersionBoard.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using velmira::ListsVersionBoard;

TEST(ListsVersionBoard, AReadingBelowTheBoardMovesTheStampPastEveryStampHandedOut) {
    ListsVersionBoard board;
    EXPECT_FALSE(board.known()) << "unknown before the database is heard";
    board.trust(40, board.raises());
    std::set<int64_t> handedOut = {*board.known()};
    for (int64_t committed = 41; committed <= 50; ++committed) {
        board.raise(committed);
        handedOut.insert(*board.known());
    }
    // A restore puts 40 back, and the numbers after it come round again.
    board.heard(40, board.raises());
    // rbegin() is the largest stamp so far. A reading of 40 after 50 therefore has to push the
    // stamp above 50, not back to 40.
    EXPECT_GT(*board.known(), *handedOut.rbegin());
    for (int64_t committed = 41; committed <= 50; ++committed) {
        board.raise(committed);
        EXPECT_EQ(handedOut.count(*board.known()), 0u) << committed;
        EXPECT_EQ(board.stamp(committed), *board.known()) << "a transaction's own reading stamps alike";
    }
}

TEST(ListsVersionBoard, AReadingThatACommitOvertookMovesNothing) {
    ListsVersionBoard board;
    board.trust(7, board.raises());
    const auto before = board.raises();
    board.raise(8); // committed while the reading of 7 was on its way
    // `before` predates raise(8), which shows the board that the reading of 7 is out of date.
    board.heard(7, before);
    EXPECT_EQ(board.known(), 8);
    board.raise(6); // a late announcement
    EXPECT_EQ(board.known(), 8);
    board.heard(9, board.raises());
    EXPECT_EQ(board.known(), 9);
    board.distrust();
    EXPECT_FALSE(board.known());
}

} // namespace
