// What every mod window promises, run over every mod that registers one: it opens offscreen and
// loads its defaults; a save reloads as the same store; Restore Default and an empty or damaged
// store load without a crash; a mod that writes its files at launch writes liblist.gam; letters in
// a stored number or flag write the same files as the key left out.
#include "mods/common/ModTestEnv.h"
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"
#include "mods/common/ReaderModel.h"

#include "core/UInitMain.h"
#include "core/UQOR_Launch.h"
#include "platform/Dialogs.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/FileSys.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace EveryMod;
using namespace ReaderModel;

// A row the store keeps as a number: a flag is one too, stored 0/1 and written so to the bot
// programs.
bool HoldsANumber(const TStoreRow& row)
{
    return row.Kind == TStoreKind::Number || row.Kind == TStoreKind::Flag;
}

// The bot store keys that hold numbers or flags, as the template and the mod's rows declare them:
// [Default]-like keys with their section, and the keys of each [Bot N]. The counts (numbot,
// spawnbot) are left out: the stores hold two bots to play.
struct TNumberKeys {
    QVector<QPair<QString, QString>> Window;
    QStringList Bot;
};

TNumberKeys NumberKeys(const TModLogic& logic)
{
    const TModTraits& t = logic.Traits();
    const QString def = QStringLiteral("Default");
    TNumberKeys keys;
    auto window = [&keys](const QString& section, const QString& key) {
        for (const auto& [s, k] : std::as_const(keys.Window))
            if (!s.compare(section, Qt::CaseInsensitive) && !k.compare(key, Qt::CaseInsensitive))
                return;
        if (key.compare(QLatin1String("numbot"), Qt::CaseInsensitive) &&
            key.compare(QLatin1String("spawnbot"), Qt::CaseInsensitive))
            keys.Window.append({section, key});
    };
    auto bot = [&keys](const QString& key) {
        if (!keys.Bot.contains(key, Qt::CaseInsensitive))
            keys.Bot << key;
    };
    if (t.HasBotsPage) {
        if (t.DefaultSkillKey)
            window(def, logic.SkillKey());
        if (t.ChatKeys)
            for (const char* key : {"chatfreq", "chatfreq_kill", "chatfreq_died"})
                window(def, QLatin1String(key));
        bot(logic.SkillKey());
        if (t.ModeleKey && (t.Models == TModelSource::ClassList || t.Profile.ModelStorage != TModelStorage::Name))
            bot(QStringLiteral("modele"));
        for (const TStoreRow& row : logic.BotStoreRows())
            if (HoldsANumber(row) && (!row.When || row.When()) && row.Slot >= 0)
                bot(row.Key);
    }
    for (const TStoreRow& row : logic.StoreRows())
        if (HoldsANumber(row) && (!row.When || row.When()) && row.Slot < 0)
            window(row.Section, row.Key);
    return keys;
}

// A store of two bots with value in every number key, or without those keys (value null).
QByteArray StoreOfTwo(const TNumberKeys& keys, const char* value)
{
    QMap<QString, QByteArray> sections;
    QStringList order{QStringLiteral("Default")};
    sections[QStringLiteral("Default")] = "numbot=2\r\nspawnbot=2\r\n";
    for (const auto& [section, key] : keys.Window) {
        if (!order.contains(section, Qt::CaseInsensitive))
            order << section;
        if (value)
            sections[section] += key.toUtf8() + '=' + value + "\r\n";
    }
    QByteArray store;
    for (const QString& section : std::as_const(order))
        store += '[' + section.toUtf8() + "]\r\n" + sections.value(section);
    for (const char* name : {"Alpha", "Bravo"}) {
        store += QByteArray("[Bot ") + (name[0] == 'A' ? '1' : '2') + "]\r\nnom=" + name + "\r\n";
        if (value)
            for (const QString& key : keys.Bot)
                store += key.toUtf8() + '=' + value + "\r\n";
    }
    return store;
}

// A store with the keys of each section in order of their lines' text: a save replaces a key
// where it stands and adds a missing one at its section's end, so two stores of the same values
// may list them in another order.
QByteArray KeysInOrder(const QByteArray& store)
{
    QByteArray out;
    QList<QByteArray> keys;
    auto section = [&] {
        std::sort(keys.begin(), keys.end());
        for (const QByteArray& key : std::as_const(keys))
            out += key + '\n';
        keys.clear();
    };
    for (const QByteArray& line : store.split('\n')) {
        if (line.startsWith('[')) {
            section();
            out += line + '\n';
        } else {
            keys << line;
        }
    }
    section();
    return out;
}

bool IsNumber(const QByteArray& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// The lines of withLetters that hold an empty argument where the same line of without has a
// number ("addbot 1  Alpha", a trailing blank): the bot programs' readers take those apart.
QStringList EmptyWhereANumberWas(const QByteArray& withLetters, const QByteArray& without)
{
    QStringList found;
    const QList<QByteArray> lines = QByteArray(withLetters).replace('\r', "").split('\n');
    const QList<QByteArray> others = QByteArray(without).replace('\r', "").split('\n');
    for (qsizetype i = 0; i < lines.size() && i < others.size(); ++i) {
        const QList<QByteArray> args = lines[i].split(' ');
        const QList<QByteArray> numbers = others[i].split(' ');
        for (qsizetype a = 0; a < args.size() && a < numbers.size(); ++a)
            if (args[a].isEmpty() && IsNumber(numbers[a])) {
                found << QString::fromUtf8(lines[i]);
                break;
            }
    }
    return found;
}

class ModContract : public ::testing::TestWithParam<QString> {
protected:
    ModContract() : Env(GetParam(), FolderOf(*ModTable::Find(GetParam())), QString()) { Prepare(Env, Row()); }

    std::unique_ptr<TModWindow> Open() { return OpenWindow(Row()); }

    QByteArray Store(const TModWindow& w) const
    {
        return TModTestEnv::Read(w.Logic().BotsIniPath());
    }

    QMap<QString, QByteArray> AllFiles() const { return FilesOf(Env); }

    // What a user's road through the mod leaves behind from a hand-edited store: the files after
    // a launch from the files alone, then after the window applied and a second launch. Each
    // stage keeps every file there and the ones it wrote.
    struct TStage {
        QMap<QString, QByteArray> Files;
        QSet<QString> Written;
    };
    QVector<TStage> Road(const QString& bot, const char* value, QString& store)
    {
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        Prepare(env, Row());
        UInit::SelectedBot = bot;
        Install(env, Row(), bot);
        QString path;
        TNumberKeys keys;
        if (auto probe = Open()) {
            path = probe->Logic().BotsIniPath();
            keys = NumberKeys(probe->Logic());
        }
        store = QDir(env.Program.Root()).relativeFilePath(path);
        env.Program.AddFile(store, StoreOfTwo(keys, value));
        store.prepend(QStringLiteral("program/"));
        TIniFile::FlushCache();
        env.Dialogs.Clear();

        QVector<TStage> stages;
        QMap<QString, QByteArray> before = FilesOf(env);
        auto stage = [&] {
            TStage s{FilesOf(env), {}};
            for (auto it = s.Files.cbegin(); it != s.Files.cend(); ++it)
                if (!before.contains(it.key()) || before.value(it.key()) != it.value())
                    s.Written.insert(it.key());
            before = s.Files;
            stages << s;
        };
        const bool launches = LaunchWritesItsFiles(Row());
        QString error;
        if (launches) {
            EXPECT_TRUE(Row().Hooks.LaunchWriters(error)) << error.toStdString();
        }
        stage();
        if (auto w = Open()) {
            EXPECT_TRUE(w->Logic().SaveConf())
                << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        }
        if (launches) {
            EXPECT_TRUE(Row().Hooks.LaunchWriters(error)) << error.toStdString();
        }
        stage();
        return stages;
    }

    // Looked up each time: the environment's copy of the rows makes the table detach.
    TModRow& Row() const { return *ModTable::Find(GetParam()); }
    TModTestEnv Env;
};

// The mods whose launch writes their files, those where the user types a bot's name into a bot
// list, and those whose launch writes the bots of their store.
class ModContractLaunching : public ModContract {};
class ModContractNamingBots : public ModContract {};
class ModContractStoringBots : public ModContract {};

QString DebugRect(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST_P(ModContract, OpensAndASaveReloadsAsTheSameStore)
{
    auto w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Logic().State.Modified, 0) << "loading marks nothing";
    // Two bots of the template's own creation, then a save through Apply.
    if (w->SBCreeBot && OnItsPage(w->SBCreeBot, w.get())) {
        w->SBCreeBotClick(false);
        w->SBCreeBotClick(true);
    }
    ASSERT_TRUE(w->Logic().SaveConf()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QByteArray first = Store(*w);
    const QMap<QString, QByteArray> firstFiles = AllFiles();
    w.reset();

    // Reopened, it shows what was saved and saves it again unchanged.
    Env.Dialogs.Clear();
    auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Logic().State.Modified, 0);
    ASSERT_TRUE(again->Logic().SaveConf()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Store(*again), first);
    const QMap<QString, QByteArray> againFiles = AllFiles();
    EXPECT_EQ(againFiles.keys(), firstFiles.keys()) << "the second save writes the same files";
    for (auto it = firstFiles.cbegin(); it != firstFiles.cend(); ++it)
        EXPECT_EQ(againFiles.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_P(ModContract, HasNoTitleBarButtonsAndTabLeavesEveryMemo)
{
    auto w = Open();
    ASSERT_TRUE(w);
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    for (const Qt::WindowType button : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                        Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags.testFlag(button)) << button;
    for (QPlainTextEdit* memo : w->findChildren<QPlainTextEdit*>()) {
        SCOPED_TRACE(memo->objectName().toStdString());
        const QString before = memo->toPlainText();
        for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier),
                                                 Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, mods, QStringLiteral("\t"));
            QApplication::sendEvent(memo, &tab);
        }
        EXPECT_EQ(memo->toPlainText(), before);
    }
}

// Every caption the window shows fits its control: a label's text, a check box's or button's
// caption, and each entry of a chooser beside its arrow (the bot's model among them).
TEST_P(ModContract, NoCaptionIsCut)
{
    auto w = Open();
    ASSERT_TRUE(w);
    if (w->SBCreeBot && OnItsPage(w->SBCreeBot, w.get()))
        w->SBCreeBotClick(false);
    for (QComboBox* chooser : w->findChildren<QComboBox*>()) {
        // A key chooser left in the one-line gap of its caption ("Bind ... to create the bots")
        // has no room for the longest key names; PlaceKeyChooser's test covers the ones it places.
        if (!OnItsPage(chooser, w.get()) || w->KeyChoosers.contains(chooser))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(chooser);
        option.editable = chooser->isEditable();
        const int room = chooser->style()
                             ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, chooser)
                             .width();
        for (int i = 0; i < chooser->count(); ++i)
            EXPECT_LE(chooser->fontMetrics().horizontalAdvance(chooser->itemText(i)), room)
                << chooser->objectName().toStdString() << ": " << chooser->itemText(i).toStdString();
    }
    for (QLabel* label : w->findChildren<QLabel*>()) {
        if (!OnItsPage(label, w.get()) || label->wordWrap() || label->text().isEmpty() ||
            label->textFormat() == Qt::RichText)
            continue;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width())
                << label->objectName().toStdString() << ": " << line.toStdString();
    }
    for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
        const bool box = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
        if (!OnItsPage(button, w.get()) || button->text().isEmpty() || !box)
            continue;
        EXPECT_LE(button->sizeHint().width(), button->width())
            << button->objectName().toStdString() << ": " << button->text().toStdString();
    }
}

// Every control lies inside its parent's frame on every page of the shown window: a group box
// taller than its page loses its bottom border, a radio or check box wider than its group is cut
// at the group's edge.
TEST_P(ModContract, EveryControlLiesInsideItsParent)
{
    auto w = Open();
    ASSERT_TRUE(w);
    if (w->SBCreeBot && OnItsPage(w->SBCreeBot, w.get()))
        w->SBCreeBotClick(false);
    w->show();
    QStringList outside;
    for (int page = 0; page < w->PC->count(); ++page) {
        w->PC->setCurrentIndex(page);
        QWidget* sheet = w->PC->widget(page);
        // The page's own rectangle is the room the tab widget gives it.
        if (!w->PC->rect().contains(sheet->mapTo(w->PC, sheet->rect().bottomRight())))
            outside << w->PC->tabText(page) + QStringLiteral(" stands out of the page control");
        for (QWidget* c : sheet->findChildren<QWidget*>()) {
            // Qt's own parts of a control (a spin box's edit field) are the control's business.
            if (!c->isVisibleTo(w.get()) || c->objectName().startsWith(QLatin1String("qt_")) ||
                c->isWindow())
                continue;
            if (!c->parentWidget()->rect().contains(c->geometry()))
                outside << w->PC->tabText(page) + QStringLiteral(": ") + c->objectName() + QStringLiteral(" ") +
                               DebugRect(c->geometry()) + QStringLiteral(" stands out of ") +
                               c->parentWidget()->objectName() + QStringLiteral(" ") +
                               DebugRect(c->parentWidget()->rect());
        }
    }
    EXPECT_EQ(outside, QStringList());
}

TEST_P(ModContract, RestoreDefaultAndEmptyOrDamagedStoresLoadWithoutACrash)
{
    const char* stores[] = {
        "",
        "[Default]\r\nnumbot=abc\r\nspawnbot=-5\r\nskill5=x\r\n[Bot 1]\r\nnom=\r\nmodele=\r\n",
        ("[Default]\r\nnumbot=3\r\n[Bot 1]\r\nnom=a b\r\nmodele=999\r\nskill5=-7\r\nteam=x\r\n"
         "[Bot 3]\r\nnom=c\r\nmodele=zz\r\nskill5=1e9\r\n"),
        "\xEF\xBB\xBF[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Caf\xE9\r\n",
    };
    for (const char* bytes : stores) {
        SCOPED_TRACE(bytes);
        auto probe = Open();
        ASSERT_TRUE(probe);
        const QString path = probe->Logic().BotsIniPath();
        probe.reset();
        Env.Program.AddFile(QDir(Env.Program.Root()).relativeFilePath(path), bytes);
        TIniFile::FlushCache();
        auto w = Open();
        ASSERT_TRUE(w);
        if (w->ListBot) {
            EXPECT_LE(w->ListBot->count(), 32);
        }
        Env.Dialogs.ExpectConfirm(true);
        w->BRestoreDefClick();
        Env.Dialogs.ExpectConfirm(true);
        w->BRestoreConfClick();
        EXPECT_EQ(Env.Dialogs.PendingAnswers(), 0);
    }
}

TEST_P(ModContractLaunching, ALaunchWritesLiblist)
{
    // From the files alone: a launch needs no visit of the window.
    QString error;
    ASSERT_TRUE(Row().Hooks.LaunchWriters(error)) << error.toStdString();
    EXPECT_TRUE(FileSys::FileExists(FileSys::JoinPath(Row().Dir, QStringLiteral("liblist.gam"))));
}

// A hand-edited store with letters in its number and flag keys ("skill5=abc", "botchat=abc")
// reads as the same store without them, so every file a launch or a save writes is the one the field's default gives.
TEST_P(ModContract, LettersInAStoredNumberWriteWhatTheMissingKeyWrites)
{
    for (const QString& bot : OfferedBots(Row())) {
        SCOPED_TRACE(bot.toStdString());
        QString store;
        const QVector<TStage> letters = Road(bot, "abc", store);
        const QVector<TStage> missing = Road(bot, nullptr, store);
        ASSERT_EQ(letters.size(), missing.size());
        for (qsizetype i = 0; i < letters.size(); ++i) {
            SCOPED_TRACE(i == 0 ? "launched from the files" : "applied, then launched");
            for (const QString& path : letters[i].Written + missing[i].Written) {
                const QByteArray got = letters[i].Files.value(path, "<missing>");
                const QByteArray want = missing[i].Files.value(path, "<missing>");
                if (path == store)
                    EXPECT_EQ(KeysInOrder(got), KeysInOrder(want)) << path.toStdString();
                else
                    EXPECT_EQ(got, want) << path.toStdString();
                EXPECT_EQ(EmptyWhereANumberWas(got, want), QStringList()) << path.toStdString();
            }
        }
    }
}

// Bad input a new user meets, over every mod: each is answered by a message that names the file
// and says why, and nothing is left half done: a refused save or launch changes no file at all.
TEST_P(ModContract, BadInputIsAnsweredAndLeavesNothingHalfDone)
{
    QString storePath;   // each case's own
    QString modsIni;
    TCvarTable cvars;
    QString gameCfg;
    // Whether the window reads its bots from the bot store (some keep them in files of their
    // own): a bot written there shows in its list.
    bool usesStore = false;
    {
        QString path;
        if (auto probe = Open()) {
            cvars = probe->Logic().Cvars();
            gameCfg = probe->Logic().GameCfgName();
            path = probe->Logic().BotsIniPath();
            usesStore = probe->Logic().Traits().StoreWithoutBotsPage;
        }
        Env.Program.AddFile(QDir(Env.Program.Root()).relativeFilePath(path),
                            "[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Probe\r\n");
        TIniFile::FlushCache();
        if (auto w = Open())
            usesStore = usesStore || (w->ListBot && !w->ListBot->findItems(QStringLiteral("Probe"), Qt::MatchExactly).isEmpty());
    }
    const bool launches = LaunchWritesItsFiles(Row());
    TModTestEnv* env = &Env;   // each case's own folders
    auto errors = [&] { return env->Dialogs.Texts(Dialogs::TKind::Error); };
    auto applyAll = [this] {
        auto w = Open();
        if (w && w->SBCreeBot && w->SBCreeBot->isEnabled())
            w->SBCreeBot->click();
        // A mod whose cycle leaves out the map it lists (its own cycle file) starts on one.
        if (w && w->MapCycle && w->MapDispo && w->MapCycle->count() == 0)
            w->AddAllMapsClick();
        if (w && w->BApplyConf)
            w->BApplyConf->click();
        return w && w->ClosedByButtons();
    };

    struct TCase {
        const char* Name;
        std::function<bool()> Damage;   // false: the case does not apply to this mod
        std::function<void(const QMap<QString, QByteArray>& before)> Check;
    };
    const QByteArray garbage = "2\xFF\xFE";
    const TCase cases[] = {
        {"a folder where the bot store belongs",
         [&] { return usesStore && QDir().mkpath(storePath); },
         [&](const QMap<QString, QByteArray>& before) {
             const bool saved = applyAll();
             const QString shown = env->Dialogs.Texts().join(QLatin1Char('|'));
             EXPECT_FALSE(shown.contains(QStringLiteral("Bots definition file empty"))) << shown.toStdString();
             EXPECT_FALSE(saved) << "a save went on with a folder where its store belongs";
             EXPECT_EQ(FilesOf(*env), before) << "a refused save wrote some of its files";
             EXPECT_TRUE(errors().join(QLatin1Char('|')).contains(QStringLiteral("it is a folder")))
                 << shown.toStdString();
             if (launches) {
                 QString error;
                 EXPECT_FALSE(Row().Hooks.LaunchWriters(error)) << "a launch wrote a bot file without bots";
                 EXPECT_TRUE(error.contains(QFileInfo(storePath).fileName()) && error.contains(QStringLiteral("folder")))
                     << error.toStdString();
                 EXPECT_EQ(FilesOf(*env), before);
             }
         }},
        // Measured as written: a launch whose bot file would get the long line is refused
        // whole; one that writes no bot lines from the template (its own files, a count in
        // game.cfg) goes on, and writes no such line anywhere.
        {"a template line longer than the bot program reads",
         [&] {
             if (!storePath.isEmpty())
                 env->Program.AddFile(QDir(env->Program.Root()).relativeFilePath(storePath),
                                      "[Default]\r\nnumbot=1\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Probe\r\n");
             return launches &&
                    TIniFile(modsIni).WriteString(UInit::SelectedBot, QStringLiteral("addbot"),
                                                  QStringLiteral("addbot <name> ") + QString(100, QLatin1Char('x')));
         },
         [&](const QMap<QString, QByteArray>&) {
             const QMap<QString, QByteArray> before = FilesOf(*env);
             QString error;
             if (!UQOR::PrepareLaunch(&error)) {
                 EXPECT_TRUE(error.contains(QFileInfo(modsIni).fileName(), Qt::CaseInsensitive) &&
                             error.contains(QStringLiteral("line "), Qt::CaseInsensitive) &&
                             error.contains(QStringLiteral("78")))
                     << error.toStdString();
                 EXPECT_EQ(FilesOf(*env), before);
                 return;
             }
             const QMap<QString, QByteArray> after = FilesOf(*env);
             for (auto it = after.cbegin(); it != after.cend(); ++it)
                 if (it.value() != before.value(it.key()))
                     for (const QByteArray& line : it.value().split('\n')) {
                         EXPECT_FALSE(line.contains("xxxxxxxxxx") && line.trimmed().size() > 78)
                             << it.key().toStdString() << ": " << line.constData();
                     }
         }},
        {"a template line of a megabyte",
         [&] {
             return launches && TIniFile(modsIni).WriteString(UInit::SelectedBot, QStringLiteral("botmenucmd"),
                                                              QString(1 << 20, QLatin1Char('x')));
         },
         [&](const QMap<QString, QByteArray>&) {
             const QMap<QString, QByteArray> before = FilesOf(*env);
             QString error;
             EXPECT_FALSE(Row().Hooks.LaunchWriters(error));
             EXPECT_TRUE(error.contains(QStringLiteral("1023"))) << error.left(300).toStdString();
             EXPECT_EQ(FilesOf(*env), before);
         }},
        {"letters and marks in the numbers of game.cfg",
         [&] {
             QByteArray lines;
             for (const TCvarRow& row : std::as_const(cvars))
                 if (row.Read == TCvarRead::Number && !row.Control.isEmpty())
                     lines += '"' + row.Cvar.toLatin1() + "\"\t\t\"" + garbage + "\"\r\n";
             AddApplyNeeds(*env, Row(), {QStringLiteral("contract_map")});
             return !lines.isEmpty() &&
                    !env->HL.AddFile(FolderOf(Row()) + QLatin1Char('/') + FileSys::NormalizeSeparators(gameCfg), lines)
                         .isEmpty();
         },
         [&](const QMap<QString, QByteArray>&) {
             // The garbage reads as the defaults, which the save writes in its place.
             ASSERT_TRUE(applyAll()) << "Apply refused: " << env->Dialogs.Texts().join(QLatin1Char('|')).toStdString();
             const QByteArray written = TModTestEnv::Read(env->ModFile(FileSys::NormalizeSeparators(gameCfg)));
             EXPECT_FALSE(written.contains("\xFF") || written.contains("\xC3\xBF")) << written.toStdString();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TModTestEnv fresh(GetParam(), FolderOf(Row()), QString());
        Prepare(fresh, Row());
        env = &fresh;
        fresh.HL.AddFile(FolderOf(Row()) + QStringLiteral("/game.cfg"), "");
        if (auto probe = Open())
            storePath = probe->Logic().BotsIniPath();
        modsIni = UInit::ModsIniPath(Row().ListKey);
        const bool applies = c.Damage();
        TIniFile::FlushCache();
        if (applies) {
            const QMap<QString, QByteArray> before = FilesOf(fresh);
            fresh.Dialogs.Clear();
            c.Check(before);
            // The messages end alike: each sentence with its period.
            for (const QString& text : errors())
                EXPECT_TRUE(text.trimmed().endsWith(QLatin1Char('.'))) << text.left(300).toStdString();
        }
        env = &Env;
    }
}

// Two bots of one name (trimmed, without regard to case) are refused by Apply with a message that
// names them, before anything is saved; the window stays open.
TEST_P(ModContractNamingBots, ApplyRefusesTwoBotsOfOneNameBeforeSavingAnything)
{
    // What a window needs before it makes a bot (Sci-hunt's bot definition file).
    AddApplyNeeds(Env, Row(), {});
    auto w = Open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->SBCreeBot && OnItsPage(w->SBCreeBot, w.get()) && w->ListBot && w->botname) << "no bot list";
    const int before = w->ListBot->count();
    for (const char* name : {"Twin", "twin"}) {
        w->SBCreeBotClick(false);
        w->botname->clear();
        TModTestEnv::Type(w->botname, QString::fromLatin1(name));
    }
    ASSERT_EQ(w->ListBot->count(), before + 2)
        << "makes no bot here: " << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    const QMap<QString, QByteArray> files = AllFiles();
    Env.Dialogs.Clear();
    w->BApplyConfClick();
    EXPECT_TRUE(Env.Dialogs.Texts(Dialogs::TKind::Error)
                    .contains(QStringLiteral("Two bots are named \"Twin\" and \"twin\" (bots %1 and %2 in the list), "
                                             "one name to the game: give each bot a name of its own.")
                                  .arg(before + 1)
                                  .arg(before + 2)))
        << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->ClosedByButtons());
    EXPECT_EQ(AllFiles(), files) << "nothing saved";

    // Exit's save refuses them the same way.
    Env.Dialogs.Clear();
    Env.Dialogs.ExpectConfirm(true);
    w->BCloseClick();
    EXPECT_TRUE(Env.Dialogs.Texts(Dialogs::TKind::Error).join(QLatin1Char('|')).contains(QStringLiteral("Two bots are named")))
        << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->ClosedByButtons());
    EXPECT_EQ(AllFiles(), files) << "nothing saved";
}

// A hand-edited store with two bots of one name stops the launch with the same message, before
// any file is written.
TEST_P(ModContractStoringBots, AStoreWithTwoBotsOfOneNameStopsTheLaunchBeforeAnyFileIsWritten)
{
    QString path;
    if (auto probe = Open())
        path = probe->Logic().BotsIniPath();
    ASSERT_FALSE(path.isEmpty()) << "its launch writes no bot of a bot store";
    Install(Env, Row(), UInit::SelectedBot);
    Env.Program.AddFile(QDir(Env.Program.Root()).relativeFilePath(path),
                        "[Default]\r\nnumbot=3\r\nspawnbot=3\r\n[Bot 1]\r\nnom=NewBot\r\n[Bot 2]\r\nnom=Rex\r\n"
                        "[Bot 3]\r\nnom=newbot\r\n");
    TIniFile::FlushCache();
    const QMap<QString, QByteArray> files = AllFiles();
    QString error;
    EXPECT_FALSE(UQOR::PrepareLaunch(&error));
    EXPECT_EQ(error, QStringLiteral("Two bots are named \"NewBot\" and \"newbot\" (bots 1 and 3 in the list), one "
                                    "name to the game: give each bot a name of its own."));
    EXPECT_EQ(AllFiles(), files) << "nothing written";
}

// A hand-edited QOR.ini "First Map" is checked at launch as a map picked on the Maps page is: one
// the game cannot read or the mod does not have stops the launch before any file is written, with
// a message naming it and saying where to pick another; one of another case starts as its file is
// named.
TEST_P(ModContract, AStoredStartMapIsCheckedBeforeAnyFileIsWritten)
{
    const QString maps = Row().Profile.ValveMaps ? QStringLiteral("valve") : FolderOf(Row());
    Env.HL.AddMap(maps, QStringLiteral("Qv_Start"));
    const QString where = Row().Profile.MapsPageKeepsFirstMap
                              ? QStringLiteral(" Pick a start map on the Maps page of ") + Row().Label + QStringLiteral(".")
                              : QStringLiteral(" Correct it or remove it from the [") + Row().Key +
                                    QStringLiteral("] section of QOR.ini.");
    // A map the mod plays without a file: its own stock maps (a fixed list's maps), else a
    // deathmatch stock map. A mod whose cycle takes any name still starts only on these.
    const TModProfile& profile = Row().Profile;
    const QString stock = !profile.PresentStockMaps.isEmpty() ? profile.PresentStockMaps.first()
                          : !profile.ListedStockMaps.isEmpty() ? profile.ListedStockMaps.first()
                                                               : QStringLiteral("bounce");
    const struct {
        QByteArray Stored;
        bool Played;   // among the mod's maps
    } cases[] = {{"nosuch", false}, {"de dust", false}, {"Qv_St\xC3\xA4rt", false},
                 {"a_map_name_of_more_than_31_bytes", false}, {"qv_start", true}, {stock.toUtf8(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored.toStdString());
        Env.Program.AddFile(QStringLiteral("QOR.ini"), "[" + Row().Key.toUtf8() + "]\r\nFirst Map=" + c.Stored + "\r\n");
        TIniFile::FlushCache();
        QString map, error;
        if (c.Played) {
            EXPECT_TRUE(UQOR::StartMap(map, &error)) << error.toStdString();
            if (c.Stored == "qv_start") {
                EXPECT_EQ(map, QStringLiteral("Qv_Start"));
            }
            continue;
        }
        const QMap<QString, QByteArray> files = AllFiles();
        EXPECT_FALSE(UQOR::PrepareLaunch(&error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("The start map \"") + QString::fromUtf8(c.Stored) +
                                     QStringLiteral("\" (First Map in QOR.ini) is ")))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(where)) << error.toStdString();
        EXPECT_EQ(AllFiles(), files) << "nothing written";
    }
}

// One store no window wrote: no team, class or model keys for some bots, skills beyond both ends
// and letters, a 31-byte name and non-ASCII ones, a model with a blank, one of 40 bytes, one
// with a non-ASCII letter and one with a ";" (the rest of it would run as a command).
QByteArray AwkwardStore(const QString& skillKey)
{
    const QByteArray k = skillKey.toUtf8();
    return "[Default]\r\nnumbot=5\r\nspawnbot=5\r\n" + k + "=99999999999999999999\r\n"
           "[Bot 1]\r\nnom=Abcdefghijklmnopqrstuvwxyz01234\r\nmodele=my model\r\n" + k + "=99999999999999999999\r\n"
           "[Bot 2]\r\nnom=Zo\xC3\xABRen\xC3\xA9" "e\r\nmodele=abcdefghijabcdefghijabcdefghijabcdefghij\r\n" + k + "=-7\r\n"
           "[Bot 3]\r\nnom=\xC3\x98ystein B\xC3\xB8\r\n" + k + "=abc\r\n"
           "[Bot 4]\r\nnom=\xE5\xA4\xAA\xE9\x83\x8E" "Delta\r\nmodele=gr\xC3\xBCn\r\n" + k + "=3\r\n"
           "[Bot 5]\r\nnom=Echo\r\nmodele=gina;quit\r\n" + k + "=2\r\n";
}

// What the window shows for a bot: its name, model chooser and skill slider.
struct TShownBot {
    QString Name;
    QString Model;
    int ModelIndex = -1;
    int Skill = 0;
};

// Every bot line a launch writes from a store no window wrote, for every mod and each bot
// program its Mods file offers: each field is one its reader takes (no empty field, no blank
// inside one, a skill in range, a printable name within 30 bytes, a loadable model) and the value
// the window shows for that store. The duplicate-name and start-map checks are tested apart.
TEST_P(ModContract, EveryWrittenBotFieldIsTheShownValueAndOneItsReaderTakes)
{
    for (const QString& bot : OfferedBots(Row())) {
        if (bot.isEmpty())
            continue;   // no bot store: the mod's own file is its store
        SCOPED_TRACE(bot.toStdString());
        TModTestEnv env(GetParam(), FolderOf(Row()), QString());
        Prepare(env, Row());
        UInit::SelectedBot = bot;
        Install(env, Row(), bot);
        const TIniFile mods(UInit::ModsIniPath(Row().ListKey));
        if (!mods.ReadString(bot, QStringLiteral("BotEditor"), QString()).isEmpty())
            continue;   // its own editor writes its file
        QString templ = mods.ReadString(bot, QStringLiteral("addbot"), QString());
        templ.replace(QStringLiteral("<TAB>"), QStringLiteral("\t"));
        QString storePath;
        QString skillKey;
        if (auto probe = Open()) {
            storePath = probe->Logic().BotsIniPath();
            skillKey = probe->Logic().SkillKeyFor(mods.ReadString(bot, QStringLiteral("maxskill"),
                                                                  probe->Logic().Traits().MaxSkillDefault));
            if (!probe->ListBot)
                continue;
        }
        env.Program.AddFile(QDir(env.Program.Root()).relativeFilePath(storePath), AwkwardStore(skillKey));
        TIniFile::FlushCache();
        env.Dialogs.Clear();

        // The launch, from the files alone.
        QString error;
        ASSERT_TRUE(Row().Hooks.LaunchWriters(error)) << error.toStdString();

        // What the window shows for the same store.
        QVector<TShownBot> shown;
        int shownDefaultSkill = -1;
        int windowMax = 5;
        if (auto w = Open()) {
            for (int i = 0; i < w->ListBot->count(); ++i) {
                w->ListBot->setCurrentRow(i);
                w->Logic().ShowBot();
                TShownBot b;
                b.Name = w->botname ? w->botname->text() : QString();
                if (w->botmodel) {
                    b.Model = w->botmodel->currentText();
                    b.ModelIndex = w->botmodel->currentIndex();
                }
                b.Skill = w->Botskill ? w->Botskill->value() : 0;
                shown << b;
            }
            if (w->defskill)
                shownDefaultSkill = w->defskill->value();
            if (w->Botskill)
                windowMax = w->Botskill->maximum();
        }
        TIniFile::FlushCache();

        // Rho-Bot's files: one name per bot, the shown one.
        const QString cycle = env.ModFile(QStringLiteral("botcycle.txt"));
        if (templ.isEmpty() && TModTestEnv::Exists(cycle)) {
            const QStringList names = QString::fromUtf8(TModTestEnv::Read(cycle)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            ASSERT_EQ(names.size(), shown.size());
            for (int i = 0; i < names.size(); ++i) {
                EXPECT_TRUE(TakenName(names[i], false)) << GetParam().toStdString() << " / " << bot.toStdString()
                                                        << ": name written " << names[i].toStdString();
                EXPECT_EQ(names[i], shown[i].Name) << GetParam().toStdString() << " / " << bot.toStdString()
                                                   << ": name written and shown";
            }
            continue;
        }
        if (!templ.contains(QLatin1String("<name>")) || templ.contains(QLatin1String("<CR>")))
            continue;   // the program names its bots itself

        const TReaderModel reader = ReaderOf(bot);
        const TTemplateFields fields(templ);
        const QString file = BotFile(Row(), bot);
        const QStringList lines = QString::fromUtf8(TModTestEnv::Read(file)).split(QStringLiteral("\r\n"));
        auto fail = [&](const char* field, const QString& written, const QString& seen) {
            return GetParam().toStdString() + " / " + bot.toStdString() + ": " + field + " written \"" +
                   written.toStdString() + "\", shown \"" + seen.toStdString() + "\"";
        };
        auto fieldOf = [&fields](const QString& placeholder) { return fields.FieldOf(placeholder); };
        auto valueOf = [&fields](const QStringList& got, qsizetype i, const QString& placeholder) {
            return fields.ValueOf(got, i, placeholder);
        };
        int checked = 0;
        for (const QString& line : lines) {
            const QStringList got = ReaderFields(line);
            if (line.startsWith(QLatin1Char('#')) || !fields.IsItsLine(got))
                continue;
            if (line.startsWith(QLatin1String("botskill "))) {
                if (reader.Range && shownDefaultSkill >= 0) {
                    const int header = got.value(1).toInt();
                    EXPECT_EQ(header, qBound(reader.Low, shownDefaultSkill, reader.High))
                        << fail("botskill", got.value(1), QString::number(shownDefaultSkill));
                }
                continue;
            }
            // Every field where the template has it: an empty one, or one with a blank, would
            // move every later argument one place left.
            ASSERT_EQ(got.size(), fields.Fields.size()) << fail("line", line, templ);
            const QString name = valueOf(got, fieldOf(QStringLiteral("<name>")), QStringLiteral("<name>"));
            const auto it = std::find_if(shown.cbegin(), shown.cend(), [&](const TShownBot& b) { return b.Name == name; });
            EXPECT_TRUE(TakenName(name, reader.Engine)) << fail("name", name, QString());
            ASSERT_NE(it, shown.cend()) << fail("name", name, QString());
            ++checked;
            if (const qsizetype at = fieldOf(QStringLiteral("<skill>")); at >= 0) {
                const QString v = valueOf(got, at, QStringLiteral("<skill>"));
                bool ok = false;
                const int skill = v.toInt(&ok);
                EXPECT_TRUE(ok) << fail("skill", v, QString::number(it->Skill));
                int want = it->Skill;
                if (want == 0 && !reader.DefaultSkill.isEmpty())
                    want = reader.DefaultSkill.toInt();   // "Default": the reader's own
                else if (reader.Range)
                    want = qBound(reader.Low, want, reader.High);   // never a value it draws one for
                EXPECT_EQ(skill, want) << fail("skill", v, QString::number(it->Skill));
                if (!reader.Range) {
                    EXPECT_TRUE(skill >= 0 && skill <= windowMax) << fail("skill", v, QString::number(it->Skill));
                }
            }
            if (const qsizetype at = fieldOf(QStringLiteral("<model>")); at >= 0) {
                const QString v = valueOf(got, at, QStringLiteral("<model>"));
                if (Row().Profile.ModelStorage == TModelStorage::Name) {
                    EXPECT_TRUE(LoadableModel(v, reader.Engine)) << fail("model", v, it->Model);
                    // The readers lower-case a model before they look its folder up.
                    if (!it->Model.isEmpty()) {
                        EXPECT_EQ(v.toLower(), it->Model.toLower()) << fail("model", v, it->Model);
                    }
                } else {
                    bool ok = false;
                    const int number = v.toInt(&ok);
                    EXPECT_TRUE(ok) << fail("class", v, it->Model);
                    EXPECT_TRUE(number >= reader.ClassLow && number <= reader.ClassHigh) << fail("class", v, it->Model);
                }
            }
            if (const qsizetype at = fieldOf(QStringLiteral("<team>")); at >= 0) {
                const QString v = valueOf(got, at, QStringLiteral("<team>"));
                bool ok = false;
                const int team = v.toInt(&ok);
                EXPECT_TRUE(ok) << fail("team", v, QString());
                if (!reader.Teams.isEmpty()) {
                    EXPECT_TRUE(reader.Teams.contains(team)) << fail("team", v, QString());
                }
            }
        }
        EXPECT_EQ(checked, shown.size()) << GetParam().toStdString() << " / " << bot.toStdString()
                                         << ": bot lines read back from " << file.toStdString();
    }
}

// The launch reads a bot's skill without a window, from the traits; the window's slider must
// start where the traits say, or a skill would be saved as one value and launched as another.
TEST_P(ModContract, TheSkillSliderStartsWhereTheLaunchReadsSkillsFrom)
{
    auto w = Open();
    ASSERT_TRUE(w);
    if (w->Botskill) {
        EXPECT_EQ(w->Botskill->minimum(), w->Logic().BotSkillLow()) << GetParam().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, ModContract, ::testing::ValuesIn(RegisteredMods()), ModName);
INSTANTIATE_TEST_SUITE_P(EveryMod, ModContractLaunching, ::testing::ValuesIn(ModsWhere(LaunchWritesItsFiles)), ModName);
// A bot named after its model takes its name from the model chooser, not from the keyboard.
INSTANTIATE_TEST_SUITE_P(EveryMod, ModContractNamingBots,
                         ::testing::ValuesIn(ModsWhere([](const TModRow&, const TModTraits& t) {
                             return t.HasBotsPage && !t.NamesFollowModels;
                         })),
                         ModName);
INSTANTIATE_TEST_SUITE_P(EveryMod, ModContractStoringBots, ::testing::ValuesIn(ModsWhere(LaunchesTheBotsOfItsStore)),
                         ModName);

} // namespace
