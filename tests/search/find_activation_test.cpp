/*
 * Checks that SetFindActivation turns the find dialog's fields into the four active flags of
 * FindCriteria (name, size, date, copies). Each table row sets the inputs, presets all four flags
 * to true, calls the function, and compares every flag; a failure is tagged with the row's
 * description.
 */
#include <gtest/gtest.h>

#include "search/find_activation.h"

namespace tw {
namespace {

// Rows are filled by aggregate initialisation in field order, so every row below must follow this
// order; the leading text only labels a failing row.
struct ActivationCase {
    const char* what;
    const char* nameMask;
    bool copiesTicked;
    const char* copiesOf;
    bool greater, less;
    bool months, days, range;
    // expected: name, size, date, copies
    bool name, size, date, copies;
};

TEST(FindActivation, EachFilterTakesPartOnlyWhenTheDialogShowsItSo) {
    // The rows pin down these rules. A non-empty mask makes the name filter active. A ticked size
    // limit makes size active, but not while copies-of is ticked with a path, as the greyed row
    // shows. Copies-of needs both the tick and a non-empty path. Any one of months, days or range
    // makes date active.
    const ActivationCase cases[] = {
        {"nothing chosen", "", false, "", false, false, false, false, false, false, false, false,
         false},
        {"a mask", "*.tmp", false, "", false, false, false, false, false, true, false, false,
         false},
        {"greater than", "", false, "", true, false, false, false, false, false, true, false,
         false},
        {"less than", "", false, "", false, true, false, false, false, false, true, false, false},
        {"copies of, ticked with a path", "", true, "C:\\a.doc", false, false, false, false, false,
         false, false, false, true},
        {"copies of, ticked without a path", "", true, "", false, false, false, false, false, false,
         false, false, false},
        {"a path left in an unticked field", "", false, "C:\\a.doc", false, false, false, false,
         false, false, false, false, false},
        {"greyed size limits under copies of", "", true, "C:\\a.doc", true, true, false, false,
         false, false, false, false, true},
        {"size limits once copies of is unticked", "", false, "C:\\a.doc", true, false, false,
         false, false, false, true, false, false},
        {"last months", "", false, "", false, false, true, false, false, false, false, true, false},
        {"last days", "", false, "", false, false, false, true, false, false, false, true, false},
        {"a date range", "", false, "", false, false, false, false, true, false, false, true,
         false},
        {"everything", "*.bak", false, "", true, true, false, false, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        FindCriteria criteria;
        criteria.nameMask = c.nameMask;
        criteria.duplicateOfChecked = c.copiesTicked;
        criteria.duplicateOf = c.copiesOf;
        criteria.useGreaterThan = c.greater;
        criteria.useLessThan = c.less;
        criteria.lastMonths = c.months;
        criteria.lastDays = c.days;
        criteria.range = c.range;
        // Stale flags from an earlier search must not survive.
        criteria.nameActive = criteria.sizeActive = criteria.dateActive = criteria.duplicateActive =
            true;
        // Every case presets all four flags to true, so a flag this call fails to write shows up
        // below as a mismatch.
        SetFindActivation(criteria);
        EXPECT_EQ(criteria.nameActive, c.name) << c.what;
        EXPECT_EQ(criteria.sizeActive, c.size) << c.what;
        EXPECT_EQ(criteria.dateActive, c.date) << c.what;
        EXPECT_EQ(criteria.duplicateActive, c.copies) << c.what;
    }
}

}  // namespace
}  // namespace tw
