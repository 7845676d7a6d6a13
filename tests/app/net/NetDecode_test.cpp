#include "net/LookListDecoder.h"
#include "net/RequestVars.h"
#include "net/ServerReply.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmira {
namespace {

using Texts = std::vector<std::string>;
using Layout = LookListDecoder::Layout;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void expectSameNumber(double actual, double expected, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
    } else {
        EXPECT_EQ(actual, expected) << what;
    }
}

TEST(NumberRule, ConvertsReplyTexts) {
    struct Case {
        std::string text;
        double number;
    };
    const Case cases[] = {
        {"0", 0},      {"3", 3},       {"197", 197},
        {" 12 ", 12},  {"\t4\r\n", 4}, {"", 0},
        {"   ", 0},    {"-2", -2},     {"+5", 5},
        {"1.5", 1.5},  {".5", 0.5},    {"3.", 3},
        {"2e3", 2000}, {"007", 7},     {"abc", NaN},
        {"1a", NaN},   {"1 2", NaN},   {"0x1A", NaN},
        {"inf", NaN},  {"nan", NaN},   {"-", NaN},
        {".", NaN},    {"1e", NaN},    {"--1", NaN},
        {"1,5", NaN},  {"e5", NaN},    {"1e400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
    };
    for (const auto& c : cases) {
        expectSameNumber(ServerReply::toNumber(c.text), c.number, '"' + c.text + '"');
    }
}

TEST(NumberRule, AbsentVariableIsNotANumberAndAbsentText) {
    const ServerReply reply(FormCodec::decode("result=&listTotal=x&email=a%40b.c"));
    EXPECT_EQ(reply.result(), 0);
    EXPECT_TRUE(std::isnan(reply.number("listTotal")));
    EXPECT_TRUE(std::isnan(reply.number("flag")));
    EXPECT_FALSE(reply.text("flag").has_value());
    EXPECT_EQ(reply.textOr("flag", "-"), "-");
    EXPECT_EQ(reply.text("email"), "a@b.c");
    // Not-a-number equals no code.
    const ServerReply none(FormCodec::decode("<html>not a form</html>"));
    for (double code : {0.0, 1.0, 2.0, 3.0}) {
        EXPECT_FALSE(none.result() == code);
    }
}

TEST(RequestNumbers, AreWrittenInPlainDecimal) {
    struct Case {
        double number;
        std::string text;
    };
    const Case cases[] = {{0, "0"},     {100, "100"},    {197, "197"}, {-0.0, "0"}, {-3, "-3"},
                          {2.5, "2.5"}, {1e20, "1e+20"}, {NaN, "NaN"}, {0.1, "0.1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RequestVars::plainNumber(c.number), c.text) << c.number;
    }
}

TEST(ListFraming, SplitsRecordsFirstThenFields) {
    struct Case {
        std::string list;
        std::vector<Texts> records;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {}},
        {"aquorin_velmiracomplete", {{"a"}}},
        {"aquorin_velmirabquorin_velmiracomplete", {{"a", "b"}}},
        {"aquorin_velmiracompletebquorin_velmiracomplete", {{"a"}, {"b"}}},
        // The text after the last terminator is always dropped, terminated or not.
        {"aquorin_velmiracompleteb", {{"a"}}},
        {"aquorin_velmiracompletebquorin_velmiracquorin_velmirad", {{"a"}}},
        {"quorin_velmiracomplete", {{""}}},
        {"quorin_velmiracompletequorin_velmiracomplete", {{""}, {""}}},
        // The separator inside a field splits it: the record has more fields than its layout.
        {"xquorin_velmiraquorin_velmirayquorin_velmiracomplete", {{"x", "", "y"}}},
        {"quorin_velmiraquorin_velmiracomplete", {{"", ""}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LookListDecoder::splitRecords(c.list), c.records) << '"' << c.list << '"';
    }
}

std::string frame(const Texts& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        record += std::string(i ? ListLayout::FIELD_SEPARATOR : "") + fields[i];
    }
    return record + std::string(ListLayout::RECORD_TERMINATOR);
}

TEST(ListLayouts, MyListTakesTenFieldsInItsOrder) {
    const LookRecord look = LookListDecoder::record(
        {"17", "kim", "42", "1", "0#3,5,0,0#2,0,1#0,4,0,0,0", "1", "Sorvane", "7", "2", "1"}, Layout::MyList);
    EXPECT_EQ(look.dbNo, 17);
    EXPECT_EQ(look.memberID, "kim");
    EXPECT_EQ(look.memberFlag, 42);
    EXPECT_EQ(look.fashionShowBool, 1);
    EXPECT_EQ(look.saveData, "0#3,5,0,0#2,0,1#0,4,0,0,0");
    EXPECT_EQ(look.velmiraIndex, "1");
    EXPECT_EQ(look.velmiraName, "Sorvane");
    EXPECT_EQ(look.velmiraPoint, 7);
    EXPECT_EQ(look.velmiraOpinionCount, 2);
    EXPECT_EQ(look.mobile, 1);
    EXPECT_TRUE(std::isnan(look.velmiraListNo));
}

TEST(ListLayouts, ShowTakesTenFieldsInItsOwnOrderAndIsAlwaysInTheShow) {
    const LookRecord look = LookListDecoder::record(
        {"17", "lee", "3", "0#1,0,0,0#0,0,0#0,0,0,0,0", "88", "9", "3", "Sorvane", "1", "0"}, Layout::Show);
    EXPECT_EQ(look.dbNo, 17);
    EXPECT_EQ(look.memberID, "lee");
    EXPECT_EQ(look.memberFlag, 3);
    EXPECT_EQ(look.saveData, "0#1,0,0,0#0,0,0#0,0,0,0,0");
    EXPECT_EQ(look.velmiraListNo, 88);
    EXPECT_EQ(look.velmiraPoint, 9);
    EXPECT_EQ(look.velmiraOpinionCount, 3);
    EXPECT_EQ(look.velmiraName, "Sorvane");
    EXPECT_EQ(look.velmiraIndex, "1");
    EXPECT_EQ(look.mobile, 0);
    EXPECT_EQ(look.fashionShowBool, 1);
    EXPECT_EQ(LookListDecoder::record({}, Layout::Show).fashionShowBool, 1);
}

TEST(ListLayouts, FewerFieldsLeaveNumbersUnsetAndTextsEmpty) {
    for (Layout layout : {Layout::MyList, Layout::Show}) {
        const LookRecord look = LookListDecoder::record({"5", "kim"}, layout);
        EXPECT_EQ(look.dbNo, 5);
        EXPECT_EQ(look.memberID, "kim");
        EXPECT_TRUE(std::isnan(look.memberFlag));
        EXPECT_TRUE(std::isnan(look.velmiraPoint));
        EXPECT_TRUE(std::isnan(look.mobile));
        EXPECT_EQ(look.saveData, "");
        EXPECT_EQ(look.velmiraName, "");
    }
}

TEST(ListLayouts, ExtraFieldsFromASeparatorInsideAFieldShiftTheRest) {
    // The title "Aquorin_velmiraB" splits in two; fields are taken by position all the same.
    const auto records = LookListDecoder::splitRecords(
        frame({"1", "kim", "0", "0", "0#0,0,0,0#0,0,0#0,0,0,0,0", "1", "Aquorin_velmiraB", "4", "1", "1"}));
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size(), 11u);
    const LookRecord look = LookListDecoder::record(records[0], Layout::MyList);
    EXPECT_EQ(look.velmiraName, "A");
    EXPECT_TRUE(std::isnan(look.velmiraPoint));
    EXPECT_EQ(look.velmiraOpinionCount, 4);
}

TEST(LookCode, SplitsIntoTypeAndThreeGroups) {
    struct Case {
        std::string code;
        double type;
        Texts up, down, etc;
    };
    const Case cases[] = {
        {"0#3,5,0,0#2,0,1#0,4,0,0,0", 0, {"3", "5", "0", "0"}, {"2", "0", "1"}, {"0", "4", "0", "0", "0"}},
        {"2#12,0,0,0#0,10,0#0,0,0,0,11",
         2,
         {"12", "0", "0", "0"},
         {"0", "10", "0"},
         {"0", "0", "0", "0", "11"}},
        {"0#1,2", 0, {"1", "2"}, {}, {}},
        {"", 0, {}, {}, {}},
        {"x#1#2#3#4", NaN, {"1"}, {"2"}, {"3"}},
        {"0###", 0, {""}, {""}, {""}},
    };
    for (const auto& c : cases) {
        LookRecord look;
        look.saveData = c.code;
        LookListDecoder::decodeLookCode(look);
        expectSameNumber(look.type, c.type, c.code);
        EXPECT_EQ(look.upArea, c.up) << c.code;
        EXPECT_EQ(look.downArea, c.down) << c.code;
        EXPECT_EQ(look.etcArea, c.etc) << c.code;
    }
}

TEST(ListReply, DecodesRecordsInOrderWithTheWholeListTotal) {
    const std::string list =
        frame({"1", "kim", "0", "0", "0#1,0,0,0#0,0,0#0,0,0,0,0", "1", "S", "0", "0", "1"}) +
        frame({"2", "kim", "0", "1", "0#2,0,0,0#0,0,0#0,0,0,0,0", "1", "S", "5", "1", "1"});
    const ServerReply reply(FormCodec::decode(
        FormCodec::encode({{"result", "0"}, {"listTotal", "230"}, {"myThumbImageList", list}})));
    const LookList decoded = LookListDecoder::decode(reply, Layout::MyList);
    ASSERT_EQ(decoded.listObjArr.size(), 2u);
    EXPECT_EQ(decoded.listObjArr[0].dbNo, 1);
    EXPECT_EQ(decoded.listObjArr[1].dbNo, 2);
    EXPECT_EQ(decoded.listObjArr[1].upArea, (Texts{"2", "0", "0", "0"}));
    EXPECT_EQ(decoded.listTotal, 230);
}

TEST(ListReply, AbsentOrEmptyListGivesNoLooksAndListTotalStillCounts) {
    for (const std::string body : {"result=0&listTotal=12", "result=0&listTotal=12&myThumbImageList="}) {
        const LookList decoded = LookListDecoder::decode(ServerReply(FormCodec::decode(body)), Layout::Show);
        EXPECT_TRUE(decoded.listObjArr.empty()) << body;
        EXPECT_EQ(decoded.listTotal, 12) << body;
    }
    EXPECT_TRUE(std::isnan(LookListDecoder::decode(ServerReply(), Layout::MyList).listTotal));
}

} // namespace
} // namespace velmira
