// Action Half-Life's role routines and launch files.
#include "mods/action/UAction.h"

#include "core/UInit.h"
#include "core/UQOR.h"
#include "mods/action/UFAction.h"
#include "mods/common/BotFiles.h"
#include "mods/common/BotReaders.h"
#include "mods/common/GameSettings.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModStore.h"
#include "mods/common/ModWriters.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"
#include "ui/NumberEdit.h"

#include "platform/Dialogs.h"

#include <QCheckBox>
#include <algorithm>
#include <QFile>
#include <QRegularExpression>
#include <tuple>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>

namespace UAction {

const QString AhlBot = QStringLiteral("AHL bot");
const QString Akimbot = QStringLiteral("Akimbot");

namespace {

// Name of the bot store's shared section. The spawnbot count, "gore level" and "Bot_Snipe" are
// read and written there, and so is "Spawnbot" at launch.
const QString kDefault = QStringLiteral("Default");
// Each bot has seven chat sections, numbered 1 to 7. ChatCommentLines describes the same seven,
// and ChatBlocks only opens a block for the digits '1' to '7'.
constexpr int kChats = 7;
// Chat sections are erased for stale bots up to this number, as the bot sections are.
constexpr int kErasedBots = 32;
// UserScrLines keeps this many leading lines of user.scr, padding with empty lines when the file
// is shorter. The gore_level and pickup_sounds blocks therefore always start on the line after
// them.
constexpr int kUserScrKept = 84;

// Traits handed to the TModLogic base by TAction's constructor. Later code reads back
// DefaultModel, ForbiddenNameChars and the skill settings through Traits().
TModTraits ActionTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Action");
    s.Prefix = QStringLiteral("AC");
    // A random bot's skill is drawn from 0 to TSkillDraw::MaxSkill, so unlike a typed skill it can
    // be 0.
    s.RandomSkill = {0, TSkillDraw::MaxSkill};   // a random bot may get skill 0
    s.SkillsFromOne = true;   // the window calls SkillFromOne
    s.Title = QStringLiteral("Action Half-Life");
    s.ShortName = QStringLiteral("Action");
    s.PageControl = QStringLiteral("PC_Action");
    s.DefaultModel = QStringLiteral("arnie");
    s.DefaultSkill = QStringLiteral("1");
    s.ModeleDefault = QStringLiteral("1");
    s.DefaultDll = QStringLiteral("ahl.dll");
    // A bot's name names its bot-info file.
    s.ForbiddenNameChars = QStringLiteral("*./<>?\\|");
    s.DefaultSkillKey = false;
    s.Models = TModelSource::OwnFolder;
    s.Profile.PreviewFollows = true;
    return s;
}

// Null when no form is registered or the form is not a TFAction (qobject_cast gives null). Every
// caller checks for that before touching a control.
TFAction* Win()
{
    return qobject_cast<TFAction*>(Logic().Form());
}

// The index in a value's first character: an empty value or one that starts with no digit
// names no item and leaves the chooser as it is.
TCvarRow FirstDigitIndex(const QString& cvar, const QString& control, const QString& def)
{
    // Writing stays the ModCvars::Index rule. Reading is replaced: the chooser index is the digit
    // at the start of the trimmed value, so "2.00000" selects item 2 and "Teamplay" changes
    // nothing.
    TCvarRow row = ModCvars::Index(cvar, control, {}, def);
    row.Read = TCvarRead::Own;
    row.ReadRule = [control](TModView& w, const QString& value) {
        auto* combo = qobject_cast<QComboBox*>(w.ControlWidget(control));
        const QString v = value.trimmed();
        if (!combo || v.isEmpty() || !v.at(0).isDigit())
            return;
        const int index = v.at(0).digitValue();
        // A digit past the last item, such as 7 for the six game types, leaves the chooser
        // unchanged. The blocker keeps the chooser's change signals from firing while it is set.
        if (index < combo->count()) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(index);
        }
    };
    return row;
}

// The stored spawnbot value from the Default section, passed through ModWriters::NumberOr with "0"
// as the fallback, so the mp_bots line always gets the fallback "0" rather than the raw stored
// text.
QString StoredSpawnBot(const TIniFile& store)
{
    return ModWriters::NumberOr(store.ReadString(kDefault, QStringLiteral("spawnbot"), QStringLiteral("0")),
                                QStringLiteral("0"));
}

} // namespace

// ---------------------------------------------------------------- item lists

const QStringList& GameTypeItems()
{
    // The chooser index of each game type is what mp_gametype carries, read back by its first
    // digit (0 to 5).
    static const QStringList items{QStringLiteral("Deathmatch"), QStringLiteral("Last Man Standing"),
                                   QStringLiteral("LMS with equipment"),
                                   QStringLiteral("LMS with random equipment"), QStringLiteral("Teamplay"),
                                   QStringLiteral("Teamplay without rounds")};
    return items;
}

const QStringList& GoreLevelItems()
{
    // Seven levels: StoreRows bounds "gore level" to 0..size-1, and WriteUserScr writes the
    // chooser's index into user.scr.
    static const QStringList items{QStringLiteral("Disabled"), QStringLiteral("Low"), QStringLiteral("Normal"),
                                   QStringLiteral("High"), QStringLiteral("Very High"), QStringLiteral("Excessive"),
                                   QStringLiteral("Getting ridiculous")};
    return items;
}

const QStringList& TkDealItems()
{
    static const QStringList items{QStringLiteral("Do nothing"), QStringLiteral("Punish them"),
                                   QStringLiteral("Auto Kick")};
    return items;
}

const QStringList& FavWeaponItems()
{
    // Each favourite item starts with the number a bot-info file stores, then " - ". FindComboItem
    // and the store's ReadAs rule look items up by that prefix.
    static const QStringList items{QStringLiteral("0 - Random"), QStringLiteral("3 - Beretta"),
                                   QStringLiteral("4 - Magnum"), QStringLiteral("5 - Colt"),
                                   QStringLiteral("6 - DEagle"), QStringLiteral("7 - SAA")};
    return items;
}

const QStringList& FavUniqueWeaponItems()
{
    static const QStringList items{
        QStringLiteral("0 - Random"),          QStringLiteral("3 - Throwing knives"),
        QStringLiteral("10 - Akimbo berettas"), QStringLiteral("11 - Akimbo colts"),
        QStringLiteral("12 - Akimbo SAA's"),   QStringLiteral("13 - Handcannon"),
        QStringLiteral("14 - Shotgun"),        QStringLiteral("15 - MP5"),
        QStringLiteral("16 - M4"),             QStringLiteral("17 - Sniper rifle"),
        QStringLiteral("18 - 50 cal sniper rifle")};
    return items;
}

const QStringList& FavSpecialItems()
{
    static const QStringList items{
        QStringLiteral("0 - Random"),      QStringLiteral("2 - Bandolier"), QStringLiteral("3 - Flashlight"),
        QStringLiteral("4 - Laser sight"), QStringLiteral("5 - Night vision"), QStringLiteral("6 - Silencer"),
        QStringLiteral("7 - Stealth"),     QStringLiteral("8 - Armor vest"), QStringLiteral("9 - Holster"),
        QStringLiteral("10 - Frag grenade")};
    return items;
}

// Returns the last item whose text starts with key + " - ", else 0, which is "0 - Random" in every
// favourite list. Key "13" gives index 5 in FavUniqueWeaponItems. Key "1" matches nothing ("1 - "
// is not a prefix of "10 - ...") and gives 0, and so does an empty key.
int FindComboItem(const QStringList& items, const QString& key)
{
    const QString prefix = key + QStringLiteral(" - ");
    int found = 0;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).startsWith(prefix))
            found = i;
    return found;
}

// ---------------------------------------------------------------- chat

const QStringList& ChatCommentLines()
{
    // This header goes before the chat blocks both in the chat text ReadBotChat builds and in each
    // bot-info file. It holds no "[CHAT=" marker, so ChatBlocks skips it.
    static const QStringList lines{
        QStringLiteral("//These are the chat sections. At the moment, chat is only used to communicate messages to team members."),
        QStringLiteral("//Also note that the %x options in regular chat will work here as well (e.g. %l for location). Each chat"),
        QStringLiteral("//section can also have an unlimited number of lines (which one is used is decided at random), but remember"),
        QStringLiteral("//not to exceed the max file size mentioned above."),
        QStringLiteral("//Here's what each section (by number) is for:"),
        QStringLiteral("//1 - Enemy spotted"),
        QStringLiteral("//2 - Taking fire"),
        QStringLiteral("//3 - Need backup"),
        QStringLiteral("//4 - Enemy down"),
        QStringLiteral("//5 - The bot says it's going to a sniping location"),
        QStringLiteral("//6 - The bot says it's going directly after the enemy"),
        QStringLiteral("//7 - Suicide lines (if applicable)"),
    };
    return lines;
}

// Names have the form "Bot <n>-Chat<c>". Inside the cached range the index is (n-1)*7 + c-1, so
// bot 3, chat 2 gives entry 15, "Bot 3-Chat2". Numbers outside 1..32 or 1..7 are formatted on each
// call.
QString ChatSection(int botNumber, int chat)
{
    // A save looks for the chat sections of every bot number up to kErasedBots: those names are
    // made once, not at each look.
    static const QVector<QString> names = [] {
        QVector<QString> made;
        for (int n = 1; n <= kErasedBots; ++n)
            for (int c = 1; c <= kChats; ++c)
                made << QStringLiteral("Bot %1-Chat%2").arg(n).arg(c);
        return made;
    }();
    if (botNumber >= 1 && botNumber <= kErasedBots && chat >= 1 && chat <= kChats)
        return names[(botNumber - 1) * kChats + chat - 1];
    return QStringLiteral("Bot %1-Chat%2").arg(botNumber).arg(chat);
}

namespace {

// The chat blocks as stored: [CHAT=c], the section's lines, [CHATEND=c].
QStringList StoredChatBlocks(const TIniFile& store, int botNumber)
{
    // Each block is preceded by an empty line. Its lines are the keys Ligne1..LigneN, where N is
    // the section's NBLigne.
    QStringList lines;
    for (int c = 1; c <= kChats; ++c) {
        const QString section = ChatSection(botNumber, c);
        lines << QString() << QStringLiteral("[CHAT=%1]").arg(c);
        // The count is bounded so that a negative NBLigne reads no lines and a huge one reads at
        // most 10000. A missing section reads 0 and yields an empty block.
        const int count = qBound(0, store.ReadInteger(section, QStringLiteral("NBLigne"), 0), 10000);
        for (int k = 1; k <= count; ++k)
            lines << store.ReadString(section, QStringLiteral("Ligne") + QString::number(k), QString());
        lines << QStringLiteral("[CHATEND=%1]").arg(c);
    }
    return lines;
}

} // namespace

// The text shown in the chat memo, joined with CR LF. Feeding it back through ChatBlocks recovers
// the seven stored blocks.
QString ReadBotChat(const TIniFile& store, int botNumber)
{
    return (ChatCommentLines() + StoredChatBlocks(store, botNumber)).join(QStringLiteral("\r\n"));
}

// Accepts CR LF, LF or CR line breaks. The result always has seven entries, empty when its block
// is absent.
QVector<QStringList> ChatBlocks(const QString& text)
{
    QVector<QStringList> blocks(kChats);
    int inside = 0;   // the open block's number, 0 outside
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        // Marker lines are never kept. An end marker closes whatever block is open, whatever its
        // number.
        if (line.contains(QLatin1String("[CHATEND="))) {
            inside = 0;
            continue;
        }
        const int at = line.indexOf(QLatin1String("[CHAT="));
        if (at >= 0) {
            // The digit sits right after "[CHAT=" (six characters). "[CHAT=12]" opens block 1,
            // while "[CHAT=8]" or a bare "[CHAT=" closes the current block, so the lines that
            // follow are dropped.
            const QChar digit = at + 6 < line.size() ? line.at(at + 6) : QChar();
            inside = digit >= QLatin1Char('1') && digit <= QLatin1Char('7') ? digit.digitValue() : 0;
            continue;
        }
        // Lines outside a block are dropped, including the comment header and the blank lines
        // between blocks. Lines inside are kept as written, empty ones included. A repeated block
        // number appends to the same block.
        if (inside > 0)
            blocks[inside - 1] << line;
    }
    return blocks;
}

// Stops at the first erase that fails and reports it. Sections that do not exist are skipped, so a
// bot without chat returns true.
bool EraseBotChat(TIniFile& store, int botNumber)
{
    bool ok = true;
    for (int c = 1; ok && c <= kChats; ++c)
        if (store.SectionExists(ChatSection(botNumber, c)))
            ok = store.EraseSection(ChatSection(botNumber, c));
    return ok;
}

bool WriteBotChat(TIniFile& store, int botNumber, const QString& text)
{
    // The sections are written anew, so no line of an earlier, longer chat stays behind.
    if (!EraseBotChat(store, botNumber))
        return false;
    // A blank chat text leaves the bot with no chat sections at all.
    if (text.trimmed().isEmpty())
        return true;
    const QVector<QStringList> blocks = ChatBlocks(text);
    // Blocks without a line read back as no sections at all, so none are written: a bot whose
    // chat was never filled keeps the same store however often it is saved.
    if (std::all_of(blocks.cbegin(), blocks.cend(), [](const QStringList& b) { return b.isEmpty(); }))
        return true;
    for (int c = 1; c <= kChats; ++c) {
        const QString section = ChatSection(botNumber, c);
        const QStringList& lines = blocks[c - 1];
        // Once any block has a line, all seven sections are written, empty ones with NBLigne 0.
        // StoredChatBlocks then reads each of them back as an empty block.
        if (!store.WriteInteger(section, QStringLiteral("NBLigne"), int(lines.size())))
            return false;
        for (int k = 0; k < lines.size(); ++k)
            if (!store.WriteString(section, QStringLiteral("Ligne") + QString::number(k + 1), lines[k]))
                return false;
    }
    return true;
}

// ---------------------------------------------------------------- launch files

QString LaunchBotsLine(const QString& bot, const TIniFile& store)
{
    // Only the AHL bot takes its count from the store; any other bot gets 0. A stored spawnbot of
    // "3" gives "mp_bots"<TAB>"3.00000", the line form SplitCvarLine reads back.
    const QString n = bot == AhlBot ? StoredSpawnBot(store) : QStringLiteral("0");
    return QStringLiteral("\"mp_bots\"\t\"") + n + QStringLiteral(".00000\"");
}

// The trimmed name is cleaned with ModWriters::CleanBotName unless it is empty. It then goes to
// BotFiles::FileStem with "NewBot<n>" as the second argument, and the result names the .bif file.
QString BotInfoName(const QString& name, int botNumber)
{
    // The name a bot gets is the one every name keeps (a hand-edited store may hold blanks),
    // and it names a file of its folder.
    const QString trimmed = name.trimmed();
    return BotFiles::FileStem(trimmed.isEmpty() ? trimmed : ModWriters::CleanBotName(trimmed, false),
                              QStringLiteral("NewBot") + QString::number(botNumber));
}

QStringList BotInfoLines(const TIniFile& store, int botNumber, const QString& name,
                         const QString& maxSkill)
{
    // Every field is the bot as the window shows it (its store rows read by their rules: a model
    // the mod lacks as the default one, a number outside its range at the nearer end, a
    // favourite naming no item as the random one), as the launch's other writers write it.
    const TAction& logic = Logic();
    // Slots read through the store rows: 1 model, 2 skill, 3 suicidal, 4 canchat, 5 candive, 6
    // accuracy, 7 distance, 8 fov, 9 reflex, 10 to 12 favourites, 23 yawspeed.
    const TBot bot = logic.StoredBot(store, botNumber, logic.SkillKeyFor(maxSkill), TModLogic::MaxSkillOf(maxSkill));
    const QString model = BotReaders::Model(bot[1], logic.Traits().DefaultModel);
    const auto number = [&bot](int slot) { return BotReaders::Field(bot[slot], QStringLiteral("0")); };
    // The bot knows intelligence levels 0..4 only, whatever the bot program's maxskill.
    const int intlevel = qBound(0, bot[2].toInt() - 1, 4);
    // The store keeps reflex in tenths of a second: 6 gives "0.6" and 10 gives "1" ('g' drops
    // trailing zeros).
    const QString reflexText = QString::number(bot[9].toInt() / 10.0, 'g', 6);

    // The name= line uses the caller's name (the file stem from BotInfoName), not slot 0, so the
    // name and the file name always agree.
    QStringList lines{
        QStringLiteral("//THIS FILE CANNOT EXCEED 16384 BYTES IN LENGTH"),
        QStringLiteral("//(the caps indicate that this is an important thing)"),
        QString(),
        QStringLiteral("name=") + name,
        QStringLiteral("model=") + model,
        QString(),
        QStringLiteral("yawspeed=") + number(23),
        QStringLiteral("//yawspeed is degrees turned per frame. In this case it's 90 degrees per frame"),
        QString(),
        QStringLiteral("accuracy=") + number(6),
        QStringLiteral("//A low value is good, a high value is bad (so 1 will be basically perfect accuracy, disregarding"),
        QStringLiteral("//the standard weapon inaccuracy)"),
        QString(),
        QStringLiteral("intlevel=") + QString::number(intlevel),
        QStringLiteral("//Can be 0-4. 4 is a high intelligence level, while 0 is low. The int level just decides whether"),
        QStringLiteral("//or not the bot can do certain more advanced things."),
        QString(),
        QStringLiteral("fov=") + number(8),
        QStringLiteral("//Field of view, 90 is the default (same as a player's)"),
        QString(),
        QStringLiteral("distance=") + number(7),
        QStringLiteral("//the maximum distance a bot can see in game units. The default is 0, which means the distance is unlimited."),
        QString(),
        QStringLiteral("reflex=") + reflexText,
        QStringLiteral("//Time it takes for the bot to react to a threat. A value of 0.1 would be 1/10 of a second, whereas 1 would be 1 second."),
        QString(),
        QStringLiteral("candive=") + number(5),
        QStringLiteral("//This means the bot can dive. If the value is 0 then the bot cannot dive."),
        QString(),
        QStringLiteral("suicidal=") + number(3),
        QStringLiteral("//Is the bot prone to suiciding in bad situations? (1 means yes)"),
        QString(),
        QStringLiteral("canchat=") + number(4),
        QStringLiteral("//A value of 0 means the bot will never speak, a value of 2 means the chat section of default.bif is used."),
        QStringLiteral("//A value of 1 means that the bot will use it's own chat lines."),
        QString(),
        QStringLiteral("favweapon=") + number(10),
        QStringLiteral("//Favorite weapon choices are:"),
    };
    for (const QString& item : FavWeaponItems())
        lines << QStringLiteral("//") + item;
    lines << QString() << QStringLiteral("favuniqueweapon=") + number(11)
          << QStringLiteral("//Favorite unique weapon choices are:");
    for (const QString& item : FavUniqueWeaponItems())
        lines << QStringLiteral("//") + item;
    lines << QString() << QStringLiteral("favspecial=") + number(12)
          << QStringLiteral("//Favorite special item choices are:");
    for (const QString& item : FavSpecialItems())
        lines << QStringLiteral("//") + item;
    // The bot's own chat ends the file, in the same [CHAT=c] ... [CHATEND=c] form ReadBotChat
    // produces.
    lines << QString() << ChatCommentLines() << QString() << StoredChatBlocks(store, botNumber);
    return lines;
}

QStringList UserScrLines(const QStringList& old, int goreLevel)
{
    // Any lines past the first 84 are dropped, so blocks written by an earlier save are replaced
    // rather than repeated.
    QStringList lines = old.mid(0, kUserScrKept);
    while (lines.size() < kUserScrKept)
        lines << QString();
    const auto q = [](const char* text) { return QLatin1Char('"') + QString::fromLatin1(text) + QLatin1Char('"'); };
    const QString t1 = QStringLiteral("\t");
    const QString t2 = QStringLiteral("\t\t");
    const QString t3 = QStringLiteral("\t\t\t");
    // The chosen level is written as "<n>.000000", with n being the chooser index, 0 to 6.
    lines << t1 + q("gore_level") << t1 + QStringLiteral("{") << t2 + q("Gore Level") << t2 + QStringLiteral("{")
          << t3 + QStringLiteral("LIST") << t3 + q("Disabled") + QLatin1Char(' ') + q("0")
          << t3 + q("Low") + QLatin1Char(' ') + q("1") << t3 + q("Normal") + QLatin1Char(' ') + q("2")
          << t3 + q("High") + QLatin1Char(' ') + q("3") << t3 + q("Very High") + QLatin1Char(' ') + q("4")
          << t3 + q("Excessive") + QLatin1Char(' ') + q("5")
          << t3 + q("Getting rediculous") + QLatin1Char(' ') + q("6") << t2 + QStringLiteral("}")
          << t2 + QStringLiteral("{ \"") + QString::number(goreLevel) + QStringLiteral(".000000\" }")
          << t1 + QStringLiteral("}") << QString() << t1 + q("pickup_sounds") << t1 + QStringLiteral("{")
          << t2 + q("Client Side Pickup Sounds") << t2 + QStringLiteral("{ BOOL }")
          << t2 + QStringLiteral("{ \"1\" }") << t1 + QStringLiteral("}") << QString() << QStringLiteral("}");
    // The final "}" closes the enclosing block, and a later save cuts it off again with the other
    // lines past 84.
    return lines;
}

// ---------------------------------------------------------------- the logic object

TAction::TAction() : TModLogic(ActionTraits()) {}

TCvarTable TAction::Cvars() const
{
    using namespace ModCvars;
    TCvarRow bots;
    bots.Cvar = QStringLiteral("mp_bots");
    // game.cfg's mp_bots never fills a control: the count lives in the bot store, and
    // LaunchBotsLine rewrites it at launch.
    bots.Read = TCvarRead::None;
    bots.Written = TCvarWrite::Own;
    // The value is the spawnbot edit's ClampedValue(1) with five decimals, and only while the AHL
    // bot is selected. Otherwise, or without the edit, it is "0.00000".
    bots.WriteRule = [](const TModView& w) {
        const auto* spawnbot = w.Control<TNumberEdit>(QStringLiteral("AC_spawnbot"));
        if (UInit::SelectedBot != AhlBot || !spawnbot)
            return QStringLiteral("0.00000");
        return QString::number(spawnbot->ClampedValue(1)) + QStringLiteral(".00000");
    };
    // The bot store keeps it; game.cfg carries it for the bot that reads it.
    TCvarRow snipe = Check(QStringLiteral("bot_snipe"), QStringLiteral("AC_bot_snipe"));
    snipe.Read = TCvarRead::None;
    // bot_snipe is written to game.cfg only for the AHL bot. Its stored value is the Default
    // section's Bot_Snipe flag.
    snipe.When = [](const TModView&) { return UInit::SelectedBot == AhlBot; };
    const QString p = QStringLiteral("AC");
    return {
        bots,
        snipe,
        FirstDigitIndex(QStringLiteral("mp_gametype"), QStringLiteral("AC_gametype"), QStringLiteral("0")),
        GameSettings::Row(p, QStringLiteral("mp_fraglimit")),
        GameSettings::Row(p, QStringLiteral("mp_timelimit")),
        Number(QStringLiteral("mp_roundtimelimit"), QStringLiteral("AC_roundtimelimit"), QStringLiteral("0")),
        // Restore Default brings fall damage back to Normal too.
        RadioPair(QStringLiteral("mp_falldamage"), QStringLiteral("AC_fallreal"), QStringLiteral("AC_fallnorm")),
        GameSettings::Row(p, QStringLiteral("mp_friendlyfire")),
        GameSettings::Row(p, QStringLiteral("mp_weaponstay")),
        GameSettings::Row(p, QStringLiteral("mp_forcerespawn")),
        GameSettings::Row(p, QStringLiteral("mp_footsteps")),
        GameSettings::Row(p, QStringLiteral("mp_flashlight")),
        GameSettings::Row(p, QStringLiteral("mp_autocrosshair")),
        Number(QStringLiteral("mp_teamkills"), QStringLiteral("AC_teamkills"), QStringLiteral("0")),
        FirstDigitIndex(QStringLiteral("mp_tkdeal"), QStringLiteral("AC_tkdeal"), QStringLiteral("0")),
    };
}

TStoreTable TAction::StoreRows() const
{
    using namespace ModStore;
    // "gore level" defaults to 1, the "Low" item LoadModDefaults selects, and is bounded to the
    // seven GoreLevelItems.
    return TStoreTable{
        Number(kDefault, QStringLiteral("gore level"), QStringLiteral("AC_Gorelevel"), QStringLiteral("1"), 0,
               int(GoreLevelItems().size()) - 1),
        Flag(kDefault, QStringLiteral("Bot_Snipe"), QStringLiteral("AC_bot_snipe")),
    } + TemplateChatRows();
}

TStoreTable TAction::BotStoreRows() const
{
    using namespace ModStore;
    // A favourite is stored as slot text with default "0".
    const auto favourite = [](const char* key, int slot, const QStringList& items) {
        TStoreRow row = SlotText(QString::fromLatin1(key), slot, QStringLiteral("0"));
        // A number that names no item reads as the random one.
        row.ReadAs = [items](const QString& v) {
            // Maps a stored value to its item's leading number: "14" stays "14", while "99", "1"
            // or an empty value all read as "0" (the random item). The number is the text before
            // the item's first blank.
            const int at = FindComboItem(items, v.trimmed());
            return items.at(at).section(QLatin1Char(' '), 0, 0);
        };
        return row;
    };
    // Each Slot row gives key, bot slot, default and the low and high bounds, the same ranges
    // NewBot draws from for a random bot.
    return {
        Slot(QStringLiteral("accuracy"), 6, QStringLiteral("1"), 1, 100),
        Slot(QStringLiteral("candive"), 5, QStringLiteral("1"), 0, 1),
        Slot(QStringLiteral("reflex"), 9, QStringLiteral("6"), 1, 10),
        Slot(QStringLiteral("fov"), 8, QStringLiteral("90"), 1, 180),
        Slot(QStringLiteral("distance"), 7, QStringLiteral("1"), 0, 8192),
        Slot(QStringLiteral("suicidal"), 3, QStringLiteral("0"), 0, 1),
        Slot(QStringLiteral("canchat"), 4, QStringLiteral("1"), 0, 1),
        favourite("favweapon", 10, FavWeaponItems()),
        favourite("favuniqueweapon", 11, FavUniqueWeaponItems()),
        favourite("favspecial", 12, FavSpecialItems()),
        Slot(QStringLiteral("yawspeed"), 23, QStringLiteral("90"), 1, 380),
    };
}

void TAction::ReadBotRecord(const TIniFile& store, const QString& section, TBot& bot)
{
    TModLogic::ReadBotRecord(store, section, bot);
    // The bot number is read from the section name from its fifth character on, so "Bot 12" gives
    // 12. Slot 24 holds the chat text ShowBotRecord puts in the memo.
    const int n = section.mid(4).toInt();
    bot[24] = ReadBotChat(store, n);
}

bool TAction::WriteDefaultSection(TIniFile& store)
{
    // The base section is written first; when it fails, no chat section is touched.
    if (!TModLogic::WriteDefaultSection(store))
        return false;
    // The chat of bots no longer in the list goes with their sections.
    for (int n = State.BotCount + 1; n <= kErasedBots; ++n)
        if (!EraseBotChat(store, n))
            return false;
    return true;
}

bool TAction::WriteBotRecord(TIniFile& store, const QString& section, const TBot& bot)
{
    // With && a record that fails to write skips its chat, and the bot number comes from the
    // section name as in ReadBotRecord.
    return TModLogic::WriteBotRecord(store, section, bot) && WriteBotChat(store, section.mid(4).toInt(), bot[24]);
}

void TAction::LoadModDefaults()
{
    TFAction* w = Win();
    if (!w)
        return;
    ModControls::SetCheck(w->AC_bot_snipe, false);
    if (w->AC_Gorelevel) {
        const QSignalBlocker block(w->AC_Gorelevel);
        // Index 1, "Low", matches the store's default for "gore level".
        w->AC_Gorelevel->setCurrentIndex(1);
    }
}

void TAction::ShowBotRecord(const TBot& bot)
{
    TModLogic::ShowBotRecord(bot);
    TFAction* w = Win();
    // The sliders, checks and favourites are shown only for the AHL bot; the base record is shown
    // for every bot.
    if (!w || !IsAhlBot())
        return;
    // An empty or non-numeric slot shows the given default instead of 0.
    const auto number = [](const QString& v, int def) {
        bool ok = false;
        const int n = v.trimmed().toInt(&ok);
        return ok ? n : def;
    };
    for (const auto& [slider, slot, def] : {std::tuple{w->AC_yawspeed, 23, 90}, std::tuple{w->AC_fov, 8, 90},
                                             std::tuple{w->AC_distance, 7, 1}, std::tuple{w->AC_accuracy, 6, 1},
                                             std::tuple{w->AC_reflex, 9, 6}})
        ModControls::SetSlider(slider, number(bot[slot], def));
    ModControls::SetCheck(w->AC_candive, bot[5].trimmed() == QStringLiteral("1"));
    ModControls::SetCheck(w->AC_suicidal, bot[3].trimmed() == QStringLiteral("1"));
    ModControls::SetCheck(w->AC_canchat, bot[4].trimmed() == QStringLiteral("1"));
    // The items are taken from each chooser itself, so FindComboItem matches its actual text. A
    // value naming no item selects index 0.
    for (const auto& [combo, slot] : {std::pair{w->AC_favweapon, 10}, std::pair{w->AC_favuniqueweapon, 11},
                                      std::pair{w->AC_favspecial, 12}}) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(FindComboItem(items, bot[slot].trimmed()));
    }
    // The memo is filled with its signals blocked, so showing a record does not count as editing
    // it.
    const QSignalBlocker block(w->AC_Chat);
    w->AC_Chat->setPlainText(bot[24]);
}

TBot TAction::NewBot(bool random)
{
    TBot bot;
    TModWindow* w = Form();
    // Defaults for a new bot. The favourites (10 to 12) stay "0", the random item, and canchat
    // stays "1" even for a random bot.
    bot[0] = QStringLiteral("NewBot");
    bot[1] = Traits().DefaultModel;
    bot[2] = QStringLiteral("1");
    bot[6] = QStringLiteral("30");
    bot[5] = QStringLiteral("1");
    bot[9] = QStringLiteral("6");
    bot[8] = QStringLiteral("90");
    bot[7] = QStringLiteral("0");
    bot[3] = QStringLiteral("0");
    bot[4] = QStringLiteral("1");
    bot[10] = bot[11] = bot[12] = QStringLiteral("0");
    bot[23] = QStringLiteral("90");
    if (!random || !w)
        return bot;
    const auto draw = [](int low, int high) { return QString::number(UQOR::RandomInRange(low, high)); };
    // A name from the list keeps the rule every typed name keeps, file-name characters included.
    bot[0] = w->PickRandomBotName();
    // With no model list, or an empty one, the default model from the traits stays.
    const int models = w->botmodel ? w->botmodel->count() : 0;
    if (models > 0)
        bot[1] = w->botmodel->itemText(UQOR::RandomInRange(0, models - 1));
    // The skill comes from RandomSkill, which can be 0 (see RandomSkill in the traits).
    bot[2] = QString::number(RandomSkill());
    bot[6] = draw(1, 100);
    bot[5] = draw(0, 1);
    bot[9] = draw(1, 10);
    bot[8] = draw(1, 180);
    // The draw ranges match the Slot bounds in BotStoreRows, e.g. distance 1..8192 and yawspeed
    // 1..380.
    bot[7] = draw(1, 8192);
    bot[3] = draw(0, 1);
    bot[23] = draw(1, 380);
    return bot;
}

bool TAction::CheckConf()
{
    bool ok = TModLogic::CheckConf();
    // Two bots of one name are refused by the template already.
    if (!IsAhlBot() || !SameNameBots().isEmpty())
        return ok;
    // Each bot gets a bot-info file named after it: two names of one file name would share it.
    QStringList names;
    const QVector<TBot> bots = Records();
    // Names are mapped to file stems as WriteBotInfoFiles maps them, with the bot's row number +
    // 1. Names that differ as typed but give one file name are reported before any file is
    // written.
    for (int i = 0; i < bots.size(); ++i)
        names << BotInfoName(bots[i][0], i + 1);
    const QString twice = DuplicateName(names);
    if (!twice.isEmpty()) {
        Dialogs::ShowError(BotFiles::DuplicateMessage(twice, QStringLiteral("its bot-info file")), Form());
        ok = false;
    }
    return ok;
}

QString TAction::DuplicateName(const QStringList& names)
{
    return BotFiles::DuplicateName(names);
}

bool TAction::SaveConf()
{
    if (!TModLogic::SaveConf())
        return false;
    QString error;
    if (!WriteUserScr(error)) {
        ReportSaveError(error);
        // The mod stays marked modified, so the failed user.scr write is not taken for a completed
        // save. The settings written by the base call stay written.
        State.Modified = 1;
        return false;
    }
    return true;
}

bool TAction::WriteUserScr(QString& error)
{
    TFAction* w = Win();
    const QString path = FileSys::Resolve(FileSys::JoinPath(ModDir(), QStringLiteral("user.scr")));
    // Without a window, or without a user.scr in the mod folder, nothing is written and the save
    // goes on.
    if (!w || !FileSys::FileExists(path))
        return true;
    QStringList old;
    if (!FileSys::ReadLines(path, old)) {
        error = QStringLiteral("Can't read ") + ModControls::NativePath(path) + QStringLiteral(".");
        return false;
    }
    // currentIndex() is -1 when nothing is selected, and qMax turns that into level 0.
    return ModWriters::WriteFile(path, UserScrLines(old, qMax(0, w->AC_Gorelevel->currentIndex())), error);
}

// ---------------------------------------------------------------- launch

QStringList TAction::LiblistLines(const QString& dll) const
{
    using ModWriters::LiblistLine;
    // Every line is fixed except the game DLL line built from dll.
    return {
        QStringLiteral("// Action Half-life"),
        LiblistLine(QStringLiteral("game"), QStringLiteral("AHL Beta 4")),
        LiblistLine(QStringLiteral("gamedir"), QStringLiteral("action")),
        LiblistLine(QStringLiteral("url_info"), QStringLiteral("www.actionhalflife.com")),
        LiblistLine(QStringLiteral("date"), QStringLiteral("April 16, 2001")),
        LiblistLine(QStringLiteral("version"), QStringLiteral("4.0")),
        LiblistLine(QStringLiteral("size"), QStringLiteral("124211200")),
        LiblistLine(QStringLiteral("cldll"), QStringLiteral("1")),
        LiblistLine(QStringLiteral("hlver"), QStringLiteral("1106")),
        LiblistLine(QStringLiteral("startmap"), QStringLiteral("c0a0e")),
        ModWriters::GameDllLine(dll),
        LiblistLine(QStringLiteral("gamedll_linux"), QStringLiteral("dlls/ahl_i386.so")),
    };
}

ModWriters::TPlaceholderTable TAction::Placeholders(const QString& skillKey) const
{
    // The skill is written as a whole number (0 for none).
    return ModWriters::TemplatePlaceholders(skillKey, QString(), QString(), QStringLiteral("0"));
}

bool TAction::UpdateGameCfgBots(QString& error)
{
    // The bot count is set only in an existing game.cfg; LaunchTargets lists the file under the
    // same condition.
    const QString path = FileSys::Resolve(FileSys::JoinPath(ModDir(), QStringLiteral("game.cfg")));
    // No game.cfg yet (the settings were never saved): there is no line to set, and the game
    // runs with its own number of bots.
    if (!FileSys::FileExists(path))
        return true;
    QStringList lines;
    FileSys::TEncoding encoding = FileSys::TEncoding::Utf8;
    if (!FileSys::ReadLines(path, lines, &encoding)) {
        error = QStringLiteral("Can't read ") + ModControls::NativePath(path) + QStringLiteral(".");
        return false;
    }
    // The line is built from the currently selected bot and the store's spawnbot.
    const QString line = LaunchBotsLine(UInit::SelectedBot, TIniFile(BotsIniPath()));
    // Every line that mentions mp_bots anywhere is replaced by the same single line, so a game.cfg
    // with several such lines ends up with copies of it.
    for (QString& l : lines)
        if (l.contains(QLatin1String("mp_bots")))
            l = line;
    return ModWriters::WriteFile(path, lines, error);
}

bool TAction::WriteBotInfoFiles(QString& error)
{
    const TIniFile mods(ModsIniPath());
    // The AHL bot's maxskill from the mods file, "5" when missing; it chooses the skill key and
    // range StoredBot reads with.
    const QString maxSkill = mods.ReadString(AhlBot, QStringLiteral("maxskill"), QStringLiteral("5"));
    const TIniFile store(BotsIniPath());
    // The number of bot-info files is the stored Spawnbot, bounded to 0..MostBots(); 0 writes only
    // an empty biflist.txt.
    const int spawn = qBound(0, store.ReadInteger(kDefault, QStringLiteral("Spawnbot"), 0), MostBots());
    const QString folder = FileSys::JoinPath(ModDir(), QStringLiteral("botinfo"));
    // The bots under the names the window shows them (a bot the store lacks included).
    QStringList names;
    const QStringList shown = ShownBotNames(store, spawn);
    for (int n = 1; n <= spawn; ++n)
        names << BotInfoName(shown.value(n - 1), n);
    // Duplicates are checked before the folder or any file is touched, so a refused launch changes
    // nothing on disk.
    const QString twice = DuplicateName(names);
    if (!twice.isEmpty()) {
        error = BotFiles::DuplicateMessage(twice, QStringLiteral("its bot-info file"));
        return false;
    }
    // A failed MakeDirs is ignored when the folder already exists.
    if (!FileSys::MakeDirs(folder) && !FileSys::DirectoryExists(folder)) {
        error = QStringLiteral("Can't create ") + ModControls::NativePath(folder) + QStringLiteral(".");
        return false;
    }
    const QString list = FileSys::Resolve(FileSys::JoinPath(folder, QStringLiteral("biflist.txt")));
    QStringList oldNames;
    // An unreadable old list leaves oldNames empty, so no old file is deleted.
    if (FileSys::FileExists(list))
        FileSys::ReadLines(list, oldNames);
    for (int n = 1; n <= spawn; ++n) {
        const QString file = FileSys::JoinPath(folder, names[n - 1] + QStringLiteral(".bif"));
        if (!ModWriters::WriteFile(FileSys::Resolve(file), BotInfoLines(store, n, names[n - 1], maxSkill),
                                   error))
            return false;
    }
    // biflist.txt lists the file stems without ".bif", one per line, in bot order.
    if (!ModWriters::WriteFile(list, names, error))
        return false;
    // Only now that every new file is there: the files of the bots that left the list.
    QSet<QString> kept;
    for (const QString& n : names)
        kept.insert(n.toLower());
    for (const QString& old : oldNames) {
        const QString name = BotInfoName(old, 0);
        // An old entry is skipped when it is blank, when it is still listed (compared without
        // regard to case), or when it is not exactly the stem BotInfoName gives it. Only names
        // this code could have written are used to delete a file, e.g. an old "Sniper" no longer
        // listed removes botinfo\Sniper.bif.
        if (old.trimmed().isEmpty() || kept.contains(name.toLower()) || name != old.trimmed())
            continue;
        const QString file = FileSys::Resolve(FileSys::JoinPath(folder, name + QStringLiteral(".bif")));
        if (FileSys::FileExists(file))
            FileSys::DeleteFile(file);
    }
    return true;
}

QList<FileSys::TWriteTarget> TAction::LaunchTargets() const
{
    // The files LaunchWriters may write, mirroring its branches: game.cfg only when it exists,
    // then the liblist files, then either the bot cfg files or one .bif per spawned bot plus
    // biflist.txt.
    QList<FileSys::TWriteTarget> targets;
    const QString gameCfg = FileSys::Resolve(FileSys::JoinPath(ModDir(), QStringLiteral("game.cfg")));
    if (FileSys::FileExists(gameCfg))
        targets.append({gameCfg});
    targets += LiblistTargets();
    if (!IsAhlBot())
        return targets + BotCfgTargets();
    // The bot-info folder is made when missing.
    const TIniFile store(BotsIniPath());
    // Spawn count and names are computed as in WriteBotInfoFiles, so both list the same .bif
    // files.
    const int spawn = qBound(0, store.ReadInteger(kDefault, QStringLiteral("Spawnbot"), 0), MostBots());
    const QString folder = FileSys::JoinPath(ModDir(), QStringLiteral("botinfo"));
    const QStringList shown = ShownBotNames(store, spawn);
    for (int n = 1; n <= spawn; ++n)
        targets.append({FileSys::JoinPath(folder, BotInfoName(shown.value(n - 1), n) + QStringLiteral(".bif"))});
    targets.append({FileSys::JoinPath(folder, QStringLiteral("biflist.txt"))});
    return targets;
}

bool TAction::LaunchWriters(QString& error)
{
    // Stops at the first writer that fails, leaving error set. Files written before that point
    // stay written.
    if (!UpdateGameCfgBots(error) || !WriteLiblist(error))
        return false;
    return IsAhlBot() ? WriteBotInfoFiles(error) : WriteBotCfg(error);
}

// ---------------------------------------------------------------- unit routines

TAction& Logic()
{
    // The only TAction. Win() reaches the window through it, and RegisterMod_action hands it to
    // the window registration.
    static TAction logic;
    return logic;
}

} // namespace UAction

// Pairs the TFAction window type with the shared logic object.
void RegisterMod_action() { RegisterModWindow<TFAction>(UAction::Logic()); }
