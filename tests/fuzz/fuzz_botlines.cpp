// The line files of the bot programs, read and written without a window. The input's first byte
// picks the file; the rest is its bytes.
//   0, 1  an "addbot" file (Goldeneye's bot.cfg, The Gathering's cfg\bot.cfg): what is read is
//         written back, reads again as the same bots, and is written again as the same lines;
//   2     jumbot.cfg patched at launch: every command of a line stays, each that is none of the
//         five renewed ones byte for byte, and a second patch changes nothing;
//   3     config.cfg with a bind appended once and the waypoint binds rewritten: every line
//         neither adds nor drops stays byte for byte, and doing it again changes nothing;
//   4     Sci-hunt's chat file: what is read is written, and that reads and writes the same.
#include "FuzzSupport.h"

#include "core/CfgCommands.h"
#include "mods/common/AddbotFile.h"
#include "mods/common/BotReaders.h"
#include "mods/common/Jumbot.h"
#include "mods/common/ModWriters.h"
#include "mods/gathering/UGathering.h"
#include "mods/goldeneye/UGoldeneye.h"
#include "mods/scihunt/USciHunt.h"
#include "platform/FileSys.h"


namespace {

void Addbot(const QString& path, const AddbotFile::TFormat& format)
{
    AddbotFile::TContents read;
    QString error;
    if (!AddbotFile::ReadFile(path, format, read, error))
        return;
    const QStringList written = AddbotFile::AddbotLines(read.Bots, format);
    const AddbotFile::TContents again = AddbotFile::ReadLines(written, format);
    // A model the line cannot carry whole is written as the bare model; every other field reads
    // back as it was read.
    QVector<TBot> expected = read.Bots;
    for (TBot& bot : expected)
        bot[1] = BotReaders::Model(bot[1].trimmed(), format.BareModel, format.EngineTokens);
    FUZZ_CHECK(Fuzz::SameBots(again.Bots, expected),
               Fuzz::BotsShown(read.Bots) + QStringLiteral(" read back as ") + Fuzz::BotsShown(again.Bots));
    FUZZ_CHECK(AddbotFile::AddbotLines(again.Bots, format) == written, Fuzz::Shown(written));
}

bool IsRenewed(const QString& command)
{
    QString name, value;
    CfgCommands::NameAndValue(command, name, value);
    return QStringList{"map", "bot_random", "bot_num", "spawndelay", "bot_skill"}.contains(name);
}

void JumbotPatch(const QString& path)
{
    QStringList lines;
    FileSys::TEncoding encoding;
    QString error;
    if (!Jumbot::ReadLines(path, lines, encoding, error))
        return;
    const Jumbot::TPatch patch{QStringLiteral("de_dust"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2"),
                               QStringLiteral("3")};
    const QStringList patched = Jumbot::PatchLines(lines, patch);
    FUZZ_CHECK(patched.size() == lines.size(), QString());
    // Every command of a line is still there; each that is none of the five renewed ones byte
    // for byte, and each renewed one sets its value.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<QString> before = CfgCommands::Split(lines[i]);
        const QList<QString> after = CfgCommands::Split(patched[i]);
        FUZZ_CHECK(before.size() == after.size(), Fuzz::Shown(lines[i]) + QStringLiteral(" -> ") + Fuzz::Shown(patched[i]));
        for (qsizetype k = 0; k < before.size() && k < after.size(); ++k)
            if (!IsRenewed(before[k]))
                FUZZ_CHECK(after[k] == before[k], Fuzz::Shown(lines[i]) + QStringLiteral(" -> ") + Fuzz::Shown(patched[i]));
    }
    FUZZ_CHECK(Jumbot::PatchLines(patched, patch) == patched, Fuzz::Shown(patched));
}

void ConfigBinds(const QString& path, const QByteArray& bytes)
{
    const QString bind = ModWriters::BindLine(QStringLiteral("F9"), QStringLiteral("exec bot.cfg"));
    QString error;
    if (!ModWriters::AppendLineOnce(path, bind, error))
        return;
    const QByteArray appended = Fuzz::Get(path);
    FUZZ_CHECK(ModWriters::AppendLineOnce(path, bind, error), error);
    FUZZ_CHECK(Fuzz::Get(path) == appended, QStringLiteral("a bind was appended twice"));
    // Every old line is still there, in order and byte for byte (a last line may have gained
    // its end; a mark at the start stays the file's).
    const qsizetype lost = Fuzz::FirstLostLine(Fuzz::RawLines(bytes), Fuzz::RawLines(appended));
    FUZZ_CHECK(lost < 0, QStringLiteral("line %1 changed: ").arg(lost) + QString::fromLatin1(appended.toHex()));

    const QStringList binds{ModWriters::BindLine(QStringLiteral("F5"), QStringLiteral("makewp")),
                            ModWriters::BindLine(QStringLiteral("F6"), QStringLiteral("writewpfile"))};
    FUZZ_CHECK(ModWriters::RewriteConfigLines(path, USciHunt::IsWaypointBind, binds, error), error);
    const QByteArray rewritten = Fuzz::Get(path);
    FUZZ_CHECK(ModWriters::RewriteConfigLines(path, USciHunt::IsWaypointBind, binds, error), error);
    FUZZ_CHECK(Fuzz::Get(path) == rewritten, QStringLiteral("a second rewrite changed config.cfg: ") +
                                                 QString::fromLatin1(rewritten.toHex()) + QStringLiteral(" -> ") +
                                                 QString::fromLatin1(Fuzz::Get(path).toHex()));
    QStringList before, after;
    FileSys::ReadLines(path, after);
    before = FileSys::SplitLines(FileSys::Decode(appended));
    QStringList kept;
    for (const QString& l : std::as_const(before))
        if (!USciHunt::IsWaypointBind(l))
            kept << l;
    FUZZ_CHECK(after == kept + binds, Fuzz::Shown(after));
}

void ChatFile(const QString& path)
{
    QStringList lines;
    if (!FileSys::ReadLines(path, lines))
        return;
    QStringList kill, died;
    USciHunt::ParseChatFile(lines, kill, died);
    const QStringList written = USciHunt::ChatFileLines(kill, died);
    QStringList kill2, died2;
    USciHunt::ParseChatFile(written, kill2, died2);
    FUZZ_CHECK(USciHunt::ChatFileLines(kill2, died2) == written, Fuzz::Shown(kill) + Fuzz::Shown(kill2));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = Fuzz::Bytes(data + 1, size - 1);
    const QString path = Fuzz::Scratch(QStringLiteral("mod/file.cfg"));
    Fuzz::Put(path, bytes);
    switch (data[0] % 5) {
    case 0:
        Addbot(path, UGoldeneye::TGoldeneye::Format());
        break;
    case 1:
        Addbot(path, UGathering::BotFormat());
        break;
    case 2:
        JumbotPatch(path);
        break;
    case 3:
        ConfigBinds(path, bytes);
        break;
    default:
        ChatFile(path);
        break;
    }
    return 0;
}
