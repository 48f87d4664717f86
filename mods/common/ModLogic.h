#pragma once
// The logic half of every mod module: the role routines of the configuration window with the
// template's behaviour, the state that outlives the window, and the mod's row hooks.
//
// How a mod builds on it: derive U<Mod> from TModLogic, fill a TModTraits in the constructor,
// return the mod's cvar rows from Cvars(), give its liblist.gam values in TModTraits::Liblist
// (or its own lines from LiblistLines() where the file has another shape), and
// override a role routine only where the mod's own description departs from the template.
// Most departures have a narrower hook than a whole routine (see "Extension points" below).
// One logic object per mod lives for the whole run (the original's unit state); the window is
// created anew for each edit, and the template's routines reach it only as its view (View(),
// mods/common/ModView.h).
//
// Where the template lies (mods/common/): this logic, its role routines and registration in
// ModLogic.cpp, the bot store in ModLogicStore.cpp, the Bots page's routines in ModLogicBots.cpp,
// the launch's checks and files in ModLogicLaunch.cpp; what it may ask of the window, ModView.h;
// the window, ModWindow.h, built in ModWindow.cpp (frame and buttons), MapsPage.cpp,
// BotsPage.cpp and ChatPage.cpp, with the control builders of ControlBuilders.h, its view of the
// logic in ModWindowView.cpp and its handlers in ModWindowHandlers.cpp; the game-page rows,
// ModCvars.h; the store rows, ModStore.h; the launch writers, ModWriters.h.
//
// Where the variants of the mods go:
//   - a page left out (no Chat, no Bots, only Bots and Chat): the TModTraits flags;
//   - game.cfg rows of every kind (number, check box, radio pair, chooser index with or without
//     the tail, fixed and conditional lines, own rules): Cvars() rows (mods/common/ModCvars.h);
//     values kept elsewhere (QOR.ini, the bot store): an Own row or ReadDefaultSection;
//     a page whose controls bind those rows plainly declares each control and its line once as
//     control rows (mods/common/ControlRows.h, as The Opera's game page does);
//   - the map list: the waypoint keys of TModTraits (a marking and a required extension, the
//     keys that show the legend: LegendKeys), Half-Life's own maps (ValveMaps), a Restore
//     Default that empties the cycle (DefaultsEmptyMapCycle), the
//     "config" marker (MapConfig) and WaypointFolderPath() / MapConfigFolder() where the folders
//     lie elsewhere than <moddir>\<waypath> (the map list step, ListAvailableMaps: ModLogic.cpp);
//   - the model chooser (own models, the main list, a fixed class list, none): a fixed class list
//     stored as its class number is TModelSource::ClassList with TModTraits::ClassNames (and
//     ModeleDefault the class a number naming none reads as); otherwise FillModelChooser
//     (ModLogic.cpp), PictureName, ModelIndex (a model stored as an index or a class number) and
//     NewBot (ModLogicBots.cpp); the side of a bot: TModWindow::AddSideRadios (BotsPage.cpp) with
//     FillSideModels (ModLogicBots.cpp) for per-side lists; slots 3 and 4 and further [Bot N] keys:
//     ReadBotRecord and WriteBotRecord; further [Default] keys: ReadDefaultSection and
//     WriteDefaultSection (ModLogicStore.cpp, around the store's reading and writing); the order
//     a save writes a section's keys in: the rows' order, with the template's own keys placed
//     among them by TemplateRows / TemplateBotRows; the mod's
//     other defaults: LoadModDefaults (a step of LoadDefaults, ModLogic.cpp);
//   - the chat page: ChatFileName from "chatfile", the three Akimbot sliders (traits), the
//     chat-file chooser (TModWindow::ShowChatFiles in ModWindowHandlers.cpp,
//     TModTraits::ChatChooserFolder);
//   - the bot file (the template's writers are in ModLogicLaunch.cpp): Placeholders and
//     FillOptions for the line template, BotFileHeader and BotFileTrailer for the lines around
//     the bot entries (header lines of another bot program, settings lines, parts of the
//     skeleton, BotMenuBind), BotFileLines for a file of another shape; the spawn-key bind into
//     config.cfg: TModTraits::ExecBind; further launch files: override LaunchWriters and call the
//     template writers from it, and LaunchTargets with the files they write;
//   - the variant with teams (game type, number of teams, team choosers, preview):
//     mods/common/TeamPanel.h, which LoadConf, CheckConf and the row's EnableTeams serve; the
//     whole game page of those mods (game type, game settings, teams): mods/common/GameSettings.h;
//   - a mod that writes its files at save time: call WriteLiblist / WriteBotCfg from SaveConf.
//   - a mod whose bots live in its own file of "addbot" lines (no bot store, no Mods file):
//     mods/common/AddbotFile.h reads and writes that file from LoadConf and SaveConf.
#include "core/ModTable.h"
#include "core/Types.h"
#include "mods/common/ModCvars.h"
#include "mods/common/ModStore.h"
#include "mods/common/ModView.h"
#include "mods/common/ModWriters.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QDialog;
class QWidget;
class TIniFile;
class TModWindow;
struct TModRow;

// Where a mod's model chooser takes its items from.
enum class TModelSource {
    OwnFolder,     // <moddir>\models\player (UInit::ModModelNames)
    PlayerModels,  // Half-Life's player models (UInit::ModelList)
    ModFills,      // the mod's own FillModelChooser / FillSideModels (fixed or per-side lists)
    ClassList,     // TModTraits::ClassNames, a fixed list stored as the class number (index + 1)
};

namespace ModClasses {
// The class number a stored [Bot N] modele stands for in a list of count classes: a whole number
// 1..count as it was written; anything else (letters, empty, out of the list) is the mod's read
// default (ModeleDefault: the class the window shows for it and the launch writes).
QString ReadClassNumber(const QString& stored, int count, const QString& readDefault);
} // namespace ModClasses

// The skills the random create button draws from, both ends included: Low up to High, where a
// High of MaxSkill stands for the bot's "maxskill". The draw keeps within what the skill slider
// can show, so a drawn skill is the one shown and saved.
struct TSkillDraw {
    static constexpr int MaxSkill = -1;
    int Low = 1;
    int High = MaxSkill;
};

// A control the template or a shared panel (the team panel) builds, under the mod's own name or
// caption: the template gives it these as it creates it, so every lookup by name, the mod's and
// the tests', sees the mod's name from the start and no mod renames a template control later.
struct TTemplateControl {
    const char* Name = "";           // the objectName the template gives it ("SpeedButton1")
    const char* As = nullptr;        // the mod's objectName ("TF_AddMap"); null: the template's
    const char* Caption = nullptr;   // a label's, button's or group's caption; null: the template's
};

// What the template needs to know about a mod. The names follow from the prefix.
struct TModTraits {
    QString Key;            // mod key ("Opera"): the mod table row
    QString Prefix;         // control prefix without "_" ("OP")
    QString Title;          // window caption before the first activation ("The Opera")
    QString ShortName;      // "Exit <ShortName>" ("Opera")
    QString PageControl;    // objectName of the page control ("PC_Opera")
    QString DefaultModel;   // the plain create button's model ("bobby")
    QString DefaultSkill = QStringLiteral("1");   // the plain create button's skill
    TSkillDraw RandomSkill;                        // the random create button's skills
    QString ModeleDefault = QStringLiteral("1");  // [Bot N] modele read default
    QString DefaultDll;     // Mods ini "dll" default for liblist.gam ("opera.dll")
    // Characters refused in bot names beyond the one rule every mod keeps (ModWriters::IsBotNameChar).
    QString ForbiddenNameChars;
    QString PauseLine = QStringLiteral("pause 3");
    // "maxskill" when the bot's section lacks it: the window's sliders and the launch's skill key
    // both follow it, so the skills saved are the ones launched.
    QString MaxSkillDefault = QStringLiteral("5");
    QString MapComFile;     // empty: "<Prefix>_mapcom.ini"
    QString BotsFile;       // empty: "Bots\<Prefix>_Bots.ini"

    // Pages and parts of the template (a mod without one leaves it out).
    bool HasGamePage = true;
    bool HasMapsPage = true;
    bool HasBotsPage = true;
    bool HasChatPage = true;      // hidden anyway when the bot has no chatfile
    bool ChatKeys = true;         // the three chat-rate keys in the bot store
    bool AkimbotSliders = true;   // the chat sliders shown for "Akimbot"
    bool AkimbotLines = true;     // Akimbot's lines in the bot file
    TModelSource Models = TModelSource::OwnFolder;
    // Models == ClassList: the chooser's items in order; class k is item k - 1, and its picture
    // is named after the number. The row's ModelStorage is then ClassNumber.
    QStringList ClassNames;
    bool HasModelChooser = true;  // false: bots without a model (no chooser, arrows, picture)
    // With Models ClassList: the class list depends on the bot's side (slot 3) and is refilled
    // when the side changes: TModLogic::SideClassNames instead of ClassNames. The stored class
    // number is then checked by the mod's BotStoreRows (a ModStore::ListSlot).
    bool ClassesPerSide = false;
    bool ModeleKey = true;        // false: [Bot N] keeps no "modele" key (bots without a model)
    bool DefaultSkillKey = true;  // false: [Default] keeps no skill key (no default-skill slider)
    bool WritesGameCfg = true;    // false: no game.cfg at all (Palisade)
    // False for the mods without a choice of bot (no Mods file): the first activation only
    // loads, with no bot-dependent captions, slider maxima or pages.
    bool ReadsBotSection = true;
    // The waypoint extension that marks a map ("waypt", or "optwaypt" where the mod reads that),
    // and the one a map must have to be offered at all (empty: none; some mods read "waypt" so).
    // An empty WaypointKey: no map is marked.
    QString WaypointKey = QStringLiteral("waypt");
    QString RequiredWaypointKey;
    // With a required extension: the map cycle read back keeps only the maps that have that
    // waypoint file too. False where the mod drops such maps only from the available list.
    bool CycleNeedsWaypoints = true;
    bool OutsideBotEditor = false;   // reads BotEditor/BotEditorPath (first activation step)
    // The launch writes no bot file when the bot's section names a "BotEditor", which keeps the
    // bots itself, even where the window has none of the editor's handling (OutsideBotEditor
    // implies it).
    bool BotEditorKeepsBotFile = false;
    // The bot's section is read for "skill0" ("worst": a low skill number is a weak bot, and the
    // skill sliders' "Good" and "Bad" swap ends); false: the labels never swap.
    bool ReadsSkill0 = true;
    bool MapConfig = false;          // reads "config" and shows <Prefix>_BEditCfg
    bool MapConfigMarks = false;     // with MapConfig: maps with their own file get "+"
    bool MapConfigOpens = false;     // with MapConfig: "Edit config" opens the map's file
    // At launch, after the bot file: bind "<ExecKey>" "<execcmd>" appended to config.cfg once,
    // with execcmd read from the bot's section and the key from the bot store's [Default].
    bool ExecBind = false;
    // With ExecBind: a stored key the key table does not list ("MOUSE3") is bound as it is, when
    // it is one word the engine reads as a key name (no blank, quote or ";"); otherwise no bind.
    bool ExecKeyAsStored = false;
    // The chat-file chooser (<Prefix>_Selectchat): the folder below <moddir> its names lie in
    // ("plbot\" for PlBot's; empty: <moddir> itself).
    QString ChatChooserFolder;
    // The maps come from Half-Life's own valve\maps (with the profile's stock maps) rather than
    // from <moddir>\maps: the mod plays on the stock maps.
    bool ValveMaps = false;
    // Restore Default empties the map cycle as well (LoadDefaults clears it).
    bool DefaultsEmptyMapCycle = false;
    // LoadDefaults leaves the number of bots as it is: Restore Default keeps it, with or without
    // a bot store (a store gives back the number it holds).
    bool DefaultsKeepSpawnBot = false;
    // The bot store's settings ([Default] and the mod's own sections) are the mod's game
    // settings, read by LoadConf alone: Restore Default leaves them at LoadDefaults' values and
    // reads back only the bots.
    bool RestoreReadsOnlyBots = false;
    // Every bot of the mod's bot file joins the game: CheckConf refuses more bots than the
    // server leaves room for (AddbotFile::TooManyBots).
    bool EveryBotJoins = false;
    // A bot is named after its model (its name field follows the model chooser, not the
    // keyboard); a second bot of one model takes the model's name with a number, as any name
    // the program makes, so the names stay distinct as the launch writes them.
    bool NamesFollowModels = false;
    // Mods-file keys whose value shows the waypoint legend on the Maps page, even where no map
    // can carry the marker (a required extension only hides maps).
    QStringList LegendKeys;
    // The caption after the first activation, before " - <bot>" (empty: Title).
    QString ActiveTitle;
    // The bot store keeps its skills under the plain key "skill" (not "skill" + maxskill), and a
    // bot's stored skill is read as it is, not cut to the slider's maximum.
    bool PlainSkillKey = false;
    // The skill sliders start at 1 (no "Default" at 0; the window calls SkillFromOne): a stored
    // skill below 1, or letters, shows, saves and launches as 1.
    bool SkillsFromOne = false;
    // A mod without a Bots page that still keeps [Default] keys in the bot store (its number of
    // bots on the Game page): LoadConf reads its StoreRows when the store is there (a missing
    // store is no error) and SaveConf writes numbot 0 and those rows; no [Bot N] section is
    // read, written or erased.
    bool StoreWithoutBotsPage = false;

    // What the core's shared routines need to know of the mod (model storage, pictures, maps,
    // launch); put on the mod's row when it registers. Its OwnModelFolder follows Models.
    TModProfile Profile;
    // The window's random and default entries beyond the skill slider's "Default" (0, which
    // the template knows): a chooser's random class and the side "Auto", by the add-line field
    // each fills and the value the bot record keeps for it. The launch writes each as the bot
    // program's own value for it (BotReaders::TProfile).
    BotReaders::TWindowChoices Choices;
    // liblist.gam's values, where the mod's file has the common shape (LiblistLines writes them;
    // left empty, the file holds only the gamedll line).
    ModWriters::TLiblist Liblist;

    // The template's controls under the mod's names and captions, at most one row per control. A
    // row that no control of the window takes, or whose caption the control cannot show, is a
    // fault of the table: the window reports it (TModWindow::UnmatchedTemplateControls).
    QVector<TTemplateControl> TemplateControls;
};

// What the bot file's parts are built from (WriteBotCfg reads it once from the files).
struct TBotFileContext {
    const TIniFile& Mods;     // Mods\<Mod>.ini
    const TIniFile& Store;    // the bot store
    QString Section;          // the selected bot's section
    QString MaxSkill;         // "maxskill" as written ("5")
    QString SkillKey;         // "skill" + MaxSkill (SkillKeyFor)
    QString Template;         // "addbot"
    QString DefaultSkill;     // [Default] skill<max> of the store ("0"), as the reader takes it
    int SpawnBot = 0;         // [Default] spawnbot, within 0..TModLogic::MostBots()
    // The bot program's reader (mods/common/BotReaders.h), from Section.
    const BotReaders::TProfile* Reader = nullptr;
};

class TModLogic {
public:
    explicit TModLogic(TModTraits traits);
    virtual ~TModLogic();
    TModLogic(const TModLogic&) = delete;
    TModLogic& operator=(const TModLogic&) = delete;

    const TModTraits& Traits() const { return m_traits; }
    QString Prefixed(const QString& name) const { return m_traits.Prefix + QLatin1Char('_') + name; }

    // The mod's row, folder and bot records (they outlive the window).
    TModRow* Row() const;
    QString ModDir() const;
    QVector<TBot>& Bots();
    // The bot records as the template reads, shows, saves and cuts them: the row's Bots, or the
    // row's own records where the profile keeps them (TRocBot, whose 13 slots are TBot's 0..12).
    QVector<TBot> Records() const;
    void SetRecords(QVector<TBot> bots);
    void ResizeRecords(int count);

    // Files. The Mods file of the row ("Mods\Opera.ini"), the bot store ("Bots\OP_Bots.ini").
    QString ModsIniPath() const;
    QString BotsIniPath() const;
    QString MapComFile() const;
    // "skill" + MaxSkillText (plain "skill" where the traits say so).
    QString SkillKey() const { return SkillKeyFor(State.MaxSkillText); }
    QString SkillKeyFor(const QString& maxSkill) const
    {
        return m_traits.PlainSkillKey ? QStringLiteral("skill") : QStringLiteral("skill") + maxSkill;
    }
    // MaxSkillText as a whole number (5 when it is not one, at least 1).
    int MaxSkill() const;
    static int MaxSkillOf(const QString& maxSkill);
    // The bot-skill slider's low end (0 "Default", or 1).
    int BotSkillLow() const { return m_traits.SkillsFromOne ? 1 : 0; }

    // What the template's routines work on: the open window as its view (mods/common/ModView.h),
    // or null. A view without widgets drives the same routines.
    TModView* View() const { return m_view; }
    void SetView(TModView* view);
    // The open window itself (the original's form variable), or null: only for a mod's own
    // routines, which include the mod window's header and reach the mod's own controls. The
    // template's routines never use it. The window sets both while it lives.
    TModWindow* Form() const { return m_form; }
    void SetForm(TModWindow* form) { m_form = form; }

    // The window unit's state.
    struct TState {
        QString ActivationFlag = QStringLiteral("N");
        int Modified = 0;
        QString ModMapsDir;
        QString ModModelsDir;
        QString WaypointFolder = QStringLiteral("maps");
        QString WaypointExt;
        QString MaxSkillText = QStringLiteral("5");
        QString ChatFileName;
        QString Skill0 = QStringLiteral("better");
        QString BotEditor;
        QString BotEditorPath;
        QString Config;
        QString RequiredWaypointExt;
        bool WaypointLegend = false;   // one of TModTraits::LegendKeys is set for the bot
        int BotCount = 0;
        // The chat file exists but could not be read: saving must not replace it with the
        // (empty) memo.
        bool ChatUnreadable = false;
    } State;

    // Reads the keys of the first activation's step 1 for the selected bot into State.
    virtual void ReadBotSection();
    // A mod's own keys of the selected bot's section, read after the template's from the same
    // reading of the Mods file (which is read once for the whole section, not once a key).
    virtual void ReadOwnBotKeys(const TIniFile& mods, const QString& section);

    // ---- Role routines (template behaviour; each works on the open window). ----
    virtual void LoadConf();
    virtual void LoadDefaults();
    virtual void ClearBotFields();
    // Every check runs, one error dialog per failed check.
    virtual bool CheckConf();
    // The refusal of two bots of one name in the window's list (BotFiles::SameNameMessage), or "".
    QString SameNameBots() const;
    // The names of the window's list, in order.
    QStringList ListedBotNames() const;
    // The row's CheckLaunch, before any launch writer: the bots of the stored bot store
    // (StoredBotNames) must have names of their own. False with the message Apply gives.
    virtual bool CheckLaunch(QString& error) const;
    // The names of the bot store's bots as the window reads them (StoreNames); none for a mod
    // whose launch writes no bot from a store of [Bot N] sections.
    QStringList StoredBotNames() const;
    // A [Bot N] name of the store as the window shows it: the one name rule applied.
    QString StoredBotName(const TIniFile& store, const QString& section) const;
    // The names of the store's first count bots as the window shows them (StoredBotName). A bot
    // the store counts but names nowhere (no section, no "nom", an empty or blank "nom", or one
    // of nothing the rule keeps) takes a name of the program's making that no other bot of the
    // store holds ("NewBot", "NewBot2" ...): the store was edited by hand, and the program never
    // makes a name it then refuses. So a name the rule made another bot's (two long names cut to
    // one) takes a number within the limit. renamed, when given, gets each name the store holds
    // that now reads otherwise: as the store holds it, and as it now reads.
    QStringList StoreNames(const TIniFile& store, int count,
                           QVector<QPair<QString, QString>>* renamed = nullptr) const;
    // The names of the store's first count bots as the window shows them, for a writer that
    // plays only these: the names made for bots the store lacks keep clear of every bot the
    // store counts ([Default] "numbot"), played or not, as they do in the window.
    QStringList ShownBotNames(const TIniFile& store, int count) const;
    // The one note of a window that loads bot names the rule changed (ModWriters::RenamedBotsNote):
    // the next save writes the new names over the old ones, so the user hears of it first.
    void ShowRenamedBots(const QString& file, const QVector<QPair<QString, QString>>& renamed) const;
    // A name (typed, pasted, drawn from bot_names.txt) as the bot-name field takes it: the one name
    // rule with the mod's own refused characters; "NewBot" when nothing of it is left.
    QString FieldBotName(const QString& name) const;
    // Ends at the first file that cannot be written, with a message naming it; false then.
    virtual bool SaveConf();
    // Apply's and Exit's save: SaveConf as one commit (FileSys::TCommit), so a file that cannot
    // be written, or a full disk, leaves every file as it was; false then, with the message shown.
    bool SaveAll();
    // The files SaveConf replaces. CheckConf asks each whether it can be written before the
    // save writes any, so a save refused for one file leaves the others as they were.
    virtual QStringList SaveTargets() const;
    // The bot store exists but cannot be read as a file (a folder, no read permission): the
    // reason ("Can't read <store>: it is a folder."), or an empty string.
    QString StoreUnreadable() const;
    // What a launch checks before any writer runs: a store it can read, and a selected bot's
    // section of the Mods file whose lines its readers take whole. false with the reason.
    bool CheckLaunchInputs(QString& error) const;
    virtual void ReadGameCfg();
    // One game.cfg line over the mod's rows (ReadGameCfg builds the rows once for its file and
    // applies them the same way): no mod changes this, it changes its rows.
    bool ApplyGameCfgCvar(const QString& name, const QString& value);
    virtual bool WriteGameCfg(QString& error);
    virtual void ReadBotsIni();
    virtual bool WriteBotsIni(QString& error);
    virtual void ShowBot();
    virtual void DeleteBots();
    // The launch writers: from files only (no window needed).
    virtual bool WriteLiblist(QString& error);
    virtual bool WriteBotCfg(QString& error);
    // The most bots a launch writes: 31 on a listen server (the host is the 32nd player), 32 on
    // a dedicated one, whatever a hand-edited store asks for.
    static int MostBots();
    // The row's LaunchWriters: WriteLiblist, then WriteBotCfg.
    virtual bool LaunchWriters(QString& error);
    // The files LaunchWriters would write now, each as its writer treats it (a folder it makes or
    // needs, a file it leaves alone when nothing in it changes): the launch asks each whether it
    // can be written before any writer runs. A mod that overrides LaunchWriters overrides this
    // in step with it. The template's: LiblistTargets, then BotCfgTargets.
    virtual QList<FileSys::TWriteTarget> LaunchTargets() const;
    virtual QList<FileSys::TWriteTarget> LiblistTargets() const;
    virtual QList<FileSys::TWriteTarget> BotCfgTargets() const;
    // The folder whose listenserver.cfg the launch filters once the writers are done (the mod's).
    virtual QString ServerCfgFolder() const { return ModDir(); }
    // The bot file's lines as a writer puts them on disk: BotFileLines, with a comment line cut
    // to what the bot programs read of a line (the "# " + template line).
    QStringList WrittenBotFileLines(const TBotFileContext& c) const;
    // Why the bot file of c must not be written: a line longer than the bot program reads (its
    // bot lines as filled, after "<CR>" splitting), quoted, with where its template lies in the
    // Mods file; "" when every line fits.
    QString LongBotFileLine(const TBotFileContext& c) const;
    // The most bytes of a bot-file line the bot programs read whole (HPB Bot and its followers
    // read a line into 80 bytes with its line end).
    static constexpr qsizetype BotLineMost = 78;
    // "Restore Default" after its confirmation: LoadDefaults, ReadBotsIni (only the bots where the
    // traits say RestoreReadsOnlyBots), the chat memo reread.
    virtual void RestoreDefaults();
    // The bot creation handler's values (random or plain).
    virtual TBot NewBot(bool random);
    // A skill the random create button gives: drawn from the traits' RandomSkill, within what
    // the skill slider shows.
    int RandomSkill() const;
    // The bot the create buttons add: the mod's NewBot, named so that no bot of the list has its
    // name already (BotFiles::FreeName): "+" pressed twice gives "NewBot" and "NewBot2".
    TBot CreatedBot(bool random);
    // Whether the create buttons may add a bot now (false after telling the user why).
    virtual bool MayCreateBot() { return true; }
    // The chat memo read from and written to <moddir>\<chatfile>. Reading remembers when the file
    // could not be read, and shows why; writing leaves such a file alone, and does not create a
    // chat file for an empty memo.
    void ReadChatMemo();
    bool WriteChatMemo(QString& error);


    // ---- Extension points (narrower than a whole routine). ----
    // The mod's game.cfg rows, in file order (without sv_sendvelocity).
    virtual TCvarTable Cvars() const { return {}; }
    // The file below <moddir> those rows are read from and written to (a mod may keep its server
    // settings elsewhere than in game.cfg).
    virtual QString GameCfgName() const { return QStringLiteral("game.cfg"); }
    // liblist.gam, every line literal but the gamedll one, for which GameDllLine(dll) is used
    // (the template's: the traits' Liblist values). WriteLiblist takes the gamedll_linux line
    // from the old file where these lines carry none, or where the library theirs names is
    // missing and the old line's is there (ModWriters::WriteLiblist).
    virtual QStringList LiblistLines(const QString& dll) const;
    // LiblistLines with the selected bot's library from the Mods file, as a launch writes them.
    QStringList LaunchLiblistLines() const;
    // True where the engine's tokenizer reads the bot lines (a bot program's command run by the
    // console): names then also refuse ( ) { } , : and non-ASCII letters.
    virtual bool EngineReadsBotLines() const { return false; }
    // The bot file's line template: its placeholders in order (the default: the template's
    // three) and the tags the mod's writer knows (the default: none).
    virtual ModWriters::TPlaceholderTable Placeholders(const QString& skillKey) const;
    virtual ModWriters::TFillOptions FillOptions() const { return {}; }
    // The lines before the bot entries (the default: the skeleton, then Akimbot's rate lines)
    // and after them (the default: Akimbot's last line).
    virtual QStringList BotFileHeader(const TBotFileContext& c) const;
    virtual QStringList BotFileTrailer(const TBotFileContext& c) const;
    // The low end of the default-skill slider: a stored default skill below it (or letters)
    // shows, and is written, as this.
    virtual int DefaultSkillLow() const { return 1; }
    // The bot file as a whole: header, one entry per bot to spawn, trailer.
    virtual QStringList BotFileLines(const TBotFileContext& c) const;
    // The bot lines' fill: the mod's placeholders bound to the record slots their store rows
    // fill (so each field is the value the window shows), the mod's options with the reader of
    // the context's bot program.
    ModWriters::TPlaceholderTable BoundPlaceholders(const QString& skillKey) const;
    ModWriters::TPlaceholderTable BindSlots(ModWriters::TPlaceholderTable table, const QString& skillKey) const;
    ModWriters::TFillOptions ReaderOptions(const TBotFileContext& c) const;
    // One bot's entry of templ as BotFileLines writes it: [Bot n] read as the window reads it.
    QStringList BotEntry(const TBotFileContext& c, const QString& templ, const ModWriters::TPlaceholderTable& table,
                         const ModWriters::TFillOptions& options, int n) const;
    // [Bot n] of the store as the window reads and shows it, with no window open: the name by
    // the name rule among the store's bots (StoreNames), the model matched to the mod's models,
    // the skill within the slider's 0..maxSkill, and every slot of BotStoreRows by its row.
    TBot StoredBot(const TIniFile& store, int n, const QString& skillKey, int maxSkill) const;
    // The models the mod's chooser lists, read without a window (none known: empty).
    virtual QStringList ChooserModels() const;
    // The models of a list that the bot lines of this mod carry whole (BotReaders::IsLoadableModel).
    QStringList OfferedModels(QStringList models) const;
    // A stored model as the chooser shows it: the listed model of that name without regard to
    // case (written with the folder's case); a model the mod lacks shows, and is saved, as the
    // mod's default model. Kept as it is where the list is not known or the models are numbered.
    // The window reads its records and the launch writes its bots through it: one rule.
    virtual QString ShownModel(const QString& stored, const QStringList& models) const;
    // The listed model of a stored name without regard to case (the folder's case), or the
    // stored name as it is when none matches.
    static QString ModelWithFolderCase(const QString& stored, const QStringList& models);
    // Bot store: the mod's further keys, as rows (mods/common/ModStore.h): StoreRows bind the
    // window's controls ([Default] and the bot programs' sections), BotStoreRows the slots of
    // each [Bot N] record. The four routines below run over them; a mod overrides a routine only
    // for a step the rows cannot say (calling the template's first).
    virtual TStoreTable StoreRows() const { return {}; }
    virtual TStoreTable BotStoreRows() const { return {}; }
    // The template's own keys as rows, in the order asked, for a mod's table to place where the
    // mod writes them: [Default] "numbot", the skill key, "spawnbot" and the chat rates
    // ("chatfreq" ...), each written when the template writes it; [Bot N] "nom", "modele" and
    // the skill key. A save writes those a table does not place before the table.
    TStoreTable TemplateRows(const QStringList& keys) const;
    TStoreTable TemplateBotRows(const QStringList& keys) const;
    // The three chat rates, in the template's order.
    TStoreTable TemplateChatRows() const;
    // Called inside the template reader / writer.
    virtual void ReadDefaultSection(const TIniFile& store);
    virtual void ReadBotRecord(const TIniFile& store, const QString& section, TBot& bot);
    virtual bool WriteDefaultSection(TIniFile& store);
    virtual bool WriteBotRecord(TIniFile& store, const QString& section, const TBot& bot);
    // ShowBot's fill of the editor for a record (LoadingDone is 0 meanwhile): name, side (the
    // model list refilled for it), model chooser at ModelIndex, picture of PictureName, skill.
    virtual void ShowBotRecord(const TBot& bot);
    // The chooser item a record's model stands for: the default is the last item whose text is
    // slot 1; mods that store a number override it (an index, a class number from 1).
    virtual int ModelIndex(const TBot& bot) const;
    // The picture name of a record (the default: its model; "<side>_<class>" for the side mods).
    // Side pictures (Profile.SidePictures) are "<slot 3>_<slot 1>", as the core's model stepper
    // names them.
    virtual QString PictureName(const TBot& bot) const
    {
        return m_traits.Profile.SidePictures ? bot[3] + QLatin1Char('_') + bot[1] : bot[1];
    }
    // The record slot the model chooser stores into: 1, or another (a capture-the-flag model
    // kept in slot 4), which then holds the chooser's index from 0.
    virtual int ModelSlot() const { return 1; }
    // A mod whose model list depends on the side refills it here (the default: nothing, or the
    // side's SideClassNames for a per-side class list).
    virtual void FillSideModels(const QString& side);
    // The class names of a side ("0", "1" ...) for a per-side class list (Models ClassList with
    // ClassesPerSide): an unknown side has none.
    virtual QStringList SideClassNames(const QString& side) const;
    // After the side radios changed slot 3: the models of the new side, the same model number
    // selected, the picture shown again.
    virtual void SideChanged(const TBot& bot);
    // LoadDefaults' model chooser step (own models, the main list, a fixed class list, none).
    virtual void FillModelChooser();
    // The map list step of LoadDefaults (and of a change of the waypoint folder).
    virtual void ListAvailableMaps();
    // The folder of the waypoint files (<moddir>\<waypath> by default) and of the maps' own
    // configuration files (the waypoint folder by default).
    virtual QString WaypointFolderPath() const;
    virtual QString MapConfigFolder() const { return WaypointFolderPath(); }
    // LoadDefaults' step for the mod's own controls beyond the cvar table (LoadingDone is 0).
    virtual void LoadModDefaults() {}

    // Fills the row's hooks (window factory, RestoreDefaults, LoadConf, MarkModified,
    // LaunchWriters). Called once when the mod registers (RegisterModWindow).
    void RegisterHooks(std::function<QDialog*(QWidget* owner)> createWindow);

protected:
    // ReadBotsIni's body; without settings it reads only the bots (count and records), leaving
    // the store's settings rows and the Bots page's values as they are.
    void ReadBotStore(bool settings);
    // The name, model and skill of [Bot n] as the window reads them (models: ChooserModels()).
    TBot StoredBotFields(const TIniFile& store, int n, const QString& skillKey, int maxSkill,
                         const QStringList& models) const;
    // The records' models with the case of the chooser's items they match (a model read from a
    // file the user edited: "Bond" is the folder "bond"), so the chooser shows them and a save
    // writes what is shown.
    void MatchModelCase(QVector<TBot>& bots) const;
    // The first step of every reading of the bots: no records, an empty list (without the
    // selection signals that would show a bot) and empty bot fields.
    void ClearBotList(TModView& v);
    // The bots just read (Bots()) listed by name, without the list's signals, and counted.
    void ListReadBots(TModView& v);
    // The last step of every reading of the bots: an empty list hides the bot properties,
    // otherwise the first bot is selected (without the selection signals) and shown.
    void ShowFirstBot(TModView& v);
    // The owner of the logic's dialogs: the open window, or none.
    QWidget* DialogParent() const;
    // Shows an output error of a save (the file named in it), ended as every refused save is.
    void ReportSaveError(const QString& error) const;
    // why, with the sentence every refused save ends with: no file was changed.
    static QString NothingSaved(const QString& why);
    // The bot-menu bind some bot files carry: bind "<botmenu key>" "<botmenucmd>", with the key
    // from the store's [Default] "botmenu" and the command from the bot's "botmenucmd"; nothing
    // unless both are there.
    QStringList BotMenuBind(const TBotFileContext& c) const;
    // The ExecBind step of WriteBotCfg.
    bool AppendExecBind(const TIniFile& mods, const QString& section, QString& error) const;
    // Its bind line ("" when there is no key or no command to bind).
    QString ExecBindLine(const TIniFile& mods, const QString& section) const;
    // The selected bot's bot file as WriteBotCfg writes it: its path and context, handed to use;
    // nothing when the bot keeps its own bot list (an outside bot editor).
    virtual void WithBotFileContext(const std::function<void(const QString& path, const TBotFileContext& c)>& use) const;

private:
    TModTraits m_traits;
    TModView* m_view = nullptr;
    TModWindow* m_form = nullptr;
};

// A mod's registration (RegisterMod_<folder>): the row's hooks, with the mod's window as the
// factory's product (the open one is the row's Window).
template <class TWindow>
void RegisterModWindow(TModLogic& logic)
{
    logic.RegisterHooks([](QWidget* owner) -> QDialog* { return new TWindow(owner); });
}
