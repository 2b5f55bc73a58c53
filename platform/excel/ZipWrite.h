#pragma once
// The zip archive a workbook is saved as. Every part is deflated at zlib's fastest level as it is made, a few
// tens of kilobytes at a time, so that no part is held whole beside its deflated bytes: new memory is much of
// a large save's cost. Parts made on different threads are deflated on those threads.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kv::xlsx {

class Compressor;

class ZipWriter {
public:
    // The size in which parts are best handed over: the buffer a part is made in is deflated at this size.
    static constexpr size_t kChunkBytes = size_t(64) << 10;

    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // A new entry (a UTF-8 archive path); entries are written in the order they are made. Not to be called
    // once an entry is being deflated on another thread.
    size_t AddEntry(std::string name);

private:
    struct Entry {
        std::string name;
        std::string data; // deflated
        std::uint32_t crc = 0;
        std::uint64_t size = 0;
        bool done = false;
        bool failed = false;
    };

public:
    // One thread's deflating of entries, one after another: an entry's bytes are given in order and deflated
    // as they come. Different entries may be deflated by deflaters on different threads at once.
    class Deflater {
    public:
        explicit Deflater(ZipWriter& zip);
        ~Deflater();
        Deflater(const Deflater&) = delete;
        Deflater& operator=(const Deflater&) = delete;

        // sizeHint: about how many bytes the entry will be given, to make room for its deflated bytes once.
        void Begin(size_t entry, size_t sizeHint = 0);
        void Append(std::string_view bytes);
        // The entry complete.
        void End();
        // A whole entry at once.
        void Put(size_t entry, std::string_view bytes);

    private:
        ZipWriter& zip_;
        std::unique_ptr<Compressor> compressor_;
        Entry* current_ = nullptr;
    };

    // A deflater on a thread of its own, for a large part made on this one: the bytes it is given are copied into
    // one of a few buffers that go back and forth between the threads (no new memory once they are made) and
    // deflated there while the next are made. The constructor throws std::system_error when no thread is to be
    // had. Entries are begun, given their bytes and ended as with a Deflater; Finish waits for the last.
    class ThreadDeflater {
    public:
        explicit ThreadDeflater(ZipWriter& zip);
        ~ThreadDeflater();
        ThreadDeflater(const ThreadDeflater&) = delete;
        ThreadDeflater& operator=(const ThreadDeflater&) = delete;

        void Begin(size_t entry, size_t sizeHint = 0);
        void Append(std::string_view bytes);
        void End();
        // Every entry given is complete once this returns.
        void Finish();

    private:
        struct Shared;
        std::unique_ptr<Shared> shared_;
    };

    // Writes the archive once every entry is complete; throws XlsxError when the file cannot be written.
    void Write(const std::filesystem::path& file);

private:
    std::deque<Entry> entries_; // stable addresses, for the deflaters
};

} // namespace kv::xlsx
