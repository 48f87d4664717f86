// SV Insta Gib's own rules on its window: the weapon lines read and written (second attack,
// next shot, the beam channels, Funny mode), the colour dialog, what Restore Default keeps, and
// SV Bot's kick line.
#include "mods/common/ModFixture.h"
#include "mods/common/FromMain.h"

#include "mods/svinstagib/UFSVInstaGib.h"
#include "mods/svinstagib/USVInstaGib.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

namespace {

// The default template argument is kept, and no store path is passed. The constructor writes
// Bots/SV_Bots.ini itself.
class SVInstaGibTest : public TModFixture<> {
protected:
    SVInstaGibTest() : TModFixture(QStringLiteral("SVInstaGib"), QStringLiteral("svinstagib"), QStringLiteral("SV Bot"))
    {
        Env.HL.AddPlayerModel(QStringLiteral("gordon"));
        Env.Program.AddFile(QStringLiteral("Bots/SV_Bots.ini"), "[Default]\r\nnumbot=0\r\n");
        TIniFile::FlushCache();
    }
    // game.cfg is written before the window is made, so FormActivate reads it. Assigning a new
    // Open to an existing pointer deletes the old window.
    std::unique_ptr<TFSVInstaGib> Open(const QByteArray& gameCfg)
    {
        Env.HL.AddFile(QStringLiteral("svinstagib/game.cfg"), gameCfg);
        auto* w = qobject_cast<TFSVInstaGib*>(ModTable::Find(QStringLiteral("SVInstaGib"))->Hooks.CreateWindow(nullptr));
        w->FormActivate();
        return std::unique_ptr<TFSVInstaGib>(w);
    }
    QString Line(const TModWindow& w, const char* cvar) const
    {
        for (const QString& l : ModCvars::GameCfgLines(w, USVInstaGib::Logic().Cvars()))
            if (l.startsWith(QLatin1Char('"') + QString::fromLatin1(cvar) + QLatin1Char('"')))
                return l;
        return QStringLiteral("<none>");
    }
};

TEST_F(SVInstaGibTest, WeaponLinesReadAndWriteByTheirRules)
{
    // Each case checks one game.cfg read and what is written back.
    struct {
        const char* Cfg;          // game.cfg lines
        int Sa;                   // SV_sa's index after reading
        const char* SaLine;       // "sa" as written back
        const char* NextShot;
        // The colour text is $00BBGGRR: gaussr 255 gives "$000000FF", and gaussb 16 gives
        // "$00100000".
        const char* Beam;         // the swatch's colour text
        bool Funny;
    } cases[] = {
        {"\"sa\"\t\t\"2\"\r\n\"nextshot\"\t\t\"1.5\"\r\n\"gaussr\"\t\t\"255.000000\"\r\n\"funny\"\t\t\"8264\"\r\n",
         2, "\"sa\"\t\t\"2\"", "1.5", "$000000FF", true},
        {"\"sa\"\t\t\"-1\"\r\n\"gaussb\"\t\t\"16\"\r\n\"gaussg\"\t\t\"abc\"\r\n\"funny\"\t\t\"8265\"\r\n",
         -1, "\"sa\"\t\t\"-1\"", "", "$00100000", false},
        {"\"sa\"\t\t\"abc\"\r\n\"nextshot\"\t\t\"2 \"\"\r\n\"funny\"\t\t\"0\"\r\n", -1, "\"sa\"\t\t\"-1\"", "2 ",
         "$00000000", false},
        {"\"sa\"\t\t\"7\"\r\n\"sa\"\t\t\"1.0\"\r\n", -1, "\"sa\"\t\t\"-1\"", "", "$00000000", false},
    };
    for (const auto& c : cases) {
        auto w = Open(c.Cfg);
        EXPECT_EQ(w->SV_sa->currentIndex(), c.Sa) << c.Cfg;
        EXPECT_EQ(Line(*w, "sa"), QString::fromLatin1(c.SaLine)) << c.Cfg;
        EXPECT_EQ(w->SV_nextshot->text(), QString::fromLatin1(c.NextShot)) << c.Cfg;
        EXPECT_EQ(w->BeamColorText(), QString::fromLatin1(c.Beam)) << c.Cfg;
        EXPECT_EQ(w->SV_funny->isChecked(), c.Funny) << c.Cfg;
        // Funny is written as "8264" only when ticked, and otherwise no line is written.
        EXPECT_EQ(Line(*w, "funny"), c.Funny ? QStringLiteral("\"funny\"\t\t\"8264\"") : QStringLiteral("<none>"));
        EXPECT_EQ(USVInstaGib::Logic().State.Modified, 0) << c.Cfg;
    }
}

TEST_F(SVInstaGibTest, FunnyModeIsReadFromTheFileAloneAndAnotherValueLeavesItAsItIs)
{
    auto w = Open("\"funny\"\t\t\"8264\"\r\n");
    ASSERT_TRUE(w->SV_funny->isChecked());
    // Read again from a file that says 0: the box shows the file, not the window's last state.
    Env.HL.AddFile(QStringLiteral("svinstagib/game.cfg"), "\"funny\"\t\t\"0\"\r\n");
    Env.Dialogs.ExpectConfirm(true);
    // Confirmed, BRestoreConfClick reads game.cfg again, and "0" unticks the box.
    w->BRestoreConfClick();
    EXPECT_FALSE(w->SV_funny->isChecked());
    // A funny line read by itself never unticks.
    w->SV_funny->setChecked(true);
    // A funny value read alone can tick the box but never untick it.
    USVInstaGib::Logic().ApplyGameCfgCvar(QStringLiteral("funny"), QStringLiteral("1"));
    EXPECT_TRUE(w->SV_funny->isChecked());
}

TEST_F(SVInstaGibTest, TheColourDialogSetsTheChannelsAndACancelStillCountsAsAnEdit)
{
    auto w = Open("\"gaussr\"\t\t\"255\"\r\n");
    // The colour dialog is scripted to return blue.
    Env.Dialogs.ExpectColor(QColor(0, 0, 255));
    w->SV_beamcolorDblClick();
    // Blue's three channels become the slider values, giving "$00FF0000".
    EXPECT_EQ(w->SV_gaussr->value(), 0);
    EXPECT_EQ(w->SV_gaussg->value(), 0);
    EXPECT_EQ(w->SV_gaussb->value(), 255);
    EXPECT_EQ(w->BeamColorText(), QStringLiteral("$00FF0000"));
    EXPECT_EQ(USVInstaGib::Logic().State.Modified, 1);

    w = Open("\"gaussg\"\t\t\"128\"\r\n");
    // The second argument makes the scripted dialog cancel.
    Env.Dialogs.ExpectColor(QColor(1, 2, 3), false);
    w->SV_beamcolorDblClick();
    // After the cancel Modified is still 1, while gaussg keeps 128, giving "$00008000".
    EXPECT_EQ(USVInstaGib::Logic().State.Modified, 1);
    EXPECT_EQ(w->SV_gaussg->value(), 128);
    EXPECT_EQ(w->BeamColorText(), QStringLiteral("$00008000"));
}

TEST_F(SVInstaGibTest, EveryWeaponEditMarksModifiedAndRestoreDefaultKeepsTheWeapons)
{
    Env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("crossfire"));
    Env.HL.AddFile(QStringLiteral("svinstagib/mapcycle.txt"), "crossfire\r\n");
    auto w = Open("\"sa\"\t\t\"1\"\r\n\"headshotpoints\"\t\t\"1\"\r\n\"hook\"\t\t\"1\"\r\n\"nextshot\"\t\t\"2\"\r\n"
                  "\"gaussr\"\t\t\"10\"\r\n\"funny\"\t\t\"8264\"\r\n");
    // Each edit is made through a different control of the weapons page.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"sa typed", [&] { TModTestEnv::Type(w->SV_sa->lineEdit(), QStringLiteral("x")); }},
        {"sa chosen", [&] { Choose(*w, QStringLiteral("SV_sa"), QStringLiteral("Off")); }},
        {"next shot", [&] { TModTestEnv::Type(w->SV_nextshot, QStringLiteral("5")); }},
        {"shoot through", [&] { w->SV_shootthroughwalls->click(); }},
    };
    for (const auto& [name, edit] : edits) {
        // Modified is reset before each edit, so every edit must set it alone.
        USVInstaGib::Logic().State.Modified = 0;
        edit();
        EXPECT_EQ(USVInstaGib::Logic().State.Modified, 1) << name;
    }
    // Charging, at index 2, is picked so that Restore Default's handling of sa can be checked.
    Choose(*w, QStringLiteral("SV_sa"), QStringLiteral("Charging"));
    ASSERT_EQ(w->MapCycle->count(), 1);
    Env.Dialogs.ExpectConfirm(true);
    // Restore Default empties the cycle and unticks hook. It keeps headshot points, shoot through
    // walls, Funny, sa, the next shot text and gaussr as they were.
    w->BRestoreDefClick();
    EXPECT_EQ(w->MapCycle->count(), 0);
    EXPECT_FALSE(w->SV_hook->isChecked());
    EXPECT_TRUE(w->SV_headshotpoints->isChecked());
    EXPECT_TRUE(w->SV_shootthroughwalls->isChecked());
    EXPECT_TRUE(w->SV_funny->isChecked());
    EXPECT_EQ(w->SV_sa->currentIndex(), 2);
    EXPECT_EQ(w->SV_nextshot->text(), QStringLiteral("25"));
    EXPECT_EQ(w->SV_gaussr->value(), 10);
}

TEST_F(SVInstaGibTest, SVBotEndsItsFileWithTheKickLine)
{
    const QByteArray mods = TModTestEnv::Read(Env.ProgramFile(QStringLiteral("Mods/SVInstaGib.ini")));
    // An "Other" bot section with its own addbot template is appended to the mod's ini.
    Env.Program.AddFile(QStringLiteral("Mods/SVInstaGib.ini"),
                        mods + "\r\n[Other]\r\ndll=dlls\\o.dll\r\naddbot=addbot <model> <name> <skill>\r\n");
    const QByteArray one = "[Default]\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Alpha\r\nmodele=gordon\r\nskill5=2\r\n";
    struct {
        const char* Bot;
        QByteArray Store;
        // Since the file ends in CRLF, the split leaves an empty last element, and this line is
        // the one before it with its CR.
        const char* Last;     // the file's last line
    } cases[] = {
        {"SV Bot", one, "kick (1)Alpha"},
        {"SV Bot", "[Default]\r\nspawnbot=0\r\n", "kick (1)"},
        {"SV Bot", "[Default]\r\nspawnbot=1\r\n[Bot 1]\r\nnom=Al\"pha;x\r\n", "kick (1)Alphax"},
        // The bot its entry wrote, the name it was given there ("NewBot" for none).
        {"SV Bot", "[Default]\r\nspawnbot=1\r\n[Bot 1]\r\nnom=\r\n", "kick (1)NewBot"},
        {"Other", one, "addbot gordon Alpha 2"},
    };
    for (const auto& c : cases) {
        UInit::SelectedBot = QString::fromLatin1(c.Bot);
        Env.Program.AddFile(QStringLiteral("Bots/SV_Bots.ini"), c.Store);
        // The store is rewritten for each case, so the cache is flushed before WriteBotCfg reads
        // it.
        TIniFile::FlushCache();
        QString error;
        ASSERT_TRUE(USVInstaGib::Logic().WriteBotCfg(error)) << error.toStdString();
        const QList<QByteArray> lines = TModTestEnv::Read(Env.ModFile(QStringLiteral("bot.cfg"))).split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[lines.size() - 2], QByteArray(c.Last) + "\r") << c.Bot << " " << c.Store.constData();
    }
}

} // namespace
