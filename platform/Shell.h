#pragma once
// Stand-in for the shell's "open": starts a program with a parameter string and a working
// folder, without any shell (the string is split into arguments, nothing in it is interpreted).
// A Windows .exe that cannot run natively runs through wine when wine is on the PATH.
// Anything else that is not executable (readme.txt) opens with the desktop's handler.
#include <QString>
#include <QStringList>
#include <functional>

namespace Shell {

struct TRequest {
    QString File;        // as asked: may be relative to WorkDir
    QString Parameters;  // the raw parameter string
    QString WorkDir;
};

// Splits a parameter string the way the game's command-line parser does: blanks separate,
// double quotes group (and are removed).
QStringList SplitParameters(const QString& parameters);

// True when path runs natively: an executable regular file (or a link to one) that is a script
// ("#!") or an ELF binary. A Windows .exe with its exec bit set is not native: Open runs it
// through wine.
bool NativelyExecutable(const QString& path);

// Starts File (detached). False when nothing could start it; error then says why.
bool Open(const TRequest& request, QString* error = nullptr);

// Whether Open would find what to start (the working folder, the file, wine for a Windows
// program that cannot run natively), asked before anything is done for the start: false with
// the reason Open would give. A stand-in starter (tests) stands in for this check too.
bool CanStart(const TRequest& request, QString* error = nullptr);

// Tests replace the real starter (for instance to record document opens); pass {} to restore.
using TStarter = std::function<bool(const TRequest&, QString* error)>;
void SetStarter(TStarter starter);

// Tests see which document would open with the desktop's handler (true: it opened); pass {}
// to restore the desktop's handler. Programs are still started for real.
using TDocumentOpener = std::function<bool(const QString& path)>;
void SetDocumentOpener(TDocumentOpener opener);

} // namespace Shell
