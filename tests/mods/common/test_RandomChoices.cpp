// A window's "random", "Auto" and "Default" entries reach the bot program as its own random or
// default values, and every fixed entry as a value the program keeps as chosen, over every mod by
// its registration and every bot program its Mods file offers: bots are made in the window as a
// user makes them (one with every such entry chosen and, beside it, one for each fixed entry of
// the same control; one with every control at its first fixed entry, one at its last), or stored
// by hand with values the window shows at one of its entries; the launch's lines are read back
// with the reader model of bots.md. A random entry written as one of the fixed entries' values
// would give every such bot one fixed class, side or skill; a fixed entry written as the reader's
// random value (JoeBot's skill 0) would give the bot a skill, class or side the user did not pick.
#include "mods/common/EveryMod.h"
#include "mods/common/ModTestEnv.h"
#include "mods/common/ReaderModel.h"
#include "mods/common/EveryModTree.h"

#include "mods/common/ModLogic.h"
#include "mods/common/ModWindow.h"
#include "platform/IniFile.h"
#include "ui/NumberEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using namespace EveryMod;
using namespace ReaderModel;

// A chooser's item given by its place among the chooser's fixed entries, found when the choice
// is made: a side's models are filled when the side is ticked.
constexpr int FirstFixed = -2;
constexpr int LastFixed = -3;

// A choice of the window's controls for one bot, as the user makes it: by the controls' names,
// so that it is made again in another window.
struct TChoice {
    QString Name;
    QMap<QString, int> Items;   // chooser -> item (or FirstFixed, LastFixed)
    QString Side;               // the side radio ticked
    int Skill = -1;
};

// What a window shows for one bot: its skill, each chooser's item (-1: none) and the side ticked.
struct TShown {
    int Skill = -1;
    QMap<QString, int> Items;
    QString Side;
};

// A random or default entry and the bots it is compared with: each differs from the bot with
// every such entry chosen only in this control, where it has one fixed entry.
struct TEntry {
    QString What;          // "CS_botmodel <Random Model>", "Auto side", "Default skill"
    QString Placeholder;   // the field it fills where known ("<model>", "<team>", "<skill>")
    QString Expected;      // the reader's own value for it (bots.md), where known
    QVector<TChoice> Fixed;
};

bool IsRandomItem(const QString& text)
{
    return text.contains(QLatin1String("random"), Qt::CaseInsensitive);
}

// The first or the last item of a chooser that is no random entry (-1: none).
int FixedEnd(const QComboBox& chooser, bool last)
{
    for (int n = 0; n < chooser.count(); ++n) {
        const int i = last ? chooser.count() - 1 - n : n;
        if (!IsRandomItem(chooser.itemText(i)))
            return i;
    }
    return -1;
}

// The bot controls of a window where the user sees them (with a bot shown): its choosers, their
// random entries, its sides and its skill slider with or without a "Default" end.
struct TControls {
    QStringList Choosers;
    QMap<QString, int> RandomItems;   // chooser -> its random entry
    QString Model;                    // the model or class chooser among them
    QString AutoSide;                 // the side radio "Auto"
    QStringList Sides;                // the other side radios
    bool Skill = false;
    int SkillLow = 0;
    int SkillHigh = 0;
    bool DefaultSkill = false;        // the slider's low end (0) is "Default"
};

TControls Controls(TModWindow& w)
{
    TControls controls;
    for (QComboBox* c : w.findChildren<QComboBox*>()) {
        if (!OnItsPage(c, &w) || !w.TS_Bots || !w.TS_Bots->isAncestorOf(c))
            continue;
        controls.Choosers << c->objectName();
        if (c == w.botmodel)
            controls.Model = c->objectName();
        for (int i = 0; i < c->count(); ++i)
            if (IsRandomItem(c->itemText(i))) {
                controls.RandomItems[c->objectName()] = i;
                break;
            }
    }
    for (const QRadioButton* r : std::as_const(w.SideRadios)) {
        if (!OnItsPage(r, &w))
            continue;
        if (!r->text().compare(QLatin1String("Auto"), Qt::CaseInsensitive))
            controls.AutoSide = r->objectName();
        else
            controls.Sides << r->objectName();
    }
    controls.Skill = w.Botskill && OnItsPage(w.Botskill, &w);
    if (controls.Skill) {
        controls.SkillLow = w.Botskill->minimum();
        controls.SkillHigh = w.Botskill->maximum();
        controls.DefaultSkill = controls.SkillLow == 0 && w.Label16 && OnItsPage(w.Label16, &w) &&
                                w.Label16->text() == QLatin1String("Default");
    }
    return controls;
}

// What the window shows for each of its bots, by the bot's name.
QMap<QString, TShown> Shown(TModWindow& w, const TControls& controls)
{
    QMap<QString, TShown> shown;
    for (int i = 0; i < w.ListBot->count(); ++i) {
        w.ListBot->setCurrentRow(i);
        w.Logic().ShowBot();
        TShown s;
        if (controls.Skill)
            s.Skill = w.Botskill->value();
        for (const QString& name : controls.Choosers)
            if (const auto* c = w.findChild<QComboBox*>(name))
                s.Items[name] = c->currentIndex();
        for (const QRadioButton* r : std::as_const(w.SideRadios))
            if (r->isChecked() && (r->objectName() == controls.AutoSide || controls.Sides.contains(r->objectName())))
                s.Side = r->objectName();
        shown.insert(w.botname->text(), s);
    }
    return shown;
}

// A bot's key as a hand leaves it in the store: value, or no key at all for a null value.
void SetKey(TIniFile& store, const QString& section, const QString& key, const QString& value)
{
    if (!value.isNull()) {
        store.WriteString(section, key, value);
        return;
    }
    QVector<QPair<QString, QString>> kept;
    for (const QString& k : store.ReadSectionKeys(section))
        if (k.compare(key, Qt::CaseInsensitive))
            kept.append({k, store.ReadString(section, k, QString())});
    store.EraseSection(section);
    for (const auto& [k, v] : kept)
        store.WriteString(section, k, v);
}

class RandomChoices : public ::testing::TestWithParam<QString> {
protected:
    // The program folder with the Mods files, where the bot programs offered are read from.
    RandomChoices() : Env(GetParam(), FolderOf(*ModTable::Find(GetParam())), QString()) {}

    // Looked up each time: the environment's copy of the rows makes the table detach.
    TModRow& Row() const { return *ModTable::Find(GetParam()); }

    // The mod's tree with the bot program installed and chosen.
    std::unique_ptr<TModTestEnv> Tree(const QString& bot)
    {
        auto env = std::make_unique<TModTestEnv>(GetParam(), FolderOf(Row()), QString());
        Prepare(*env, Row());
        UInit::SelectedBot = bot;
        Install(*env, Row(), bot);
        return env;
    }

    std::unique_ptr<TModWindow> Open() { return OpenWindow(Row()); }

    // A bot made with the plain create button.
    static bool Create(TModWindow& w)
    {
        const int before = w.ListBot->count();
        w.SBCreeBot->click();
        return w.ListBot->count() == before + 1;
    }

    // The bot shown given the choice's name, entries and skill, as the user gives them.
    static void Choose(TModWindow& w, const TChoice& c)
    {
        w.botname->setText(c.Name);
        emit w.botname->textEdited(c.Name);
        if (auto* r = w.findChild<QRadioButton*>(c.Side); r && !c.Side.isEmpty())
            r->click();
        for (auto it = c.Items.cbegin(); it != c.Items.cend(); ++it)
            if (auto* chooser = w.findChild<QComboBox*>(it.key())) {
                const int item = it.value() == FirstFixed || it.value() == LastFixed
                                     ? FixedEnd(*chooser, it.value() == LastFixed)
                                     : it.value();
                if (item < 0)
                    continue;
                chooser->setCurrentIndex(item);
                emit chooser->activated(item);
            }
        if (c.Skill >= 0)
            w.Botskill->setValue(c.Skill);
    }

    // The window's random and default entries where the user sees them (with a bot shown), the
    // bot with all of them chosen and, for each, the bots at its fixed entries.
    static QVector<TEntry> Entries(TModWindow& w, const TReaderModel& reader, TChoice& random)
    {
        QVector<TEntry> entries;
        auto fixedBot = [&random](TEntry& entry, const std::function<void(TChoice&)>& change) {
            TChoice c = random;
            change(c);
            entry.Fixed << c;
        };
        const TControls controls = Controls(w);
        random.Items = controls.RandomItems;
        random.Side = controls.AutoSide;
        const bool defaultSkill = controls.DefaultSkill;
        if (defaultSkill)
            random.Skill = 0;

        for (auto it = random.Items.cbegin(); it != random.Items.cend(); ++it) {
            const auto* c = w.findChild<QComboBox*>(it.key());
            const bool model = c == w.botmodel;
            TEntry e{it.key() + QLatin1Char(' ') + c->itemText(it.value()),
                     model ? QStringLiteral("<model>") : QString(), model ? reader.RandomClass : QString(), {}};
            for (int i = 0; i < c->count(); ++i)
                if (i != it.value())
                    fixedBot(e, [&it, i](TChoice& f) { f.Items[it.key()] = i; });
            entries << e;
        }
        if (!random.Side.isEmpty()) {
            TEntry e{QStringLiteral("Auto side"), QStringLiteral("<team>"), reader.AutoTeam, {}};
            for (const QString& side : controls.Sides)
                fixedBot(e, [&side](TChoice& f) { f.Side = side; });
            entries << e;
        }
        if (defaultSkill) {
            TEntry e{QStringLiteral("Default skill"), QStringLiteral("<skill>"), reader.DefaultSkill, {}};
            // The low end, the high end and the steps between up to 5.
            const int most = w.Botskill->maximum();
            for (int s = 1; s <= most; s = s < 5 ? s + 1 : (s == most ? most + 1 : most))
                fixedBot(e, [s](TChoice& f) { f.Skill = s; });
            entries << e;
        }
        return entries;
    }

    // The bots made in a new window, saved, every one spawned, then the store changed by edit (the
    // bot store and its skill key) and a new window given to look at, and launched: each bot's line
    // by its name, as its reader splits it, with the name's field left empty.
    using TEdit = std::function<void(TIniFile& store, const QString& skillKey)>;
    using TLook = std::function<void(TModWindow& w)>;
    QMap<QString, QStringList> Written(const QString& bot, const QString& templ, const QVector<TChoice>& bots,
                                       const TEdit& edit = {}, const TLook& look = {})
    {
        const auto env = Tree(bot);
        QMap<QString, QStringList> written;
        {
            auto w = Open();
            EXPECT_TRUE(w);
            if (!w)
                return written;
            for (const TChoice& c : bots) {
                EXPECT_TRUE(Create(*w)) << c.Name.toStdString() << ": "
                                        << env->Dialogs.Texts().join(QLatin1Char('|')).toStdString();
                Choose(*w, c);
            }
            EXPECT_TRUE(w->Logic().SaveConf()) << env->Dialogs.Texts().join(QLatin1Char('|')).toStdString();
            TIniFile store(w->Logic().BotsIniPath());
            store.WriteString(QStringLiteral("Default"), QStringLiteral("spawnbot"), QString::number(bots.size()));
            if (edit)
                edit(store, w->Logic().SkillKey());
        }
        TIniFile::FlushCache();
        if (look) {
            auto w = Open();
            EXPECT_TRUE(w);
            if (w)
                look(*w);
            TIniFile::FlushCache();
        }
        QString error;
        EXPECT_TRUE(Row().Hooks.LaunchWriters(error)) << error.toStdString();

        const TTemplateFields fields(templ);
        const qsizetype nameAt = fields.FieldOf(QStringLiteral("<name>"));
        const QString file = BotFile(Row(), bot);
        for (QString line : QString::fromUtf8(TModTestEnv::Read(file)).split(QLatin1Char('\n'))) {
            line.remove(QLatin1Char('\r'));
            QStringList got = ReaderFields(line);
            if (line.startsWith(QLatin1Char('#')) || !fields.IsItsLine(got) || got.size() != fields.Fields.size())
                continue;
            const QString name = fields.ValueOf(got, nameAt, QStringLiteral("<name>"));
            got[nameAt].clear();
            written.insert(name, got);
        }
        EXPECT_EQ(written.size(), bots.size()) << "bot lines read back from " << file.toStdString() << ":\n"
                                               << TModTestEnv::Read(file).toStdString();
        return written;
    }

    // The add line of a bot program whose file the launch writes a named line for each bot in (its
    // "<TAB>" a TAB), or an empty text: no bot program (the mod's own file is its store), its own
    // editor writes its file, or the program names its bots itself.
    QString AddLine(const QString& bot) const
    {
        if (bot.isEmpty())
            return QString();
        const TIniFile mods(UInit::ModsIniPath(Row().ListKey));
        if (!mods.ReadString(bot, QStringLiteral("BotEditor"), QString()).isEmpty())
            return QString();
        QString templ = mods.ReadString(bot, QStringLiteral("addbot"), QString());
        if (!templ.contains(QLatin1String("<name>")) || templ.contains(QLatin1String("<CR>")))
            return QString();
        return templ.replace(QStringLiteral("<TAB>"), QStringLiteral("\t"));
    }

    TModTestEnv Env;
};

TEST_P(RandomChoices, ARandomOrDefaultEntryIsWrittenAsTheReadersOwnValue)
{
    for (const QString& bot : OfferedBots(Row())) {
        const QString templ = AddLine(bot);
        if (templ.isEmpty())
            continue;
        SCOPED_TRACE((GetParam() + QStringLiteral(" / ") + bot).toStdString());

        const TReaderModel reader = ReaderOf(bot);
        TChoice random{QStringLiteral("Rnd")};
        QVector<TEntry> entries;
        {
            const auto env = Tree(bot);
            auto w = Open();
            ASSERT_TRUE(w);
            if (!w->ListBot || !w->SBCreeBot)
                continue;
            // The bot properties show once there is a bot.
            ASSERT_TRUE(Create(*w)) << env->Dialogs.Texts().join(QLatin1Char('|')).toStdString();
            entries = Entries(*w, reader, random);
        }

        // As few launches as the server's room for bots allows.
        const TTemplateFields fields(templ);
        QVector<QVector<TEntry*>> launches;
        qsizetype room = 0;
        for (TEntry& e : entries) {
            if (launches.isEmpty() || room < e.Fixed.size()) {
                launches.append(QVector<TEntry*>());
                room = TModLogic::MostBots() - 1;
            }
            for (TChoice& f : e.Fixed)
                f.Name = QStringLiteral("Fix") + QString::number(TModLogic::MostBots() - room--);
            launches.last() << &e;
        }
        for (const QVector<TEntry*>& launch : std::as_const(launches)) {
            QVector<TChoice> bots{random};
            for (const TEntry* e : launch)
                bots += e->Fixed;
            const QMap<QString, QStringList> written = Written(bot, templ, bots);
            const QStringList mine = written.value(random.Name);
            for (const TEntry* e : launch) {
                // A control whose fixed entries all write one line does not reach this program's line.
                QSet<QStringList> fixedLines;
                for (const TChoice& f : e->Fixed)
                    fixedLines.insert(written.value(f.Name));
                if (fixedLines.size() < 2)
                    continue;
                for (const TChoice& f : e->Fixed)
                    EXPECT_NE(mine, written.value(f.Name)) << e->What.toStdString() << " written as a fixed entry: "
                                                           << mine.join(QLatin1Char(' ')).toStdString();
                const qsizetype at = e->Placeholder.isEmpty() ? -1 : fields.FieldOf(e->Placeholder);
                if (at >= 0 && !e->Expected.isEmpty()) {
                    EXPECT_EQ(fields.ValueOf(mine, at, e->Placeholder), e->Expected)
                        << e->What.toStdString() << ": " << mine.join(QLatin1Char(' ')).toStdString();
                }
            }
        }
    }
}

// A bot at either end of every control whose ends are fixed entries, and bots whose store a hand
// left with a value below or above the skill slider, letters or no key at all (for the skill, the
// model and the side): what the window shows for each, a fixed entry is written as a value the
// reader keeps as chosen, never its random or default value (JoeBot's skill 0 draws one), and the
// random or default entry it shows as the reader's own value.
TEST_P(RandomChoices, AFixedEntryIsWrittenAsAValueTheReaderKeepsAsChosen)
{
    for (const QString& bot : OfferedBots(Row())) {
        const QString templ = AddLine(bot);
        if (templ.isEmpty())
            continue;
        SCOPED_TRACE((GetParam() + QStringLiteral(" / ") + bot).toStdString());

        TControls controls;
        {
            const auto env = Tree(bot);
            auto w = Open();
            ASSERT_TRUE(w);
            if (!w->ListBot || !w->SBCreeBot)
                continue;
            ASSERT_TRUE(Create(*w)) << env->Dialogs.Texts().join(QLatin1Char('|')).toStdString();
            controls = Controls(*w);
        }

        TChoice first{QStringLiteral("First")};
        TChoice last{QStringLiteral("Last")};
        for (const QString& chooser : std::as_const(controls.Choosers)) {
            first.Items[chooser] = FirstFixed;
            last.Items[chooser] = LastFixed;
        }
        if (!controls.Sides.isEmpty()) {
            first.Side = controls.Sides.first();
            last.Side = controls.Sides.last();
        }
        if (controls.Skill) {
            first.Skill = controls.SkillLow + (controls.DefaultSkill ? 1 : 0);
            last.Skill = controls.SkillHigh;
        }
        // By hand: the skill, model and side keys below the window's values, letters, missing, above.
        const QMap<QString, QString> stored{{QStringLiteral("Below"), QStringLiteral("-5")},
                                            {QStringLiteral("Letters"), QStringLiteral("abc")},
                                            {QStringLiteral("Missing"), QString()},
                                            {QStringLiteral("Above"), QStringLiteral("9999")}};
        QVector<TChoice> bots{first, last};
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            bots << TChoice{it.key()};
        const auto edit = [&stored, n = bots.size()](TIniFile& store, const QString& skillKey) {
            for (int i = 1; i <= n; ++i) {
                const QString section = QStringLiteral("Bot ") + QString::number(i);
                const auto it = stored.constFind(store.ReadString(section, QStringLiteral("nom"), QString()));
                if (it == stored.cend())
                    continue;
                for (const QString& key : {skillKey, QStringLiteral("modele"), QStringLiteral("team")})
                    SetKey(store, section, key, it.value());
            }
        };
        QMap<QString, TShown> shown;
        const QMap<QString, QStringList> written =
            Written(bot, templ, bots, edit, [&](TModWindow& w) { shown = Shown(w, controls); });

        const TReaderModel reader = ReaderOf(bot);
        const TTemplateFields fields(templ);
        const bool numberedModels = Row().Profile.ModelStorage != TModelStorage::Name;
        for (const TChoice& b : std::as_const(bots)) {
            const QStringList line = written.value(b.Name);
            const auto s = shown.constFind(b.Name);
            if (line.isEmpty() || s == shown.cend()) {
                ADD_FAILURE() << b.Name.toStdString() << ": not shown or not written";
                continue;
            }
            const auto field = [&](const char* placeholder) {
                const QString p = QString::fromLatin1(placeholder);
                const qsizetype at = fields.FieldOf(p);
                return at < 0 ? QString() : fields.ValueOf(line, at, p);
            };
            const std::string where = b.Name.toStdString() + ": " + line.join(QLatin1Char(' ')).toStdString();

            if (const QString skill = field("<skill>"); controls.Skill && !skill.isNull()) {
                if (controls.DefaultSkill && s->Skill == controls.SkillLow) {
                    if (!reader.DefaultSkill.isEmpty()) {
                        EXPECT_EQ(skill, reader.DefaultSkill) << "skill shown at Default, " << where;
                    }
                } else if (reader.Range) {
                    EXPECT_EQ(skill, QString::number(qBound(reader.Low, s->Skill, reader.High)))
                        << "skill shown at " << s->Skill << ", " << where;
                }
            }
            if (const QString model = field("<model>"); numberedModels && !model.isNull() && !controls.Model.isEmpty()) {
                const int item = s->Items.value(controls.Model, -1);
                if (item >= 0 && item == controls.RandomItems.value(controls.Model, -1)) {
                    if (!reader.RandomClass.isEmpty()) {
                        EXPECT_EQ(model, reader.RandomClass) << "model shown as the random entry, " << where;
                    }
                } else if (item >= 0) {
                    EXPECT_NE(model, reader.RandomClass) << "model shown as item " << item << ", " << where;
                    EXPECT_TRUE(model.toInt() >= reader.ClassLow && model.toInt() <= reader.ClassHigh)
                        << "model shown as item " << item << ", " << where;
                }
            }
            if (const QString team = field("<team>"); !team.isNull() && !s->Side.isEmpty()) {
                if (s->Side == controls.AutoSide) {
                    if (!reader.AutoTeam.isEmpty()) {
                        EXPECT_EQ(team, reader.AutoTeam) << "side shown as Auto, " << where;
                    }
                } else {
                    EXPECT_NE(team, reader.AutoTeam) << "side shown as " << s->Side.toStdString() << ", " << where;
                    if (!reader.Teams.isEmpty()) {
                        EXPECT_TRUE(reader.Teams.contains(team.toInt())) << where;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMod, RandomChoices, ::testing::ValuesIn(RegisteredMods()), ModName);

} // namespace
