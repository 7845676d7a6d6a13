/*
 * Checks that form bodies decode to the expected fields, that broken escapes are refused, and that
 * encoding followed by decoding gives the fields back.
 */
#include "api/FormCodec.h"

#include <gtest/gtest.h>

using velmira::Form;
using velmira::FormCodec;

TEST(FormCodec, DecodesBodies) {
    struct Case {
        const char* body;
        Form expected;
    };
    // A plus sign becomes a space, the first '=' splits name from value, empty parts between '&'
    // are skipped, and the last of two equal names wins.
    const Case cases[] = {
        {"", {}},
        {"ID=kim1&PASS=abcd", {{"ID", "kim1"}, {"PASS", "abcd"}}},
        {"ID=kim+lee", {{"ID", "kim lee"}}},
        {"E=a%40b.c%2B", {{"E", "a@b.c+"}}},
        {"A=&B", {{"A", ""}, {"B", ""}}},
        {"&&A=1&", {{"A", "1"}}},
        {"A=1&A=2", {{"A", "2"}}},
        {"L=0%230%2C1%23", {{"L", "0#0,1#"}}},
        {"K=a=b", {{"K", "a=b"}}},
    };
    for (const auto& c : cases) {
        auto form = FormCodec::decode(c.body);
        ASSERT_TRUE(form) << c.body;
        EXPECT_EQ(*form, c.expected) << c.body;
    }
}

TEST(FormCodec, RefusesBrokenEscapes) {
    // One bad escape refuses the whole body, even after a good field such as A=1.
    for (const char* body : {"A=%", "A=%4", "A=%zz", "%G1=2", "A=1&B=%4"}) {
        EXPECT_FALSE(FormCodec::decode(body)) << body;
    }
}

TEST(FormCodec, EncodesSoThatDecodingGivesTheSameFields) {
    std::vector<std::pair<std::string, std::string>> fields = {
        {"result", "0"}, {"email", "kim@ex.com"}, {"list", "a b#c&d=e%f+g"}, {"empty", ""}};
    std::string body = FormCodec::encode(fields);
    // rfind with position 0 tests for a prefix, which also fixes the order of the fields.
    EXPECT_EQ(body.rfind("result=0&email=kim%40ex.com&", 0), 0u) << body;
    EXPECT_EQ(body.find(' '), std::string::npos);
    auto decoded = FormCodec::decode(body);
    ASSERT_TRUE(decoded);
    for (const auto& [name, value] : fields) {
        EXPECT_EQ(decoded->at(name), value);
    }
}
