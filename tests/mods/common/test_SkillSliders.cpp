// The bot skill sliders of the mods whose bots have no "Default" skill 0: the slider runs from 1
// to maxskill, as the default-skill slider does, the "Default" caption is gone, and random bots draw their skill from 1; the
// template's slider (The Opera's) keeps its 0 with the caption.
#include "mods/common/ModTestEnv.h"

#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"

#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct TSkillCase {
    const char* Key;
    const char* Folder;
    int Lowest;   // of the bot skill slider (the default-skill slider runs from 1 in every mod)
};

void PrintTo(const TSkillCase& c, std::ostream* os) { *os << c.Key; }

class SkillSliders : public ::testing::TestWithParam<TSkillCase> {};

TEST_P(SkillSliders, RunFromTheirLowestSkillToMaxskill)
{
    const TSkillCase& c = GetParam();
    TModTestEnv env(QString::fromLatin1(c.Key), QString::fromLatin1(c.Folder), QString());
    TModRow& row = *ModTable::Find(QString::fromLatin1(c.Key));
    const TIniFile mods(UInit::AppFile(QStringLiteral("Mods\\") + row.ModsFile + QStringLiteral(".ini")));
    UInit::SelectedBot = mods.ReadString(QStringLiteral("Default"), QStringLiteral("Bot1"), QString());
    auto open = [&row] {
        std::unique_ptr<TModWindow> w(qobject_cast<TModWindow*>(row.Hooks.CreateWindow(nullptr)));
        if (w)
            w->FormActivate();
        return w;
    };
    // A bot stored with skill 0 shows at the slider's lowest.
    QString store;
    if (auto probe = open())
        store = probe->Logic().BotsIniPath();
    ASSERT_FALSE(store.isEmpty());
    env.Program.AddFile(QDir(env.Program.Root()).relativeFilePath(store),
                        "[Default]\r\nnumbot=1\r\n[Bot 1]\r\nnom=Zero\r\nskill5=0\r\n");
    TIniFile::FlushCache();
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Botskill->value(), c.Lowest);
    const int maxSkill = w->Logic().MaxSkill();
    EXPECT_EQ(w->Botskill->minimum(), c.Lowest);
    EXPECT_EQ(w->defskill->minimum(), 1);
    for (const QSlider* slider : {w->Botskill, w->defskill})
        EXPECT_EQ(slider->maximum(), maxSkill) << slider->objectName().toStdString();
    EXPECT_EQ(w->Label16->isHidden(), c.Lowest == 1) << "the \"Default\" caption marks skill 0";

    for (int i = 0; i < 20; ++i)
        w->SBCreeRandomBot->click();
    const QVector<TBot> bots = w->Logic().Records();
    ASSERT_EQ(bots.size(), 21);
    for (const TBot& bot : bots.mid(1)) {
        EXPECT_GE(bot[2].toInt(), 1) << bot[0].toStdString();
        EXPECT_LE(bot[2].toInt(), maxSkill) << bot[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Mods, SkillSliders,
                         ::testing::Values(TSkillCase{"EFMatch", "EFMatch", 1}, TSkillCase{"ESForces", "ESForces", 1},
                                           TSkillCase{"SVInstaGib", "svinstagib", 1},
                                           TSkillCase{"Snark_wars", "snark_wars", 1},
                                           TSkillCase{"Darkmatch", "Darkmatch", 1}, TSkillCase{"Opera", "opera", 0}),
                         [](const auto& info) { return std::string(info.param.Key); });

} // namespace
