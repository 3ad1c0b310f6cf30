#pragma once
// The contents of one INI file in memory: sections and their entries in the order they first
// appeared, names compared exactly (case-sensitive). There is no comment syntax.
//
// The file is written as UTF-8 with a byte-order mark and CR LF line ends, through a temporary
// file that replaces the old one only when complete. It is read as UTF-16 when it starts with
// that mark, as UTF-8 when it is UTF-8, and otherwise as cp1251, in which older versions wrote
// it. A file that is none of these is refused: it is never replaced until it has been moved
// aside. Lines of any length are read whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class IniDocument {
  public:
    struct Entry {
        std::string name;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    static constexpr const char* kErrorOpen = "Unable to open ini file.";
    static constexpr const char* kErrorKey = "Unable to locate specified key.";
    static constexpr const char* kErrorValue = "Unable to locate specified value.";

    void SetPath(std::string path) { path_ = std::move(path); }
    const std::string& Path() const { return path_; }

    // Adds the file's sections and entries to the document (it does not clear it first). False
    // when the file does not exist (error text unchanged) or cannot be read (kErrorOpen); also
    // when it is not a settings text at all, which makes Refused() true.
    bool Load();
    // Replaces the file with the whole document. True on success; on failure the old file is
    // left as it was and *error (if given) receives the operating system's error code, or
    // kRefusedFileError while the file is refused.
    bool Save(int* error = nullptr) const;

    static constexpr int kRefusedFileError = -1;
    // The file loaded was not a settings text (binary, NUL bytes): Save leaves it alone.
    bool Refused() const { return !refusedPath_.empty(); }
    // Moves the refused file out of the way, to the path followed by ".bad" (".bad2", ".bad3",
    // ... when that exists), so saving may replace it again. The new name, or "" when it could
    // not be moved (the file then stays refused).
    std::string SetAsideRefusedFile();
    void Clear() { sections_.clear(); }

    // The value, or "-1" with the error text kErrorKey (no such section) or kErrorValue (no such
    // entry in the section).
    std::string GetText(std::string_view section, std::string_view name);
    // As GetText, but leaves `target` unchanged on failure.
    bool GetTextInto(std::string_view section, std::string_view name, std::string& target);
    // GetText read as a number: leading blanks, an optional sign, decimal digits up to the first
    // other character; no digits give 0, a missing value -1. Values beyond the range saturate.
    int32_t GetInt(std::string_view section, std::string_view name);
    int64_t GetLong(std::string_view section, std::string_view name);

    // Sets the value; a missing section or entry is appended when `create` is set, otherwise the
    // call returns false.
    bool SetText(std::string_view section, std::string_view name, std::string_view value,
                 bool create);
    bool SetInt(std::string_view section, std::string_view name, int32_t value, bool create);
    bool SetUnsigned(std::string_view section, std::string_view name, uint32_t value, bool create);

    const std::string& ErrorText() const { return errorText_; }
    const std::vector<Section>& Sections() const { return sections_; }

    // The file's text for the document (what Save writes), and the reading of such a text.
    std::string ToText() const;
    void ParseText(std::string_view text);

  private:
    const std::string* Find(std::string_view section, std::string_view name);

    std::string path_;
    std::vector<Section> sections_;
    std::string errorText_;
    std::string refusedPath_;  // the file that is no settings text, until it is moved aside
};

}  // namespace tw
