#include "app/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace tw {
namespace {

constexpr std::string_view kGeneral = "General";
constexpr std::string_view kDuplicates = "SearchDuplicates";
constexpr std::string_view kSize = "SearchSize";
constexpr std::string_view kMask = "SearchMask";
constexpr std::string_view kDate = "SearchDate";
constexpr std::string_view kView = "View";
constexpr std::string_view kCommon = "Common";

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
    static const std::vector<std::string> groups = {
        "Временные файлы\t*.tmp;*.old;~*.*;*.chk;*.gid;*.syd;*.shd",
        "Временные файлыC++\t*.obj;*.pch;*.ncb;*.lic",
        "Бэкап файлы\t*.bac;*.bak;*.bup",
        "Временные файлы MS Word\t*.asd;*.svd;*.svg;*.svs;*.wbk",
        "Временные файлы Borland\t*.ilc;*.ild;*.ils;*.tdl;*.rws",
    };
    return groups;
}

std::string FormatRangeDate(int64_t time) {
    std::tm local{};
    if (!LocalTime(time, local))
        return {};
    char text[32];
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
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    // mktime moves 31.02 to March: such a text is no date.
    if (time == static_cast<std::time_t>(-1) || local.tm_mday != day || local.tm_mon != month - 1)
        return fallback;
    return static_cast<int64_t>(time);
}

void Settings::ReadInt(std::string_view section, std::string_view key, int32_t& target,
                       int32_t defaultValue) {
    target = ini.GetInt(section, key);
    if (target == -1)
        target = defaultValue;
}

void Settings::ReadFlag(std::string_view section, std::string_view key, bool& target,
                        bool defaultValue) {
    int32_t value = 0;
    ReadInt(section, key, value, defaultValue ? 1 : 0);
    target = value != 0;
}

void Settings::ReadColour(std::string_view section, std::string_view key, uint32_t& target,
                          uint32_t defaultValue) {
    const int64_t value = ini.GetLong(section, key);
    target = value == -1 ? defaultValue : static_cast<uint32_t>(value);
}

void Settings::ReadText(std::string_view section, std::string_view key, std::string& target) {
    ini.GetTextInto(section, key, target);
}

void Settings::ReadList(std::string_view section, std::string_view format,
                        std::vector<std::string>& target) {
    target.clear();
    for (int n = 0;; ++n) {
        std::string value;
        if (!ini.GetTextInto(section, KeyOf(format, n), value) || value.empty())
            break;
        target.push_back(std::move(value));
    }
}

void Settings::WriteInt(std::string_view section, std::string_view key, int32_t value) {
    ini.SetInt(section, key, value, true);
}

void Settings::WriteFlag(std::string_view section, std::string_view key, bool value) {
    WriteInt(section, key, value ? 1 : 0);
}

void Settings::WriteColour(std::string_view section, std::string_view key, uint32_t value) {
    ini.SetUnsigned(section, key, value, true);
}

void Settings::WriteText(std::string_view section, std::string_view key, std::string_view value) {
    ini.SetText(section, key, value, true);
}

void Settings::WriteList(std::string_view section, std::string_view format,
                         const std::vector<std::string>& list) {
    int n = 0;
    for (const std::string& item : list) {
        if (!item.empty())
            WriteText(section, KeyOf(format, n++), item);
    }
}

void Settings::LoadSettings(const SettingsEnvironment& environment) {
    ini.SetPath(environment.iniPath);
    ini.Load();

    int32_t firstTime = 1;
    ReadInt(kGeneral, "FirstTime", firstTime, 1);

    ReadFlag(kDuplicates, "DeleteNotDuplicatedFromList", duplicates.removeUnpaired, false);
    ReadFlag(kDuplicates, "FindFiles", duplicates.compareFiles, true);
    ReadFlag(kDuplicates, "MatchSizeAtLeast", duplicates.useSizeAtLeast, false);
    ReadFlag(kDuplicates, "MatchSizeAtMost", duplicates.useSizeAtMost, false);
    ReadInt(kDuplicates, "SizeAtLeast", duplicates.sizeAtLeast, 0);
    ReadInt(kDuplicates, "SizeAtMost", duplicates.sizeAtMost, 0);
    // Files written before the unit was kept have no key: their limits are in bytes.
    ReadInt(kDuplicates, "SizePrefix", duplicates.sizeUnit, 0);
    if (duplicates.sizeUnit < 0 || duplicates.sizeUnit >= kSizeUnitCount)
        duplicates.sizeUnit = 0;
    ReadList(kDuplicates, "ExcludeDir%d", duplicates.excludeDirs);
    if (firstTime != 0) {
        std::string windows = environment.windowsFolder;
        if (!windows.ends_with('\\'))
            windows += '\\';
        duplicates.excludeDirs = {windows};
    }

    ReadFlag(kSize, "FindEmptyFiles", size.findEmptyFiles, true);
    ReadFlag(kSize, "FindEmptyDirs", size.findEmptyDirs, true);
    ReadFlag(kSize, "LessThen", size.useLessThan, false);
    ReadFlag(kSize, "GreaterThen", size.useGreaterThan, false);
    ReadInt(kSize, "LessThenSize", size.lessThan, 0);
    ReadInt(kSize, "GreaterThenSize", size.greaterThan, 0);
    ReadInt(kSize, "SizePrefix", size.sizeUnit, 1);

    ReadList(kMask, "Mask%d", mask.groups);
    ReadList(kMask, "ExcludeDir%d", mask.excludeDirs);
    if (firstTime != 0) {
        const auto& builtIn = BuiltInMaskGroups();
        mask.groups.insert(mask.groups.end(), builtIn.begin(), builtIn.end());
    }
    RebuildActivePatterns(mask);

    ReadInt(kDate, "Days", date.days, 0);
    ReadInt(kDate, "Months", date.months, 1);
    ReadList(kDate, "ExcludeDir%d", date.excludeDirs);
    ReadInt(kDate, "SearchType", date.windowKind, kLastMonths);
    ReadInt(kDate, "DateType", date.timeKind, kCreationTime);
    std::string from;
    std::string to;
    ReadText(kDate, "From", from);
    ReadText(kDate, "To", to);
    date.from = ParseRangeDate(from, environment.now);
    date.to = ParseRangeDate(to, environment.now);

    ReadColour(kView, "BkColor", colours.background, environment.windowColour);
    ReadColour(kView, "DefaultColor", colours.defaultText, environment.windowTextColour);
    ReadColour(kView, "ArchiveColor", colours.archiveFile, environment.windowTextColour);
    ReadColour(kView, "HiddenColor", colours.hiddenFile, environment.windowTextColour);
    ReadColour(kView, "SysColor", colours.systemFile, 255);
    ReadColour(kView, "CompressedColor", colours.compressedFile, 16711680);
    ReadColour(kView, "ReadOnlyColor", colours.readOnlyFile, 255);
    ReadColour(kView, "DuplicatesColor", colours.duplicate, 9342606);
    ReadFlag(kView, "AutoArrange", colours.autoArrange, true);

    ReadText(kGeneral, "Language", general.language);
    if (general.language.empty())
        general.language = "English";
    ReadFlag(kGeneral, "UseSystemDiskOperations", general.useSystemDiskOperations, true);
    ReadFlag(kGeneral, "RemoveToRecycleBin", general.removeToRecycleBin, true);
    ReadFlag(kGeneral, "SoundAfterFinish", general.soundAfterFinish, true);
    ReadInt(kGeneral, "Priority", general.priority, 1);
    general.priority = std::clamp(general.priority, 0, 2);  // the thread runs at Priority - 2
    ReadFlag(kGeneral, "SafeMode", general.safeMode, true);
    ReadFlag(kGeneral, "Integrate", general.integrate, false);
    ReadFlag(kGeneral, "SaveWindowPos", general.saveWindowPos, true);
    if (general.saveWindowPos) {
        ReadInt(kGeneral, "WindowLeft", window.left, 1);
        ReadInt(kGeneral, "WindowTop", window.top, 1);
        ReadInt(kGeneral, "WindowRight", window.right, 1);
        ReadInt(kGeneral, "WindowBottom", window.bottom, 1);
    }
    ReadFlag(kGeneral, "SaveLastSearch", general.saveLastSearch, true);
    if (general.saveLastSearch) {
        ReadFlag(kGeneral, "Duplicates", lastSearch.findDuplicates, true);
        ReadFlag(kGeneral, "Mask", lastSearch.findByMask, true);
        ReadFlag(kGeneral, "Old", lastSearch.findByDate, true);
        ReadFlag(kGeneral, "Size", lastSearch.findBySize, true);
        ReadList(kGeneral, "LastDir%d", lastSearch.folders);
    }

    ReadList(kCommon, "Dir%d", commonFolders);
}

bool Settings::SaveSettings(const SettingsEnvironment& environment, int* error) {
    ini.Clear();
    WriteInt(kGeneral, "FirstTime", 0);

    WriteFlag(kDuplicates, "DeleteNotDuplicatedFromList", duplicates.removeUnpaired);
    WriteFlag(kDuplicates, "FindFiles", duplicates.compareFiles);
    WriteFlag(kDuplicates, "MatchSizeAtLeast", duplicates.useSizeAtLeast);
    WriteFlag(kDuplicates, "MatchSizeAtMost", duplicates.useSizeAtMost);
    WriteInt(kDuplicates, "SizeAtLeast", duplicates.sizeAtLeast);
    WriteInt(kDuplicates, "SizeAtMost", duplicates.sizeAtMost);
    WriteInt(kDuplicates, "SizePrefix", duplicates.sizeUnit);
    WriteList(kDuplicates, "ExcludeDir%d", duplicates.excludeDirs);

    WriteFlag(kSize, "FindEmptyFiles", size.findEmptyFiles);
    WriteFlag(kSize, "FindEmptyDirs", size.findEmptyDirs);
    WriteFlag(kSize, "LessThen", size.useLessThan);
    WriteFlag(kSize, "GreaterThen", size.useGreaterThan);
    WriteInt(kSize, "LessThenSize", size.lessThan);
    WriteInt(kSize, "GreaterThenSize", size.greaterThan);
    WriteInt(kSize, "SizePrefix", size.sizeUnit);

    WriteList(kMask, "Mask%d", mask.groups);
    RebuildActivePatterns(mask);
    WriteList(kMask, "ExcludeDir%d", mask.excludeDirs);

    WriteInt(kDate, "SearchType", date.windowKind);
    WriteInt(kDate, "DateType", date.timeKind);
    WriteInt(kDate, "Days", date.days);
    WriteInt(kDate, "Months", date.months);
    WriteText(kDate, "From", FormatRangeDate(date.from));
    WriteText(kDate, "To", FormatRangeDate(date.to));
    WriteList(kDate, "ExcludeDir%d", date.excludeDirs);

    WriteColour(kView, "BkColor", colours.background);
    WriteColour(kView, "DefaultColor", colours.defaultText);
    WriteColour(kView, "ArchiveColor", colours.archiveFile);
    WriteColour(kView, "HiddenColor", colours.hiddenFile);
    WriteColour(kView, "SysColor", colours.systemFile);
    WriteColour(kView, "CompressedColor", colours.compressedFile);
    WriteColour(kView, "ReadOnlyColor", colours.readOnlyFile);
    WriteColour(kView, "DuplicatesColor", colours.duplicate);
    WriteFlag(kView, "AutoArrange", colours.autoArrange);

    WriteText(kGeneral, "Language", general.language);
    WriteFlag(kGeneral, "UseSystemDiskOperations", general.useSystemDiskOperations);
    WriteFlag(kGeneral, "RemoveToRecycleBin", general.removeToRecycleBin);
    WriteFlag(kGeneral, "SoundAfterFinish", general.soundAfterFinish);
    WriteInt(kGeneral, "Priority", general.priority);
    WriteFlag(kGeneral, "SafeMode", general.safeMode);
    WriteFlag(kGeneral, "Integrate", general.integrate);
    WriteFlag(kGeneral, "SaveWindowPos", general.saveWindowPos);
    if (general.saveWindowPos) {
        WriteInt(kGeneral, "WindowLeft", window.left);
        WriteInt(kGeneral, "WindowTop", window.top);
        WriteInt(kGeneral, "WindowRight", window.right);
        WriteInt(kGeneral, "WindowBottom", window.bottom);
    }
    WriteFlag(kGeneral, "SaveLastSearch", general.saveLastSearch);
    if (general.saveLastSearch) {
        WriteFlag(kGeneral, "Duplicates", lastSearch.findDuplicates);
        WriteFlag(kGeneral, "Mask", lastSearch.findByMask);
        WriteFlag(kGeneral, "Old", lastSearch.findByDate);
        WriteFlag(kGeneral, "Size", lastSearch.findBySize);
        WriteList(kGeneral, "LastDir%d", lastSearch.folders);
    }

    WriteList(kCommon, "Dir%d", commonFolders);

    ini.SetPath(environment.iniPath);
    return ini.Save(error);
}

}  // namespace tw
