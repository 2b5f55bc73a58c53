/*
 * Maps errno values to short Russian phrases through a single switch, without state or any reading
 * of errno itself, so the caller must pass in the value it saved.
 */
#include "platform/win/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace kv::win {

std::string SystemErrorText(int err)
{
    switch (err) {
    case ENOENT: return "нет такого файла или папки";
    case ENOTDIR: return "это не папка";
    case EISDIR: return "это папка";
    case EEXIST: return "файл уже существует";
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EROFS: return "файловая система доступна только для чтения";
    case ENOSPC: return "нет места на диске";
    case EDQUOT: return "превышена дисковая квота";
    case ENAMETOOLONG: return "слишком длинное имя";
    case ELOOP: return "слишком много символических ссылок подряд";
    case ENOTEMPTY: return "папка не пуста";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOMEM: return "недостаточно памяти";
    case EBUSY: return "устройство или ресурс занят";
    case EIO: return "ошибка ввода-вывода";
    case EFBIG: return "файл слишком велик";
    case EXDEV: return "ссылка на другое устройство";
    case EINVAL: return "недопустимый аргумент";
    // Unlisted values, 0 among them, keep their number beside the library's words, so they can
    // still be told apart: on Linux EPIPE gives "системная ошибка 32 (...)".
    default: return "системная ошибка " + std::to_string(err) + " (" + std::strerror(err) + ")";
    }
}

}
