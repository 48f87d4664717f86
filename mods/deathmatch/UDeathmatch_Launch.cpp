// Half-Life Deathmatch's launch files, written from Mods\HL-DM.ini and Bots\HL_Bots.ini at every
// launch (never from the window, so a launch needs no visit of it): game.cfg, mapcycle.txt and
// liblist.gam in the game folder, then the bot program's own files in the bot folder.
#include "core/ModTable.h"
#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/common/BotProperties.h"
#include "mods/common/BotReaders.h"
#include "mods/common/HpbBot.h"
#include "mods/common/Jumbot.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModWriters.h"
#include "mods/common/Parabot.h"
#include "mods/common/RhoBot.h"
#include "mods/deathmatch/UDeathmatch.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>

namespace UDeathmatch {

namespace {

// Section of the bot store that holds the shared bot settings, read by StoredNumber,
// PatchJumbotCfg and the Phineas and RCBot headers.
const QString kDefault = QStringLiteral("Default");
// Names both the game file written into the game folder and the bot store's section whose keys
// fill it.
const QString kGameCfg = QStringLiteral("game.cfg");

// Gives paths in the platform's own separators, for error messages only; the paths used for file
// access stay unchanged.
QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// A stored switch as the game reads it.
QString Switch(const TIniFile& store, const QString& section, const QString& key)
{
    // The result is only ever "1" or "0": the stored text goes through TextToBool, and a missing
    // key counts as "0".
    return UInit::TextToBool(store.ReadString(section, key, QStringLiteral("0"))) ? QStringLiteral("1")
                                                                                 : QStringLiteral("0");
}

// The stock game's liblist.gam, with the bot's library.
QStringList ValveLiblist(const QString& dll)
{
    using ModWriters::LiblistLine;
    // Only the game library line depends on the bot; the other lines, including the Linux library,
    // are fixed. LaunchTargets builds the same list, so the write and its target agree.
    return {QStringLiteral("// Valve Game Info file"),
            QStringLiteral("//  These are key/value pairs.  Certain mods will use different settings."),
            QStringLiteral("//"),
            LiblistLine(QStringLiteral("game"), QStringLiteral("Half-Life")),
            LiblistLine(QStringLiteral("startmap"), QStringLiteral("c0a0")),
            LiblistLine(QStringLiteral("trainingmap"), QStringLiteral("t0a0")),
            LiblistLine(QStringLiteral("mpentity"), QStringLiteral("info_player_deathmatch")),
            ModWriters::GameDllLine(dll),
            LiblistLine(QStringLiteral("gamedll_linux"), QStringLiteral("dlls/hl_i386.so"))};
}

// Reads a key of the [Default] section and passes it through NumberOr, with the same default used
// both as the missing-key value and as NumberOr's fallback.
QString StoredNumber(const TIniFile& store, const QString& key, const char* def)
{
    const QString d = QString::fromLatin1(def);
    return ModWriters::NumberOr(store.ReadString(kDefault, key, d), d);
}

} // namespace

// The game folder's files are written first, so a failure there stops the launch before any bot
// file is touched. Row()->Dir points at the bot folder while the bot files are written. It moves
// to the game folder only when every step succeeds; after a failure it is left at the bot folder.
bool TDeathmatch::LaunchWriters(QString& error)
{
    const TIniFile mods(ModsIniPath());
    QString botDir, gameDir;
    if (!BotFolders(mods, botDir, gameDir, error))
        return false;
    TModRow* row = Row();
    if (row)
        row->Dir = botDir;
    if (!WriteLaunchFiles(mods, error))
        return false;
    // Rho-Bot gets its own set of files instead of the bot file that WriteBotCfg writes.
    if (!(IsBot("Rho-Bot") ? WriteRhobotCfg(error) : WriteBotCfg(error)))
        return false;
    // The game runs the listenserver.cfg of the folder it starts: that is the one to filter.
    if (row)
        row->Dir = gameDir;
    return true;
}

// Reads the folders again from the given Mods file, so it can be called on its own as well as from
// LaunchWriters.
bool TDeathmatch::WriteLaunchFiles(const TIniFile& mods, QString& error)
{
    QString botDir, gameDir;
    if (!BotFolders(mods, botDir, gameDir, error))
        return false;
    // Only the game folder has to exist here; the bot folder is checked later, by the writer that
    // needs it.
    if (!FileSys::DirectoryExists(gameDir)) {
        error = QStringLiteral("Can't find ") + Shown(gameDir);
        return false;
    }
    TIniFile store(BotsIniPath());
    store.BeginBatch();   // read once, not once a key: Apply has often saved it a moment ago
    using ModCvars::CvarLine;
    // Unlike the seven switches, only the exact text "1" turns fall damage on. For example, "true"
    // or " 1" gives "0" here, while Switch would read "true" as on.
    const QString fall =
        store.ReadString(kGameCfg, QStringLiteral("mp_falldamage"), QStringLiteral("0")) == QStringLiteral("1")
            ? QStringLiteral("1")
            : QStringLiteral("0");
    // Both limits are written with a fixed fraction appended, so a NumberOr result of "20" becomes
    // "20.00000".
    auto limit = [&store](const char* key) {
        return ModWriters::NumberOr(store.ReadString(kGameCfg, QString::fromLatin1(key), QStringLiteral("0")),
                                    QStringLiteral("0")) +
               QStringLiteral(".00000");
    };
    // game.cfg order: team list, the two limits, fall damage, the seven switches, then the
    // send-velocity line.
    QStringList lines{
        CvarLine(QStringLiteral("mp_teamlist"), store.ReadString(kGameCfg, QStringLiteral("mp_teamlist"), QString())),
        CvarLine(QStringLiteral("mp_fraglimit"), limit("mp_fraglimit")),
        CvarLine(QStringLiteral("mp_timelimit"), limit("mp_timelimit")),
        CvarLine(QStringLiteral("mp_falldamage"), fall)};
    for (const char* key : {"mp_teamplay", "mp_friendlyfire", "mp_weaponstay", "mp_forcerespawn",
                            "mp_footsteps", "mp_flashlight", "mp_autocrosshair"})
        lines << CvarLine(QString::fromLatin1(key), Switch(store, kGameCfg, QString::fromLatin1(key)));
    lines << ModCvars::SendVelocityLine();
    if (!ModWriters::WriteFile(FileSys::JoinPath(gameDir, QStringLiteral("game.cfg")), lines, error))
        return false;

    // The program keeps the map cycle; a cycle never saved is simply not copied.
    const QString cycle = UInit::AppFile(QStringLiteral("mapcycle.txt"));
    // The copy is attempted only when the program's own map cycle exists; when it does not, the
    // game folder keeps whatever mapcycle.txt it already has.
    const QString target = FileSys::JoinPath(gameDir, QStringLiteral("mapcycle.txt"));
    if (FileSys::FileExists(cycle) && !FileSys::CopyFile(cycle, target, true)) {
        error = QStringLiteral("Can't copy ") + Shown(cycle) + QStringLiteral(" to ") + Shown(target) +
                QStringLiteral(".");
        return false;
    }

    // Only the stock game's liblist.gam is rewritten; every other game folder keeps its own.
    if (mods.ReadString(UInit::SelectedBot, QStringLiteral("game"), QString()).trimmed() != QStringLiteral("valve"))
        return true;
    // Checked only for the valve folder, since no other game folder gets a liblist.gam from here.
    const QString dll = mods.ReadString(UInit::SelectedBot, QStringLiteral("dll"), QString()).trimmed();
    if (dll.isEmpty()) {
        error = QStringLiteral("The bot \"") + UInit::SelectedBot + QStringLiteral("\" has no \"dll\" in ") +
                Shown(ModsIniPath()) + QStringLiteral(": liblist.gam would name no game library.");
        return false;
    }
    return ModWriters::WriteLiblist(gameDir, ValveLiblist(dll), ModsIniPath(), error);
}

// The table's order matters: it interleaves the three entries from TemplatePlaceholders with
// Deathmatch's own. Each function gets the stored value and the bot's index and ignores whichever
// it does not need.
ModWriters::TPlaceholderTable TDeathmatch::Placeholders(const QString& skillKey) const
{
    const ModWriters::TPlaceholderTable plain =
        ModWriters::TemplatePlaceholders(skillKey, QStringLiteral("gordon"), QStringLiteral("NewBot"),
                                         QStringLiteral("1"));
    // The traits drop the index argument and are scaled with ScaleTrait's default. Chat is scaled
    // with 10 below.
    const auto scaled = [](const QString& v, int) { return BotProperties::ScaleTrait(v); };
    const auto colour = [](const QString& v, int) { return ModWriters::NumberOr(v, QStringLiteral("1")); };
    // Read once from the store when the table is built, so every bot gets the same chat value.
    // That is why its entry has no key and no function.
    const QString chat = BotProperties::ScaleTrait(
        TIniFile(BotsIniPath()).ReadString(kDefault, QStringLiteral("chatfreq"), QStringLiteral("10")), 10);
    // <number> reads no key and is the bot's index as a decimal string.
    return {
        {QStringLiteral("<number>"), QString(), QString(), [](const QString&, int i) { return QString::number(i); }},
        plain[0],
        plain[1],
        {QStringLiteral("<shirt>"), QStringLiteral("param2"), QStringLiteral("1"), colour},
        {QStringLiteral("<pants>"), QStringLiteral("param1"), QStringLiteral("1"), colour},
        plain[2],
        {QStringLiteral("<accuracy>"), QStringLiteral("accuracy"), QStringLiteral("1"), scaled},
        {QStringLiteral("<aggression>"), QStringLiteral("aggression"), QStringLiteral("1"), scaled},
        {QStringLiteral("<perception>"), QStringLiteral("perception"), QStringLiteral("1"), scaled},
        {QStringLiteral("<chat>"), QString(), chat, {}},
    };
}

ModWriters::TFillOptions TDeathmatch::FillOptions() const
{
    // Only Tab and RcBreak are set; every other option keeps its default.
    ModWriters::TFillOptions o;
    o.Tab = true;
    o.RcBreak = true;
    return o;
}

// Chooses the header by the bot's section name. Sections not named here get an empty header.
QStringList TDeathmatch::BotFileHeader(const TBotFileContext& c) const
{
    const TIniFile& s = c.Store;
    auto value = [&s](const char* key, const char* def) { return StoredNumber(s, QString::fromLatin1(key), def); };
    const QString bot = c.Section;
    // Akimbot's header is one botdontshoot line followed by its rate lines. Its closing line comes
    // from BotFileTrailer.
    if (bot == QStringLiteral("Akimbot"))
        return QStringList{QStringLiteral("botdontshoot ") + value("botdontshoot", "0")} +
               ModWriters::AkimbotRateLines(s);
    if (bot == HpbBot::Name)
        // The chat rates as the store holds them, as Akimbot's are written.
        return HpbBot::SettingsLines(s, {HpbBot::TSetting::Reaction, HpbBot::TSetting::RandomColor}) +
               ModWriters::AkimbotRateLines(s);
    if (bot == QStringLiteral("OddBot"))
        return {QStringLiteral("bot_chat ") + value("chatfreq", "10"), QStringLiteral("botskill ") + c.DefaultSkill};
    // An INI-style section. Quantity is the launch's bot count, Random is the bot_random switch as
    // yes/no, and the last line holds a single space.
    if (bot == QStringLiteral("Phineas")) {
        QString random;
        UInit::BoolToYesNo(UInit::TextToBool(s.ReadString(kDefault, QStringLiteral("bot_random"), QStringLiteral("0"))),
                           random);
        return {QStringLiteral("[DefaultMap]"),
                QStringLiteral("Quantity\t\t=") + QString::number(c.SpawnBot),
                QStringLiteral("Random\t\t=") + random,
                QStringLiteral("InitialDelay\t\t=3"),
                QStringLiteral("SpawnDelay\t\t=") + value("spawndelay", "2"),
                QStringLiteral("WaitForPlayers = 0"),
                QStringLiteral("KeepServerFull = 0"),
                QStringLiteral(" ")};
    }
    if (bot == QStringLiteral("RCBot")) {
        QStringList lines;
        // Six key and default pairs read from [Default]. For example, tripmine_percent falls back
        // to "50".
        for (const auto& [key, def] : {std::pair{"botdontshootsci", "1"}, std::pair{"use_satchels", "1"},
                                       std::pair{"use_tripmines", "1"}, std::pair{"tripmine_percent", "50"},
                                       std::pair{"allow_spammers", "0"}, std::pair{"spammer_percent", "50"}})
            lines << QString::fromLatin1(key) + QLatin1Char(' ') + value(key, def);
        // matrix_mode is a bare word written only when the stored value is exactly "1".
        if (s.ReadString(kDefault, QStringLiteral("matrix_mode"), QStringLiteral("0")) == QStringLiteral("1"))
            lines << QStringLiteral("matrix_mode");
        lines << QStringLiteral("bot_chat_percent ") + value("chatfreq", "8")
              << QStringLiteral("bot_break_objects ") + value("bot_break_objects", "1")
              << QStringLiteral("use_astar ") + value("use_astar", "1") << QStringLiteral("min_bot_skill 1")
              << QStringLiteral("max_bot_skill 5") << QStringLiteral("bot_shoot_impailers 1")
              << QStringLiteral("waypoint update");
        return lines;
    }
    return {};
}

// Only Akimbot has a trailer.
QStringList TDeathmatch::BotFileTrailer(const TBotFileContext& c) const
{
    if (c.Section == QStringLiteral("Akimbot"))
        return {ModWriters::AkimbotLastLine()};
    return {};
}

// Calls use at most once, and never when the folders are missing or the bot has its own editor.
// The context refers to the local Mods and store files, so it is valid only during the call.
void TDeathmatch::WithBotFileContext(const std::function<void(const QString& path, const TBotFileContext& c)>& use) const
{
    TIniFile mods(ModsIniPath());
    mods.BeginBatch();   // read once, not once a key
    const QString section = UInit::SelectedBot;
    QString botDir, gameDir, error;
    // A bot program with an editor of its own keeps its own bot list.
    if (!BotFolders(mods, botDir, gameDir, error) ||
        !mods.ReadString(section, QStringLiteral("BotEditor"), QString()).isEmpty())
        return;
    TIniFile store(BotsIniPath());
    store.BeginBatch();   // read once, not once a key: Apply has often saved it a moment ago
    // With no maxskill the key is "skill5", and DefaultSkill is that stored value, defaulting to
    // "0".
    const QString maxSkill = mods.ReadString(section, QStringLiteral("maxskill"), QStringLiteral("5"));
    const QString skillKey = QStringLiteral("skill") + maxSkill;
    const TBotFileContext context{mods,
                                  store,
                                  section,
                                  maxSkill,
                                  skillKey,
                                  mods.ReadString(section, QStringLiteral("Addbot"), QString()),
                                  StoredNumber(store, skillKey, "0"),
                                  SpawnBots(store)};
    // The bot file lies in the bot folder and is named by the section's BotFile key, bot.cfg when
    // that key is absent.
    use(FileSys::JoinPath(botDir, mods.ReadString(section, QStringLiteral("BotFile"), QStringLiteral("bot.cfg"))),
        context);
}

// Sets Row()->Dir before the BotEditor check, so the row points at the bot folder even when
// nothing is written.
bool TDeathmatch::WriteBotCfg(QString& error)
{
    TIniFile mods(ModsIniPath());
    mods.BeginBatch();   // read once, not once a key
    const QString section = UInit::SelectedBot;
    QString botDir, gameDir;
    if (!BotFolders(mods, botDir, gameDir, error))
        return false;
    if (TModRow* row = Row())
        row->Dir = botDir;
    // A bot program with an editor of its own keeps its own bot list.
    if (!mods.ReadString(section, QStringLiteral("BotEditor"), QString()).isEmpty())
        return true;
    if (!FileSys::DirectoryExists(botDir)) {
        error = QStringLiteral("Can't find ") + Shown(botDir);
        return false;
    }
    // The callback sets written and spawn. spawn is passed on to parabot.cfg so it holds the same
    // bot count as the bot file.
    bool written = true;
    int spawn = 0;
    WithBotFileContext([&](const QString& file, const TBotFileContext& context) {
        spawn = context.SpawnBot;
        written = ModWriters::WriteBotFile(file, WrittenBotFileLines(context), BotReaders::For(section), error);
    });
    if (!written)
        return false;
    // jumbot.cfg is patched after the bot file has been written successfully.
    if (section == QStringLiteral("Jumbot"))
        return PatchJumbotCfg(error);
    if (section == QStringLiteral("Parabot"))
        return Parabot::WriteCfg(FileSys::JoinPath(botDir, QStringLiteral("valve\\parabot.cfg")), TIniFile(BotsIniPath()),
                                 spawn, false, error);
    return true;
}

QString TDeathmatch::ServerCfgFolder() const
{
    const TIniFile mods(ModsIniPath());
    QString botDir, gameDir, error;
    // Falls back to ModDir() when the Mods file gives no folders.
    return BotFolders(mods, botDir, gameDir, error) ? gameDir : ModDir();
}

// Builds the launch's write targets in the order the writes happen. It returns none when the
// folders are missing, because the launch would then stop at its first step.
QList<FileSys::TWriteTarget> TDeathmatch::LaunchTargets() const
{
    const TIniFile mods(ModsIniPath());
    QString botDir, gameDir, error;
    // Without its folders the launch stops before writing anything, at its first step.
    if (!BotFolders(mods, botDir, gameDir, error))
        return {};
    // The game folder's files, in a folder the writer needs.
    QList<FileSys::TWriteTarget> targets{{FileSys::JoinPath(gameDir, QStringLiteral("game.cfg")), false}};
    if (FileSys::FileExists(UInit::AppFile(QStringLiteral("mapcycle.txt"))))
        targets.append({FileSys::JoinPath(gameDir, QStringLiteral("mapcycle.txt")), false});
    if (mods.ReadString(UInit::SelectedBot, QStringLiteral("game"), QString()).trimmed() == QStringLiteral("valve"))
        targets.append(ModWriters::LiblistTarget(
            gameDir, ValveLiblist(mods.ReadString(UInit::SelectedBot, QStringLiteral("dll"), QString()).trimmed()),
            ModsIniPath()));
    // Rho-Bot's targets replace the bot file's, as in LaunchWriters. The names shown come from
    // SpawnBots, as in WriteRhobotCfg.
    if (IsBot("Rho-Bot")) {
        const TIniFile store(BotsIniPath());
        return targets + RhoBot::Targets(botDir, ShownBotNames(store, SpawnBots(store)));
    }
    targets += BotCfgTargets();
    // A bot with its own editor gets no Jumbot or Parabot targets, matching WriteBotCfg's early
    // return.
    if (!mods.ReadString(UInit::SelectedBot, QStringLiteral("BotEditor"), QString()).isEmpty())
        return targets;
    if (IsBot("Jumbot")) {
        // Patched only when there.
        const QString jumbot = FileSys::Resolve(FileSys::JoinPath(botDir, QStringLiteral("jumbot.cfg")));
        if (FileSys::FileExists(jumbot))
            targets.append({jumbot, false});
    }
    if (IsBot("Parabot")) {
        const TIniFile store(BotsIniPath());
        targets += Parabot::CfgTargets(FileSys::JoinPath(botDir, QStringLiteral("valve\\parabot.cfg")), store,
                                       SpawnBots(store), false);
    }
    return targets;
}

bool TDeathmatch::PatchJumbotCfg(QString& error)
{
    const TIniFile mods(ModsIniPath());
    QString botDir, gameDir;
    if (!BotFolders(mods, botDir, gameDir, error))
        return false;
    const QString path = FileSys::Resolve(FileSys::JoinPath(botDir, QStringLiteral("jumbot.cfg")));
    QStringList lines;
    FileSys::TEncoding encoding;
    // A read that fails without a message counts as nothing to patch and returns true. A read that
    // fails with a message returns false.
    if (!Jumbot::ReadLines(path, lines, encoding, error))
        return error.isEmpty();
    TIniFile store(BotsIniPath());
    store.BeginBatch();   // read once, not once a key: Apply has often saved it a moment ago
    const QString maxSkill = mods.ReadString(UInit::SelectedBot, QStringLiteral("maxskill"), QStringLiteral("5"));
    Jumbot::TPatch patch;
    UQOR::GetStartMap(patch.Map);
    patch.BotRandom = Switch(store, kDefault, QStringLiteral("bot_random"));
    bool ok = false;
    // Trimmed before conversion, so " 4 " gives 4. Text that is not a number gives 1, and a number
    // outside 0 to MostBots() is clamped: "-3" gives 0.
    const int spawn = store.ReadString(kDefault, QStringLiteral("spawnbot"), QStringLiteral("1")).trimmed().toInt(&ok);
    patch.BotNum = QString::number(ok ? qBound(0, spawn, TModLogic::MostBots()) : 1);
    patch.SpawnDelay = StoredNumber(store, QStringLiteral("spawndelay"), "2");
    // The same skill key as the bot file's DefaultSkill, so both files carry one skill.
    patch.BotSkill = StoredNumber(store, QStringLiteral("skill") + maxSkill, "0");
    // Written back with the encoding the file was read with.
    return ModWriters::WriteFile(path, Jumbot::PatchLines(lines, patch), error, encoding);
}

bool TDeathmatch::WriteRhobotCfg(QString& error)
{
    const TIniFile mods(ModsIniPath());
    QString botDir, gameDir;
    if (!BotFolders(mods, botDir, gameDir, error))
        return false;
    if (TModRow* row = Row())
        row->Dir = botDir;
    TIniFile store(BotsIniPath());
    store.BeginBatch();   // read once, not once a key: Apply has often saved it a moment ago
    RhoBot::TFlavour flavour;
    flavour.SkillKey =
        QStringLiteral("skill") + mods.ReadString(UInit::SelectedBot, QStringLiteral("maxskill"), QStringLiteral("5"));
    flavour.WeaponHeading = QStringLiteral("// Rho-Bot weapons preferences");
    const QStringList models = ChooserModels();
    // The lambda captures a copy of the model list and this, so each stored model name is shown
    // through ShownModel against the chooser's models.
    flavour.ShownModel = [this, models](const QString& stored) { return ShownModel(stored, models); };
    // Fourteen pairs mapping each weapon's cvar line to the store key of its preference.
    for (const auto& [line, key] :
         {std::pair{"bot_wp_crossbow", "CROSSBOW"}, std::pair{"bot_wp_crowbar", "CROWBAR"},
          std::pair{"bot_wp_egon", "EGON"}, std::pair{"bot_wp_gauss", "GAUSS"}, std::pair{"bot_wp_glock", "GLOCK"},
          std::pair{"bot_wp_handgrenade", "GRENADE"}, std::pair{"bot_wp_hornetgun", "HORNET"},
          std::pair{"bot_wp_mp5", "MP5"}, std::pair{"bot_wp_python", "PYTHON"}, std::pair{"bot_wp_rpg", "RPG"},
          std::pair{"bot_wp_satchel", "SATCHEL"}, std::pair{"bot_wp_shotgun", "SHOTGUN"},
          std::pair{"bot_wp_snark", "SNARK"}, std::pair{"bot_wp_tripmine", "TRIPMINE"}})
        flavour.Weapons << qMakePair(QString::fromLatin1(line), QString::fromLatin1(key));
    return RhoBot::WriteFiles(botDir, store, ShownBotNames(store, SpawnBots(store)), flavour, error);
}

} // namespace UDeathmatch
