#include "runtime_folder.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// The folder's path; empty while there is none. Fixed storage: the signal handler reads it.
char made[4096] = {};

void RemoveAndEnd(int signal) {
    RemoveRuntimeFolder();
    std::raise(signal);  // the handler was reset to the default as it ran: the program ends
}

}  // namespace

void UsePrivateRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (made[0] != '\0' || (runtime != nullptr && *runtime != '\0')) return;
    // Taken first, so that no signal comes between the folder and its removal: the ends a user
    // or a desktop asks for, and a crash (which still writes its core file after). A signal
    // that is ignored (nohup) or has a handler already (a sanitizer's) is left as it is.
    for (const int signal :
         {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        struct sigaction before = {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler != SIG_DFL || (before.sa_flags & SA_SIGINFO) != 0) continue;
        struct sigaction action = {};
        action.sa_handler = RemoveAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(signal, &action, nullptr);
    }
    // Where Qt puts its temporary files, and its own runtime folder when it makes one; /tmp
    // where TMPDIR names no folder that takes one. mkdtemp makes it readable and writable by
    // this user alone, as a runtime folder must be, and writes its name in place.
    const char* temp = std::getenv("TMPDIR");
    for (const char* folder : {temp, "/tmp"}) {
        static constexpr char kName[] = "/zelmo-XXXXXX";
        if (folder == nullptr || *folder == '\0' ||
            std::strlen(folder) + sizeof kName > sizeof made) {
            continue;
        }
        std::strcpy(made, folder);
        std::strcat(made, kName);
        if (mkdtemp(made) != nullptr) break;
        made[0] = '\0';
    }
    if (made[0] == '\0') return;  // Qt then does as it did
    setenv("XDG_RUNTIME_DIR", made, 1);
    std::atexit(RemoveRuntimeFolder);
}

void RemoveRuntimeFolder() {
    if (made[0] != '\0') rmdir(made);
}
