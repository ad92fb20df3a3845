// Numbers and strings as the JSON lines write them: shortest round-trip numbers,
// escaped control characters, no NaN or infinity.
#include "cli/json_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct NumberCase {
    const char* name;
    double value;
    const char* text;
};

class JsonNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumber, ShortestTextReadsBackExactly) {
    std::string out;
    AppendJsonNumber(out, GetParam().value);
    EXPECT_EQ(out, GetParam().text);
    EXPECT_EQ(std::strtod(out.c_str(), nullptr), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, JsonNumber,
                         testing::Values(NumberCase{"Whole", 165, "165"},
                                         NumberCase{"Tenth", 0.1, "0.1"},
                                         NumberCase{"SnappedPlan", 38 * 0.1, "3.8000000000000003"},
                                         NumberCase{"Negative", -34, "-34"},
                                         NumberCase{"Large", 1e21, "1e+21"},
                                         NumberCase{"Subnormal", 5e-324, "5e-324"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonNumber, NonFiniteIsRefused) {
    std::string out;
    EXPECT_THROW(AppendJsonNumber(out, std::numeric_limits<double>::quiet_NaN()),
                 std::domain_error);
    EXPECT_THROW(AppendJsonNumber(out, std::numeric_limits<double>::infinity()), std::domain_error);
    EXPECT_TRUE(out.empty());
}

TEST(JsonString, EscapesQuotesBackslashesAndControlsKeepsUtf8) {
    std::string out;
    AppendJsonString(out, std::string("a\"b\\c\n\r\t\x01\x1f 文件", 17));
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\n\\r\\t\\u0001\\u001f 文件\"");
}

// Whatever bytes a message or name holds, the line stays valid UTF-8: a byte
// sequence that is not UTF-8 becomes U+FFFD, one for each byte that cannot start
// or continue a character.
TEST(JsonString, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"J-1\x81\x40", "\"J-1\xEF\xBF\xBD@\""},                      // GBK lead byte
        {"\xff\xfe", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // never in UTF-8
        {"\xe6\xa0", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // cut short at the end
        {"\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // overlong "/"
        {"\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // a surrogate
        {"\xf4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // > U+10FFFF
        {"栋\xf0\x9f\x98\x80", "\"栋\xf0\x9f\x98\x80\""},                             // valid, kept
    };
    for (const auto& c : cases) {
        std::string out;
        AppendJsonString(out, c.in);
        EXPECT_EQ(out, c.out);
    }
}

} // namespace
