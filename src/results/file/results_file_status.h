#pragma once
// Outcomes of saving and loading a results file, and the string-table message each one shows.

namespace tw {

enum class ResultsFileStatus {
    Ok,
    Cancelled,       // the user stopped a save; the previous file is untouched
    CannotCreate,    // save: the file (its temporary file) cannot be created
    WriteFailed,     // save: writing or moving the file into place failed
    CannotOpen,      // load: the file cannot be opened or read
    EarlierVersion,  // load: not our signature, or a format number below ours
    LaterVersion,    // load: the signature cannot be read, or a format number above ours
    Damaged,         // load: signature and format are right but the content is not whole
};

// String-table numbers of the messages.
inline constexpr int kMessageCannotCreateFile = 174;
inline constexpr int kMessageEarlierVersion = 175;
inline constexpr int kMessageLaterVersion = 176;
inline constexpr int kMessageCannotOpenFile = 177;

// The message to show for an outcome; 0 when nothing is shown. A damaged file is reported
// with the opening-error text until it has a text of its own.
inline int ResultsFileMessageId(ResultsFileStatus status) {
    switch (status) {
        case ResultsFileStatus::CannotCreate:
        case ResultsFileStatus::WriteFailed:
            return kMessageCannotCreateFile;
        case ResultsFileStatus::CannotOpen:
        case ResultsFileStatus::Damaged:
            return kMessageCannotOpenFile;
        case ResultsFileStatus::EarlierVersion:
            return kMessageEarlierVersion;
        case ResultsFileStatus::LaterVersion:
            return kMessageLaterVersion;
        case ResultsFileStatus::Ok:
        case ResultsFileStatus::Cancelled:
            return 0;
    }
    return 0;
}

}  // namespace tw
