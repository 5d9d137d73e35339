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
    // Where Qt puts its temporary files, and its own runtime folder when it makes one.
    const char* temp = std::getenv("TMPDIR");
    if (temp == nullptr || *temp == '\0') temp = "/tmp";
    static constexpr char kName[] = "/zelmo-XXXXXX";
    if (std::strlen(temp) + sizeof kName > sizeof made) return;
    char path[sizeof made];
    std::strcpy(path, temp);
    std::strcat(path, kName);
    // mkdtemp makes it readable and writable by this user alone, as a runtime folder must be.
    if (mkdtemp(path) == nullptr) return;  // Qt then does as it did
    std::strcpy(made, path);
    setenv("XDG_RUNTIME_DIR", made, 1);
    std::atexit(RemoveRuntimeFolder);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before = {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler == SIG_IGN) continue;  // started to ignore it (nohup): it still does
        struct sigaction action = {};
        action.sa_handler = RemoveAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(signal, &action, nullptr);
    }
}

void RemoveRuntimeFolder() {
    if (made[0] != '\0') rmdir(made);
}
