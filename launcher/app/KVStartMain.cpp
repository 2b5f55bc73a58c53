// KVStart: the launcher. Takes no arguments; its messages go to standard error and, where a display is
// named, into message boxes.

#include <iostream>

#include "launcher/KVStartApp.h"
#include "launcher/LauncherUser.h"
#include "platform/user/UserText.h"

int main()
{
    CLauncherUser user;
    KvScopedUser scope(user);
    try {
        CKVStartApp app;
        return AfxWinMain(app);
    } catch (const UserScriptError& e) {
        std::cerr << std::endl << "KVStart: " << UserToUtf8(e.Message()) << "\n";
        return 3;
    }
}
