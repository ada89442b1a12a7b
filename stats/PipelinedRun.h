// The run over several cores: chunks converted by workers, added in file order.
#pragma once

#include <cstddef>
#include <string>

#include "DataFile.h"
#include "RunObserver.h"
#include "Statistics.h"

// The run over several cores, with exactly the figures of the one-thread run.
//
// Takes: an open data file, read front to back in reads of ReadBytes, once,
// by the calling thread, which also tells the observer. Hands on: chunks of the
// data, each cut just after a white-space byte, to Workers - 1 worker threads
// and the calling thread (which converts when it has nothing to read), which
// scan and convert them with the one-thread run's own TDataReader; then the
// chunks' values, in file order, to the adding, done by one thread at a time:
// whichever finds the next chunk converted and nobody adding (so the reading,
// the slowest part on the calling thread, does not wait for it).
//
// Why the figures cannot differ: the greedy scan never carries anything past
// a white-space byte (white space can continue no datum and no failed datum),
// so scanning from just after one is scanning from where the one-thread scan
// stands there; each chunk's values are then those of the one-thread run, in
// the same order. They are added chunk after chunk, never two at once, with
// the one-thread run's own TRunningFigures::AddValues (each sum the 80-bit
// sum rounded to double, the maximum and minimum by the later-wins rule); a
// bad datum's position is the data of all earlier chunks plus its place in
// its own. The data end at the first Ctrl-Z block (truncated there) or at the
// end of the file, where the last chunk ends however it ends (an unfinished
// datum is dropped, as the one-thread scan drops it). A read that fails ends
// the reading too, but the run then gives roReadFailed, unless a bad datum in
// the bytes read before it comes first, as in the one-thread run.
//
// Reads come back short at any size (pipes, FIFOs): each read asks for at most
// the room left in its chunk, so no write depends on earlier reads having been
// full.
//
// Hard cases: a run without white space (a giant datum) that fills a chunk's
// whole room (twice ChunkBytes and one read) cannot be cut; the run then adds
// every chunk before it and reads the rest of the file on the calling thread
// with one TDataReader, from the bytes it holds on, so such a datum costs its
// scan and constant memory. A bad datum stops the reading as soon as a worker
// meets it; chunks after it are not added. A stop by the observer ends every
// thread within about one chunk's conversion. Memory: kSlotsPerWorker chunks
// a worker and two more, each at most twice ChunkBytes plus one read of bytes
// and a double for every two of them (pages are touched only as far as the
// data fill them; the bytes lie in huge pages where the system gives them).
struct TPipelineShape {
    // A chunk is cut at its last white space once it holds this many bytes.
    // 32 KiB for a stream read 4096 bytes at a time: the bytes a worker
    // converts were read moments before, and its values are added soon after
    // (measured faster than 16, 64 and 128 KiB). A regular file opened by
    // its path is read in reads of TDataFile::kFileReadSize and cut into
    // chunks of one read.
    std::size_t ChunkBytes = 32 * 1024;
    int Workers = 2;  // threads that convert, the calling thread among them
    // The most each read asks for. The run asks for the file's ReadSize();
    // tests ask for less, so that small files have many chunks.
    std::size_t ReadBytes = 4096;
};

// Reads `file` (open; read from where it stands) with the pipeline; the file
// is closed on return, on every path. Throws std::bad_alloc when the chunks'
// memory cannot be had (a limit on the address space): that happens before
// the pipeline takes the file, which is left open and unread, for the caller
// to read another way. Threads that cannot be started leave fewer workers.
TRunOutcome RunPipelined(TDataFile&& file, TRunObserver* observer, const TPipelineShape& shape);

// The same on a path, for tests that set the shape.
TRunOutcome RunPipelined(const std::string& path, TRunObserver* observer,
                         const TPipelineShape& shape);
