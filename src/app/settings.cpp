/*
 * Loads and saves Settings through its IniDocument, driving both directions from the one
 * SettingKeys table. ReadKey and WriteKey each choose a conversion from the type of the member a
 * key points at. Keys whose guard is off are neither read nor written. A load that finds no
 * FirstTime of 0 adds the built-in mask groups and the Windows folder as an excluded folder, and
 * every save writes that marker as 0. Range dates are stored as day.month.year text in local time.
 */
#include "app/settings.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <type_traits>

#include "app/settings_keys.h"

namespace tw {
namespace {

// The first-start marker: no setting of its own, always written as 0.
constexpr std::string_view kFirstTimeSection = "General";
constexpr std::string_view kFirstTimeKey = "FirstTime";

// Replaces only the first "%d", so "Dir%d" with 2 gives "Dir2"; a format without "%d" gives the
// same key for every number.
std::string KeyOf(std::string_view format, int number) {
    std::string key(format);
    const size_t at = key.find("%d");
    if (at != std::string::npos)
        key.replace(at, 2, std::to_string(number));
    return key;
}

bool LocalTime(int64_t time, std::tm& out) {
    const auto value = static_cast<std::time_t>(time);
#ifdef _WIN32
    return localtime_s(&out, &value) == 0;
#else
    // The reentrant forms fill `out` rather than a shared static buffer.
    return localtime_r(&value, &out) != nullptr;
#endif
}

// Reads an unsigned decimal number of 1 to `maxDigits` digits; advances `text`.
bool ReadNumber(std::string_view& text, size_t maxDigits, int& value) {
    size_t digits = 0;
    while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0)
        return false;
    // At most maxDigits digits are passed, so the number fits in an int.
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return true;
}

bool ReadPoint(std::string_view& text) {
    if (text.empty() || text.front() != '.')
        return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

const std::vector<std::string>& BuiltInMaskGroups() {
    // Each group is a display name, a tab, and then masks separated by ';'.
    static const std::vector<std::string> groups = {
        "Временные файлы\t*.tmp;*.old;~*.*;*.chk;*.gid;*.syd;*.shd",
        "Временные файлыC++\t*.obj;*.pch;*.ncb;*.lic",
        "Бэкап файлы\t*.bac;*.bak;*.bup",
        "Временные файлы MS Word\t*.asd;*.svd;*.svg;*.svs;*.wbk",
        "Временные файлы Borland\t*.ilc;*.ild;*.ils;*.tdl;*.rws",
    };
    return groups;
}

SearchCriteriaSet CriteriaOf(const Settings& settings) {
    return {settings.duplicates, settings.size, settings.mask, settings.date,
            settings.general.safeMode};
}

std::string FormatRangeDate(int64_t time) {
    std::tm local{};
    if (!LocalTime(time, local))
        return {};
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900. Day 5 of month index 2
    // gives "05.03." followed by the four-digit year.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return text;
}

int64_t ParseRangeDate(std::string_view text, int64_t fallback) {
    int day = 0;
    int month = 0;
    int year = 0;
    if (!ReadNumber(text, 2, day) || !ReadPoint(text) || !ReadNumber(text, 2, month) ||
        !ReadPoint(text) || !ReadNumber(text, 4, year) || !text.empty()) {
        return fallback;
    }
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1970)
        return fallback;
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = 1;
    // -1 lets mktime work out daylight saving by itself.
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    // mktime moves 31.02 to March: such a text is no date.
    if (time == static_cast<std::time_t>(-1) || local.tm_mday != day || local.tm_mon != month - 1)
        return fallback;
    return static_cast<int64_t>(time);
}

namespace {

bool GuardHolds(const Settings& settings, SettingGuard guard) {
    switch (guard) {
        case SettingGuard::kSaveWindowPos:
            return settings.general.saveWindowPos;
        case SettingGuard::kSaveLastSearch:
            return settings.general.saveLastSearch;
        case SettingGuard::kNone:
            break;
    }
    // kNone falls out of the switch, so unguarded keys are always handled.
    return true;
}

std::int64_t DefaultOf(const SettingKey& key, const SettingsEnvironment& environment) {
    switch (key.systemDefault) {
        case SystemDefault::kWindowColour:
            return environment.windowColour;
        case SystemDefault::kWindowTextColour:
            return environment.windowTextColour;
        case SystemDefault::kNow:
            return environment.now;
        case SystemDefault::kNone:
            break;
    }
    // A system default, when set, takes the place of defaultValue.
    return key.defaultValue;
}

// Reads one key into its member. A missing key or -1 gives the default, and so does a number
// outside the key's range; a missing or empty text gives the default text.
void ReadKey(IniDocument& ini, const SettingKey& key, const SettingsEnvironment& environment,
             Settings& settings) {
    const std::int64_t fallback = DefaultOf(key, environment);
    std::visit(
        [&](auto member) {
            auto& target = member(settings);
            using Target = std::remove_reference_t<decltype(target)>;
            if constexpr (std::is_same_v<Target, std::int32_t>) {
                const std::int32_t value = ini.GetInt(key.section, key.key);
                const bool inRange = value >= key.minimum && value <= key.maximum;
                // Example: for a range of 0 to 100, a stored 250 and a missing key both give the
                // default. A stored -1 is always treated as missing, even when -1 lies inside the
                // range.
                target = value == -1 || !inRange ? static_cast<std::int32_t>(fallback) : value;
            } else if constexpr (std::is_same_v<Target, bool>) {
                const std::int32_t value = ini.GetInt(key.section, key.key);
                // Any nonzero number reads as true, so "2" is true.
                target = value == -1 ? fallback != 0 : value != 0;
            } else if constexpr (std::is_same_v<Target, std::uint32_t>) {
                const std::int64_t value = ini.GetLong(key.section, key.key);
                // Read through GetLong so values above the int32 range survive; -1 means missing.
                target = static_cast<std::uint32_t>(value == -1 ? fallback : value);
            } else if constexpr (std::is_same_v<Target, std::string>) {
                std::string value;
                ini.GetTextInto(key.section, key.key, value);
                // An empty stored text counts as missing, so an empty string setting reads back as
                // its default text.
                target = value.empty() ? std::string(key.defaultText) : std::move(value);
            } else if constexpr (std::is_same_v<Target, std::int64_t>) {
                std::string value;
                ini.GetTextInto(key.section, key.key, value);
                // A missing value leaves `value` empty, which ParseRangeDate rejects, giving the
                // fallback.
                target = ParseRangeDate(value, fallback);
            } else {
                // Reads key 0, key 1 and so on, stopping at the first missing or empty item.
                target.clear();
                for (int n = 0;; ++n) {
                    std::string value;
                    if (!ini.GetTextInto(key.section, KeyOf(key.key, n), value) || value.empty())
                        break;
                    target.push_back(std::move(value));
                }
            }
        },
        key.member);
}

void WriteKey(IniDocument& ini, const SettingKey& key, Settings& settings) {
    std::visit(
        [&](auto member) {
            const auto& value = member(settings);
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::int32_t>) {
                ini.SetInt(key.section, key.key, value, true);
            } else if constexpr (std::is_same_v<Value, bool>) {
                ini.SetInt(key.section, key.key, value ? 1 : 0, true);
            } else if constexpr (std::is_same_v<Value, std::uint32_t>) {
                ini.SetUnsigned(key.section, key.key, value, true);
            } else if constexpr (std::is_same_v<Value, std::string>) {
                ini.SetText(key.section, key.key, value, true);
            } else if constexpr (std::is_same_v<Value, std::int64_t>) {
                ini.SetText(key.section, key.key, FormatRangeDate(value), true);
            } else {
                // Empty items are left out, so that the list reads back whole (reading stops at
                // an empty one).
                int n = 0;
                for (const std::string& item : value)
                    if (!item.empty())
                        ini.SetText(key.section, KeyOf(key.key, n++), item, true);
            }
        },
        key.member);
}

}  // namespace

void Settings::LoadSettings(const SettingsEnvironment& environment) {
    ini.SetPath(environment.iniPath);
    // The result is not checked. When loading fails, the lookups below miss and each key falls
    // back to its default.
    ini.Load();

    // A missing key reads as -1, which is nonzero, so a file without the marker counts as a first
    // start.
    std::int32_t firstTime = ini.GetInt(kFirstTimeSection, kFirstTimeKey);
    // GuardHolds reads the members as they stand at this point in the loop. A guard flag therefore
    // takes its loaded value only for keys after its own in the table.
    for (const SettingKey& key : SettingKeys())
        if (GuardHolds(*this, key.guard))
            ReadKey(ini, key, environment, *this);

    if (firstTime != 0) {
        std::string windows = environment.windowsFolder;
        // A backslash is added so the folder always ends in one.
        if (!windows.ends_with('\\'))
            windows += '\\';
        // The excluded folders are replaced outright, while the built-in mask groups are appended
        // after any loaded ones.
        duplicates.excludeDirs = {windows};
        const auto& builtIn = BuiltInMaskGroups();
        mask.groups.insert(mask.groups.end(), builtIn.begin(), builtIn.end());
    }
    RebuildActivePatterns(mask);
}

bool Settings::SaveSettings(const SettingsEnvironment& environment, int* error) {
    // Cleared first, so entries not in the table, and list items beyond the current count, do not
    // survive the save.
    ini.Clear();
    // Written first, so the General section comes first in the saved file.
    ini.SetInt(kFirstTimeSection, kFirstTimeKey, 0, true);
    for (const SettingKey& key : SettingKeys())
        if (GuardHolds(*this, key.guard))
            WriteKey(ini, key, *this);
    RebuildActivePatterns(mask);

    // Set again so the save goes to the current environment's path. Save refuses only when that
    // path is the refused file.
    ini.SetPath(environment.iniPath);
    return ini.Save(error);
}

}  // namespace tw
