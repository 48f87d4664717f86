// Template variants of the bot store and the game page: skills under the plain key "skill" read
// without cutting, a store kept without a Bots page, and the radio-pair game.cfg row (fall
// damage Normal / Realistic).
#include "mods/common/ModTestEnv.h"

#include "mods/common/ModCvars.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"

#include "mods/common/ModStore.h"
#include "ui/NumberEdit.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

TModTraits ProbeTraits()
{
    TModTraits s;
    s.Key = QStringLiteral("Opera");   // borrows The Opera's row for its folder
    s.Prefix = QStringLiteral("PK");
    s.Title = QStringLiteral("Skill Probe");
    s.ShortName = QStringLiteral("Probe");
    s.PlainSkillKey = true;
    s.HasModelChooser = false;
    return s;
}

class TFallWindow : public TModWindow {
public:
    explicit TFallWindow(TModLogic& logic) : TModWindow(logic, nullptr) { BuildWindow(); }

protected:
    void BuildGamePage(QWidget* page) override
    {
        for (const char* name : {"PK_fallnorm", "PK_fallreal"}) {
            auto* r = new QRadioButton(QString::fromLatin1(name), page);
            r->setObjectName(QString::fromLatin1(name));
        }
    }
};

TEST(PlainSkillKey, StoreReadsUncutAndEveryWriterUsesThePlainKey)
{
    // Three keys carry a skill here. The plain "skill" holds 3 in [Default] and 9 for Alpha, the
    // key with the maxskill suffix holds 1 and 2, and Beta's plain skill is letters, so each check
    // below shows which key was taken.
    TModTestEnv env(QStringLiteral("Opera"), QStringLiteral("opera"), QStringLiteral("HPB Bot"));
    env.HL.AddMap(QStringLiteral("opera"), QStringLiteral("op_db_chrest"));
    env.HL.AddFile(QStringLiteral("opera/mapcycle.txt"), "op_db_chrest\r\n");
    const QString store = env.ProgramFile(QStringLiteral("Bots/PK_Bots.ini"));
    env.Program.AddFile(QStringLiteral("Bots/PK_Bots.ini"),
                        "[Default]\r\nnumbot=2\r\nskill=3\r\nskill5=1\r\nspawnbot=2\r\n"
                        "[Bot 1]\r\nnom=Alpha\r\nskill=9\r\nskill5=2\r\n"
                        "[Bot 2]\r\nnom=Beta\r\nskill=four\r\n");
    // maxskill=5 gives the skill ceiling; the addbot line shows that Alpha's stored 9 goes out
    // clamped to 5.
    env.Program.AddFile(QStringLiteral("Mods/Opera.ini"),
                        "[HPB Bot]\r\ndll=dlls\\hpb.dll\r\nmaxskill=5\r\naddbot=addbot <name> <skill>\r\n");
    TIniFile::FlushCache();
    // One logic object outlives the window in the inner block, so SaveConf and WriteBotCfg still
    // run on it after the window is destroyed.
    TModLogic logic(ProbeTraits());
    {
        TFallWindow w(logic);
        w.FormActivate();
        ASSERT_EQ(logic.Bots().size(), 2);
        EXPECT_EQ(logic.Bots()[0][2], QStringLiteral("9"));      // kept as stored, over the maximum
        EXPECT_EQ(logic.Bots()[1][2], QStringLiteral("0"));      // letters read as the default
        // The default-skill slider takes the plain key's 3, not the suffixed key's 1.
        EXPECT_EQ(w.defskill->value(), 3);
        // Set by hand, since no control was edited before the save.
        logic.State.Modified = 1;
        ASSERT_TRUE(logic.SaveConf()) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    }
    TIniFile::FlushCache();
    const QByteArray saved = TModTestEnv::Read(store);
    // Alpha's nom is followed directly by the plain skill with its 9 kept, so the suffixed key is
    // not written between them.
    EXPECT_TRUE(saved.contains("[Bot 1]\r\nnom=Alpha\r\nskill=9\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("\r\nskill=3\r\n")) << saved.constData();
    QString error;
    ASSERT_TRUE(logic.WriteBotCfg(error)) << error.toStdString();
    const QByteArray botcfg = TModTestEnv::Read(env.ModFile(QStringLiteral("bot.cfg")));
    // The cfg's default skill is the plain key's 3 from [Default].
    EXPECT_TRUE(botcfg.contains("botskill 3\r\n")) << botcfg.constData();
    // The launch writes the skill the slider shows: its maximum.
    EXPECT_TRUE(botcfg.endsWith("addbot Alpha 5\r\naddbot Beta 0\r\n")) << botcfg.constData();
}

// Both polarities of the pair run in turn: the realistic button is first the unticked default,
// then the ticked one.
TEST(RadioPairRow, OnlyAOneTicksTheFirstAndDefaultsTickTheChosenOne)
{
    TModTestEnv env(QStringLiteral("Opera"), QStringLiteral("opera"), QStringLiteral("HPB Bot"));
    TModLogic logic(ProbeTraits());
    TFallWindow w(logic);
    auto* real = w.Control<QRadioButton>(QStringLiteral("PK_fallreal"));
    auto* norm = w.Control<QRadioButton>(QStringLiteral("PK_fallnorm"));
    for (const bool defaultOn : {false, true}) {
        const TCvarTable table{ModCvars::RadioPair(QStringLiteral("mp_falldamage"),
                                                   QStringLiteral("PK_fallreal"),
                                                   QStringLiteral("PK_fallnorm"), defaultOn)};
        // The realistic button starts opposite to the default, so ApplyDefaults must change it for
        // the two checks after it to pass.
        real->setChecked(!defaultOn);
        ModCvars::ApplyDefaults(w, table);
        EXPECT_EQ(real->isChecked(), defaultOn);
        EXPECT_EQ(norm->isChecked(), !defaultOn);
        struct {
            const char* Value;
            bool Realistic;
        } cases[] = {{"1", true}, {"0", false}, {"1.00000", false}, {"abc", false}, {"", false}};
        for (const auto& c : cases) {
            ModCvars::ApplyCvar(w, table, QStringLiteral("mp_falldamage"), QString::fromLatin1(c.Value));
            EXPECT_EQ(real->isChecked(), c.Realistic) << c.Value;
            // The first game.cfg line follows the tick just applied: "1" for realistic, otherwise
            // "0".
            EXPECT_EQ(ModCvars::GameCfgLines(w, table).first(),
                      ModCvars::CvarLine(QStringLiteral("mp_falldamage"),
                                         c.Realistic ? QStringLiteral("1") : QStringLiteral("0")));
        }
    }
}

// A flag reads as stored when it is set or clear ("1"/"Yes", "0"/"No"); any other text, letters
// or an empty value, reads as the row's default, the value the key left out gives.
TEST(FlagRow, ASetOrClearFlagReadsAsStoredAndAnyOtherTextAsTheDefault)
{
    // The temporary directory holds one store file per case and is removed with its contents when
    // the test ends.
    QTemporaryDir dir;
    struct {
        const char* Value;   // null: the key left out
        const char* WhenOff;
        const char* WhenOn;
    } cases[] = {{"1", "1", "1"},   {"Yes", "1", "1"}, {"0", "0", "0"},     {"No", "0", "0"},
                 {"abc", "0", "1"}, {"", "0", "1"},    {"2", "0", "1"},     {nullptr, "0", "1"}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own file, store0.ini to store7.ini, instead of rewriting a single
        // one.
        const QString path = dir.filePath(QStringLiteral("store%1.ini").arg(n++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A null Value writes the section alone, so the key is missing entirely.
        file.write(c.Value ? QByteArray("[Default]\r\nflag=") + c.Value + "\r\n" : QByteArray("[Default]\r\n"));
        file.close();
        const TIniFile store(path);
        // Every file is read against both defaults. For example, "abc" gives "0" under default "0"
        // and "1" under default "1", while "Yes" gives "1" under either.
        for (const char* def : {"0", "1"}) {
            const TStoreRow row = ModStore::Flag(QStringLiteral("Default"), QStringLiteral("flag"), QString(),
                                                 QLatin1String(def));
            EXPECT_EQ(ModStore::ReadValue(store, QStringLiteral("Default"), row),
                      QLatin1String(def[0] == '1' ? c.WhenOn : c.WhenOff))
                << (c.Value ? c.Value : "<missing>") << " default " << def;
        }
    }
}

// A mod whose number of bots sits on its Game page, kept in the store without a Bots page.
class TNoListLogic : public TModLogic {
public:
    TNoListLogic() : TModLogic(Traits()) {}
    static TModTraits Traits()
    {
        TModTraits s = ProbeTraits();
        // With the Bots and Chat pages gone and StoreWithoutBotsPage set, the store's rows come
        // only from StoreRows below.
        s.HasBotsPage = false;
        s.HasChatPage = false;
        s.ChatKeys = false;
        s.StoreWithoutBotsPage = true;
        return s;
    }
    TStoreTable StoreRows() const override
    {
        // The one row is the bot count: [Default] spawnbot, shown by the PK_spawnbot control,
        // default "1", range 1 to 32.
        return {ModStore::Number(QStringLiteral("Default"), QStringLiteral("spawnbot"),
                                 QStringLiteral("PK_spawnbot"), QStringLiteral("1"), 1, 32)};
    }
};

class TNoListWindow : public TModWindow {
public:
    explicit TNoListWindow(TModLogic& logic) : TModWindow(logic, nullptr) { BuildWindow(); }

protected:
    void BuildGamePage(QWidget* page) override { AddNumber(page, QStringLiteral("PK_spawnbot"), 1, 32, 2, 0, 0, 50); }
};

TEST(StoreWithoutBotsPage, KeepsTheCountAndItsRowsAndLeavesBotSectionsAlone)
{
    TModTestEnv env(QStringLiteral("Opera"), QStringLiteral("opera"), QStringLiteral("HPB Bot"));
    env.HL.AddMap(QStringLiteral("opera"), QStringLiteral("op_db_chrest"));
    env.HL.AddFile(QStringLiteral("opera/mapcycle.txt"), "op_db_chrest\r\n");
    const QString store = env.ProgramFile(QStringLiteral("Bots/PK_Bots.ini"));
    TIniFile::FlushCache();
    TNoListLogic logic;
    // Three starting states: no store at all; a store whose count is the letters "many" and that
    // holds a [Bot 1] section; and a store whose count is 12.
    for (const char* before : {"", "[Default]\r\nnumbot=3\r\nspawnbot=many\r\n[Bot 1]\r\nnom=Kept\r\n",
                               "[Default]\r\nnumbot=0\r\nspawnbot=12\r\n"}) {
        // Removed first, so the empty-string case really starts with no store, not the file the
        // previous round saved.
        QFile::remove(store);
        if (*before)
            env.Program.AddFile(QStringLiteral("Bots/PK_Bots.ini"), before);
        TIniFile::FlushCache();
        env.Dialogs.Clear();
        // A new window is built each round over the same logic object, which carries over between
        // rounds.
        TNoListWindow w(logic);
        w.FormActivate();
        EXPECT_TRUE(env.Dialogs.Texts().isEmpty()) << before;   // a missing store is no error
        auto* count = w.Control<TNumberEdit>(QStringLiteral("PK_spawnbot"));
        // A missing store and the letters "many" both show the row's default "1"; only the stored
        // 12 is read as it stands.
        EXPECT_EQ(count->Text(), QString::fromLatin1(QByteArray(before).contains("=12") ? "12" : "1")) << before;
        count->SetText(QStringLiteral("6"));
        ASSERT_TRUE(logic.CheckConf()) << env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(logic.SaveConf());
        const QByteArray saved = TModTestEnv::Read(store);
        // The saved store always opens with numbot=0, even when the file said 3, followed by the
        // count just typed.
        EXPECT_TRUE(saved.startsWith("[Default]\r\nnumbot=0\r\nspawnbot=6\r\n")) << saved.constData();
        // A [Bot 1] section already in the file survives the save, and none is written where there
        // was none.
        EXPECT_EQ(saved.contains("[Bot 1]\r\nnom=Kept\r\n"), QByteArray(before).contains("Kept")) << before;
        // No skill key is written in any of the three rounds.
        EXPECT_FALSE(saved.contains("skill")) << saved.constData();
    }
}

} // namespace
