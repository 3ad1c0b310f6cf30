/*
 * Holds an INI file as ordered sections of ordered entries. Load fills it through DecodeIniBytes
 * and ParseText, and Save writes it back through ToText and an atomic replace. Lookups go through
 * Find, which sets the error text that GetText, GetTextInto, GetInt and GetLong leave behind on a
 * miss. A file that was read but is not text is remembered in refusedPath_. Save will not write to
 * that same path until SetAsideRefusedFile has moved the file and cleared the mark.
 */
#include "app/ini_document.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "app/ini_encoding.h"
#include "platform/atomic_file.h"

namespace tw {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Taken instead of an earlier set-aside file, which is never replaced.
constexpr int kSetAsideNames = 100;

// "Not found" is 2 both as errno ENOENT and as ERROR_FILE_NOT_FOUND; 3 is ERROR_PATH_NOT_FOUND
// (no errno reading-open returns has that number).
bool IsMissingFileError(int error) {
    return error == 2 || error == 3;
}

int64_t ParseLeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Accumulated as a negative number so that the minimum fits; saturates instead of overflowing.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // The value is built as a negative number, and the test asks whether value * 10 - digit
        // would fall below kMin. Division rounds toward zero, which for these negatives is the
        // ceiling, so the test is exact. For "9223372036854775808" the last step has value
        // -922337203685477580 and digit 8; the bound is the same number, so value becomes exactly
        // kMin. One more digit saturates.
        value = value < (kMin + digit) / 10 ? kMin : value * 10 - digit;
    }
    if (negative)
        return value;
    // Negating kMin would overflow, so a positive text that reached it reads as the maximum. A
    // lone sign or no digits gives 0.
    return value == kMin ? std::numeric_limits<int64_t>::max() : -value;
}

}  // namespace

bool IniDocument::Load() {
    int error = 0;
    const std::optional<std::string> bytes = ReadWholeFile(path_, &error);
    if (!bytes) {
        if (!IsMissingFileError(error))
            errorText_ = kErrorOpen;
        return false;
    }
    const DecodedIni decoded = DecodeIniBytes(*bytes);
    if (decoded.encoding == IniEncoding::kNotText) {
        // Recorded even though the document stays empty, so that a later Save to this path refuses
        // rather than writing over the file with defaults.
        refusedPath_ = path_;
        errorText_ = kErrorOpen;
        return false;
    }
    ParseText(decoded.text);
    return true;
}

std::string IniDocument::SetAsideRefusedFile() {
    if (refusedPath_.empty())
        return {};
    // Tries path.bad, then path.bad2, up to path.bad100. Only an "already exists" failure moves on
    // to the next name; any other error stops at once and leaves the file refused.
    for (int n = 1; n <= kSetAsideNames; ++n) {
        const std::string aside =
            refusedPath_ + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        const int error = MoveFileWithoutReplacing(refusedPath_, aside);
        if (error == 0) {
            refusedPath_.clear();
            return aside;
        }
        if (!IsAlreadyExistsError(error))
            return {};
    }
    return {};
}

void IniDocument::ParseText(std::string_view text) {
    std::string section;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // When no newline remains, the whole rest is the last line, so a file without a final line
        // end is still read whole.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty())
            continue;

        // All leading '[' and trailing ']' are stripped, so "[[Main]]" gives section Main. For
        // "[]" or "[[]", last ends up before first and the section name is empty.
        if (line.front() == '[' && line.back() == ']') {
            const size_t first = line.find_first_not_of('[');
            const size_t last = line.find_last_not_of(']');
            section =
                first == std::string_view::npos || last == std::string_view::npos || last < first
                    ? std::string()
                    : std::string(line.substr(first, last - first + 1));
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            SetText(section, "", line.substr(1), true);
        } else {
            // Only the first '=' splits, so a value may hold '='. A repeated name keeps its first
            // position but takes the later value, and a repeated section header merges into the
            // earlier one, since SetText finds and overwrites.
            SetText(section, line.substr(0, equals), line.substr(equals + 1), true);
        }
    }
}

std::string IniDocument::ToText() const {
    std::string text(kUtf8Bom);
    for (const Section& section : sections_) {
        // Sections without entries are not written.
        if (section.entries.empty())
            continue;
        text += '[';
        text += section.name;
        text += "]\r\n";
        for (const Entry& entry : section.entries) {
            text += entry.name;
            text += '=';
            text += entry.value;
            text += "\r\n";
        }
        // A blank line separates sections; ParseText skips empty lines, so it reads back the same.
        text += "\r\n";
    }
    return text;
}

bool IniDocument::Save(int* error) const {
    // Saves elsewhere (the settings may move to the user's folder) cannot harm the file.
    const bool refused = !refusedPath_.empty() && path_ == refusedPath_;
    const int result = refused ? kRefusedFileError : WriteFileAtomically(path_, ToText());
    if (error != nullptr)
        *error = result;
    return result == 0;
}

// Not const because a miss records which level failed in errorText_. A hit leaves the previous
// error text as it was.
const std::string* IniDocument::Find(std::string_view section, std::string_view name) {
    const auto s = std::find_if(sections_.begin(), sections_.end(),
                                [&](const Section& item) { return item.name == section; });
    if (s == sections_.end()) {
        errorText_ = kErrorKey;
        return nullptr;
    }
    const auto e = std::find_if(s->entries.begin(), s->entries.end(),
                                [&](const Entry& item) { return item.name == name; });
    if (e == s->entries.end()) {
        errorText_ = kErrorValue;
        return nullptr;
    }
    return &e->value;
}

std::string IniDocument::GetText(std::string_view section, std::string_view name) {
    const std::string* value = Find(section, name);
    // A missing value and a stored "-1" look the same here; GetTextInto tells them apart.
    return value != nullptr ? *value : std::string("-1");
}

bool IniDocument::GetTextInto(std::string_view section, std::string_view name,
                              std::string& target) {
    const std::string* value = Find(section, name);
    if (value == nullptr)
        return false;
    target = *value;
    return true;
}

int32_t IniDocument::GetInt(std::string_view section, std::string_view name) {
    const int64_t value = GetLong(section, name);
    // Clamped, so "3000000000" gives 2147483647 rather than a wrapped value.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int64_t IniDocument::GetLong(std::string_view section, std::string_view name) {
    return ParseLeadingNumber(GetText(section, name));
}

bool IniDocument::SetText(std::string_view section, std::string_view name, std::string_view value,
                          bool create) {
    auto s = std::find_if(sections_.begin(), sections_.end(),
                          [&](const Section& item) { return item.name == section; });
    if (s == sections_.end()) {
        if (!create)
            return false;
        // New sections and entries are appended, which keeps the first-appearance order that
        // ToText writes. Appending can move stored entries, so a pointer from Find must not be
        // kept across a SetText call.
        sections_.push_back(Section{std::string(section), {}});
        s = std::prev(sections_.end());
    }
    auto e = std::find_if(s->entries.begin(), s->entries.end(),
                          [&](const Entry& item) { return item.name == name; });
    if (e == s->entries.end()) {
        if (!create)
            return false;
        s->entries.push_back(Entry{std::string(name), std::string(value)});
    } else {
        e->value = std::string(value);
    }
    return true;
}

bool IniDocument::SetInt(std::string_view section, std::string_view name, int32_t value,
                         bool create) {
    return SetText(section, name, std::to_string(value), create);
}

bool IniDocument::SetUnsigned(std::string_view section, std::string_view name, uint32_t value,
                              bool create) {
    return SetText(section, name, std::to_string(value), create);
}

}  // namespace tw
