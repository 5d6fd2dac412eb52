#include <sys/prctl.h>
#include <sys/resource.h>

#include <QApplication>

#include "app/startup.h"

namespace {

// A crash must not write the database key or the shop's data to disk: no
// core file, and no dumping of this process by anyone else.
void DisableCoreDumps() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0);
}

}  // namespace

int main(int argc, char** argv) {
    DisableCoreDumps();
    QApplication app(argc, argv);
    return RunProgram(app, QCoreApplication::applicationDirPath());
}
