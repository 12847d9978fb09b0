#pragma once
// A tool's data kept in one file of a standard format in the user's data
// folder (schedule.ics, address.vcf, ...):
// - it is read whole and parsed by the tool's format; a file that cannot be
//   read completely is shown as far as it could be read and never saved
//   over: before the first save a copy of it is kept beside it
//   (damaged_copy.h);
// - every confirmed change is written at once with the SDK's safe save, so
//   a kill at any moment leaves the old file or the new one;
// - a change is applied to what is on disk: when another program changed
//   the file since it was read, it is read again first and the change is
//   applied to that;
// - a file that exists but cannot be read at all (held by another program)
//   is never saved over until it was read.
#include <functional>
#include <string>

#include "kit/formats/format_error.h"
#include "kit/storage/file_stamp.h"

class DataFile {
public:
    // The tool's side: its data as the file's bytes.
    class Format {
    public:
        virtual ~Format() = default;
        // Replaces the data with what the bytes hold. When something cannot
        // be read, keeps what it could, fills *error with the first damage
        // and returns false.
        virtual bool Read(std::string_view bytes, FormatError* error) = 0;
        // Empties the data (no file yet).
        virtual void Clear() = 0;
        virtual std::string Write() const = 0;
    };

    enum class State {
        kMissing,     // no file yet: empty data
        kRead,        // read completely
        kDamaged,     // read as far as possible; Damage() says where it stopped
        kUnreadable,  // there but not readable: nothing is saved
    };
    enum class SaveResult {
        kSaved,
        kNotChanged,     // the change reported that it changed nothing
        kUnreadable,     // the file could not be read, so it is not saved over
        kCopyFailed,     // a damaged file could not be copied aside: not saved
        kWriteFailed,    // the disk refused; the old file stays
    };

    explicit DataFile(Format& format);

    // Reads the file at `path` (form the path anew each time: the user may
    // move the data folder).
    State Load(const std::string& path);
    State CurrentState() const { return state_; }
    const std::string& Path() const { return path_; }
    const FormatError& Damage() const { return damage_; }
    // The copy kept of the damaged file ("" while none was made).
    const std::string& DamagedCopy() const { return damagedCopy_; }

    // True when another program changed, made or removed the file since it
    // was last read or written here.
    bool ChangedOutside() const;
    // Reads the file again when it changed outside; true when it did.
    bool ReloadIfChangedOutside();

    // A confirmed change: `change` is applied to the data (read again first
    // when the file changed outside) and returns false when it changed
    // nothing; then the data is saved.
    SaveResult Commit(const std::function<bool()>& change);
    // Writes the data as it is.
    SaveResult Save();

private:
    Format& format_;
    std::string path_;
    State state_ = State::kMissing;
    FormatError damage_;
    std::string damagedCopy_;
    FileStamp stamp_;
};

// A sentence for the user about the state of a file named `fileName`
// ("schedule.ics"), in code page 932: "" for kMissing and kRead.
std::string DescribeDataFileState(const DataFile& file, const std::string& fileName);
// The same for a failed save.
std::string DescribeSaveFailure(DataFile::SaveResult result, const std::string& fileName);
