#pragma once

#include <cstddef>
#include <string_view>

namespace velmira {

// How the looks of a list reply (myThumbImageList) are written: each record closed by the terminator, its
// fields joined by the separator. The separator is the beginning of the terminator, so a reader splits the
// records first.
struct ListLayout {
    static constexpr std::string_view FIELD_SEPARATOR = "quorin_velmira";
    static constexpr std::string_view RECORD_TERMINATOR = "quorin_velmiracomplete";

    // The field positions of one player's looks (the my room and the friend room).
    struct MyList {
        enum : std::size_t {
            DbNo,
            MemberId,
            MemberFlag,
            FashionShowBool,
            SaveData,
            VelmiraIndex,
            VelmiraName,
            VelmiraPoint,
            VelmiraOpinionCount,
            Mobile,
            Count,
        };
    };

    // The field positions of the fashion show's looks; every one of them is in the show.
    struct Show {
        enum : std::size_t {
            DbNo,
            MemberId,
            MemberFlag,
            SaveData,
            VelmiraListNo,
            VelmiraPoint,
            VelmiraOpinionCount,
            VelmiraName,
            VelmiraIndex,
            Mobile,
            Count,
        };
    };
};

} // namespace velmira
