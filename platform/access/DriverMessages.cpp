#include "platform/access/DriverMessages.h"

#include <cwctype>
#include <string_view>

namespace {

// A diagnostic of a known form: the English head and tail around what it names (the rest when the tail
// is empty), and the Russian text with the named thing in place of "%".
struct Known {
    std::wstring_view head, tail;
    std::wstring_view russian;
};

const Known kKnown[] = {
    {L"connect failed", L"", L"не удалось подключиться к файлу базы данных"},
    {L"not connected", L"", L"нет подключения к базе данных"},
    {L"no such table: ", L"", L"нет таблицы %"},
    {L"no such column: ", L"", L"нет столбца %"},
    {L"no such function: ", L"", L"нет функции %"},
    {L"table ", L" already exists", L"таблица % уже существует"},
    {L"near ", L": syntax error", L"синтаксическая ошибка рядом с %"},
    {L"incomplete input", L"", L"запрос не закончен"},
    {L"UNIQUE constraint failed: ", L"", L"значение % уже есть в таблице"},
    {L"NOT NULL constraint failed: ", L"", L"не задано обязательное значение %"},
    {L"database is locked", L"", L"база данных занята другой программой"},
    {L"unable to open database file", L"", L"не удаётся открыть файл базы данных"},
    {L"file is not a database", L"", L"файл не является базой данных"},
    {L"file is encrypted or is not a database", L"", L"файл не является базой данных"},
    {L"database disk image is malformed", L"", L"файл базы данных повреждён"},
    {L"attempt to write a readonly database", L"", L"база данных открыта только для чтения"},
    {L"disk I/O error", L"", L"ошибка чтения или записи диска"},
    {L"out of memory", L"", L"недостаточно памяти"},
    {L"no result set available", L"", L"запрос не дал набора записей"},
    {L"not supported", L"", L"действие не поддерживается драйвером"},
    {L"Data source name not found", L"", L"источник данных не найден"},
    {L"Can't open lib ", L"", L"не загружается драйвер базы данных"},
};

bool StartsWith(std::wstring_view text, std::wstring_view head) { return text.substr(0, head.size()) == head; }

} // namespace

std::wstring KvDriverMessage(const std::wstring& message)
{
    // The origin tags: "[SQLite]", "[unixODBC][Driver Manager]".
    std::size_t at = 0;
    while (at < message.size() && message[at] == L'[') {
        const std::size_t close = message.find(L']', at);
        if (close == std::wstring::npos)
            break;
        at = close + 1;
    }
    const std::wstring_view origin = std::wstring_view(message).substr(0, at);
    std::wstring_view text = std::wstring_view(message).substr(at);
    // SQLite's driver may end a text with its result code: " (1)".
    if (const std::size_t open = text.rfind(L" ("); open != std::wstring_view::npos && text.back() == L')') {
        bool digits = open + 2 < text.size() - 1;
        for (std::size_t i = open + 2; digits && i + 1 < text.size(); ++i)
            digits = std::iswdigit(text[i]) != 0;
        if (digits)
            text = text.substr(0, open);
    }
    for (const Known& k : kKnown) {
        if (!StartsWith(text, k.head) || text.size() < k.head.size() + k.tail.size()
            || text.substr(text.size() - k.tail.size()) != k.tail)
            continue;
        const std::wstring_view named = text.substr(k.head.size(), text.size() - k.head.size() - k.tail.size());
        std::wstring russian(k.russian);
        if (const std::size_t mark = russian.find(L'%'); mark != std::wstring::npos)
            russian.replace(mark, 1, named);
        return std::wstring(origin) + russian;
    }
    if (text.empty())
        return message;
    return std::wstring(origin) + L"ошибка драйвера базы данных: " + std::wstring(text);
}
