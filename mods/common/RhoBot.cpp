/*
 * Writes the Rho-Bot files for a launch from a mod's bot store. BotNames turns the shown names
 * into the safe names that botcycle.txt, each bot's file name and its bot_name line all carry.
 * CfgLines builds the general rhobot.cfg and BotLines one bot's cfg from its [Bot i] section, with
 * TFlavour supplying the mod's skill key, colour defaults, weapons and model mapping. WriteFiles
 * refuses clashing names, makes the folders, writes rhobot.cfg, the bot files and botcycle.txt,
 * and only then deletes the stale bot cfgs. Targets lists the same paths plus those stale files
 * without writing or deleting anything.
 */
#include "mods/common/RhoBot.h"

#include "mods/common/BotFiles.h"
#include "mods/common/BotReaders.h"
#include "mods/common/ModWriters.h"

#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QSet>

namespace RhoBot {

namespace {

const QString kDefault = QStringLiteral("Default");
const QString kTab2 = QStringLiteral("\t\t");

// The store section of the i-th played bot: "Bot 3" for i = 3, counted from 1.
QString Section(int i) { return QStringLiteral("Bot ") + QString::number(i); }

QString Quoted(const QString& v) { return QLatin1Char('"') + v + QLatin1Char('"'); }

// Writes the lines as UTF-8; on failure error takes the file layer's own reason, or a sentence
// naming the path when that reason is empty.
bool Write(const QString& path, const QStringList& lines, QString& error)
{
    QString why;
    if (FileSys::WriteLines(path, lines, FileSys::TEncoding::Utf8, &why))
        return true;
    error = why.isEmpty() ? QStringLiteral("Can't write ") + QDir::toNativeSeparators(path) + QStringLiteral(".")
                          : why;
    return false;
}

} // namespace

QStringList BotNames(const QStringList& shown)
{
    QStringList names;
    // The position gives the fallback stem, so a third bot whose name cleans to nothing becomes
    // "NewBot3".
    for (int i = 0; i < shown.size(); ++i) {
        // Rho-Bot finds a bot's file by the name botcycle.txt gives it: both are the same safe
        // name, and a name the game takes whole (the one name rule of every mod).
        names << BotFileName(ModWriters::CleanBotName(shown[i], false), i + 1);
    }
    return names;
}

QString BotFileName(const QString& name, int botNumber)
{
    return BotFiles::FileStem(name, QStringLiteral("NewBot") + QString::number(botNumber));
}

QStringList CfgLines(const TIniFile& store, int spawnBots, const TFlavour& flavour)
{
    // The flavour picks which [Default] key holds the skill; "0" when the store has none.
    const QString skill = ModWriters::StoredNumber(store, kDefault, flavour.SkillKey, QStringLiteral("0"));
    const QString chat = flavour.ChatFromStore
                             ? ModWriters::StoredNumber(store, kDefault, QStringLiteral("chatfreq"), QStringLiteral("50"))
                             : QStringLiteral("50");
    // Only bot_number, bot_skill and bot_chat vary; every other value and comment line is fixed.
    // bot_number is spawnBots itself, the bots without the host.
    return {QStringLiteral("//"),
            QStringLiteral("echo \"Rhobot.cfg Loaded\""),
            QStringLiteral("//"),
            QStringLiteral("// Default number of bots [0 to 32]"),
            QStringLiteral("bot_number ") + QString::number(spawnBots),
            QStringLiteral("//"),
            QStringLiteral("// Bot skill level [0 to 100]"),
            QStringLiteral("bot_skill ") + skill,
            QStringLiteral("//"),
            QStringLiteral("// Bot skill level auto adjust [0 - off, 1 - on]"),
            QStringLiteral("bot_skill_aa 1"),
            QStringLiteral("//"),
            QStringLiteral("// Bot jumping propensity [0 to 100]"),
            QStringLiteral("bot_jump 50"),
            QStringLiteral("//"),
            QStringLiteral("// Bot chat modifier [0 to 100]"),
            QStringLiteral("bot_chat ") + chat,
            QStringLiteral("//"),
            QStringLiteral("// Bot movement speed"),
            QStringLiteral("bot_speed 300"),
            QStringLiteral("//"),
            QStringLiteral("// Color of Bots blood [0-random, 1-Green, 2-Blue, 3-Red, 4-Yellow]"),
            QStringLiteral("bot_blood 3"),
            QStringLiteral("//"),
            QStringLiteral("// allow spectators"),
            QStringLiteral("allow_spectators 1"),
            QStringLiteral("//"),
            QStringLiteral("//  allow bot chat"),
            QStringLiteral("mp_botchat 1"),
            QStringLiteral("//"),
            QStringLiteral("// Debug variables"),
            QStringLiteral("bot_observer 0")};
}

QStringList BotLines(const TIniFile& store, int botNumber, const QString& name, const TFlavour& flavour)
{
    const QString s = Section(botNumber);
    auto value = [&](const QString& key, const QString& def) { return store.ReadString(s, key, def); };
    // Colours, traits and weapon preferences are numbers: one that is none is the key left out.
    auto number = [&](const QString& key, const QString& def) { return ModWriters::StoredNumber(store, s, key, def); };
    // The model as the window shows it, and one the game can load; a colour within 0..255.
    QString model = value(QStringLiteral("modele"), QStringLiteral("gordon"));
    // The stored model goes through the flavour's mapping first, then through BotReaders::Model
    // with "gordon" as the fallback.
    if (flavour.ShownModel)
        model = flavour.ShownModel(model);
    auto colour = [&](const QString& key, const QString& def) {
        // A stored "300" is written as "255" and "-5" as "0"; text that is no number reads as 0.
        return QString::number(qBound(0, number(key, def).toInt(), 255));
    };
    QStringList lines{QStringLiteral("//"), QStringLiteral("// Rho-Bot name, model, and model colors"),
                      QStringLiteral("//"),
                      QStringLiteral("bot_name") + kTab2 + Quoted(name),
                      QStringLiteral("bot_model") + kTab2 + Quoted(BotReaders::Model(model, QStringLiteral("gordon"))),
                      QStringLiteral("bot_top_color") + kTab2 + Quoted(colour(QStringLiteral("param2"), flavour.TopDefault)),
                      QStringLiteral("bot_bottom_color") + kTab2 + Quoted(colour(QStringLiteral("param1"), flavour.BottomDefault)),
                      QStringLiteral("//"), QStringLiteral("// Rho-Bot traits"), QStringLiteral("//")};
    // Each trait reads an upper-case key, e.g. "accuracy" from [Bot i] "ACCURACY", with "1" when
    // absent.
    for (const char* trait : {"jump", "accuracy", "aggression", "perception", "reflexes"})
        lines << QStringLiteral("bot_trait_") + QString::fromLatin1(trait) + kTab2 +
                     number(QString::fromLatin1(trait).toUpper(), QStringLiteral("1"));
    lines << QStringLiteral("//") << flavour.WeaponHeading << QStringLiteral("//");
    // Weapon lines follow the flavour's order, each defaulting to "1".
    for (const auto& [line, key] : flavour.Weapons)
        lines << line + kTab2 + number(key, QStringLiteral("1"));
    return lines;
}

bool WriteFiles(const QString& dir, const TIniFile& store, const QStringList& shown, const TFlavour& flavour,
                QString& error)
{
    // Computed once: index i of names, files and botcycle.txt all belong to [Bot i+1].
    const QStringList names = BotNames(shown);
    QStringList files;
    QSet<QString> seen;
    // The clash check runs before any folder or file is touched, so a refusal leaves the disk as
    // it was; "Alpha" and "alpha" clash because the names are compared in lower case.
    for (int i = 0; i < names.size(); ++i) {
        const QString file = names[i] + QStringLiteral(".cfg");
        // One file per bot: a second bot of the same name would silently replace the first one's
        // settings and come into the game twice.
        if (seen.contains(file.toLower())) {
            error = QStringLiteral("Two bots are named \"") + names[i] +
                    QStringLiteral("\": Rho-Bot keeps one file per bot name. Rename one of them.");
            return false;
        }
        seen.insert(file.toLower());
        files << file;
    }

    const QString root = FileSys::Resolve(dir);
    const QString cfgDir = FileSys::Resolve(FileSys::JoinPath(root, QStringLiteral("cfg")));
    const QString botsDir = FileSys::Resolve(FileSys::JoinPath(root, QStringLiteral("bots")));
    // A folder is made only when missing; failing to make either stops before any file is written.
    for (const QString& d : {cfgDir, botsDir}) {
        if (!FileSys::DirectoryExists(d) && !FileSys::MakeDirs(d)) {
            error = QStringLiteral("Can't create the folder ") + QDir::toNativeSeparators(d) + QStringLiteral(".");
            return false;
        }
    }
    // The bot count written is the number of shown names.
    if (!Write(FileSys::JoinPath(cfgDir, QStringLiteral("rhobot.cfg")), CfgLines(store, int(names.size()), flavour), error))
        return false;
    for (int i = 0; i < names.size(); ++i)
        if (!Write(FileSys::JoinPath(botsDir, files[i]), BotLines(store, i + 1, names[i], flavour), error))
            return false;
    // botcycle.txt holds the names in play order, the same strings the bot files are named after.
    if (!Write(FileSys::JoinPath(root, QStringLiteral("botcycle.txt")), names, error))
        return false;
    // Only now, with every new file in place, the files of the bots that are no longer played go.
    for (const QString& old : FileSys::ListFiles(botsDir, QStringLiteral("*.cfg")))
        if (!seen.contains(old.toLower()) && !FileSys::DeleteFile(FileSys::JoinPath(botsDir, old))) {
            // Failing here leaves every new file already written; only the deletion of the
            // remaining stale files is abandoned.
            error = QStringLiteral("Can't delete ") +
                    QDir::toNativeSeparators(FileSys::JoinPath(botsDir, old)) + QStringLiteral(".");
            return false;
        }
    return true;
}

QList<FileSys::TWriteTarget> Targets(const QString& dir, const QStringList& shown)
{
    // Mirrors WriteFiles' paths, but does no clash check: two equal names give the same path
    // twice.
    const QString root = FileSys::Resolve(dir);
    const QString botsDir = FileSys::Resolve(FileSys::JoinPath(root, QStringLiteral("bots")));
    QList<FileSys::TWriteTarget> targets{{FileSys::JoinPath(root, QStringLiteral("cfg/rhobot.cfg"))},
                                         {FileSys::JoinPath(root, QStringLiteral("botcycle.txt"))}};
    // Compared in lower case like WriteFiles' seen set, so a file differing only in case counts as
    // played rather than stale.
    QSet<QString> played;
    for (const QString& name : BotNames(shown)) {
        targets.append({FileSys::JoinPath(botsDir, name + QStringLiteral(".cfg"))});
        played.insert(name.toLower() + QStringLiteral(".cfg"));
    }
    // Stale cfgs are listed because WriteFiles deletes them.
    for (const QString& old : FileSys::ListFiles(botsDir, QStringLiteral("*.cfg")))
        if (!played.contains(old.toLower()))
            targets.append({FileSys::JoinPath(botsDir, old)});
    return targets;
}

} // namespace RhoBot
