/*
 * Works out pages, held blocks and focus as plain numbers, without touching the display. nextPage
 * and prevPage either move at once within the held block or record a pending change, which take
 * completes and fail drops. While a change is pending, further page turns return None. Indexes
 * count from 0 in the whole list, except listArrIndex, which counts within the held block.
 */
#include "galleries/GalleryPaging.h"

#include <algorithm>
#include <cmath>

namespace velmira {

namespace {

// No server holds more looks than this; a larger total is a broken reply.
constexpr double kMaxTotal = 1e12;

// Rounds up: 17 looks give (17 + 7) / 8 = 3 pages, and 0 looks give 0.
long long pagesOf(long long total) {
    return (total + GalleryPaging::listPer - 1) / GalleryPaging::listPer;
}

} // namespace

long long GalleryPaging::wholeTotal(double total) {
    if (!std::isfinite(total) || total < 1) {
        return 0;
    }
    return static_cast<long long>(std::floor(std::min(total, kMaxTotal)));
}

long long GalleryPaging::knownTotal(long long start, long long count, double total) {
    const long long said = wholeTotal(total);
    // A reply from 96 with 30 records and a stated total of 200 ends the list at 126; a full block
    // of 100 leaves the stated total standing.
    return count < listGetPhpDataLen ? std::min(said, start + count) : said;
}

bool GalleryPaging::holds(long long start, long long records, long long total, long long page) {
    const long long first = page * listPer;
    // The last page may be short, so its end is cut to the total before it is compared with the
    // block.
    const long long end = std::min(first + listPer, total);
    return first < total && first >= start && end <= start + records;
}

GalleryPaging::Step GalleryPaging::open(long long count, double total) {
    pending_.reset();
    blockStart = 0;
    listTotal = knownTotal(0, std::max(count, 0LL), total);
    listArrTotal = std::min(std::max(count, 0LL), listTotal);
    listPageTotal = pagesOf(listTotal);
    if (listTotal < 1) {
        empty();
        return Step::Empty;
    }
    show(0, 0);
    return Step::Build;
}

GalleryPaging::Step GalleryPaging::nextPage() {
    if (!showsNext() || waiting()) {
        return Step::None;
    }
    const long long page = listPageNow + 1;
    return change(page, 0, page * listPer);
}

GalleryPaging::Step GalleryPaging::prevPage() {
    if (!showsPrev() || waiting()) {
        return Step::None;
    }
    const long long page = listPageNow - 1;
    // Going back puts the focus on the last cell, going forward on the first.
    return change(page, static_cast<int>(listPer - 1), blockEndingWith(page));
}

long long GalleryPaging::blockEndingWith(long long page) {
    // As many whole pages as a block holds, the last of them the page.
    return std::max(0LL, (page + 1) * listPer - (listGetPhpDataLen / listPer) * listPer);
}

GalleryPaging::Step GalleryPaging::change(long long page, int focus, long long blockStartIfNeeded) {
    if (holds(blockStart, listArrTotal, listTotal, page)) {
        show(page, focus);
        return Step::Build;
    }
    pending_ = Pending{page, focus, blockStartIfNeeded};
    return Step::Request;
}

GalleryPaging::Step GalleryPaging::take(long long count, double total) {
    if (!pending_) {
        return Step::None;
    }
    // Copied before the reset, since the values are still needed below.
    const Pending asked = *pending_;
    pending_.reset();
    count = std::max(count, 0LL);
    const long long known = knownTotal(asked.start, count, total);
    if (known < 1) {
        listTotal = 0;
        listPageTotal = 0;
        blockStart = 0;
        listArrTotal = 0;
        empty();
        return Step::Empty;
    }
    // Asked for page 20 from 160, a reply with no records and a total of 130 gives page 16. The
    // block does not hold its first look, 128, so a new request starts at 136 - 96 = 40.
    const long long page = std::min(asked.page, pagesOf(known) - 1);
    const long long records = std::clamp(known - asked.start, 0LL, count);
    if (!holds(asked.start, records, known, page)) {
        // The list shrank past the block asked for: ask for the block that ends with its last page. Its
        // start lies before this one, so a list that keeps shrinking ends at the empty state.
        pending_ = Pending{page, asked.focus, blockEndingWith(page)};
        return Step::Request;
    }
    listTotal = known;
    listPageTotal = pagesOf(known);
    blockStart = asked.start;
    listArrTotal = records;
    show(page, asked.focus);
    return Step::Build;
}

long long GalleryPaging::pageCells() const {
    if (listTotal < 1) {
        return 0;
    }
    return std::max(0LL, std::min(checkIndex + listPer, std::min(listTotal, blockStart + listArrTotal)) -
                             checkIndex);
}

void GalleryPaging::show(long long page, int focus) {
    listPageNow = page;
    // checkIndex is set before pageCells reads it, and the cell count then keeps the focus on an
    // existing cell of a short page.
    checkIndex = page * listPer;
    listArrIndex = checkIndex - blockStart;
    const long long cells = pageCells();
    listFocusIndex = static_cast<int>(std::clamp<long long>(focus, 0, std::max(0LL, cells - 1)));
}

void GalleryPaging::empty() {
    pending_.reset();
    listPageNow = 0;
    checkIndex = 0;
    listArrIndex = 0;
    listFocusIndex = 0;
}

} // namespace velmira
