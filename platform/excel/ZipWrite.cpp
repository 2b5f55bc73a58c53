#include "platform/excel/ZipWrite.h"
#include "platform/excel/Xlsx.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <thread>

#include <zlib.h>

namespace kv::xlsx {

namespace {

// Parts are deflated in pieces of this size; one smaller than a piece is deflated whole on the calling thread.
constexpr size_t kPieceBytes = size_t(1) << 20;
constexpr unsigned kMaxThreads = 4;

struct Piece {
    std::string_view bytes;
    bool last = false; // the entry's last piece ends the deflate stream
    std::string data;
    uLong crc = 0;
    bool failed = false;
};

// One thread's compressor, made once and reset for every piece it deflates (its tables are large, and new
// memory is slow to touch).
class Compressor {
public:
    Compressor() { ok_ = deflateInit2(&z_, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Compressor()
    {
        if (ok_)
            deflateEnd(&z_);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    void Deflate(Piece& p) noexcept;

private:
    z_stream z_{};
    bool ok_ = false;
};

// Raw deflate of one piece: the last one ends the stream, the others end on a byte boundary (a sync flush),
// so that the pieces of an entry, one after the other, are one stream.
void Compressor::Deflate(Piece& p) noexcept
{
    z_stream& z = z_;
    if (!ok_ || deflateReset(&z) != Z_OK) {
        p.failed = true;
        return;
    }
    try {
        p.data.resize(deflateBound(&z, static_cast<uLong>(p.bytes.size())) + 16);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p.bytes.data()));
        z.avail_in = static_cast<uInt>(p.bytes.size());
        int flush = p.last ? Z_FINISH : Z_SYNC_FLUSH;
        for (;;) {
            z.next_out = reinterpret_cast<Bytef*>(p.data.data() + z.total_out);
            z.avail_out = static_cast<uInt>(p.data.size() - z.total_out);
            int r = deflate(&z, flush);
            if (r == Z_STREAM_END || (r == Z_OK && flush == Z_SYNC_FLUSH && z.avail_in == 0 && z.avail_out > 0))
                break;
            if (r != Z_OK && r != Z_BUF_ERROR) {
                p.failed = true;
                break;
            }
            p.data.resize(p.data.size() * 2); // the bound was not enough: more room, same flush
        }
        p.data.resize(z.total_out);
    } catch (...) {
        p.failed = true;
    }
    p.crc = crc32_z(0, reinterpret_cast<const Bytef*>(p.bytes.data()), p.bytes.size());
}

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
void PutCommon(std::string& out, const ZipEntry& e, const Written& w, std::pair<unsigned, unsigned> when)
{
    Put16(out, 20);     // version needed: deflate
    Put16(out, 0x0800); // names in UTF-8
    Put16(out, 8);      // deflated
    Put16(out, when.first);
    Put16(out, when.second);
    Put32(out, w.crc);
    Put32(out, w.compressed);
    Put32(out, w.size);
    Put16(out, static_cast<unsigned>(e.name.size()));
    Put16(out, 0); // no extra field
}

} // namespace

void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries)
{
    auto fail = [&](const std::string& why) { throw XlsxError("не удаётся записать \"" + file.string() + "\": " + why); };
    if (entries.size() > 0xFFFF)
        fail("слишком много частей");

    // Every entry cut into pieces; the pieces deflated by a few threads, each taking the next one left.
    std::vector<Piece> pieces;
    std::vector<size_t> firstPiece;
    size_t total = 0;
    for (const ZipEntry& e : entries) {
        if (e.bytes.size() > 0xFFFFFFFFu || e.name.size() > 0xFFFF)
            fail("часть " + std::string(e.name) + " слишком велика для архива");
        firstPiece.push_back(pieces.size());
        size_t at = 0;
        do {
            size_t n = std::min(kPieceBytes, e.bytes.size() - at);
            pieces.push_back({e.bytes.substr(at, n), at + n == e.bytes.size()});
            at += n;
        } while (at < e.bytes.size());
        total += e.bytes.size();
    }
    firstPiece.push_back(pieces.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        Compressor compressor;
        for (size_t i; (i = next.fetch_add(1)) < pieces.size();)
            compressor.Deflate(pieces[i]);
    };
    unsigned threads = std::min<unsigned>({kMaxThreads, std::max(1u, std::thread::hardware_concurrency()), static_cast<unsigned>(total / kPieceBytes)});
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (auto& t : helpers)
        t.join();

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out)
        throw XlsxError("не удаётся создать \"" + file.string() + "\": " + std::strerror(errno));
    auto when = DosNow();
    std::vector<Written> written;
    std::uint64_t offset = 0;
    std::string header;
    for (size_t k = 0; k < entries.size(); ++k) {
        const ZipEntry& e = entries[k];
        Written w;
        uLong crc = 0;
        std::uint64_t compressed = 0;
        for (size_t i = firstPiece[k]; i < firstPiece[k + 1]; ++i) {
            const Piece& p = pieces[i];
            if (p.failed)
                fail("сжатие части " + std::string(e.name) + " не удалось");
            crc = i == firstPiece[k] ? p.crc : crc32_combine(crc, p.crc, static_cast<z_off_t>(p.bytes.size()));
            compressed += p.data.size();
        }
        if (offset > 0xFFFFFFFFu || compressed > 0xFFFFFFFFu)
            fail("архив больше 4 ГБ");
        w = {static_cast<std::uint32_t>(crc), static_cast<std::uint32_t>(compressed), static_cast<std::uint32_t>(e.bytes.size()),
             static_cast<std::uint32_t>(offset)};
        header.clear();
        Put32(header, 0x04034b50);
        PutCommon(header, e, w, when);
        header.append(e.name);
        bool ok = std::fwrite(header.data(), 1, header.size(), out.get()) == header.size();
        for (size_t i = firstPiece[k]; ok && i < firstPiece[k + 1]; ++i)
            ok = std::fwrite(pieces[i].data.data(), 1, pieces[i].data.size(), out.get()) == pieces[i].data.size();
        if (!ok)
            fail(std::strerror(errno));
        offset += header.size() + compressed;
        written.push_back(w);
    }

    std::string directory;
    for (size_t k = 0; k < entries.size(); ++k) {
        Put32(directory, 0x02014b50);
        Put16(directory, (3 << 8) | 20); // made on Unix, zip 2.0
        PutCommon(directory, entries[k], written[k], when);
        Put16(directory, 0);               // no comment
        Put16(directory, 0);               // disk
        Put16(directory, 0);               // internal attributes
        Put32(directory, 0100644u << 16);  // a plain file, rw-r--r--
        Put32(directory, written[k].offset);
        directory.append(entries[k].name);
    }
    if (offset + directory.size() > 0xFFFFFFFFu)
        fail("архив больше 4 ГБ");
    auto directorySize = static_cast<std::uint32_t>(directory.size());
    Put32(directory, 0x06054b50); // the end record
    Put16(directory, 0);          // this disk
    Put16(directory, 0);          // the directory's disk
    Put16(directory, static_cast<unsigned>(entries.size()));
    Put16(directory, static_cast<unsigned>(entries.size()));
    Put32(directory, directorySize);
    Put32(directory, static_cast<std::uint32_t>(offset));
    Put16(directory, 0); // no comment
    if (std::fwrite(directory.data(), 1, directory.size(), out.get()) != directory.size())
        fail(std::strerror(errno));
    if (std::fclose(out.release()) != 0)
        fail(std::strerror(errno));
}

} // namespace kv::xlsx
