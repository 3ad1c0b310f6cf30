/*
 * Builds the whole scan report in one string. TSV writes one tab-separated line per row; JSON
 * writes a rows array with one object per line. Both end with the number of files analysed, and
 * only the path goes through JSON escaping.
 */
#include "search/scan_report.h"

#include <cstdio>

namespace tw {
namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof(escaped), "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += escaped;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

}  // namespace

std::string FormatScanReport(const std::vector<FoundRow>& rows, std::int64_t filesAnalysed,
                             ScanFormat format) {
    std::string out;
    if (format == ScanFormat::kTsv) {
        for (const auto& row : rows) {
            out += ResultListName(row.list);
            out += '\t';
            out += row.record.path;
            out += '\t' + std::to_string(row.record.size) + '\t' +
                   std::to_string(row.record.sizeOnDisk) + '\t' + std::to_string(row.groupKey) +
                   '\n';
        }
        // The total line is written even when there are no rows.
        out += "total\t" + std::to_string(filesAnalysed) + '\n';
        return out;
    }
    out += "{\"rows\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // The comma goes before every row but the first; with no rows the array holds just a
        // newline: {"rows":[\n],"total":N}.
        out += i == 0 ? "\n" : ",\n";
        out += "{\"list\":\"";
        out += ResultListName(row.list);
        out += "\",\"path\":";
        AppendJsonString(out, row.record.path);
        out += ",\"size\":" + std::to_string(row.record.size) +
               ",\"sizeOnDisk\":" + std::to_string(row.record.sizeOnDisk) +
               ",\"groupKey\":" + std::to_string(row.groupKey) + "}";
    }
    out += "\n],\"total\":" + std::to_string(filesAnalysed) + "}\n";
    return out;
}

}  // namespace tw
