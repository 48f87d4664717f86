// What a mod window gives a bot of its own making and how it labels skills, over every mod by its
// registration, each mod's row naming what its description gives: the skills the random create
// button draws (pressed many times in the real window, with a maxskill of 10 where the bot's
// section gives one), whether the bot section's "skill0" swaps the skill sliders' "Good" and
// "Bad", and the step of Jumbot's sight distance.
#include "mods/common/ModTestEnv.h"
#include "mods/common/EveryMod.h"
#include "mods/common/EveryModTree.h"

#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/IniFile.h"
#include "ui/NumberEdit.h"

#include <QLabel>
#include <QMap>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

using namespace EveryMod;

constexpr int MaxSkill = -1;   // the bot's "maxskill"

// The skills a mod's random create button draws, both ends included.
struct TDrawRow {
    const char* Key;
    int Low;
    int High;
};

const TDrawRow kDraws[] = {
    {"Action", 0, MaxSkill},    {"Botm", 1, 5},          {"CStrike", 0, MaxSkill},
    {"Darkmatch", 1, 5},        {"Dod", 0, MaxSkill},    {"DMC", 0, MaxSkill},
    {"DragonmodZ", 1, 5},       {"ESForces", 1, 5},      {"Existence", 0, MaxSkill},
    {"EFMatch", 1, 5},          {"Firearms", 1, 5},      {"Frontline", 0, MaxSkill},
    {"Gathering", 1, 5},        {"GlobalWarfare", 0, MaxSkill}, {"Goldeneye", 1, 5},
    {"Deathmatch", 0, MaxSkill}, {"Holywars", 1, MaxSkill}, {"Judgedm", 1, 5},
    {"Opera", 1, MaxSkill},     {"Op4", 0, MaxSkill},    {"Palisade", 1, MaxSkill},
    {"Rocket", 1, MaxSkill},    {"Scihunt", 1, 4},       {"Snark_wars", 1, 5},
    {"SVInstaGib", 1, 5},       {"TFC", 0, MaxSkill},    {"VS", 1, MaxSkill},
    {"Wantedhl", 1, 5},         {"Wizwars", 1, 5},       {"WormsHL", 1, MaxSkill},
};

// The mods whose skill sliders read "Bad" at the low end when the bot's "skill0" is "worst".
const char* const kSkillZeroSwaps[] = {
    "Action", "Botm",      "CStrike",  "Darkmatch", "Dod",        "DMC",        "DragonmodZ",
    "ESForces", "Existence", "EFMatch", "Firearms", "Frontline", "GlobalWarfare", "Deathmatch",
    "Judgedm", "Opera",     "Palisade", "Rocket",   "Snark_wars", "SVInstaGib", "TFC",
    "VS",     "Wizwars",
};

// What one arrow step adds to Jumbot's sight distance, in the mods whose window has one.
const std::pair<const char*, int> kDistanceSteps[] = {{"Deathmatch", 128}, {"Scihunt", 128}};

QString Range(int low, int high)
{
    return QString::number(low) + QStringLiteral("..") + QString::number(high);
}

class BotDefaultsEveryMod : public ::testing::TestWithParam<QString> {
protected:
    // The mod folder with the file Sci-hunt makes its bots into; the mod's first bot chosen.
    BotDefaultsEveryMod() : Env(GetParam(), FolderOf(Row()), QString())
    {
        UInit::SelectedBot = FirstBot(Row());
        Env.HL.AddFile(FolderOf(Row()) + QStringLiteral("/botfiles/bots.cfg"));
        TIniFile::FlushCache();
    }

    // One key of the first bot's section of the mod's Mods file.
    void SetBotKey(const QString& key, const QString& value)
    {
        if (UInit::SelectedBot.isEmpty())
            return;
        TIniFile mods(UInit::ModsIniPath(Row().ListKey));
        ASSERT_TRUE(mods.WriteString(UInit::SelectedBot, key, value));
        TIniFile::FlushCache();
    }

    // Every label of a new window by its name, with its text.
    QMap<QString, QString> LabelTexts()
    {
        QMap<QString, QString> texts;
        if (auto w = OpenWindow(Row()))
            for (const QLabel* l : w->findChildren<QLabel*>())
                if (!l->objectName().isEmpty())
                    texts.insert(l->objectName(), l->text());
        return texts;
    }

    TModRow& Row() const { return *ModTable::Find(GetParam()); }
    TModTestEnv Env;
};

// Many random bots, each skill within the mod's range and what the slider shows, and both ends
// of what lies within both drawn (300 draws miss an end of eleven skills about once in 10^12).
TEST_P(BotDefaultsEveryMod, TheRandomButtonDrawsTheSkillsOfTheModsRange)
{
    const auto row = std::find_if(std::begin(kDraws), std::end(kDraws),
                                  [](const TDrawRow& r) { return GetParam() == QLatin1String(r.Key); });
    SetBotKey(QStringLiteral("maxskill"), QStringLiteral("10"));
    auto w = OpenWindow(Row());
    ASSERT_TRUE(w);
    if (!w->SBCreeRandomBot || !OnItsPage(w->SBCreeRandomBot, w.get())) {
        EXPECT_EQ(row, std::end(kDraws)) << GetParam().toStdString() << " has no random create button";
        return;
    }
    ASSERT_NE(row, std::end(kDraws)) << GetParam().toStdString() << ": no row for its random skills";
    ASSERT_TRUE(w->Botskill);
    const int high = row->High == MaxSkill ? w->Logic().MaxSkill() : row->High;
    const int sliderLow = w->Botskill->minimum();
    const int sliderHigh = w->Botskill->maximum();
    const int shownLow = std::max(row->Low, sliderLow);
    const int shownHigh = std::min(high, sliderHigh);
    const std::string where = GetParam().toStdString() + ": drawn from " + Range(row->Low, high).toStdString() +
                              (row->High == MaxSkill ? " (maxskill)" : "") + ", slider " +
                              Range(sliderLow, sliderHigh).toStdString();

    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int n = 0; n < 300; ++n) {
        const qsizetype before = w->Logic().Records().size();
        w->SBCreeRandomBot->click();
        const QVector<TBot> bots = w->Logic().Records();
        ASSERT_EQ(bots.size(), before + 1) << where << ": " << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
        bool number = false;
        const int skill = bots.last()[2].toInt(&number);
        ASSERT_TRUE(number) << where << ": skill \"" << bots.last()[2].toStdString() << "\"";
        ASSERT_TRUE(skill >= shownLow && skill <= shownHigh) << where << ": skill " << skill;
        EXPECT_EQ(w->Botskill->value(), skill) << where << ": the slider shows the drawn skill";
        lowest = std::min(lowest, skill);
        highest = std::max(highest, skill);
    }
    EXPECT_EQ(lowest, shownLow) << where;
    EXPECT_EQ(highest, shownHigh) << where;
}

// The same window opened for a bot whose "skill0" is "better" and for one whose "skill0" is
// "worst": its labels differ only where the mod reads the key.
TEST_P(BotDefaultsEveryMod, SkillZeroSwapsTheSkillLabelsOnlyWhereTheModReadsIt)
{
    const bool swaps = std::any_of(std::begin(kSkillZeroSwaps), std::end(kSkillZeroSwaps),
                                   [](const char* key) { return GetParam() == QLatin1String(key); });
    SetBotKey(QStringLiteral("skill0"), QStringLiteral("better"));
    const QMap<QString, QString> better = LabelTexts();
    SetBotKey(QStringLiteral("skill0"), QStringLiteral("worst"));
    const QMap<QString, QString> worst = LabelTexts();
    ASSERT_FALSE(better.isEmpty());
    QStringList changed;
    for (auto it = better.cbegin(); it != better.cend(); ++it)
        if (worst.value(it.key()) != it.value())
            changed << it.key() + QStringLiteral(" \"") + it.value() + QStringLiteral("\" -> \"") +
                           worst.value(it.key()) + QLatin1Char('"');
    EXPECT_EQ(!changed.isEmpty(), swaps) << GetParam().toStdString() << (swaps ? ": swaps" : ": never swaps")
                                         << " its skill labels; changed: " << changed.join(QStringLiteral(", ")).toStdString();
}

// Jumbot's sight distance steps by its own step from 4096 up and back down.
TEST_P(BotDefaultsEveryMod, JumbotsSightDistanceStepsByItsStep)
{
    const auto row = std::find_if(std::begin(kDistanceSteps), std::end(kDistanceSteps),
                                  [](const auto& r) { return GetParam() == QLatin1String(r.first); });
    auto w = OpenWindow(Row());
    ASSERT_TRUE(w);
    auto* distance = w->findChild<TNumberEdit*>(w->Logic().Prefixed(QStringLiteral("bot_distance")));
    ASSERT_EQ(distance != nullptr, row != std::end(kDistanceSteps))
        << GetParam().toStdString() << (distance ? ": a sight distance without a row" : ": no sight distance");
    if (!distance)
        return;
    const QString step = QString::number(row->second);
    distance->SetText(QStringLiteral("4096"));
    distance->stepBy(1);
    EXPECT_EQ(distance->Text(), QString::number(4096 + row->second)) << GetParam().toStdString() << ": step " << step.toStdString();
    distance->stepBy(-1);
    EXPECT_EQ(distance->Text(), QStringLiteral("4096")) << GetParam().toStdString() << ": step " << step.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryMod, BotDefaultsEveryMod, ::testing::ValuesIn(RegisteredMods()), ModName);

} // namespace
