// The script reader: any script answers the requests of a session, kind after kind, until it ends or stops with
// the error that names the line; nothing else leaves it.
#include "platform/user/ScriptUser.h"
#include "platform/user/UserText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = UserFromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  const UserRequestKind kinds[] = {UserRequestKind::Command, UserRequestKind::Point,      UserRequestKind::Corner,
                                   UserRequestKind::Distance, UserRequestKind::Angle,     UserRequestKind::Real,
                                   UserRequestKind::Integer,  UserRequestKind::String,    UserRequestKind::Keyword,
                                   UserRequestKind::EntityPick, UserRequestKind::Selection, UserRequestKind::Message,
                                   UserRequestKind::File,     UserRequestKind::Folder};
  try {
    ScriptUser user(text, L"fuzz");
    for (std::size_t i = 0; i < 4096; ++i) {
      UserRequest request;
      request.kind = kinds[i % std::size(kinds)];
      request.keywords = {L"Да", L"Нет"};
      request.buttons = UserButtons::YesNoCancel;
      if (user.Ask(request).status == UserStatus::End) break;
    }
  } catch (const UserScriptError&) {
  }
  return 0;
}
