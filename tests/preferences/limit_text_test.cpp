/*
 * Checks ParseLimitText. Spaces around the number are allowed, but only plain digits from 0 to the
 * given maximum are taken. Signs, fractions, units, empty text, and values past the maximum or
 * past 32 bits give nullopt instead of wrapping.
 */
#include <gtest/gtest.h>

#include "preferences/limit_text.h"

namespace tw {
namespace {

TEST(LimitText, TakesWholeNumbersInRangeOnly) {
    struct Case {
        const char* text;
        std::int32_t maximum;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0", INT32_MAX, 0},
        {" 42 ", INT32_MAX, 42},
        {"2147483647", INT32_MAX, 2147483647},
        {"2147483648", INT32_MAX, std::nullopt},            // past the field
        {"99999999999999999999", INT32_MAX, std::nullopt},  // no wrap-around
        {"-1", INT32_MAX, std::nullopt},
        {"+1", INT32_MAX, std::nullopt},
        {"1.5", INT32_MAX, std::nullopt},
        {"10 МБ", INT32_MAX, std::nullopt},
        {"", INT32_MAX, std::nullopt},
        {"12", 12, 12},
        {"13", 12, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseLimitText(c.text, c.maximum), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace tw
