// The order of the keys in the bot store, over every mod that registers a window: a store the
// window's Apply writes new lists each section's keys in the mod's own order ([Default], the
// bot programs' sections, each [Bot N]); a store that lists them otherwise keeps every key where
// it stood, and a bot added to it gets a new [Bot N] in the mod's order.
#include "mods/common/ModTestEnv.h"
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"

#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPair>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

using namespace EveryMod;

// A section of the store with its keys in the order the mod writes them. "<skill>" is the skill
// key of the chosen bot ("skill" + its maxskill); a key ending in "?" is written only for some
// bot programs.
struct TSectionOrder {
    QString Section;
    QStringList Keys;
};

// What each mod's save writes, in the order it writes it: its sections as they first appear in a
// new store, each with its keys. "Bot" stands for every [Bot N]. A mod without a row here keeps
// no bot store.
const QMap<QString, QList<TSectionOrder>>& Orders()
{
    const QStringList chat{"chatfreq", "chatfreq_kill", "chatfreq_died"};
    const QStringList plain{"nom", "modele", "<skill>"};
    const QList<TSectionOrder> withChat{{"Default", QStringList{"numbot", "<skill>", "spawnbot"} + chat},
                                        {"Bot", plain}};
    const QList<TSectionOrder> withoutChat{{"Default", {"numbot", "<skill>", "spawnbot"}}, {"Bot", plain}};
    static const QMap<QString, QList<TSectionOrder>> orders{
        {"Opera", withChat},
        {"VS", withoutChat},
        {"WormsHL",
         {{"Default", QStringList{"numbot", "skill", "spawnbot"} + chat}, {"Bot", {"nom", "modele", "skill"}}}},
        {"Gangstawars", {{"Default", {"numbot", "spawnbot"}}}},
        {"GlobalWarfare",
         {{"Default", {"numbot", "<skill>", "spawnbot"}}, {"Bot", {"nom", "team", "modele", "<skill>"}}}},
        {"Deathmatch",
         {{"game.cfg",
           {"mp_teamlist", "mp_fraglimit", "mp_timelimit", "mp_teamplay", "mp_friendlyfire", "mp_weaponstay",
            "mp_forcerespawn", "mp_footsteps", "mp_flashlight", "mp_autocrosshair", "mp_falldamage"}},
          {"Default", QStringList{"spawndelay", "bot_random", "<skill>", "spawnbot", "reaction_time", "random_color",
                                  "RestrictedWeaponMode", "AlwaysRespond", "BotChat"} +
                          chat + QStringList{"numbot"}},
          {"Bot",
           {"nom", "modele", "param1", "param2", "<skill>", "JUMP", "ACCURACY", "AGGRESSION", "PERCEPTION", "REFLEXES",
            "CROSSBOW", "CROWBAR", "EGON", "GAUSS", "GLOCK", "GRENADE", "HORNET", "MP5", "PYTHON", "RPG", "SATCHEL",
            "SHOTGUN", "SNARK", "TRIPMINE"}}}},
        {"DMC",
         {{"Default", QStringList{"numbot", "skill", "botchat", "strafe", "logo", "spawnbot", "reaction_time",
                                  "random_color", "RestrictedWeaponMode", "AlwaysRespond", "allow_spammers",
                                  "spammer_percent", "matrix_mode", "use_astar"} +
                          chat},
          {"Bot",
           {"nom", "modele", "skill", "JUMP", "ACCURACY", "AGGRESSION", "PERCEPTION", "REFLEXES", "axe",
            "grenadelauncher", "lightning", "nailgun", "quakegun", "rocketlauncher", "supernailgun",
            "supershotgun"}}}},
        {"Action",
         {{"Default", QStringList{"numbot", "spawnbot", "gore level", "Bot_Snipe"} + chat},
          {"Bot",
           {"nom", "modele", "<skill>", "accuracy", "candive", "reflex", "fov", "distance", "suicidal", "canchat",
            "favweapon", "favuniqueweapon", "favspecial", "yawspeed"}}}},
        {"Firearms",
         {{"Default", {"numbot", "<skill>", "botdontshoot", "botstamina", "observer", "spawnbot"}},
          {"Bot", {"nom", "team", "<skill>", "weapon"}}}},
        {"CStrike",
         {{"Default",
           {"numbot", "<skill>", "minskill", "autoskill", "botchat", "knifeonly", "pistolonly", "Snipeonly", "subonly",
            "usesmoke", "botmenu", "ExecKey", "bot_control", "spawnbot", "chatfreq", "detailnames", "chatleet?",
            "allowlaserdot", "botuselaserdot", "bot_group", "plbot_nav", "nwpdir?", "wptfolder?"}},
          {"PlBot", {"maxway", "bheight", "minway", "spre", "unstuck", "bangle", "bsenss", "bsensf", "blevel"}},
          {"PODBot",
           {"inhumanturns", "collectexperience", "shootthruwalls", "usespeech", "botvotekick", "botspray", "imonmars",
            "imhaunted", "itstoodark", "itsnewyear", "tronisback", "imstoned", "imsober", "maxweaponpickup",
            "timer_sound", "timer_pickup", "timer_grenade"}},
          {"Bot", {"nom", "team", "modele", "<skill>", "weapon?"}}}},
        {"TFC",
         {{"Default", QStringList{"numbot", "<skill>", "botdontshoot", "bottarget", "botchat", "strafe", "grenade",
                                  "logo", "reaction_time", "spawnbot"} +
                          chat},
          {"Bot", {"nom", "team", "modele", "<skill>", "type"}}}},
        {"Rocket",
         {{"Default",
           {"numbot", "<skill>", "bot_chat_percent", "botdontshootsci", "use_satchels", "use_tripmines",
            "tripmine_percent", "allow_spammers", "spammer_percent", "matrix_mode", "bot_break_objects", "use_astar",
            "spawnbot"}},
          {"Bot", plain}}},
        {"Frontline",
         {{"Default", QStringList{"numbot", "<skill>", "botdontshoot", "dodge_bullets", "strafe", "grenade", "logo",
                                  "reaction_time", "team_even", "spawnbot"} +
                          chat},
          {"Bot", {"nom", "team", "modele", "<skill>", "type"}}}},
        {"Wizwars",
         {{"Default", QStringList{"numbot", "<skill>", "spawnbot"} + chat},
          {"Bot", {"nom", "team", "modele", "<skill>", "type"}}}},
        {"Holywars",
         {{"Default", QStringList{"numbot", "botdontshoot", "skill", "strafe", "logo", "spawnbot", "reaction_time",
                                  "random_color", "RestrictedWeaponMode", "AlwaysRespond", "BotChat"} +
                          chat},
          {"Bot", {"nom", "modele", "skill", "ACCURACY", "AGGRESSION", "PERCEPTION"}}}},
        {"Op4",
         {{"Default", QStringList{"numbot", "Game Type", "botdontshoot", "skill", "strafe", "grenade", "logo",
                                  "reaction_time", "random_color", "spawnbot", "AlwaysRespond", "BotChat"} +
                          chat},
          {"Bot", {"nom", "team", "modele", "skill", "ctfmodele", "ACCURACY", "AGGRESSION", "PERCEPTION"}}}},
        {"Dod",
         {{"Default",
           {"numbot", "<skill>", "botmenu", "ExecKey", "botchat", "spawnbot", "minskill", "grenade", "min_reaction",
            "max_reaction", "rank"}},
          {"Bot", {"nom", "team", "modele", "<skill>"}}}},
        {"EFMatch", withChat},
        {"ESForces", withChat},
        {"SVInstaGib", withoutChat},
        {"Snark_wars", withChat},
        {"Darkmatch", withChat},
        {"Existence",
         {{"Default", QStringList{"numbot", "<skill>", "spawnbot"} + chat},
          {"Bot", {"nom", "team", "modele", "<skill>"}}}},
        {"Botm", withChat},
        {"Palisade", withChat},
        {"Judgedm", withoutChat},
        {"DragonmodZ", withChat},
    };
    return orders;
}

// The mods that keep their bots in files of their own, with no bot store.
const QStringList kWithoutStore{"Scihunt", "Goldeneye", "Wantedhl", "Gathering"};

using TStoreKeys = QList<QPair<QString, QStringList>>;   // sections in file order, with their keys

// The sections of a store as its lines list them, each with its keys in line order.
TStoreKeys KeysOf(const QByteArray& bytes)
{
    TStoreKeys out;
    for (QString line : FileSys::DecodeProfile(bytes).split(QStringLiteral("\r\n"))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            out.append({line.mid(1, line.size() - 2).trimmed(), {}});
        else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0 && !out.isEmpty())
            out.last().second << line.left(eq).trimmed();
    }
    return out;
}

QStringList KeysOfSection(const TStoreKeys& store, const QString& section)
{
    for (const auto& [name, keys] : store)
        if (!name.compare(section, Qt::CaseInsensitive))
            return keys;
    return {};
}

// The same store with the keys of every section in reverse order (values as they were).
QByteArray Reversed(const QByteArray& bytes)
{
    QByteArray out;
    QList<QByteArray> section;
    const auto flush = [&] {
        std::reverse(section.begin(), section.end());
        for (const QByteArray& line : section)
            out += line + "\r\n";
        section.clear();
    };
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l.isEmpty())
            continue;
        if (l.startsWith('[')) {
            flush();
            out += l + "\r\n";
        } else {
            section << l;
        }
    }
    flush();
    return out;
}

std::string Joined(const QStringList& keys)
{
    return keys.join(QStringLiteral(", ")).toStdString();
}

class StoreKeyOrderEveryMod : public ::testing::TestWithParam<QString> {
protected:
    StoreKeyOrderEveryMod() : Env(GetParam(), FolderOf(Row()), QString())
    {
        Prepare(Env, Row());
        AddApplyNeeds(Env, Row(), {QStringLiteral("contract_map")});
        // The waypoint files of the mods that list only maps with one.
        for (const char* file : {"/maps/contract_map.wpt", "/wpfiles/contract_map.jrf"})
            Env.HL.AddFile(FolderOf(Row()) + QLatin1String(file));
        TIniFile::FlushCache();
    }

    TModRow& Row() const { return *ModTable::Find(GetParam()); }

    // The mod's order, with the skill key of the chosen bot.
    QList<TSectionOrder> Expected() const
    {
        const QString maxSkill = TIniFile(UInit::ModsIniPath(Row().ListKey))
                                     .ReadString(UInit::SelectedBot, QStringLiteral("maxskill"), QStringLiteral("5"));
        QList<TSectionOrder> order = Orders().value(GetParam());
        for (TSectionOrder& s : order)
            s.Keys.replaceInStrings(QStringLiteral("<skill>"), QStringLiteral("skill") + maxSkill);
        return order;
    }

    static QString Bare(const QString& key) { return key.endsWith(QLatin1Char('?')) ? key.chopped(1) : key; }

    // The keys of a section as written, against the mod's order: every key the order names for
    // every bot program is there, no other key is, and they come in the order's order.
    static void ExpectOrder(const QString& mod, const QString& section, const QStringList& order,
                            const QStringList& written)
    {
        QStringList expected;
        for (const QString& key : order)
            if (!key.endsWith(QLatin1Char('?')) || written.contains(Bare(key), Qt::CaseInsensitive))
                expected << Bare(key);
        EXPECT_EQ(written, expected) << mod.toStdString() << " [" << section.toStdString()
                                     << "] written in the order " << Joined(written) << "\n expected "
                                     << Joined(expected);
    }

    // A new bot through the window's create button.
    static void AddBot(TModWindow& w)
    {
        if (w.ListBot && w.SBCreeBot)
            w.SBCreeBotClick(false);
    }

    TModTestEnv Env;
};

TEST_P(StoreKeyOrderEveryMod, ANewStoreListsItsKeysInTheModsOrderWithEveryBotProgram)
{
    const QString mod = GetParam();
    ASSERT_FALSE(kWithoutStore.contains(mod)) << mod.toStdString() << " has a choice of bot, so a bot store";
    ASSERT_TRUE(Orders().contains(mod)) << mod.toStdString() << ": no store order in the table";
    for (const QString& bot : OfferedBots(Row())) {
        const QString label = mod + QStringLiteral(" with ") + bot;
        UInit::SelectedBot = bot;
        Install(Env, Row(), bot);
        AddApplyNeeds(Env, Row(), {QStringLiteral("contract_map")});
        auto w = OpenWindow(Row());
        ASSERT_TRUE(w);
        const QString store = w->Logic().BotsIniPath();
        QFile::remove(store);
        TIniFile::FlushCache();
        AddBot(*w);
        ASSERT_TRUE(ApplyWithMaps(Env, *w)) << label.toStdString();
        w.reset();

        const TStoreKeys written = KeysOf(TModTestEnv::Read(store));
        QStringList sections, expectedSections;
        for (const auto& [name, keys] : written)
            sections << name;
        for (const TSectionOrder& s : Expected()) {
            const QString section = s.Section == QLatin1String("Bot") ? QStringLiteral("Bot 1") : s.Section;
            expectedSections << section;
            ExpectOrder(label, section, s.Keys, KeysOfSection(written, section));
        }
        // The sections themselves come in the order of their first key (a bot's own further
        // sections after it).
        sections.removeIf([&](const QString& s) { return !expectedSections.contains(s, Qt::CaseInsensitive); });
        EXPECT_EQ(sections, expectedSections) << label.toStdString() << " sections " << Joined(sections);
    }
}

TEST_P(StoreKeyOrderEveryMod, AStoreKeepsItsKeysWhereTheyStoodAndANewBotTakesTheModsOrder)
{
    const QString mod = GetParam();
    ASSERT_FALSE(kWithoutStore.contains(mod)) << mod.toStdString() << " has a choice of bot, so a bot store";
    // A store of one bot with every key the mod writes, each section's keys in reverse order.
    QString store;
    {
        auto w = OpenWindow(Row());
        ASSERT_TRUE(w);
        store = w->Logic().BotsIniPath();
        AddBot(*w);
        ASSERT_TRUE(ApplyWithMaps(Env, *w)) << mod.toStdString();
    }
    const QByteArray reversed = Reversed(TModTestEnv::Read(store));
    Env.Program.AddFile(QDir(Env.Program.Root()).relativeFilePath(store), reversed);
    TIniFile::FlushCache();
    const TStoreKeys before = KeysOf(reversed);

    auto w = OpenWindow(Row());
    ASSERT_TRUE(w);
    AddBot(*w);
    ASSERT_TRUE(ApplyWithMaps(Env, *w)) << mod.toStdString();
    w.reset();
    const TStoreKeys after = KeysOf(TModTestEnv::Read(store));
    for (const auto& [section, keys] : before)
        EXPECT_EQ(KeysOfSection(after, section), keys)
            << mod.toStdString() << " [" << section.toStdString()
            << "] keys moved: " << Joined(KeysOfSection(after, section)) << "\n where they stood: " << Joined(keys);
    for (const TSectionOrder& s : Expected())
        if (s.Section == QLatin1String("Bot"))
            ExpectOrder(mod, QStringLiteral("Bot 2"), s.Keys, KeysOfSection(after, QStringLiteral("Bot 2")));
}

TEST(StoreKeyOrderTable, NamesEveryModThatRegistersAWindow)
{
    for (const QString& mod : RegisteredMods())
        EXPECT_TRUE(Orders().contains(mod) || kWithoutStore.contains(mod))
            << mod.toStdString() << " has no row in the store order table";
}

// The mods with a choice of bot program keep their bots and settings in a bot store; the others
// keep their bots in files of their own.
INSTANTIATE_TEST_SUITE_P(EveryMod, StoreKeyOrderEveryMod,
                         ::testing::ValuesIn(ModsWhere([](const TModRow& row) { return row.HasBotSelector(); })),
                         ModName);

} // namespace
