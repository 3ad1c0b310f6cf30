/*
 * Parses find options given as option-value pairs on the command line into FindArguments, then
 * checks their combination and derives the where-field and the active filters. ReadFindArgument
 * handles one option and its value per call, advancing `at` to the value; CompleteFindArguments
 * runs once after all options are read.
 */
#include "search/find_arguments.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "search/find_activation.h"

namespace tw {
namespace {

// The whole text must be digits forming a number from 0 to 2147483647; empty text, a plus sign, a
// negative number, trailing characters or an overflow fail and leave `value` untouched.
bool ReadCount(const std::string& text, std::int32_t& value) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, number);
    if (fault != std::errc() || stop != end || number < 0 ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

}  // namespace

FindArgument ReadFindArgument(const std::vector<std::string>& arguments, std::size_t& at,
                              FindArguments& find, std::string& error) {
    const std::string& option = arguments[at];
    // Only arguments starting with "--find-" are taken; any other returns kNotFind with `at`
    // unchanged.
    if (option.rfind("--find-", 0) != 0) {
        return FindArgument::kNotFind;
    }
    if (at + 1 >= arguments.size()) {
        error = option + " needs a value";
        return FindArgument::kError;
    }
    // Advances `at` to the value; the caller moves past it.
    const std::string& value = arguments[++at];
    FindCriteria& criteria = find.criteria;
    const auto count = [&](std::int32_t& target) {
        if (ReadCount(value, target)) {
            return true;
        }
        error = option + " takes a whole number from 0 to 2147483647, not \"" + value + "\"";
        return false;
    };
    bool good = true;
    if (option == "--find-name") {
        criteria.nameMask = value;
    } else if (option == "--find-copies-of") {
        criteria.duplicateOf = value;
        // An empty path leaves the copies-of box unticked.
        criteria.duplicateOfChecked = !value.empty();
    } else if (option == "--find-larger") {
        // The use flag follows whether the number parsed, so a bad value also switches the limit
        // off before kError is returned.
        criteria.useGreaterThan = good = count(criteria.greaterThan);
    } else if (option == "--find-smaller") {
        criteria.useLessThan = good = count(criteria.lessThan);
    } else if (option == "--find-days") {
        criteria.lastDays = good = count(criteria.days);
    } else if (option == "--find-months") {
        criteria.lastMonths = good = count(criteria.months);
    } else if (option == "--find-time") {
        // Set before the value is checked, even for a value that is then rejected.
        find.timeGiven = true;
        if (value == "created") {
            criteria.timeKind = kCreationTime;
        } else if (value == "accessed") {
            criteria.timeKind = kLastAccessTime;
        } else if (value == "modified") {
            criteria.timeKind = kLastWriteTime;
        } else {
            error = "unknown time \"" + value + "\" (created, accessed or modified)";
            good = false;
        }
    } else {
        error = "unknown option " + option;
        good = false;
    }
    if (!good) {
        return FindArgument::kError;
    }
    // Only a successfully read option marks the find as given; a repeated option overwrites the
    // earlier value.
    find.given = true;
    return FindArgument::kRead;
}

bool CompleteFindArguments(FindArguments& find, const std::vector<std::string>& folders,
                           std::string& error) {
    FindCriteria& criteria = find.criteria;
    if (criteria.lastDays && criteria.lastMonths) {
        error = "--find-days and --find-months exclude each other";
        return false;
    }
    if (find.timeGiven && !criteria.lastDays && !criteria.lastMonths) {
        error = "--find-time needs --find-days or --find-months";
        return false;
    }
    // The dialog greys the size limits while it looks for copies: they never apply together.
    if (criteria.duplicateOfChecked && (criteria.useGreaterThan || criteria.useLessThan)) {
        error = "--find-larger and --find-smaller do not go with --find-copies-of";
        return false;
    }
    criteria.sizeUnit = 0;  // the limits are given in bytes
    criteria.where.clear();
    for (const std::string& folder : folders) {
        if (!criteria.where.empty()) {
            criteria.where += ';';
        }
        // A folder whose name holds the separator is quoted, as the where-field reads it.
        const bool quote = folder.find(';') != std::string::npos;
        // Example: folders "C:\a" and "D:\x;y" give C:\a;"D:\x;y".
        criteria.where += quote ? '"' + folder + '"' : folder;
    }
    // Activation is derived after normalizing, so it reads the normalized fields.
    NormalizeFindCriteria(criteria);
    SetFindActivation(criteria);
    return true;
}

}  // namespace tw
