// KVStart: the launcher. Takes no arguments; its message boxes are answered at the terminal.

#include <iostream>

#include "launcher/KVStartApp.h"
#include "platform/user/TerminalUser.h"
#include "platform/user/UserText.h"

int main()
{
    TerminalUser user(std::cin, std::cout);
    KvScopedUser scope(user);
    try {
        CKVStartApp app;
        return AfxWinMain(app);
    } catch (const UserScriptError& e) {
        std::cout << std::endl;
        std::cerr << "KVStart: " << UserToUtf8(e.Message()) << "\n";
        return 3;
    }
}
