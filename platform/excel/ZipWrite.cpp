#include "platform/excel/ZipWrite.h"
#include "platform/excel/Xlsx.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>

#include <zlib.h>

namespace kv::xlsx {

namespace {

constexpr unsigned kMaxHelpers = 3;
// An entry's last piece is followed by an empty final block (fixed codes): that ends its deflate stream.
constexpr char kFinalBlock[] = {0x03, 0x00};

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

// One thread's compressor, made once and reset for every piece it deflates (its tables are large, and new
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

    // Raw deflate of the bytes into data, ended on a byte boundary (a sync flush); false when it failed.
    bool Deflate(std::string_view bytes, std::string& data) noexcept
    {
        if (!ok_ || deflateReset(&z_) != Z_OK)
            return false;
        try {
            // Workbook parts shrink to a fifth or less: room for a third first, more when it is not enough.
            data.resize(bytes.size() / 3 + 1024);
            z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
            z_.avail_in = static_cast<uInt>(bytes.size());
            for (;;) {
                z_.next_out = reinterpret_cast<Bytef*>(data.data() + z_.total_out);
                z_.avail_out = static_cast<uInt>(data.size() - z_.total_out);
                int r = deflate(&z_, Z_SYNC_FLUSH);
                if (r == Z_OK && z_.avail_in == 0 && z_.avail_out > 0)
                    break;
                if (r != Z_OK && r != Z_BUF_ERROR)
                    return false;
                data.resize(std::max<size_t>(data.size() * 2, deflateBound(&z_, static_cast<uLong>(bytes.size())) + 16)); // same flush
            }
            data.resize(z_.total_out);
            return true;
        } catch (...) {
            return false;
        }
    }

private:
    z_stream z_{};
    bool ok_ = false;
};

ZipWriter::ZipWriter() = default;

ZipWriter::~ZipWriter()
{
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        next_ = pieces_.size(); // what is left is not wanted
    }
    more_.notify_all();
    for (auto& t : helpers_)
        t.join();
}

size_t ZipWriter::AddEntry(std::string name)
{
    entries_.push_back({std::move(name), {}});
    return entries_.size() - 1;
}

void ZipWriter::AddView(size_t entry, std::string_view bytes)
{
    for (size_t at = 0; at < bytes.size(); at += kPieceBytes)
        Queue(entry, {}, bytes.substr(at, kPieceBytes));
}

void ZipWriter::AddOwned(size_t entry, std::string bytes)
{
    if (bytes.size() <= kPieceBytes * 3 / 2) {
        if (!bytes.empty())
            Queue(entry, std::move(bytes), {});
        return;
    }
    // A large part handed over whole: kept once, deflated in pieces of it.
    std::string_view whole;
    {
        std::lock_guard lock(mutex_);
        whole = owned_.emplace_back(std::move(bytes));
    }
    AddView(entry, whole);
}

void ZipWriter::Queue(size_t entry, std::string owned, std::string_view bytes)
{
    bool start = false;
    {
        std::lock_guard lock(mutex_);
        Piece& p = pieces_.emplace_back();
        p.owned = std::move(owned);
        p.bytes = p.owned.empty() ? bytes : std::string_view(p.owned);
        entries_[entry].pieces.push_back(&p);
        queuedBytes_ += p.bytes.size();
        // Threads are worth their start only once there is more than a piece or so to deflate.
        start = !started_ && queuedBytes_ > kPieceBytes;
        started_ = started_ || start;
    }
    if (start) {
        unsigned n = std::min(kMaxHelpers, std::max(1u, std::thread::hardware_concurrency()) - 1);
        try {
            for (unsigned i = 0; i < n; ++i)
                helpers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // No threads to be had: Write deflates what is left itself.
        }
    }
    more_.notify_one();
}

bool ZipWriter::DeflateNext(Compressor& compressor, bool wait)
{
    Piece* p = nullptr;
    {
        std::unique_lock lock(mutex_);
        if (wait)
            more_.wait(lock, [&] { return closing_ || next_ < pieces_.size(); });
        if (next_ >= pieces_.size())
            return false;
        p = &pieces_[next_++];
    }
    p->failed = !compressor.Deflate(p->bytes, p->data);
    p->crc = crc32_z(0, reinterpret_cast<const Bytef*>(p->bytes.data()), p->bytes.size());
    if (!p->owned.empty())
        std::string().swap(p->owned); // the bytes are not needed any more, only their size
    return true;
}

bool ZipWriter::DeflateOne()
{
    if (!caller_)
        caller_ = std::make_unique<Compressor>();
    return DeflateNext(*caller_, false);
}

void ZipWriter::Work()
{
    Compressor compressor;
    while (DeflateNext(compressor, true)) {
    }
}

void ZipWriter::Write(const std::filesystem::path& file)
{
    auto fail = [&](const std::string& why) { throw XlsxError("не удаётся записать \"" + file.string() + "\": " + why); };
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    more_.notify_all();
    while (DeflateOne()) {
    }
    for (auto& t : helpers_)
        t.join();
    helpers_.clear();

    if (entries_.size() > 0xFFFF)
        fail("слишком много частей");
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out)
        throw XlsxError("не удаётся создать \"" + file.string() + "\": " + std::strerror(errno));
    auto when = DosNow();
    std::vector<Written> written;
    std::uint64_t offset = 0;
    std::string header;
    for (const Entry& e : entries_) {
        uLong crc = 0;
        std::uint64_t size = 0, compressed = sizeof kFinalBlock;
        for (const Piece* p : e.pieces) {
            if (p->failed)
                fail("сжатие части " + e.name + " не удалось");
            crc = crc32_combine(crc, p->crc, static_cast<z_off_t>(p->bytes.size()));
            size += p->bytes.size();
            compressed += p->data.size();
        }
        if (e.name.size() > 0xFFFF || size > 0xFFFFFFFFu || compressed > 0xFFFFFFFFu || offset > 0xFFFFFFFFu)
            fail("часть " + e.name + " слишком велика для архива");
        Written w{static_cast<std::uint32_t>(crc), static_cast<std::uint32_t>(compressed), static_cast<std::uint32_t>(size),
                  static_cast<std::uint32_t>(offset)};
        header.clear();
        Put32(header, 0x04034b50);
        PutCommon(header, e.name, w, when);
        header.append(e.name);
        bool ok = std::fwrite(header.data(), 1, header.size(), out.get()) == header.size();
        for (const Piece* p : e.pieces)
            ok = ok && std::fwrite(p->data.data(), 1, p->data.size(), out.get()) == p->data.size();
        ok = ok && std::fwrite(kFinalBlock, 1, sizeof kFinalBlock, out.get()) == sizeof kFinalBlock;
        if (!ok)
            fail(std::strerror(errno));
        offset += header.size() + compressed;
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
        fail(std::strerror(errno));
    if (std::fclose(out.release()) != 0)
        fail(std::strerror(errno));
}

} // namespace kv::xlsx
