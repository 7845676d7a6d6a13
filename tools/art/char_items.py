"""All garment items by category key, in frame order (frame i + 1 is item index i; frame 1 is nothing)."""

import items_acc
import items_acc2
import items_hair
import items_lower
import items_tops

ITEMS = {
    "hair": items_hair.ITEMS,
    "shirts": items_tops.SHIRTS,
    "jarket": items_tops.JACKETS,
    "glass": items_acc.GLASS,
    "pants": items_lower.PANTS,
    "pants_down": items_lower.PANTS_DOWN,
    "shoes": items_lower.SHOES,
    "hair_acc": items_acc.HAIR_ACC,
    "ring_ear": items_acc.RING_EAR,
    "ring_neck": items_acc2.RING_NECK,
    "hand_acc": items_acc2.HAND_ACC,
    "pants_acc": items_acc2.PANTS_ACC,
}
