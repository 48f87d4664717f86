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

// The user's round: the window opened with the bot (its section read again, as each new window
// does), the settings loaded and saved, and the game launched.
void Round(Fuzz::TMod& m, int bot)
{
    Fuzz::Select(m, bot);
    m.Logic->LoadConf();
    const bool saved = m.Logic->SaveConf();
    QString error;
    if (saved && m.Row->Hooks.LaunchWriters)
        m.Row->Hooks.LaunchWriters(error);
}

QString Diff(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QString out;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            out += it.key() + QStringLiteral(":\n") + QString::fromLatin1(before.value(it.key())) + QStringLiteral("\n->\n") +
                   QString::fromLatin1(it.value()) + QLatin1Char('\n');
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
    for (const Fuzz::TMod& m : Fuzz::Mods()) {
        QStringList used;
        for (const TTarget& t : Targets()) {
            const QString top = t.Path.mid(hl.size()).section(QLatin1Char('/'), 0, 0);
            if (t.Mod == &m && BotProgramFolders().contains(top) && !used.contains(top))
                used << top;
        }
        UsedFolders().insert(&m, used);
    }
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
    Round(m, data[2]);
    const QMap<QString, QByteArray> first = RoundFiles(m);
    // The second round reads every file afresh, as after a restart (the first one reads the
    // files put in place above anew by their times).
    TIniFile::FlushCache();
    Round(m, data[2]);
    const QMap<QString, QByteArray> second = RoundFiles(m);
    onDisk = second;
    FUZZ_CHECK(first == second, m.Row->Key + QStringLiteral(" (") + UInit::SelectedBot + QStringLiteral(", ") + t.Path +
                                    QStringLiteral("): a second round changed\n") + Diff(first, second));
    return 0;
}
