#pragma once

#include <optional>

namespace velmira {

// The paging arithmetic of a gallery: which looks of the whole list the page shown holds, which part of the
// list is held, and which block a page change needs. Page p always shows the looks 8p to 8p + 7 of the whole
// list (fewer on the last page), whichever way the player pages. A page change that the held block cannot
// build asks for the block that holds it: forward the block that begins with the page, back the block that
// ends with it. Nothing of the page shown changes until the page that replaces it is built, so a block reply
// that fails leaves counter, arrows, cells and page index as they were.
class GalleryPaging {
public:
    static constexpr long long listPer = 8;
    static constexpr long long listRow = 4;
    static constexpr long long listCol = 2;
    static constexpr long long listGetPhpDataLen = 100;

    // What a page change or a block reply asks the scene to do.
    enum class Step {
        None,    // nothing: no such page, or no block was asked for
        Build,   // build the page shown from the held block
        Request, // ask for the block that begins at requestStart()
        Empty,   // the list is empty: show the empty state
    };

    // The first block, taken at the opening: count records from the start of the list, of a list of total.
    Step open(long long count, double total);
    Step nextPage();
    Step prevPage();
    // The reply to the block asked for: count records from start, of a list of total. A page the block does
    // not hold (the list shrank) asks for the block of the last page the list still has.
    Step take(long long count, double total);
    // A block reply that failed: the page change is dropped.
    void fail() { pending_.reset(); }

    bool waiting() const { return pending_.has_value(); }
    long long requestStart() const { return pending_ ? pending_->start : 0; }
    // How many cells the page shown has.
    long long pageCells() const;
    bool showsPrev() const { return listPageTotal >= 2 && listPageNow > 0; }
    bool showsNext() const { return listPageTotal >= 2 && listPageNow < listPageTotal - 1; }

    // A total as the list's length: a whole number from 0, never more than any list can hold.
    static long long wholeTotal(double total);

    long long listTotal = 0;
    long long listPageTotal = 0;
    long long listPageNow = 0;
    // Index in the whole list of the first look of the page shown.
    long long checkIndex = 0;
    // Index in the whole list of the held block's first record, and how many records it holds.
    long long blockStart = 0;
    long long listArrTotal = 0;
    // Position in the held block of the first record of the page shown.
    long long listArrIndex = 0;
    int listFocusIndex = 0;

private:
    struct Pending {
        long long page;
        int focus;
        long long start;
    };

    Step change(long long page, int focus, long long blockStartIfNeeded);
    // The start of the block that ends with the page, for a page change backwards.
    static long long blockEndingWith(long long page);
    // The list length that a reply of count records from start tells: a block shorter than asked for ends
    // the list.
    static long long knownTotal(long long start, long long count, double total);
    static bool holds(long long start, long long records, long long total, long long page);
    void show(long long page, int focus);
    void empty();

    std::optional<Pending> pending_;
};

} // namespace velmira
