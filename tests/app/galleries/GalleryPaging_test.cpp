/*
 * Tests GalleryPaging without scenes or a server, by calling its page changes and handing it
 * record counts and totals in place of replies. A change answers with a Step: Build when the page
 * can be shown, Request when a block must be fetched first, Empty when no looks are left, None
 * when nothing happens. While a request is open, a further change gives None until take() or
 * fail() ends it. Walk goes through whole lists; the other tests feed in replies that fail, shrink
 * the list or contradict themselves.
 */
#include "galleries/GalleryPaging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace velmira {
namespace {

using Step = GalleryPaging::Step;

// A list of n looks on a server that answers every block truthfully.
struct Walk {
    explicit Walk(long long n) : total(n) {}

    // With 204 looks, the block from 96 has 100 records and the one from 192 has 12; a start past
    // the end gives 0.
    long long records(long long start) const { return std::clamp(total - start, 0LL, 100LL); }

    // Runs the step a page change asked for to its end, as the scene does with the server's replies.
    Step settle(Step step) {
        // take() can answer with another Request, so this loops until it gives something else. The
        // starts are kept in order for the comparison with the expected requests.
        while (step == Step::Request) {
            requests.push_back(paging.requestStart());
            step = paging.take(records(paging.requestStart()), static_cast<double>(total));
        }
        return step;
    }

    // The page shown holds the looks 8p to 8p + 7 of the whole list, with its counter and arrows.
    void expectPage(long long page, int focus, const std::string& where) const {
        SCOPED_TRACE(where + " page " + std::to_string(page));
        // Rounds up: 204 looks give 211 / 8 = 26 pages, and page 25 holds the last 4.
        const long long pages = (total + 7) / 8;
        EXPECT_EQ(paging.listPageNow, page);
        EXPECT_EQ(paging.listPageTotal, pages);
        EXPECT_EQ(paging.checkIndex, 8 * page);
        // listArrIndex counts within the block, not the list: page 13 starts at look 104, which is
        // index 8 of the block from 96.
        EXPECT_EQ(paging.blockStart + paging.listArrIndex, 8 * page);
        EXPECT_EQ(paging.pageCells(), std::min(8LL, total - 8 * page));
        EXPECT_LE(paging.listArrIndex + paging.pageCells(), paging.listArrTotal);
        EXPECT_EQ(paging.listFocusIndex, focus);
        EXPECT_EQ(paging.showsPrev(), page > 0);
        EXPECT_EQ(paging.showsNext(), page < pages - 1);
    }

    long long total;
    GalleryPaging paging;
    std::vector<long long> requests;
};

struct PagingCase {
    long long looks;
    long long pages;
    std::vector<long long> forwardRequests;
    std::vector<long long> backRequests;
};

// Both ends are included and a negative step counts down, so (864, 0, -96) gives 864, 768 and so
// on to 0. The step must not be zero.
std::vector<long long> everyBlock(long long from, long long to, long long step) {
    std::vector<long long> starts;
    for (long long s = from; step > 0 ? s <= to : s >= to; s += step) {
        starts.push_back(s);
    }
    return starts;
}

class PagingTable : public ::testing::TestWithParam<PagingCase> {};

TEST_P(PagingTable, ForwardToTheEndAndBackToTheStart) {
    const PagingCase& c = GetParam();
    Walk walk(c.looks);
    const Step opened = walk.paging.open(walk.records(0), static_cast<double>(c.looks));
    if (c.looks == 0) {
        EXPECT_EQ(opened, Step::Empty);
        EXPECT_EQ(walk.paging.listPageTotal, 0);
        EXPECT_EQ(walk.paging.pageCells(), 0);
        EXPECT_FALSE(walk.paging.showsPrev());
        EXPECT_FALSE(walk.paging.showsNext());
        EXPECT_EQ(walk.paging.nextPage(), Step::None);
        return;
    }
    ASSERT_EQ(opened, Step::Build);
    walk.expectPage(0, 0, "opening");
    for (long long page = 1; page < c.pages; ++page) {
        ASSERT_EQ(walk.settle(walk.paging.nextPage()), Step::Build);
        walk.expectPage(page, 0, "forward");
    }
    EXPECT_EQ(walk.paging.nextPage(), Step::None) << "past the last page";
    EXPECT_EQ(walk.requests, c.forwardRequests);
    walk.requests.clear();
    // The walk stands on the last page, so the first page back is pages - 2. With a single page
    // that is -1 and the loop does not run.
    for (long long page = c.pages - 2; page >= 0; --page) {
        ASSERT_EQ(walk.settle(walk.paging.prevPage()), Step::Build);
        walk.expectPage(page, 7, "back");
    }
    EXPECT_EQ(walk.paging.prevPage(), Step::None) << "before the first page";
    EXPECT_EQ(walk.requests, c.backRequests);
}

// Blocks start 96 apart, which is 12 pages, though a block holds 100 looks. With 100 looks, page
// 12 needs 96 to 99, which the first block has, so nothing is requested. With 101 it needs look
// 100 too, and the block from 96 is fetched; on the way back, page 11 starts at 88 and needs the
// block from 0 again. The first block goes to open() and is not among the requests.
INSTANTIATE_TEST_SUITE_P(
    Lists, PagingTable,
    ::testing::Values(PagingCase{0, 0, {}, {}}, PagingCase{1, 1, {}, {}}, PagingCase{8, 1, {}, {}},
                      PagingCase{9, 2, {}, {}}, PagingCase{100, 13, {}, {}}, PagingCase{101, 13, {96}, {0}},
                      PagingCase{204, 26, {96, 192}, {96, 0}},
                      PagingCase{1000, 125, everyBlock(96, 960, 96), everyBlock(864, 0, -96)}),
    [](const auto& info) { return std::to_string(info.param.looks) + "_looks"; });

TEST(GalleryPaging, AFailedBlockReplyLeavesThePageShownAsItWas) {
    Walk walk(204);
    walk.paging.open(100, 204);
    for (int i = 0; i < 11; ++i) {
        walk.settle(walk.paging.nextPage());
    }
    walk.expectPage(11, 0, "before");
    ASSERT_EQ(walk.paging.nextPage(), Step::Request);
    EXPECT_EQ(walk.paging.requestStart(), 96);
    EXPECT_EQ(walk.paging.nextPage(), Step::None) << "one block request at a time";
    walk.paging.fail();
    walk.expectPage(11, 0, "after the failure");
    EXPECT_EQ(walk.paging.take(100, 204), Step::None) << "no block is awaited any more";
    walk.expectPage(11, 0, "after a stray reply");
    EXPECT_EQ(walk.settle(walk.paging.nextPage()), Step::Build) << "the next click asks again";
    walk.expectPage(12, 0, "asked again");
}

TEST(GalleryPaging, AListThatShrankBetweenBlocksShowsItsLastPage) {
    GalleryPaging paging;
    paging.open(100, 204);
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(paging.nextPage(), Step::Build);
    }
    ASSERT_EQ(paging.nextPage(), Step::Request);
    // The list is down to 50 looks: the block from 96 is empty, the last page is page 6.
    ASSERT_EQ(paging.take(0, 50), Step::Request);
    EXPECT_EQ(paging.requestStart(), 0);
    EXPECT_EQ(paging.listPageNow, 11) << "nothing changes before a page is built";
    ASSERT_EQ(paging.take(50, 50), Step::Build);
    EXPECT_EQ(paging.listPageNow, 6);
    EXPECT_EQ(paging.listPageTotal, 7);
    EXPECT_EQ(paging.pageCells(), 2);
    EXPECT_EQ(paging.listFocusIndex, 0);
    EXPECT_FALSE(paging.showsNext());
    EXPECT_TRUE(paging.showsPrev());
}

TEST(GalleryPaging, AListThatEmptiedBetweenBlocksIsEmpty) {
    GalleryPaging paging;
    paging.open(100, 150);
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(paging.nextPage(), Step::Build);
    }
    ASSERT_EQ(paging.nextPage(), Step::Request);
    // A total of 0 leaves no last page to ask for, so this ends at once, where the shrunken list
    // above led to a second request.
    EXPECT_EQ(paging.take(0, 0), Step::Empty);
    EXPECT_EQ(paging.listPageNow, 0);
    EXPECT_EQ(paging.listPageTotal, 0);
    EXPECT_EQ(paging.pageCells(), 0);
    EXPECT_FALSE(paging.showsNext());
}

TEST(GalleryPaging, ABackChangeOntoAShrunkPageFocusesItsLastCell) {
    GalleryPaging paging;
    paging.open(100, 150);
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(paging.nextPage(), Step::Build);
    }
    ASSERT_EQ(paging.nextPage(), Step::Request);
    ASSERT_EQ(paging.take(54, 150), Step::Build);
    ASSERT_EQ(paging.listPageNow, 12);
    ASSERT_EQ(paging.blockStart, 96);
    ASSERT_EQ(paging.prevPage(), Step::Request);
    // 91 looks are left: page 11 holds 88, 89 and 90.
    ASSERT_EQ(paging.take(91, 91), Step::Build);
    EXPECT_EQ(paging.listPageNow, 11);
    EXPECT_EQ(paging.pageCells(), 3);
    // A back change focuses cell 7 on a full page; with 3 cells the last index is 2.
    EXPECT_EQ(paging.listFocusIndex, 2);
}

// records is how many looks came and total what the reply claims; listTotal and cells are what the
// paging must make of them. what becomes part of the test's name, so it must be unique, without
// spaces or hyphens.
struct BadOpening {
    const char* what;
    long long records;
    double total;
    long long listTotal;
    long long cells;
};

class BadOpenings : public ::testing::TestWithParam<BadOpening> {};

TEST_P(BadOpenings, PageAndCounterAgree) {
    const BadOpening& c = GetParam();
    GalleryPaging paging;
    const Step step = paging.open(c.records, c.total);
    EXPECT_EQ(step, c.listTotal > 0 ? Step::Build : Step::Empty);
    EXPECT_EQ(paging.listTotal, c.listTotal);
    EXPECT_EQ(paging.listPageTotal, (c.listTotal + 7) / 8);
    EXPECT_EQ(paging.pageCells(), c.cells);
    EXPECT_LE(paging.listArrTotal, c.records < 0 ? 0 : c.records);
}

// A negative, missing or infinite total counts as 0. A block shorter than 100 ends the list, so 5
// records with a total of 1000 make a list of 5, while a total of 2 cuts them to 2. 10.5 becomes
// 10, and 1e300 is capped at 1000000000000.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadOpenings,
    ::testing::Values(BadOpening{"negative_total", 3, -5, 0, 0},
                      BadOpening{"no_total", 3, std::nan(""), 0, 0},
                      BadOpening{"infinite_total", 3, std::numeric_limits<double>::infinity(), 0, 0},
                      BadOpening{"total_below_records", 5, 2, 2, 2},
                      BadOpening{"total_above_a_short_block", 5, 1000, 5, 5},
                      BadOpening{"fractional_total", 12, 10.5, 10, 8},
                      BadOpening{"huge_total_full_block", 100, 1e300, 1000000000000LL, 8},
                      BadOpening{"negative_records", -4, 10, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace velmira
