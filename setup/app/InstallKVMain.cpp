// InstallKV: the setup program. Run from the root of the installation medium; the installation
// dialog is answered by a script (--script FILE) or at the terminal.

#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "platform/user/ScriptUser.h"
#include "platform/user/TerminalUser.h"
#include "platform/user/UserText.h"
#include "setup/InstallKVApp.h"

int main(int argc, char** argv)
{
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" && i + 1 < argc)
            script = argv[++i];
        else {
            std::cerr << "usage: InstallKV [--script FILE]\n";
            return 2;
        }
    }
    std::unique_ptr<LineUser> user;
    try {
        if (!script.empty()) {
            user = std::make_unique<ScriptUser>(ScriptUser::FromFile(script));
            user->SetEcho(&std::cout);
        } else {
            user = std::make_unique<TerminalUser>(std::cin, std::cout);
        }
    } catch (const UserScriptError& e) {
        std::cerr << "InstallKV: " << UserToUtf8(e.Message()) << "\n";
        return 3;
    }
    KvScopedUser scope(*user);
    try {
        CInstallKVApp app;
        return AfxWinMain(app);
    } catch (const UserScriptError& e) {
        std::cout << std::endl;
        std::cerr << "InstallKV: " << UserToUtf8(e.Message()) << "\n";
        return 3;
    }
}
