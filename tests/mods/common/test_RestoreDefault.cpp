// "Restore Default" on every mod window, by the mod table's registration: a user edits the game
// settings and the map cycle, applies, opens the window again and restores the defaults, then
// once more with the bot store gone. Each mod's row says what its defaults do: whether they
// empty the map cycle, and the value each edited control shows afterwards (its default, or the
// value the bot store gives back, or the one it showed where the defaults leave it).
#include "mods/common/ModTestEnv.h"
#include "mods/common/EveryMod.h"

#include "core/UInitMain.h"
#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

using namespace EveryMod;

// A control, the value the user gives it, and the value it shows after Restore Default, and
// after a second one once the bot store is gone (null: not looked at).
struct TValue {
    const char* Control;
    const char* Edited;
    const char* Restored;
    const char* WithoutStore = nullptr;
};

struct TRestoreRow {
    const char* Key;
    bool EmptiesCycle;
    // Empty: the mod's time limit, edited to 25, is back at 0.
    QVector<TValue> Values;
    // A file below the mod folder without which the mod offers no map.
    const char* MapNeeds = nullptr;
};

// What each mod's defaults say. Where the bot store keeps a value beside the bots (the number of
// bots), the template's restore reads it back; Half-Life Deathmatch keeps its game settings in
// its store and puts all of them back to its defaults.
const TRestoreRow kRows[] = {
    {"Action", false, {}},
    {"Botm", false, {}},
    {"CStrike", false, {}},
    {"Darkmatch", true, {}},
    {"Dod", true, {}},
    {"DMC", false, {}},
    {"DragonmodZ", false, {}},
    {"ESForces", false, {}},
    {"Existence",
     true,
     {{"EX_timelimit", "25", "0", "0"},
      {"EX_spawnbot", "3", "3", "3"},
      {"EX_restarttime", "25", "25", "25"},
      {"EX_Jailtime", "5", "5", "5"}}},
    {"EFMatch", false, {}},
    {"Firearms", false, {}},
    {"Frontline", false, {}},
    {"Gangstawars", false, {}},
    {"Gathering", true, {}},
    {"GlobalWarfare", true, {}},
    {"Goldeneye", true, {}},
    {"Deathmatch",
     true,
     {{"DM_timelimit", "25", "0"},
      {"DM_fraglimit", "25", "0"},
      {"DM_friendlyfire", "1", "0"},
      {"DM_footsteps", "0", "1"},
      {"DM_spawnbot", "3", "4"},
      {"DM_defskill", "3", "1"}}},
    {"Holywars", false, {}},
    {"Judgedm", false, {}},
    {"Opera", false, {{"OP_timelimit", "25", "0"}, {"OP_fraglimit", "25", "0"}, {"OP_spawnbot", "3", "3", "1"}}},
    {"Op4", true, {{"OF_timelimit", "25", "0"}, {"OF_fraglimit", "25", "0"}, {"OF_friendlyfire", "1", "0"}}},
    {"Palisade", false, {{"PA_spawnbot", "3", "3"}}},
    {"Rocket", true, {{"RC_timelimit", "25", "0"}, {"RC_fraglimit", "25", "0"}}},
    {"Scihunt", true, {}, "wpfiles/restore_map.jrf"},
    {"Snark_wars", true, {}},
    {"SVInstaGib", true, {}},
    {"TFC", false, {}},
    {"VS", false, {}},
    {"Wantedhl", false, {}},
    {"Wizwars", true, {}},
    {"WormsHL", false, {{"WO_timelimit", "25", "0", "0"}, {"WO_spawnbot", "3", "3", "3"}}},
};

const TRestoreRow* RowOf(const QString& key)
{
    for (const TRestoreRow& row : kRows)
        if (key == QLatin1String(row.Key))
            return &row;
    return nullptr;
}

// What a control shows, as the test's tables write it.
QString Shown(const QWidget* control)
{
    if (const auto* number = qobject_cast<const TNumberEdit*>(control))
        return number->Text();
    if (const auto* check = qobject_cast<const QAbstractButton*>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto* slider = qobject_cast<const QSlider*>(control))
        return QString::number(slider->value());
    if (const auto* chooser = qobject_cast<const QComboBox*>(control))
        return QString::number(chooser->currentIndex());
    return QStringLiteral("<unknown control>");
}

// The user's edit of a control.
void Edit(QWidget* control, const QString& value)
{
    if (auto* number = qobject_cast<TNumberEdit*>(control)) {
        number->SetText(value);
    } else if (auto* check = qobject_cast<QAbstractButton*>(control)) {
        if (check->isChecked() != (value == QLatin1String("1")))
            check->click();
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        slider->setValue(value.toInt());
    } else if (auto* chooser = qobject_cast<QComboBox*>(control)) {
        chooser->setCurrentIndex(value.toInt());
        emit chooser->activated(value.toInt());
    }
}

QStringList Entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i)
        out << list->item(i)->text().trimmed();
    return out;
}

class RestoreDefault : public ::testing::TestWithParam<QString> {
protected:
    RestoreDefault() : Env(GetParam(), FolderOf(*ModTable::Find(GetParam())), QString())
    {
        const TModRow& row = *ModTable::Find(GetParam());
        UInit::SelectedBot = FirstBot(row);
        Env.HL.AddMap(FolderOf(row), QStringLiteral("restore_map"));
        Env.HL.AddMap(QStringLiteral("valve"), QStringLiteral("restore_map"));
        TIniFile::FlushCache();
    }

    std::unique_ptr<TModWindow> Open()
    {
        QDialog* d = ModTable::Find(GetParam())->Hooks.CreateWindow(nullptr);
        auto* w = qobject_cast<TModWindow*>(d);
        EXPECT_NE(w, nullptr);
        if (!w) {
            delete d;
            return nullptr;
        }
        ModTable::Find(GetParam())->Window = w;
        w->FormActivate();
        return std::unique_ptr<TModWindow>(w);
    }

    TModTestEnv Env;
};

TEST_P(RestoreDefault, EmptiesTheListsAndResetsTheValuesItsModSays)
{
    const TRestoreRow* row = RowOf(GetParam());
    ASSERT_NE(row, nullptr) << "every registered mod has its row";

    // A map the mod offers: where only maps with a waypoint file are listed, the map gets one.
    if (row->MapNeeds)
        Env.HL.AddFile(FolderOf(*ModTable::Find(GetParam())) + QLatin1Char('/') + QLatin1String(row->MapNeeds));
    {
        auto probe = Open();
        ASSERT_TRUE(probe);
        const TModLogic& logic = probe->Logic();
        if (!logic.State.RequiredWaypointExt.isEmpty()) {
            const QString folder = QDir(Env.HL.Root()).relativeFilePath(logic.WaypointFolderPath());
            Env.HL.AddFile(folder + QStringLiteral("/restore_map") + logic.State.RequiredWaypointExt);
        }
    }
    Env.Dialogs.Clear();

    QVector<TValue> values = row->Values;
    auto w = Open();
    ASSERT_TRUE(w);
    if (values.isEmpty())
        values = {{nullptr, "25", "0"}};
    const QString timeLimit = w->Logic().Prefixed(QStringLiteral("timelimit"));
    auto control = [&](const TValue& v) {
        return w->Control<QWidget>(v.Control ? QString::fromLatin1(v.Control) : timeLimit);
    };

    // The user's settings: a map in the cycle, a bot, the edited values; then saved.
    if (w->MapDispo) {
        const QStringList offered = Entries(w->MapDispo);
        const int at = std::max<int>(0, offered.indexOf(QStringLiteral("restore_map")));
        ASSERT_FALSE(offered.isEmpty());
        w->MapDispo->clearSelection();
        w->MapDispo->item(at)->setSelected(true);
        w->AddMapClick();
    }
    if (w->SBCreeBot && OnItsPage(w->SBCreeBot, w.get()))
        w->SBCreeBot->click();
    for (const TValue& v : std::as_const(values)) {
        QWidget* c = control(v);
        ASSERT_NE(c, nullptr) << (v.Control ? v.Control : timeLimit.toStdString());
        Edit(c, QString::fromLatin1(v.Edited));
    }
    // Saved as Apply saves (Apply's checks are the contract's: Sci-hunt's, for one, want a bot
    // file chosen first).
    ASSERT_TRUE(w->Logic().SaveConf()) << Env.Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    w.reset();

    // Opened again, the window shows what was applied.
    Env.Dialogs.Clear();
    w = Open();
    ASSERT_TRUE(w);
    const QStringList cycle = Entries(w->MapCycle);
    if (w->MapCycle) {
        ASSERT_EQ(cycle.size(), 1);
    }
    for (const TValue& v : std::as_const(values))
        ASSERT_EQ(Shown(control(v)), QString::fromLatin1(v.Edited)) << "read back: " << (v.Control ? v.Control : "");

    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    EXPECT_EQ(Env.Dialogs.PendingAnswers(), 0);
    EXPECT_EQ(w->Logic().State.Modified, 1);
    if (w->MapCycle) {
        EXPECT_EQ(Entries(w->MapCycle), row->EmptiesCycle ? QStringList() : cycle);
    }
    if (w->MapDispo) {
        EXPECT_FALSE(Entries(w->MapDispo).isEmpty()) << "the available maps are listed again";
    }
    for (const TValue& v : std::as_const(values))
        EXPECT_EQ(Shown(control(v)), QString::fromLatin1(v.Restored))
            << GetParam().toStdString() << ": " << (v.Control ? v.Control : timeLimit.toStdString());

    // Once more without a bot store, where the row says what that shows: nothing gives the number
    // of bots back.
    if (std::none_of(values.cbegin(), values.cend(), [](const TValue& v) { return v.WithoutStore; }))
        return;
    ASSERT_TRUE(QFile::remove(w->Logic().BotsIniPath()));
    TIniFile::FlushCache();
    Env.Dialogs.Clear();
    Env.Dialogs.ExpectConfirm(true);
    w->BRestoreDef->click();
    for (const TValue& v : std::as_const(values)) {
        if (v.WithoutStore) {
            EXPECT_EQ(Shown(control(v)), QString::fromLatin1(v.WithoutStore))
                << GetParam().toStdString() << " without a bot store: " << v.Control;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, RestoreDefault, ::testing::ValuesIn(RegisteredMods()), ModName);

} // namespace
