#include "platform/excel/ZipWrite.h"
#include "platform/excel/Xlsx.h"
#include "platform/win/SystemErrorText.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

namespace kv::xlsx {

namespace {

void Put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct Written {
    std::uint32_t crc = 0, compressed = 0, size = 0, offset = 0;
};

// The time of the save in the archive's (MS-DOS) form: time, date.
std::pair<unsigned, unsigned> DosNow()
{
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    unsigned time = (static_cast<unsigned>(t.tm_hour) << 11) | (static_cast<unsigned>(t.tm_min) << 5) | (static_cast<unsigned>(t.tm_sec) / 2);
    unsigned date = (static_cast<unsigned>(std::max(t.tm_year - 80, 0)) << 9) | (static_cast<unsigned>(t.tm_mon + 1) << 5) | static_cast<unsigned>(t.tm_mday);
    return {time, date};
}

// The fields a local header and a central directory record share, from "version needed" to the name's length.
void PutCommon(std::string& out, std::string_view name, const Written& w, std::pair<unsigned, unsigned> when)
{
    Put16(out, 20);     // version needed: deflate
    Put16(out, 0x0800); // names in UTF-8
    Put16(out, 8);      // deflated
    Put16(out, when.first);
    Put16(out, when.second);
    Put32(out, w.crc);
    Put32(out, w.compressed);
    Put32(out, w.size);
    Put16(out, static_cast<unsigned>(name.size()));
    Put16(out, 0); // no extra field
}

} // namespace

// One thread's compressor, made once and reset for every entry it deflates (its tables are large, and new
// memory is slow to touch). The fastest level, with zlib's usual tables: larger ones fall out of the cache and
// are slower on workbook parts.
class Compressor {
public:
    Compressor() { ok_ = deflateInit2(&z_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Compressor()
    {
        if (ok_)
            deflateEnd(&z_);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    bool Begin() { return ok_ && deflateReset(&z_) == Z_OK; }

    // Raw deflate of the next bytes, appended to data (flush Z_NO_FLUSH, or Z_FINISH for the end); false when
    // it failed. The output goes through a buffer of the compressor's own, made once, so that data only grows
    // by what is deflated.
    bool Deflate(std::string_view bytes, std::string& data, int flush) noexcept
    {
        try {
            if (out_.empty())
                out_.resize(ZipWriter::kChunkBytes);
            z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
            z_.avail_in = static_cast<uInt>(bytes.size());
            for (;;) {
                z_.next_out = reinterpret_cast<Bytef*>(out_.data());
                z_.avail_out = static_cast<uInt>(out_.size());
                int r = deflate(&z_, flush);
                if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
                    return false;
                data.append(out_.data(), out_.size() - z_.avail_out);
                if (flush == Z_FINISH ? r == Z_STREAM_END : (z_.avail_in == 0 && z_.avail_out > 0))
                    return true;
            }
        } catch (...) {
            return false;
        }
    }

private:
    z_stream z_{};
    bool ok_ = false;
    std::string out_;
};

ZipWriter::ZipWriter() = default;
ZipWriter::~ZipWriter() = default;

size_t ZipWriter::AddEntry(std::string name)
{
    entries_.emplace_back().name = std::move(name);
    return entries_.size() - 1;
}

ZipWriter::Deflater::Deflater(ZipWriter& zip) : zip_(zip), compressor_(std::make_unique<Compressor>()) {}
ZipWriter::Deflater::~Deflater() = default;

void ZipWriter::Deflater::Begin(size_t entry, size_t sizeHint)
{
    current_ = &zip_.entries_[entry];
    current_->failed = !compressor_->Begin();
    // Workbook parts shrink to a fifth or less. Room that is not used is never touched, where each time a
    // large part's deflated bytes outgrew their room they would be copied into new memory.
    try {
        current_->data.reserve(sizeHint / 4);
    } catch (const std::bad_alloc&) {
        // grows as it goes
    }
}

void ZipWriter::Deflater::Append(std::string_view bytes)
{
    Entry& e = *current_;
    if (bytes.empty() || e.failed)
        return;
    e.crc = static_cast<std::uint32_t>(crc32_z(e.crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
    e.size += bytes.size();
    // zlib takes at most 4 GB at a call.
    for (size_t at = 0; at < bytes.size() && !e.failed; at += size_t(1) << 30)
        e.failed = !compressor_->Deflate(bytes.substr(at, size_t(1) << 30), e.data, Z_NO_FLUSH);
}

void ZipWriter::Deflater::End()
{
    Entry& e = *current_;
    if (!e.failed)
        e.failed = !compressor_->Deflate({}, e.data, Z_FINISH);
    e.done = true;
    current_ = nullptr;
}

void ZipWriter::Deflater::Put(size_t entry, std::string_view bytes)
{
    Begin(entry, bytes.size());
    Append(bytes);
    End();
}

// What the two threads of a ThreadDeflater share: the tasks in order, and the buffers free for the next bytes.
struct ZipWriter::ThreadDeflater::Shared {
    enum class Kind { Begin, Bytes, End };
    struct Task {
        Kind kind;
        size_t entry = 0, sizeHint = 0;
        std::string bytes;
    };
    static constexpr size_t kBuffers = 4;

    // Room for every buffer there will be, so that giving one back never allocates.
    explicit Shared(ZipWriter& zip) : deflater(zip) { free.reserve(kBuffers); }

    // The deflating thread: each task in turn, until the tasks are all done and no more will come.
    void Run()
    {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !tasks.empty() || closed; });
                if (tasks.empty())
                    return;
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            switch (task.kind) {
            case Kind::Begin:
                deflater.Begin(task.entry, task.sizeHint);
                break;
            case Kind::Bytes:
                deflater.Append(task.bytes);
                break;
            case Kind::End:
                deflater.End();
                break;
            }
            if (task.kind == Kind::Bytes) {
                std::lock_guard lock(mutex);
                task.bytes.clear();
                free.push_back(std::move(task.bytes));
                changed.notify_all();
            }
        }
    }

    void Push(Task task)
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
        changed.notify_all();
    }

    // A buffer for the next bytes: a free one, a new one while fewer than kBuffers are made, else the first
    // the deflating thread gives back.
    std::string TakeBuffer()
    {
        std::unique_lock lock(mutex);
        if (free.empty() && made < kBuffers) {
            ++made;
            return {};
        }
        changed.wait(lock, [&] { return !free.empty(); });
        std::string buffer = std::move(free.back());
        free.pop_back();
        return buffer;
    }

    void Close()
    {
        {
            std::lock_guard lock(mutex);
            closed = true;
            changed.notify_all();
        }
        if (thread.joinable())
            thread.join();
    }

    ZipWriter::Deflater deflater;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Task> tasks;
    std::vector<std::string> free;
    size_t made = 0;
    bool closed = false;
    std::thread thread;
};

ZipWriter::ThreadDeflater::ThreadDeflater(ZipWriter& zip) : shared_(std::make_unique<Shared>(zip))
{
    shared_->thread = std::thread([s = shared_.get()] { s->Run(); });
}

ZipWriter::ThreadDeflater::~ThreadDeflater() { shared_->Close(); }

void ZipWriter::ThreadDeflater::Begin(size_t entry, size_t sizeHint) { shared_->Push({Shared::Kind::Begin, entry, sizeHint, {}}); }

void ZipWriter::ThreadDeflater::Append(std::string_view bytes)
{
    if (bytes.empty())
        return;
    std::string buffer = shared_->TakeBuffer();
    buffer.assign(bytes);
    shared_->Push({Shared::Kind::Bytes, 0, 0, std::move(buffer)});
}

void ZipWriter::ThreadDeflater::End() { shared_->Push({Shared::Kind::End, 0, 0, {}}); }

void ZipWriter::ThreadDeflater::Finish() { shared_->Close(); }

void ZipWriter::Write(const std::filesystem::path& file)
{
    auto fail = [&](const std::string& why) { throw XlsxError("не удаётся записать \"" + file.string() + "\": " + why); };
    if (entries_.size() > 0xFFFF)
        fail("слишком много частей");
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out)
        throw XlsxError("не удаётся создать \"" + file.string() + "\": " + kv::win::SystemErrorText(errno));
    auto when = DosNow();
    std::vector<Written> written;
    std::uint64_t offset = 0;
    std::string header;
    for (const Entry& e : entries_) {
        if (e.failed || !e.done)
            fail("сжатие части " + e.name + " не удалось");
        if (e.name.size() > 0xFFFF || e.size > 0xFFFFFFFFu || e.data.size() > 0xFFFFFFFFu || offset > 0xFFFFFFFFu)
            fail("часть " + e.name + " слишком велика для архива");
        Written w{e.crc, static_cast<std::uint32_t>(e.data.size()), static_cast<std::uint32_t>(e.size), static_cast<std::uint32_t>(offset)};
        header.clear();
        Put32(header, 0x04034b50);
        PutCommon(header, e.name, w, when);
        header.append(e.name);
        bool ok = std::fwrite(header.data(), 1, header.size(), out.get()) == header.size();
        ok = ok && std::fwrite(e.data.data(), 1, e.data.size(), out.get()) == e.data.size();
        if (!ok)
            fail(kv::win::SystemErrorText(errno));
        offset += header.size() + e.data.size();
        written.push_back(w);
    }

    std::string directory;
    for (size_t k = 0; k < entries_.size(); ++k) {
        Put32(directory, 0x02014b50);
        Put16(directory, (3 << 8) | 20); // made on Unix, zip 2.0
        PutCommon(directory, entries_[k].name, written[k], when);
        Put16(directory, 0);              // no comment
        Put16(directory, 0);              // disk
        Put16(directory, 0);              // internal attributes
        Put32(directory, 0100644u << 16); // a plain file, rw-r--r--
        Put32(directory, written[k].offset);
        directory.append(entries_[k].name);
    }
    if (offset + directory.size() > 0xFFFFFFFFu)
        fail("архив больше 4 ГБ");
    auto directorySize = static_cast<std::uint32_t>(directory.size());
    Put32(directory, 0x06054b50); // the end record
    Put16(directory, 0);          // this disk
    Put16(directory, 0);          // the directory's disk
    Put16(directory, static_cast<unsigned>(entries_.size()));
    Put16(directory, static_cast<unsigned>(entries_.size()));
    Put32(directory, directorySize);
    Put32(directory, static_cast<std::uint32_t>(offset));
    Put16(directory, 0); // no comment
    if (std::fwrite(directory.data(), 1, directory.size(), out.get()) != directory.size())
        fail(kv::win::SystemErrorText(errno));
    if (std::fclose(out.release()) != 0)
        fail(kv::win::SystemErrorText(errno));
}

} // namespace kv::xlsx
