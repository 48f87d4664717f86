// The mods' own files, by their registration: every file that a mod's save or launch writes
// below the Half-Life folder (game.cfg, the map cycle, the addbot files of Goldeneye and The
// Gathering, Sci-hunt's jumbot.cfg and arsenal file, the bot programs' files and settings lines,
// liblist.gam ...) is found once at the start by loading, saving and launching each mod with each
// of its bot programs; so are the files it reads only when they are there (config.cfg with its
// binds, Half-Life Deathmatch's jumbot.cfg, P.O.D.Bot's and Firearms' skill files, Action's
// user.scr), which the start puts in place first. An input's first two bytes pick one of those
// files with its mod, the third the bot program, the rest is the file. The mod then loads, saves
// and launches twice: the first round may mend what it read, the second must leave every file
// of the mod as the first one left it (what is written reads back the same, a bind is added
// once).
// A file that no load or save reads or writes (the bot files, liblist.gam, most settings lines:
// found at the start by their access times) is the launch's alone: its inputs run the launch
// twice, on a window loaded and saved once for the bot from the mod's files as the program left
// them. And a state of the files that a second round has already left as it was is a fixed
// point: a first round that ends in it needs no second one (the program is the same program
// on the same files).
//
// QORVANE_FUZZ_SEEDS=<folder> writes one seed per file found (its selector and the bytes the
// program wrote) into that folder.
#include "FuzzMods.h"

namespace {

struct TTarget {
    Fuzz::TMod* Mod = nullptr;
    int Bot = 0;          // the bot program the file was found with
    QString Path;
    QByteArray Written;   // what the program left there at the start
    // No load or save of the mod reads or writes it (its other files as the program left
    // them): only the launch does, so an input for it runs the launch alone.
    bool LaunchOnly = false;
};

std::vector<TTarget>& Targets()
{
    static std::vector<TTarget> targets;
    return targets;
}

// What the files of the mod of the last input hold now (read after its second round).
QMap<QString, QByteArray>& OnDisk()
{
    static QMap<QString, QByteArray> files;
    return files;
}

// The folders of Half-Life that belong to no mod (the bot programs' own: Parabot, Firebot,
// jumbot ...).
QStringList& BotProgramFolders()
{
    static QStringList folders;
    return folders;
}

// The bot programs' folders a mod's rounds wrote to at the start, by mod.
QMap<const Fuzz::TMod*, QStringList>& UsedFolders()
{
    static QMap<const Fuzz::TMod*, QStringList> folders;
    return folders;
}

// What a round may write: the mod's folder and the bot programs' (those the mod's rounds
// wrote to, once the start has found them).
QMap<QString, QByteArray> RoundFiles(const Fuzz::TMod& m)
{
    const QString hl = UInit::HLPath + QLatin1Char('/');
    QMap<QString, QByteArray> files = Fuzz::FilesBelow(hl + m.Folder);
    const auto used = UsedFolders().constFind(&m);
    for (const QString& other : used == UsedFolders().cend() ? BotProgramFolders() : *used)
        files.insert(Fuzz::FilesBelow(hl + other));
    return files;
}

// Files some mods read only when they are there, below the Half-Life folder ("*" stands for
// every mod's folder); one in a bot program's folder is the named mod's.
const struct {
    const char* Path;
    const char* Bytes;
    const char* Mod = nullptr;
} kReadWhenThere[] = {
    {"*/config.cfg", "bind \"F1\" \"say hello\"\r\nname \"Player\"\r\nbind \"F6\" \"exec bot.cfg\"\r\n"},
    {"jumbot/jumbot.cfg", "// jumbot\r\nbotskill 3\r\nbotnum 4\r\nbot_random 1\r\nspawn_delay 2\r\nmap fuzz_map\r\n", "Deathmatch"},
    {"cstrike/PODBot/Botskill.cfg", "# skills\r\n\r\n# Settings for Bots Skill 0-19\r\nMIN_DELAY 0.3\r\nMAX_DELAY 0.5\r\n"},
    {"Firebot/firearms/botskill.cfg", "# skills\r\nREACT_MIN 0.3\r\nREACT_MAX 0.5\r\nAIM_X 2\r\n", "Firearms"},
    {"scihunt/botfiles/bots.cfg", "# bots\r\nname Kleiner\r\nskill 3\r\n\r\nname Eli\r\nskill 2\r\n"},
    {"scihunt/botfiles/exchat.cfg", "#chat\r\n*Bot says these lines after killing.\r\nGot you %\r\n\r\n"
                                    "*Bot says these lines after being killed.\r\nNice shot %\r\n*\r\n"},
    {"wantedhl/botcycle.txt", "Sheriff\r\nOutlaw\r\n"},
    {"wantedhl/bots/Sheriff.bot", "model: sheriff\r\nskill: 3\r\ntopcolor: 10\r\nbottomcolor: 20\r\n"},
    {"wantedhl/bots/Outlaw.bot", "model: outlaw\r\nskill: 1\r\n"},
    {"action/user.scr", "// user.scr\r\n\"gore\" \"Gore level\"\r\n{\r\n  LIST\r\n}\r\n"},
};

// The bot whose settings a mod's window shows as loaded from the mod's files as the program
// left them (-1: none, its last load read an input).
QMap<const Fuzz::TMod*, int>& WindowBot()
{
    static QMap<const Fuzz::TMod*, int> bots;
    return bots;
}

// The user's round: the window opened with the bot (its section read again, as each new window
// does), the settings loaded and saved, and the game launched.
void Round(Fuzz::TMod& m, int bot)
{
    WindowBot().insert(&m, -1);
    Fuzz::Select(m, bot);
    m.Logic->LoadConf();
    const bool saved = m.Logic->SaveConf();
    QString error;
    if (saved && m.Row->Hooks.LaunchWriters)
        m.Row->Hooks.LaunchWriters(error);
}

// The round for a file only the launch reads: the load and save do what they do with the mod's
// files as the program left them (the input's file is none they read or write), so they run
// once for the bot and the window keeps what they read; the launch runs each time.
void LaunchRound(Fuzz::TMod& m, int bot)
{
    Fuzz::Select(m, bot);
    const int selected = bot % int(m.Bots.size());
    if (WindowBot().value(&m, -1) != selected) {
        Fuzz::Unseen([&m] {
            m.Logic->LoadConf();
            m.Logic->SaveConf();
        });
        WindowBot().insert(&m, selected);
    }
    QString error;
    if (m.Row->Hooks.LaunchWriters)
        m.Row->Hooks.LaunchWriters(error);
}

// Whether the file was read or written since Put left it (a read moves its access time past its
// modification time, as the file systems' default keeps access times), or is gone.
bool Touched(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return true;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return st.st_mtim.tv_sec > now.tv_sec - 30 || st.st_atim.tv_sec > st.st_mtim.tv_sec ||
           (st.st_atim.tv_sec == st.st_mtim.tv_sec && st.st_atim.tv_nsec > st.st_mtim.tv_nsec);
}

// Marks the targets that no load or save of their mod, with any of its bots, reads or writes.
// Left unmarked where the scratch folder keeps no access times.
void FindLaunchOnly()
{
    const QString probe = Fuzz::Scratch(QStringLiteral("atime-probe"));
    Fuzz::Put(probe, "probe");
    if (Touched(probe) || (Fuzz::Get(probe), !Touched(probe)))
        return;
    for (Fuzz::TMod& m : Fuzz::Mods()) {
        QSet<QString> used;
        for (int bot = 0; bot < m.Bots.size(); ++bot) {
            for (const TTarget& t : Targets())
                if (t.Mod == &m)
                    Fuzz::Put(t.Path, t.Written);
            TIniFile::FlushCache();
            Fuzz::Select(m, bot);
            auto look = [&] {
                for (const TTarget& t : Targets())
                    if (t.Mod == &m && Touched(t.Path))
                        used.insert(t.Path);
            };
            m.Logic->LoadConf();
            look();
            m.Logic->SaveConf();
            look();
        }
        for (TTarget& t : Targets())
            if (t.Mod == &m)
                t.LaunchOnly = !used.contains(t.Path);
    }
}

// The files outside the Half-Life folder that a round writes (QOR.ini, the bot stores, the
// copies some mods keep in the program folder, the settings store): found at the start.
QStringList& ProgramFilesWritten()
{
    static QStringList files;
    return files;
}

QMap<QString, QByteArray> ProgramFiles()
{
    QMap<QString, QByteArray> files = Fuzz::FilesBelow(UInit::AppPath);
    const QString registry = qEnvironmentVariable("QORVANE_REGISTRY");
    files.insert(registry, Fuzz::Get(registry));
    return files;
}

// The state a full round starts from: the mod, its bot and every file a round writes.
QByteArray StateKey(const Fuzz::TMod& m, int bot, const QMap<QString, QByteArray>& modFiles)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    auto add = [&h](const QByteArray& bytes) {
        const qint64 n = bytes.size();
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
        h.addData(bytes);
    };
    add(m.Row->Key.toUtf8());
    add(QByteArray::number(bot % int(m.Bots.size())));
    for (auto it = modFiles.cbegin(); it != modFiles.cend(); ++it) {
        add(it.key().toUtf8());
        add(Fuzz::Digest(it.key()));
    }
    for (const QString& file : std::as_const(ProgramFilesWritten())) {
        add(file.toUtf8());
        add(Fuzz::Digest(file));
    }
    return h.result();
}

// The states from which a second round was seen to leave every file of the mod as it was.
QSet<QByteArray>& FixedPoints()
{
    static QSet<QByteArray> keys;
    return keys;
}

// A file's bytes for a message, line by line with their control characters visible, so that
// a NUL does not end the message.
QString Shown(const QByteArray& bytes)
{
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n'))
        lines << Fuzz::Shown(QString::fromLatin1(line));
    return lines.join(QLatin1Char('\n'));
}

QString Diff(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QString out;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            out += it.key() + QStringLiteral(":\n") + Shown(before.value(it.key())) + QStringLiteral("\n->\n") +
                   Shown(it.value()) + QLatin1Char('\n');
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            out += it.key() + QStringLiteral(" went\n");
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Fuzz::Init(argc, argv);
    Fuzz::InitMods();
    const QString hl = UInit::HLPath + QLatin1Char('/');
    QStringList modFolders;
    for (const Fuzz::TMod& m : Fuzz::Mods())
        modFolders << m.Folder;
    // Each with the mod it belongs to ("": the mod whose folder holds it).
    QMap<QString, QString> readWhenThere;
    for (const auto& f : kReadWhenThere) {
        const QString path = QString::fromLatin1(f.Path);
        for (const QString& folder : path.startsWith(QLatin1Char('*')) ? modFolders : QStringList{QString()}) {
            const QString full = hl + (folder.isEmpty() ? path : folder + path.mid(1));
            Fuzz::Put(full, f.Bytes);
            readWhenThere.insert(full, QString::fromLatin1(f.Mod));
        }
    }
    for (const QString& dir : QDir(hl).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!modFolders.contains(dir))
            BotProgramFolders() << dir;

    const QString seeds = qEnvironmentVariable("QORVANE_FUZZ_SEEDS");
    const QMap<QString, QByteArray> programBefore = ProgramFiles();
    for (Fuzz::TMod& m : Fuzz::Mods()) {
        for (int bot = 0; bot < m.Bots.size(); ++bot) {
            Fuzz::Select(m, bot);
            const QMap<QString, QByteArray> before = RoundFiles(m);
            TIniFile::FlushCache();
            Round(m, bot);
            const QMap<QString, QByteArray> after = RoundFiles(m);
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                const bool written = before.value(it.key()) != it.value() || !before.contains(it.key());
                const auto there = readWhenThere.constFind(it.key());
                const bool read = there != readWhenThere.cend() &&
                                  (there->isEmpty() ? it.key().startsWith(hl + m.Folder + QLatin1Char('/'))
                                                    : *there == m.Row->Key);
                if (!written && !read)
                    continue;
                bool known = false;
                for (const TTarget& t : Targets())
                    known = known || (t.Mod == &m && t.Path == it.key());
                if (known)
                    continue;
                Targets().push_back({&m, bot, it.key(), it.value()});
                if (!seeds.isEmpty()) {
                    const int n = int(Targets().size()) - 1;
                    QByteArray seed;
                    seed.append(char(n & 0xFF)).append(char(n >> 8)).append(char(bot)).append(it.value());
                    Fuzz::Put(seeds + QStringLiteral("/%1-%2-%3").arg(m.Row->Key).arg(n).arg(QFileInfo(it.key()).fileName()), seed);
                }
            }
        }
    }
    if (Targets().empty())
        std::abort();
    const QMap<QString, QByteArray> programAfter = ProgramFiles();
    for (auto it = programAfter.cbegin(); it != programAfter.cend(); ++it)
        if (!programBefore.contains(it.key()) || programBefore.value(it.key()) != it.value())
            ProgramFilesWritten() << it.key();
    for (const Fuzz::TMod& m : Fuzz::Mods()) {
        QStringList used;
        for (const TTarget& t : Targets()) {
            const QString top = t.Path.mid(hl.size()).section(QLatin1Char('/'), 0, 0);
            if (t.Mod == &m && BotProgramFolders().contains(top) && !used.contains(top))
                used << top;
        }
        UsedFolders().insert(&m, used);
    }
    FindLaunchOnly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const std::vector<TTarget>& targets = Targets();
    const TTarget& t = targets[(data[0] | data[1] << 8) % targets.size()];
    Fuzz::TMod& m = *t.Mod;
    // The mod's other files as the program left them, so an input reads the same every time;
    // one that already holds those bytes is left alone (rewriting it costs more than the round
    // it prepares, and the reader sees the same bytes either way).
    QMap<QString, QByteArray>& onDisk = OnDisk();
    for (const TTarget& other : targets)
        if (other.Mod == &m && other.Path != t.Path) {
            const auto known = onDisk.constFind(other.Path);
            if (known == onDisk.cend() || *known != other.Written)
                Fuzz::Put(other.Path, other.Written);
        }
    Fuzz::Put(t.Path, Fuzz::Bytes(data + 3, size - 3));
    Fuzz::World().Dialogs.Shown.clear();
    const auto round = t.LaunchOnly ? LaunchRound : Round;
    round(m, data[2]);
    const QMap<QString, QByteArray> first = RoundFiles(m);
    // A launch-only round starts from the window's state too, which no key holds.
    QByteArray key;
    if (!t.LaunchOnly) {
        key = StateKey(m, data[2], first);
        if (FixedPoints().contains(key)) {
            onDisk = first;
            return 0;
        }
    }
    // The second round reads every file afresh, as after a restart (the first one reads the
    // files put in place above anew by their times).
    // The fuzzer follows the first round alone: the second runs only where no fixed point
    // answers for it.
    TIniFile::FlushCache();
    Fuzz::Unseen([&] { round(m, data[2]); });
    const QMap<QString, QByteArray> second = RoundFiles(m);
    onDisk = second;
    FUZZ_CHECK(first == second, m.Row->Key + QStringLiteral(" (") + UInit::SelectedBot + QStringLiteral(", ") + t.Path +
                                    QStringLiteral("): a second round changed\n") + Diff(first, second));
    if (!key.isEmpty())
        FixedPoints().insert(key);
    return 0;
}
