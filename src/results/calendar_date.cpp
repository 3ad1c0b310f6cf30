/*
 * Turns file times into local calendar dates packed into one integer, formats them as dd.mm.yyyy
 * and parses that text back. LocalDateOf shifts by the bias, counts whole days and converts them
 * with CivilFromDays before PackDate. ParseDateText reads the fields with ReadNumber and packs
 * them the same way, so both paths give 0 for no date.
 */
#include "results/calendar_date.h"

#include <cstdio>

namespace tw {
namespace {

constexpr std::int64_t kTicksPerDay = 864000000000LL;
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kDaysTo1970 = 134774;

// The civil date of a day count from 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    // The computation counts years from March: month index 0 is March, and January and February
    // belong to the following year, which the last line corrects.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Reads an unsigned decimal number of 1 to `maxDigits` digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int& value) {
    value = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

}  // namespace

PackedDate PackDate(int year, int month, int day) {
    // Each field is checked only against its own range, which leaves 0 free to mean no date.
    if (year < 1 || year > 65535 || month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    // Year above month above day makes numeric order chronological: 5 March 2002 packs to 2002*512
    // + 3*32 + 5 = 1025125.
    return (static_cast<PackedDate>(year) << 9) | (static_cast<PackedDate>(month) << 5) |
           static_cast<PackedDate>(day);
}

int DateYear(PackedDate date) {
    return static_cast<int>(date >> 9);
}
int DateMonth(PackedDate date) {
    return static_cast<int>((date >> 5) & 0x0F);
}
int DateDay(PackedDate date) {
    return static_cast<int>(date & 0x1F);
}

PackedDate LocalDateOf(FileTime time, std::int64_t localBias) {
    if (time == 0)
        return 0;
    const std::int64_t local = static_cast<std::int64_t>(time) + localBias;
    // Before the epoch there is no date; this also keeps the division below from rounding a
    // negative count toward zero.
    if (local < 0)
        return 0;
    int year = 0, month = 0, day = 0;
    CivilFromDays(local / kTicksPerDay - kDaysTo1970, year, month, day);
    return PackDate(year, month, day);
}

std::string DateText(PackedDate date) {
    if (date == 0)
        return {};
    char text[16];
    // %.2d pads day and month to two digits while the year is printed as is, so year 5 gives
    // 05.03.5.
    std::snprintf(text, sizeof text, "%.2d.%.2d.%d", DateDay(date), DateMonth(date),
                  DateYear(date));
    return text;
}

PackedDate ParseDateText(std::string_view text) {
    size_t pos = 0;
    int day = 0, month = 0, year = 0;
    // One or two digits per field, so 5.3.2002 is accepted, while 123.03.2002 fails at the dot
    // check after reading 12.
    if (!ReadNumber(text, pos, 2, day) || pos >= text.size() || text[pos++] != '.')
        return 0;
    if (!ReadNumber(text, pos, 2, month) || pos >= text.size() || text[pos++] != '.')
        return 0;
    // Trailing characters, a space included, reject the text, and a five-digit year above 65535
    // fails in PackDate.
    if (!ReadNumber(text, pos, 5, year) || pos != text.size())
        return 0;
    return PackDate(year, month, day);
}

}  // namespace tw
