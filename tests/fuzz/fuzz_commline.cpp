// QOR.ini's additional command line, written by the Additional-commands window and read by it
// and by the launch command (BuildLaunchCommand), and the check whether the game executable
// runs natively (its header). The input's last bytes choose the mod and the options, the kind
// of executable and the length of its header; it begins with the header, then the typed text (a
// string ending in "\" and another byte), the rest is QOR.ini. The window shows what the
// launch appends; a typed text is refused with a message for a word the launch sets, or stored
// so that the window shows it again as typed and the launch appends it as typed, with every
// other line of QOR.ini kept byte for byte and every other key reading as before; a second
// Apply changes nothing.
#include "FuzzMods.h"

#include "core/UQOR_Launch.h"
#include "platform/Shell.h"
#include "ui/UCommLine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QLineEdit>

namespace {

using TEntry = Fuzz::TIniEntry;

// Every key of the file as the reader gives it.
QList<TEntry> Snapshot(const TIniFile& ini)
{
    return Fuzz::IniEntries(ini);
}

bool IsCommand(const TEntry& e)
{
    return Fuzz::Bare(e.Section).compare(QLatin1String("QOR"), Qt::CaseInsensitive) == 0 &&
           Fuzz::Bare(e.Key).compare(QLatin1String("Command"), Qt::CaseInsensitive) == 0;
}

QString Path(const QString& rel)
{
    return Fuzz::Scratch(rel);
}

// The game executable as the input makes it: a regular file (executable or not), a link to
// one, a folder, a link that leads nowhere or to itself, a pipe. True when it should count as
// native: an executable regular file whose header is a script's or an ELF binary's.
bool MakeExecutable(const QString& path, uint8_t kind, const QByteArray& header)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray target = QFile::encodeName(Path(QStringLiteral("hl-target")));
    QDir(path).removeRecursively();
    ::unlink(name.constData());
    ::unlink(target.constData());
    const bool executable = kind & 1;
    const bool native = header.startsWith("#!") || header.startsWith(QByteArray("\x7f" "ELF", 4));
    switch ((kind >> 1) % 6) {
    case 0:
    default:
        Fuzz::Put(path, header);
        ::chmod(name.constData(), executable ? 0755 : 0644);
        return executable && native;
    case 1:
        Fuzz::Put(Path(QStringLiteral("hl-target")), header);
        ::chmod(target.constData(), executable ? 0755 : 0644);
        if (::symlink(target.constData(), name.constData()) != 0)
            std::abort();
        return executable && native;
    case 2:
        QDir().mkpath(path);
        return false;
    case 3:
        if (::symlink(target.constData(), name.constData()) != 0)
            std::abort();
        return false;
    case 4:
        if (::symlink(name.constData(), name.constData()) != 0)
            std::abort();
        return false;
    case 5:
        if (::mkfifo(name.constData(), executable ? 0755 : 0644) != 0)
            std::abort();
        return false;
    }
}

// What the launch appends for a command line shown as text: nothing for a blank one.
QString Tail(const QString& text)
{
    return text.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + text;
}

UQOR::TLaunchCommand Command(const QString& gameDir)
{
    const UQOR::TLaunchCommand command = UQOR::BuildLaunchCommand(gameDir);
    FUZZ_CHECK(!command.Executable.isEmpty() && command.WorkDir == UInit::HLPath, command.Executable);
    return command;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    Fuzz::InitPrograms();
    QDir().mkpath(UInit::HLPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const uint8_t choices = input.ConsumeIntegral<uint8_t>();
    const uint8_t kind = input.ConsumeIntegral<uint8_t>();
    const QByteArray header = QByteArray::fromStdString(input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 6)));
    // What a user can type into the line: one line of text.
    QString typed = QString::fromUtf8(QByteArray::fromStdString(input.ConsumeRandomLengthString(200)));
    typed.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());

    const auto& rows = ModTable::Rows();
    UInit::SelectedMod = rows[choices % rows.size()].Key;
    UInit::AutoStartSetting = choices & 0x20 ? QStringLiteral("O") : QStringLiteral("N");
    UInit::DedicatedSetting = choices & 0x40 ? QStringLiteral("O") : QStringLiteral("N");
    UInit::MaxPlayers = QStringLiteral("32");

    // The executable's header.
    const QString exe = Path(QStringLiteral("hl/hl.exe"));
    const bool native = MakeExecutable(exe, kind, header);
    FUZZ_CHECK(Shell::NativelyExecutable(exe) == native,
               QStringLiteral("kind %1, header %2").arg(kind).arg(QString::fromLatin1(header.toHex())));

    // The window shows what the launch appends.
    const QString ini = UInit::AppFile(QStringLiteral("QOR.ini"));
    Fuzz::Put(ini, bytes);
    Fuzz::World().Dialogs.Shown.clear();
    const QString gameDir = UQOR::LaunchGameDir();
    static TCommLine* window = new TCommLine;
    auto* line = window->findChild<QLineEdit*>(QStringLiteral("TextLine"));
    window->FormActivate();
    const QString shown = line->text();
    const QString first = Command(gameDir).Parameters;
    FUZZ_CHECK(first.endsWith(Tail(shown)), Fuzz::Shown(first) + QStringLiteral(" for ") + Fuzz::Shown(shown));
    // The launch's own parameters, which the command line follows.
    const QString own = first.chopped(Tail(shown).size());

    // Apply with the typed text: refused with a message, or stored and shown again as typed.
    const QList<TEntry> before = Snapshot(TIniFile(ini));
    line->setText(typed);
    window->setResult(QDialog::Rejected);
    window->BApplyClick();
    const QByteArray saved = Fuzz::Get(ini);
    if (window->result() != QDialog::Accepted) {
        FUZZ_CHECK(!Fuzz::World().Dialogs.Shown.isEmpty(), QStringLiteral("a refusal says nothing"));
        FUZZ_CHECK(saved == bytes, QStringLiteral("a refused text changed QOR.ini"));
        return 0;
    }
    FUZZ_CHECK(Fuzz::World().Dialogs.Shown.isEmpty(), Fuzz::World().Dialogs.Shown.join(QLatin1Char('|')));
    // No word the launch sets reaches the game, however the text groups its words.
    FUZZ_CHECK(TCommLine::ReservedWordIn(Shell::SplitParameters(typed).join(QLatin1Char(' '))).isEmpty(), Fuzz::Shown(typed));

    // Every other line byte for byte (at most the command's own line changed), every other key
    // as before, read afresh as after a restart.
    FUZZ_CHECK(Fuzz::LinesChanged(Fuzz::RawLines(bytes, true), Fuzz::RawLines(saved, true)) <= 1,
               Fuzz::Shown(FileSys::Decode(bytes)) + QStringLiteral("\n->\n") + Fuzz::Shown(FileSys::Decode(saved)));
    Fuzz::Reload(ini);
    QList<TEntry> after = Snapshot(TIniFile(ini));
    QList<TEntry> kept = before;
    kept.removeIf(IsCommand);
    after.removeIf(IsCommand);
    FUZZ_CHECK(after == kept, QStringLiteral("other keys changed"));

    window->FormActivate();
    FUZZ_CHECK(line->text() == typed, Fuzz::Shown(typed) + QStringLiteral(" shown again as ") + Fuzz::Shown(line->text()));
    const QString params = Command(gameDir).Parameters;
    FUZZ_CHECK(params == own + Tail(typed), Fuzz::Shown(params) + QStringLiteral(" for ") + Fuzz::Shown(typed));

    // A second Apply of the same text leaves the file as it is.
    window->BApplyClick();
    FUZZ_CHECK(Fuzz::Get(ini) == saved, QStringLiteral("a second Apply changed QOR.ini"));
    return 0;
}
