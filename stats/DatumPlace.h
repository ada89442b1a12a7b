// Where a bad datum stands: its offset, line, column and text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TDataFile;

// Where an unreadable datum stands, for a person to find it: its line and
// column, and its first bytes as written.
//
// Lines: LF, CR LF and a lone CR each end one line, so the same data with any
// of the three forms give the same lines. The column is the 1-based byte in
// the line where the datum's scan started:
//   "1 2\nx"      -> line 2, column 1, text "x"
//   "1\r\n2 3y"   -> line 2, column 4, text "y"
//   "1\r\r 5e+"   -> line 3, column 2 (two lone CRs), text "5e+" if more follows
//   "12abc def"   -> line 1, column 3, text "abc"
// Everything counts from where the reading began: the first byte read is line
// 1, column 1 (for standard input, wherever it stood).
//
// Nothing here is on the way of a run that meets no bad datum: a run records
// only the offset of the datum's first byte; its line is then counted by
// reading the file again where it can be read again (`LocateByReadingAgain`),
// and only a stream, read once, counts its line ends as it is read.
struct TDatumPlace {
    std::uint64_t Offset = 0;  // bytes before the datum, from where reading began
    std::uint64_t Line = 0;    // 1-based; 0 while not counted
    std::uint64_t Column = 0;  // 1-based byte in its line; 0 while not counted
    // The datum as written, from its first byte up to the white space or the
    // end of the data after it, at most kTextBytes bytes.
    std::string Text;
    static constexpr std::size_t kTextBytes = 40;
};

// The line ends counted over bytes taken in file order, and where the line
// under way began.
struct TLineCount {
    std::uint64_t LineEnds = 0;
    std::uint64_t LineStart = 0;  // offset of the first byte of the line under way
    bool AfterCr = false;         // the last byte counted was a CR: an LF next ends no line
    bool CrSeen = false;          // a CR was met: every form of line end is counted since

    // Counts the `size` bytes at `bytes`, which stand at `offset`, just after
    // those counted so far.
    void Count(const unsigned char* bytes, std::size_t size, std::uint64_t offset);
};

// The datum's text: the bytes from `from`, up to white space, a Ctrl-Z,
// `limit` or kTextBytes bytes, whichever comes first.
std::string DatumTextAt(const unsigned char* from, const unsigned char* limit);

// Sets `place`'s line and column (its Offset set) from `lines`, counted up to
// `countedTo`, and the bytes in memory from `countedTo` on (`bytes`, at least
// up to the datum). A datum that began before `countedTo` has no line end
// between its first byte and there (its bytes are no white space), so its
// line is the one under way there.
void PlaceAfterCount(TLineCount lines, std::uint64_t countedTo, const unsigned char* bytes,
                     TDatumPlace& place);

// What a reader keeps on its way to place the bad datum it may meet: the
// offset of the datum its general scan reads and, for a stream (whose bytes
// are gone once replaced), the lines before the bytes in memory and the first
// bytes of a datum begun before them. The reader tells it of the bytes it
// holds ("held": from `heldFrom`, at `heldOffset` of the data, up to `limit`)
// before it replaces them.
class TBadDatumPlacer {
  public:
    explicit TBadDatumPlacer(bool countsLines = false) : countsLines_(countsLines) {}

    // `lines` were counted before the reader's first byte.
    void StartAt(const TLineCount& lines) { lines_ = lines; }
    // The general scan begins a datum at `offset`.
    void DatumStartsAt(std::uint64_t offset) { datumStart_ = offset; }
    // The held bytes are about to be replaced: counts their lines, and keeps
    // the first bytes of the datum the general scan read last if it began
    // among them (see the .cpp).
    void BeforeReplacing(const unsigned char* heldFrom, const unsigned char* limit,
                         std::uint64_t heldOffset);
    // The `size` bytes at `bytes`, at `offset`, are done with; the bytes
    // after them stay held.
    void CountDone(const unsigned char* bytes, std::size_t size, std::uint64_t offset) {
        if (countsLines_) lines_.Count(bytes, size, offset);
    }
    // The datum begun last cannot be read: where it stands.
    void PlaceBadDatum(const unsigned char* heldFrom, const unsigned char* limit,
                       std::uint64_t heldOffset);
    const TDatumPlace& BadPlace() const { return badPlace_; }

  private:
    bool countsLines_;
    TLineCount lines_;
    std::uint64_t datumStart_ = 0;
    std::string spanText_;
    std::uint64_t spanTextOffset_ = 0;
    TDatumPlace badPlace_;
};

// Counts the line of `place` (its Offset set) by reading `file` again, with
// positioned reads from where the run began reading, up to the datum, and
// takes its text there. `file` is a regular file (a duplicate of the one the
// run read, made before the run). Returns false, leaving line and column 0,
// when the file no longer reaches the datum (it was cut short meanwhile) or a
// read fails.
bool LocateByReadingAgain(TDataFile& file, TDatumPlace& place);
