#pragma once
// The zip archive a workbook is saved as. Every part is deflated at zlib's fastest level in pieces of about a
// megabyte, each ending on a byte boundary so that an entry's pieces, one after the other, are one stream; the
// pieces are deflated on a few threads while the caller is still making the parts that follow.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kv::xlsx {

class Compressor;

class ZipWriter {
public:
    // The size in which parts are best handed over, and in which they are deflated.
    static constexpr size_t kPieceBytes = size_t(1) << 20;

    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // A new entry (a UTF-8 archive path); entries are written in the order they are made. Not to be called
    // once bytes are being added.
    size_t AddEntry(std::string name);
    // The next bytes of an entry: viewed (they must stay until Write), or handed over. Bytes of one entry come
    // from one thread; different entries may be filled from different threads at once.
    void AddView(size_t entry, std::string_view bytes);
    void AddOwned(size_t entry, std::string bytes);
    // Deflates one of the pieces waiting, on the calling thread (one that would otherwise wait for something
    // else); false when none waits. Not to be called from two threads at once.
    bool DeflateOne();
    // Waits for the deflating and writes the archive; throws XlsxError when the file cannot be written.
    void Write(const std::filesystem::path& file);

private:
    struct Piece {
        std::string owned;
        std::string_view bytes; // into owned or the caller's memory
        std::string data;       // deflated
        unsigned long crc = 0;
        bool failed = false;
    };
    struct Entry {
        std::string name;
        std::vector<Piece*> pieces;
    };

    void Queue(size_t entry, std::string owned, std::string_view bytes);
    void Work();
    bool DeflateNext(Compressor& compressor, bool wait);

    std::vector<Entry> entries_;
    std::deque<Piece> pieces_;      // stable addresses
    std::deque<std::string> owned_; // large parts handed over whole
    size_t next_ = 0;               // the first piece not yet taken
    size_t queuedBytes_ = 0;
    bool started_ = false; // helpers asked for
    bool closing_ = false;
    std::mutex mutex_;
    std::condition_variable more_;
    std::vector<std::thread> helpers_;
    std::unique_ptr<Compressor> caller_; // the one of the thread calling DeflateOne and Write
};

} // namespace kv::xlsx
