"""All garment items by category key, in frame order (frame i + 1 is item index i; frame 1 is nothing)."""

import items_hair
import items_tops

ITEMS = {
    "hair": items_hair.ITEMS,
    "shirts": items_tops.SHIRTS,
    "jarket": items_tops.JACKETS,
}
