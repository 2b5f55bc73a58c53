#pragma once
// The shared strings of a workbook's save: each text of the sheets once, in the order the cells are written,
// and the shared strings' part made of them.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/Xlsx.h"
#include "platform/excel/XlsxXml.h"
#include "platform/excel/ZipWrite.h"

namespace kv::xlsx::detail {

// Whether the cell is written with a formula: its own, or that of the shared formula it belongs to when the
// formula's master cell (whose "si" is among sharedMasters) holds it.
bool HasFormula(const Cell& cell, const std::set<std::string>& sharedMasters);

size_t CellCount(const Sheet& sheet);

// The shared strings of a save, each text once: the list points at the cells' own texts, which stay as they
// are while the workbook is written, and an open-addressed table of indices finds a text already listed.
class SharedStringsWriter {
public:
    explicit SharedStringsWriter(size_t expected)
    {
        size_t n = 64;
        while (n < expected * 2)
            n *= 2;
        slots_.assign(n, Slot{});
        items_.reserve(expected);
    }

    // The shared strings' indices of the sheet's texts, in the order the cells are written, and the masters of
    // its shared formulas.
    std::vector<int> Add(const Sheet& sheet, std::set<std::string>& sharedMasters);

    int Add(const Cell& c, size_t hash)
    {
        if (!c.richText.empty()) {
            items_.push_back(&c);
            ++rich_;
            return static_cast<int>(items_.size() - 1);
        }
        ++count_;
        std::string_view text = c.text.view();
        size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.index < 0) {
                s = {static_cast<std::uint32_t>(hash), static_cast<int>(items_.size())};
                items_.push_back(&c);
                textBytes_ += text.size();
                if (++used_ * 2 > slots_.size())
                    Grow();
                return static_cast<int>(items_.size() - 1);
            }
            if (s.hash == static_cast<std::uint32_t>(hash) && items_[static_cast<size_t>(s.index)]->text == text)
                return s.index;
        }
    }

    // Asks for the slot a text of this hash is looked for in first, to be read soon.
    void Prefetch(size_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

    size_t Size() const { return items_.size(); }
    // About the size of the part.
    size_t XmlSizeHint() const { return textBytes_ + items_.size() * 16; }

    // The part, handed to put in pieces of about ZipWriter::kChunkBytes, one buffer made again and again.
    template <class Put>
    void Xml(Put put) const
    {
        constexpr size_t kPiece = ZipWriter::kChunkBytes;
        std::string out;
        out.reserve(std::min(textBytes_ + items_.size() * 16, kPiece) + 4096);
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"";
        out += kMainNs;
        out += "\" count=\"" + std::to_string(count_ + rich_) + "\" uniqueCount=\"" + std::to_string(items_.size()) + "\">";
        for (const Cell* c : items_) {
            if (!c->richText.empty()) {
                out.append("<si>").append(c->richText.view()).append("</si>");
                continue;
            }
            const std::string_view text = c->text.view();
            if (Plain(text) && !text.empty() && text.front() != ' ' && text.back() != ' ') {
                // The most of them: no escapes, no spaces to keep (the other white space is below 0x20).
                size_t at = out.size();
                out.resize(at + text.size() + 16);
                char* p = out.data() + at;
                std::memcpy(p, "<si><t>", 7);
                std::memcpy(p + 7, text.data(), text.size());
                std::memcpy(p + 7 + text.size(), "</t></si>", 9);
            } else {
                bool keepSpace = !text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) || std::isspace(static_cast<unsigned char>(text.back())) || text.find('\n') != std::string::npos);
                out += keepSpace ? "<si><t xml:space=\"preserve\">" : "<si><t>";
                AppendEscaped(out, text, false);
                out += "</t></si>";
            }
            if (out.size() >= kPiece) {
                put(std::string_view(out));
                out.clear();
            }
        }
        out += "</sst>";
        put(std::string_view(out));
    }

private:
    struct Slot {
        std::uint32_t hash = 0; // the low bits of the text's hash
        int index = -1;         // into items_; -1 while free
    };

    void Grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.index < 0)
                continue;
            size_t i = s.hash & mask;
            while (slots_[i].index >= 0)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<const Cell*> items_;
    std::vector<Slot> slots_;
    size_t used_ = 0, count_ = 0, rich_ = 0, textBytes_ = 0;
};

} // namespace kv::xlsx::detail
